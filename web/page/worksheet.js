// The worksheet ("Karta pracy") printed from the page: the core's content
// (tarvik_worksheet) laid out in #worksheet, which only the print style sheet
// shows, then the browser's print.

function add(parent, tag, text, className) {
  const node = document.createElement(tag);
  if (text !== undefined)
    node.textContent = text;
  if (className)
    node.className = className;
  parent.append(node);
  return node;
}

function addTable(parent, sheet) {
  const table = add(parent, 'table', undefined, 'sheet-trace');
  const headRow = add(add(table, 'thead'), 'tr');
  for (const name of sheet.header)
    add(headRow, 'th', name).scope = 'col';
  const body = add(table, 'tbody');
  for (const row of sheet.rows) {
    const line = add(body, 'tr');
    for (const cell of row)
      add(line, 'td', cell);
  }
  if (sheet.cut) {
    const cell = add(add(body, 'tr'), 'td', '…');
    cell.colSpan = sheet.header.length;
  }
}

function addQuestions(parent, sheet) {
  if (sheet.questions.length === 0)
    return;
  add(parent, 'h2', 'Pytania');
  const list = add(parent, 'ol');
  for (const { question, answer } of sheet.questions) {
    const item = add(list, 'li', question);
    add(item, 'p', `Odpowiedź: ${sheet.filled ? answer : '……………………………………………………………'}`);
  }
}

// Replaces the content of `container` with `sheet`.
export function showWorksheet(container, sheet) {
  container.replaceChildren();
  add(container, 'h1', `Karta pracy: ${sheet.title}${sheet.filled ? ' (klucz)' : ''}`);
  add(container, 'p', 'Imię i nazwisko: ……………………………………………………    Klasa: ……………', 'sheet-names');
  add(container, 'h2', 'Program');
  const program = add(container, 'ol', undefined, 'sheet-program');
  for (const line of sheet.program)
    add(program, 'li', line);
  if (sheet.report.length > 0) {
    add(container, 'h2', 'Raport sprawdzania');
    add(container, 'pre', sheet.report.join('\n'), 'sheet-report');
    return;
  }
  if (sheet.svg) {
    add(container, 'h2', 'Schemat blokowy');
    const picture = add(container, 'img', undefined, 'sheet-flowchart');
    picture.alt = 'Schemat blokowy';
    picture.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(sheet.svg)}`;
  }
  add(container, 'h2', 'Tabela śledzenia');
  addTable(container, sheet);
  addQuestions(container, sheet);
}
