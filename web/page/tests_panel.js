// Testy: the open task's title and statement (plain text), its cases with
// their results and first differences, and "Zaliczone: K/N"; a visible case
// that failed is a button that opens the side-by-side comparison (Wejście,
// Oczekiwane wyjście, Otrzymane wyjście, the first differing line marked), as
// the window's. A hidden case shows its result only: the worker never sends
// more of it.

// A pane's caption says when its text is an excerpt, and from which line.
function showExcerpt(pane, caption, { text, firstLine, cut }, markedLine) {
  pane.querySelector('h3').textContent = cut ? `${caption} (fragment od wiersza ${firstLine})` : caption;
  const pre = pane.querySelector('pre');
  pre.setAttribute('aria-label', caption);
  const lines = text.split('\n');
  const marked = markedLine > 0 ? markedLine - firstLine : -1;
  pre.replaceChildren(...lines.map((line, k) => {
    const shown = document.createElement(k === marked ? 'mark' : 'span');
    shown.textContent = k + 1 < lines.length ? line + '\n' : line;
    return shown;
  }));
  pre.querySelector('mark')?.scrollIntoView({ block: 'center' });
}

export class TestsPanel {
  constructor(element, dialog) {
    this.element = element;
    this.dialog = dialog;
    this.title = element.querySelector('.task-title');
    this.statement = element.querySelector('.statement');
    this.body = element.querySelector('tbody');
    this.summary = element.querySelector('.summary');
    this.cases = [];
    this.results = [];
    this.checkLine = '';
  }

  get open() { return this.cases.length > 0; }

  // task: { title, statement, cases: [{ name, hidden }] }; name: the pack's.
  showTask(task, name) {
    this.cases = task.cases;
    this.results = [];
    this.title.textContent = `Zadanie: ${task.title || name}`;
    this.statement.textContent = task.statement;
    this.statement.hidden = task.statement === '';
    this.body.replaceChildren(...task.cases.map(({ name: caseName, hidden }) => {
      const row = document.createElement('tr');
      row.insertCell().textContent = caseName;
      row.insertCell();
      row.insertCell();
      if (hidden)
        row.title = 'Test ukryty: widać tylko jego wynik.';
      return row;
    }));
    this.summary.textContent = `Testów: ${task.cases.length}`;
    this.element.hidden = false;
  }

  showRunning() {
    for (const [k, row] of [...this.body.rows].entries()) {
      row.cells[0].textContent = this.cases[k].name;
      row.cells[1].textContent = '…';
      row.cells[1].className = '';
      row.cells[2].textContent = '';
    }
    this.results = [];
    this.summary.textContent = 'Trwa uruchamianie testów…';
  }

  // The check of the program the cases run: why it failed, shown with the total.
  showCheck({ passed, line }) {
    this.checkLine = passed ? '' : line;
  }

  // result: { verdict, passed, difference, comparison } (PageTask::run_case).
  showResult(index, result) {
    const row = this.body.rows[index];
    this.results[index] = result;
    row.cells[1].textContent = result.verdict;
    row.cells[1].className = result.passed ? 'passed' : 'failed';
    row.cells[2].textContent = result.difference;
    if (result.comparison) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = this.cases[index].name;
      button.title = 'Porównaj wyjście z oczekiwanym';
      button.addEventListener('click', () => this.compare(index));
      row.cells[0].replaceChildren(button);
    }
  }

  showFinished(stopped) {
    const passed = this.results.filter((result) => result && result.passed).length;
    this.summary.textContent = stopped ? 'Testy przerwane.'
      : [`Zaliczone: ${passed}/${this.cases.length}`, this.checkLine].filter(Boolean).join(' — ');
  }

  compare(index) {
    const { verdict, comparison } = this.results[index];
    const dialog = this.dialog;
    dialog.querySelector('h2').textContent = `Test ${this.cases[index].name}`;
    dialog.querySelector('.summary').textContent = `Wynik: ${verdict}`
      + (comparison.line > 0 ? `, pierwsza różnica w wierszu ${comparison.line}.` : '');
    const [input, expected, output] = dialog.querySelectorAll('.pane');
    dialog.showModal();
    showExcerpt(input, 'Wejście', comparison.input, 0);
    showExcerpt(expected, 'Oczekiwane wyjście', comparison.expected, comparison.line);
    showExcerpt(output, 'Otrzymane wyjście', comparison.output, comparison.line);
  }
}
