// The panel "Pseudokod" (#pseudocode): the program that last passed the
// check in the matura's pseudocode, a line per statement; a click on a line
// puts the editor's caret on its statement's line.
export class PseudocodePanel {
  // onLine(line): a line was chosen; line is 0-based.
  constructor(element, { onLine }) {
    this.text = element.querySelector('pre');
    this.onLine = onLine;
    this.show({ lines: [], refusal: null }); // until the first check
  }

  // { lines: [{ text, line }], refusal } as the core gives it.
  show({ lines, refusal }) {
    this.text.replaceChildren();
    if (lines.length === 0) {
      this.text.textContent = refusal ?? '';
      return;
    }
    lines.forEach(({ text, line }, k) => {
      if (k > 0)
        this.text.append('\n');
      const span = document.createElement('span');
      span.textContent = text;
      span.className = 'place';
      span.addEventListener('click', () => this.onLine(line));
      this.text.append(span);
    });
  }
}
