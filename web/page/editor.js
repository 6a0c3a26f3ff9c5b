// The program's editor: CodeMirror with the desktop editor's colours and line
// numbers, the marker of the line the first error names, and what a stepped
// run shows (editor_stepping.js).
import { defaultKeymap, history, historyKeymap, indentWithTab } from '@codemirror/commands';
import { bracketMatching, indentUnit } from '@codemirror/language';
import { Compartment, EditorState, RangeSet, StateEffect, StateField } from '@codemirror/state';
import {
  Decoration, EditorView, GutterMarker, drawSelection, gutter, highlightSpecialChars, keymap, lineNumbers, placeholder,
} from '@codemirror/view';
import { steppingExtensions } from './editor_stepping.js';
import { coreHighlighting, restyle } from './highlight.js';

// The marked lines: { line, reportLine } (0-based; reportLine -1 when it is
// the same line), or null.
const setMark = StateEffect.define();
const markedLine = StateField.define({
  create: () => null,
  update(line, transaction) {
    for (const effect of transaction.effects)
      if (effect.is(setMark))
        line = effect.value;
    return transaction.docChanged ? null : line;
  },
});

const errorTint = Decoration.line({ class: 'cm-error-line' });
const reportTint = Decoration.line({ class: 'cm-report-line' });
const errorSign = new class extends GutterMarker {
  toDOM() {
    const sign = document.createElement('span');
    sign.textContent = '▶';
    return sign;
  }
}();

function lineStart(state, line) {
  return line === null || line < 0 || line >= state.doc.lines ? null : state.doc.line(line + 1).from;
}

function markedLineStart(state) {
  return lineStart(state, state.field(markedLine)?.line ?? null);
}

const markerView = [
  EditorView.decorations.compute([markedLine], (state) => {
    const from = markedLineStart(state);
    if (from === null)
      return Decoration.none;
    const report = lineStart(state, state.field(markedLine).reportLine);
    const tints = [errorTint.range(from)];
    if (report !== null)
      tints.push(reportTint.range(report));
    return Decoration.set(tints, true);
  }),
  gutter({
    class: 'cm-error-gutter',
    markers(view) {
      const from = markedLineStart(view.state);
      return from === null ? RangeSet.empty : RangeSet.of([errorSign.range(from)]);
    },
    lineMarkerChange: (update) => update.startState.field(markedLine) !== update.state.field(markedLine),
    initialSpacer: () => errorSign,
  }),
];

// The document offset of a place: a 0-based line and a 1-based column in
// characters (0: the line's start).
function offsetOf(doc, line, column) {
  const target = doc.line(Math.min(Math.max(line, 0), doc.lines - 1) + 1);
  let offset = target.from;
  let characters = 1;
  for (const character of target.text) {
    if (characters >= column)
      break;
    offset += character.length;
    characters++;
  }
  return offset;
}

// The caret's place: its 0-based line and its 1-based column in characters.
function caretPlace(state) {
  const head = state.selection.main.head;
  const line = state.doc.lineAt(head);
  return [line.number - 1, [...line.text.slice(0, head - line.from)].length + 1];
}

// onEdit(): the text changed; onBreakpoint(line, on): a click in the
// breakpoints' gutter; onCaretLine(line, column): the caret's place
// (caretPlace) after a move or an edit; styles(text, firstLine): the core's
// colours (highlight.js).
export function createEditor(parent, { onEdit, onBreakpoint, onCaretLine, styles }) {
  const stepping = steppingExtensions(onBreakpoint);
  // The line an empty editor shows, from the core's texts once they come. A
  // new configuration takes a while on a slow processor, so the hint joins it
  // only where it shows: at once in an empty editor, else with the edit that
  // empties it or with the next new text.
  const hint = new Compartment();
  let hintExtension = [];
  const highlighting = coreHighlighting(styles);
  const extensions = () => [
    hint.of(hintExtension),
    EditorState.transactionExtender.of((transaction) => (transaction.docChanged && transaction.newDoc.length === 0
      && hint.get(transaction.startState) !== hintExtension ? { effects: hint.reconfigure(hintExtension) } : null)),
    stepping.extensions,
    lineNumbers(),
    markerView,
    markedLine,
    history(),
    drawSelection(),
    highlightSpecialChars(),
    bracketMatching(),
    indentUnit.of('    '),
    EditorState.tabSize.of(4),
    highlighting,
    keymap.of([...defaultKeymap, ...historyKeymap, indentWithTab]),
    EditorView.contentAttributes.of({ 'aria-label': 'Program' }),
    EditorView.updateListener.of((update) => {
      if (update.docChanged)
        onEdit();
      if (update.docChanged || update.selectionSet)
        onCaretLine(...caretPlace(update.state));
    }),
  ];
  const view = new EditorView({ parent, state: EditorState.create({ extensions: extensions() }) });

  const placeSelection = (line, column) => ({ anchor: offsetOf(view.state.doc, line, column) });

  return {
    ...stepping.commands(view),
    view,
    text: () => view.state.doc.toString(),
    // A new text, as from a file: no edit to undo, no mark.
    setText(text) {
      view.setState(EditorState.create({ doc: text, extensions: extensions() }));
    },
    caret: () => caretPlace(view.state),
    setHint(text) {
      hintExtension = placeholder(text);
      if (view.state.doc.length === 0)
        view.dispatch({ effects: hint.reconfigure(hintExtension) });
    },
    // Puts the caret at a place the report names, and the focus in the editor.
    goTo(line, column) {
      if (line < 0)
        return;
      view.dispatch({ selection: placeSelection(line, column), scrollIntoView: true });
      view.focus();
    },
    // The place the explanation names gets the mark and the caret; the
    // report's own line, when it is another (reportLine >= 0), a lighter mark.
    mark(line, column, reportLine = -1) {
      if (line < 0 || line >= view.state.doc.lines) {
        view.dispatch({ effects: setMark.of(null) });
        return;
      }
      view.dispatch({ effects: setMark.of({ line, reportLine }), selection: placeSelection(line, column), scrollIntoView: true });
    },
    clearMark() {
      view.dispatch({ effects: setMark.of(null) });
    },
    // The colours asked of the core again.
    restyle() {
      view.dispatch({ effects: restyle.of(null) });
    },
  };
}
