// What the editor shows of a stepped run: breakpoints in a gutter of their
// own (a click there sets or takes one off; they move with their lines while
// the text is edited), the step about to run (its line tinted, its tokens
// boxed), and the text read-only while the run lasts.
import { Compartment, EditorState, RangeSet, StateEffect, StateField } from '@codemirror/state';
import { Decoration, EditorView, GutterMarker, drawSelection, gutter } from '@codemirror/view';

const toggleBreakpoint = StateEffect.define({ map: (value, mapping) => ({ ...value, from: mapping.mapPos(value.from) }) });
const breakpointSign = new class extends GutterMarker {
  toDOM() {
    const sign = document.createElement('span');
    sign.textContent = '●';
    return sign;
  }
}();

const breakpoints = StateField.define({
  create: () => RangeSet.empty,
  update(set, transaction) {
    set = set.map(transaction.changes);
    for (const effect of transaction.effects) {
      if (!effect.is(toggleBreakpoint))
        continue;
      const { from, on } = effect.value;
      set = on ? set.update({ add: [breakpointSign.range(from)] })
        : set.update({ filter: (start) => start !== from });
    }
    return set;
  },
});

// The step about to run: { line, from, to } as document offsets, or null.
const setStep = StateEffect.define();
const stepLine = Decoration.line({ class: 'cm-step-line' });
const stepTokens = Decoration.mark({ class: 'cm-step-tokens' });
const step = StateField.define({
  create: () => Decoration.none,
  update(decorations, transaction) {
    for (const effect of transaction.effects)
      if (effect.is(setStep)) {
        const shown = effect.value;
        decorations = !shown ? Decoration.none : Decoration.set([
          stepLine.range(shown.line),
          ...(shown.to > shown.from ? [stepTokens.range(shown.from, shown.to)] : []),
        ], true);
      }
    return decorations.map(transaction.changes);
  },
  provide: (field) => EditorView.decorations.from(field),
});

const readOnly = new Compartment();

// The UTF-16 offset of a byte offset into a line's UTF-8 text.
function offsetOfByte(text, byteOffset) {
  let bytes = 0;
  let offset = 0;
  for (const character of text) {
    if (bytes >= byteOffset)
      break;
    const code = character.codePointAt(0);
    bytes += code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    offset += character.length;
  }
  return offset;
}

// The extensions, and the editor's commands for a stepped run. onToggle(line,
// on) is told of each breakpoint set or taken off (0-based lines).
export function steppingExtensions(onToggle) {
  const toggleAt = (view, from) => {
    const line = view.state.doc.lineAt(from);
    let on = true;
    view.state.field(breakpoints).between(line.from, line.from, () => { on = false; });
    view.dispatch({ effects: toggleBreakpoint.of({ from: line.from, on }) });
    onToggle(line.number - 1, on);
  };
  const extensions = [
    breakpoints,
    gutter({
      class: 'cm-breakpoint-gutter',
      markers: (view) => view.state.field(breakpoints),
      initialSpacer: () => breakpointSign,
      domEventHandlers: {
        mousedown(view, line) {
          toggleAt(view, line.from);
          return true;
        },
      },
    }),
    step,
    readOnly.of([]),
  ];
  const commands = (view) => ({
    toggleBreakpointAtCursor() {
      toggleAt(view, view.state.selection.main.head);
    },
    breakpointLines() {
      const lines = [];
      view.state.field(breakpoints).between(0, view.state.doc.length, (from) => {
        lines.push(view.state.doc.lineAt(from).number - 1);
      });
      return lines;
    },
    cursorLine: () => view.state.doc.lineAt(view.state.selection.main.head).number - 1,
    // site: { line, from: { line, offset }, to: { line, offset } } with byte
    // offsets, or null.
    showStep(site) {
      const { doc } = view.state;
      const place = ({ line, offset }) => doc.line(line + 1).from + offsetOfByte(doc.line(line + 1).text, offset);
      const shown = site && site.line < doc.lines
        ? { line: doc.line(site.line + 1).from, from: place(site.from), to: place(site.to) } : null;
      view.dispatch({
        effects: [setStep.of(shown), ...(shown ? [EditorView.scrollIntoView(shown.from, { y: 'nearest' })] : [])],
      });
    },
    setReadOnly(on) {
      // The cursor stays put while the run lasts: a blinking one keeps the
      // page drawing frames, and Chromium holds a step's view back until the
      // frame after the key.
      view.dispatch({ effects: readOnly.reconfigure(on
        ? [EditorState.readOnly.of(true), EditorView.editable.of(true), drawSelection({ cursorBlinkRate: 0 })] : []) });
    },
  });
  return { extensions, commands };
}
