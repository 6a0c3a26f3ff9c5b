// Tabela śledzenia: the trace table of a stepped run, a row per step, the
// newest rows the core gives (cells cut at 200 characters, line breaks shown
// as "↵"); "Pokaż obliczenia" shows the column obliczenie, hidden at first;
// "Zapisz tabelę…" downloads every row the core keeps, as CSV, with the
// calculations when they are shown. A row is a step to go to: a click, or
// Enter on it (the arrows move between the rows, Tab reaches the newest).
import { message } from './messages.js';

const shownCharacters = 200;
// The newest rows shown: as many as the core gives (PageStepping::shown_rows).
const shownRows = 250;

function shownText(cell) {
  const characters = [...cell];
  const text = characters.length > shownCharacters ? characters.slice(0, shownCharacters).join('') + '…' : cell;
  return text.replaceAll('\n', ' ↵ ');
}

export class TracePanel {
  // onSave(): downloads the table; onChoose(step): the user chose the
  // moment after `step` by its row.
  constructor(element, { onSave, onChoose }) {
    this.element = element;
    this.table = element.querySelector('table');
    this.notice = element.querySelector('.notice');
    this.save = element.querySelector('button');
    this.save.addEventListener('click', onSave);
    this.showCalculation = element.querySelector('#show-calculation');
    this.showCalculation.addEventListener('change', () =>
      this.table.classList.toggle('with-calculation', this.showCalculation.checked));
    this.header = [];
    this.first = 0; // the number of the first row shown
    const body = this.table.tBodies[0];
    // Row k of those shown is the one of step first + k + 1.
    const choose = (row) => onChoose(this.first + row.sectionRowIndex + 1);
    body.addEventListener('click', (event) => {
      const row = event.target.closest('tr');
      if (row)
        choose(row);
    });
    body.addEventListener('keydown', (event) => {
      const row = event.target.closest('tr');
      const next = { ArrowUp: row?.previousElementSibling, ArrowDown: row?.nextElementSibling }[event.key];
      if (event.key === 'Enter' && row)
        choose(row);
      else if (next)
        next.focus();
      else
        return;
      event.preventDefault();
    });
  }

  // trace: { header, first, rows } (web/bridge/page_stepping.h); earliest:
  // the step the history reaches back to.
  show({ header, first, rows }, earliest) {
    if (header.join('\n') !== this.header.join('\n'))
      this.start(header);
    const body = this.table.tBodies[0];
    const end = this.first + body.rows.length;
    if (first < this.first || first > end) {
      body.replaceChildren();
      this.first = first;
    } else {
      while (this.first + body.rows.length > first)
        body.lastElementChild.remove();
    }
    body.lastElementChild?.setAttribute('tabindex', '-1');
    const added = document.createDocumentFragment();
    for (const cells of rows) {
      const row = document.createElement('tr');
      row.tabIndex = -1;
      for (const cell of cells)
        row.insertCell().textContent = shownText(cell);
      added.append(row);
    }
    body.append(added);
    const excess = body.rows.length - shownRows;
    for (let k = 0; k < excess; k++)
      body.firstElementChild.remove();
    this.first += Math.max(excess, 0);
    body.lastElementChild?.setAttribute('tabindex', '0');
    this.save.disabled = false;
    const lines = [];
    if (this.first > 0)
      lines.push(message('window_lines_dropped', String(this.first)));
    if (earliest > 0)
      lines.push(message('history_reach', String(earliest)));
    this.notice.textContent = lines.join('\n');
    this.notice.hidden = lines.length === 0;
    const scroller = this.table.parentElement;
    scroller.scrollTop = scroller.scrollHeight;
  }

  get withCalculation() { return this.showCalculation.checked; }

  start(header) {
    this.header = header;
    const head = this.table.tHead.rows[0];
    head.replaceChildren(...header.map((name) => Object.assign(document.createElement('th'), { scope: 'col', textContent: name })));
    this.table.tBodies[0].replaceChildren();
    this.first = 0;
  }
}
