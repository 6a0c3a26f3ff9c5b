// The editor's colours, the desktop editor's: the core styles the text
// (text/cpp_styles.h, in the worker) up to the last line in view, and the
// runs from the first line in view are marked. Until an answer comes, the
// marks move with the edits.
import { Prec, StateEffect } from '@codemirror/state';
import { Decoration, ViewPlugin } from '@codemirror/view';

// By the core's style: plain, comment, preprocessor, identifier, keyword,
// symbol, number, hexadecimal number, string, character, invalid. The
// colours of the roles, per theme, are in style.css.
const roles = [null, 'comment', 'meta', 'name', 'keyword', 'keyword', 'literal', 'keyword', 'literal', 'literal', 'literal'];
const marks = roles.map((role) => role && Decoration.mark({ class: `cm-syntax-${role}` }));

// Asks the core again (a new worker may have lost the question); the
// other effect shows an answer.
export const restyle = StateEffect.define();
const answered = StateEffect.define();

// styles(text, firstLine): a promise of the core's pairs of length and
// style, from that line (0-based) on. The marks go innermost, inside the
// step's and any other mark spanning several tokens.
export function coreHighlighting(styles) {
  return Prec.high(ViewPlugin.fromClass(class {
    constructor(view) {
      this.view = view;
      this.decorations = Decoration.none;
      this.asked = 0;
      this.ask();
    }

    update(update) {
      if (update.docChanged)
        this.decorations = this.decorations.map(update.changes);
      if (update.docChanged || update.viewportChanged || update.transactions.some((t) => t.effects.some((e) => e.is(restyle))))
        this.ask();
    }

    // Only the answer to the latest question is shown: it is about the text
    // as it is.
    ask() {
      const asked = ++this.asked;
      const { doc } = this.view.state;
      const first = doc.lineAt(this.view.viewport.from);
      const last = doc.lineAt(this.view.viewport.to);
      styles(doc.sliceString(0, last.to), first.number - 1).then((runs) => {
        if (asked !== this.asked)
          return;
        const ranges = [];
        for (let k = 0, at = first.from; k < runs.length; at += runs[k], k += 2)
          if (marks[runs[k + 1]])
            ranges.push(marks[runs[k + 1]].range(at, at + runs[k]));
        this.decorations = Decoration.set(ranges);
        this.view.dispatch({ effects: answered.of(null) });
      }, () => { });
    }

    destroy() {
      this.asked = NaN;
    }
  }, { decorations: (plugin) => plugin.decorations }));
}
