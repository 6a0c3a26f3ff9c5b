// The panel "Pseudokod" (#pseudocode): the program that last passed the
// check in the matura's pseudocode, a line per statement; a click on a line
// puts the editor's caret on its statement's line, whose lines stand out in
// turn.
export class PseudocodePanel {
  // onLine(line): a line was chosen; line is 0-based.
  constructor(element, { onLine }) {
    this.text = element.querySelector('pre');
    this.onLine = onLine;
    this.show({ lines: [], refusal: null }); // until the first check
  }

  // The line of the step about to run ({ token } as a stepped run's view
  // gives it, or null) stands out.
  showStep(site) {
    for (const span of this.text.querySelectorAll('span'))
      span.classList.toggle('biezacy', site !== null && span.dataset.steps.split(' ').includes(String(site.token)));
  }

  // The lines of the editor's line (0-based) stand out.
  markLine(line) {
    for (const span of this.text.querySelectorAll('span'))
      span.classList.toggle('wybrany', Number(span.dataset.line) === line);
  }

  // { lines: [{ text, line }], refusal } as the core gives it.
  // steps: the first tokens of the steps a line shows.
  show({ lines, refusal }) {
    this.text.replaceChildren();
    if (lines.length === 0) {
      this.text.textContent = refusal ?? '';
      return;
    }
    lines.forEach(({ text, line, steps }, k) => {
      if (k > 0)
        this.text.append('\n');
      const span = document.createElement('span');
      span.textContent = text;
      span.className = 'place';
      span.dataset.line = String(line);
      span.dataset.steps = steps.join(' ');
      span.addEventListener('click', () => this.onLine(line));
      this.text.append(span);
    });
  }
}
