// The page: the editor, the buttons and keys, the report, the console, the
// files. The core runs in a worker (worker.js).
import { ConsoleView } from './console_view.js';
import { CoreClient } from './core_client.js';
import { askSaveChanges, showMessage } from './dialogs.js';
import { createEditor } from './editor.js';
import { exampleText, examples } from './examples.js';

// Texts and files beyond this are refused: a check needs many times the
// text's size in memory.
const maxSourceBytes = 16 * 2 ** 20;
const newFileFormat = { encoding: 'utf8', byteOrderMark: false, lineBreak: '\n', finalLineBreak: true };

const element = (id) => document.getElementById(id);

// The decimal separator of the browser's language: "," where numbers are
// written with a decimal comma (Polish among others), else ".".
function decimalSeparator() {
  const decimal = new Intl.NumberFormat().formatToParts(1.5).find((p) => p.type === 'decimal');
  return decimal && decimal.value === ',' ? ',' : '.';
}

const page = {
  state: 'loading', // loading, idle, checking, running, waiting
  checkPassed: false, // since the last edit
  modified: false,    // since the text was opened or saved
  file: null,         // { name, format, bytes }: what was opened or last saved
};

const editor = createEditor(element('editor'), {
  onEdit() {
    page.checkPassed = false;
    page.modified = true;
    showHint(null);
  },
});

const consoleView = new ConsoleView(element('console'), {
  onKey: (text) => core.key(text),
  onStop: () => stop(),
});

const core = new CoreClient(new URL('worker.js', import.meta.url), {
  ready() {
    const first = window.tarvik.readyTime === null;
    window.tarvik.readyTime ??= performance.now();
    setState('idle', first ? '' : undefined);
  },
  running() {
    consoleView.setWaiting(false);
    setState('running', 'Program działa…');
  },
  waiting() {
    // How many times a cin has waited, for automation to follow the input.
    document.body.dataset.waits = Number(document.body.dataset.waits) + 1;
    consoleView.setWaiting(true);
    setState('waiting', 'Program czeka na dane.');
    element('console').focus();
  },
  console(changes) {
    consoleView.apply(changes);
    requestAnimationFrame(() => core.shown());
  },
  finished(outcome) {
    consoleView.setWaiting(false);
    showHint(outcome && outcome.hint);
    const status = outcome && outcome.status;
    setState('idle', status === 'stopped' ? 'Program przerwany.'
      : status === 'abandoned' ? outcome.errorText : 'Program zakończony.');
    if (status === 'abandoned')
      showMessage(outcome.errorText);
  },
  crashed(message) {
    page.checkPassed = false;
    consoleView.setWaiting(false);
    setState('loading', '');
    showMessage(`Wystąpił błąd wewnętrzny: ${message}`);
  },
  // A new worker knows no check.
  replaced() {
    page.checkPassed = false;
    setState('loading');
  },
});

// The buttons and the state they are enabled in, in one place.
function setState(state, status) {
  page.state = state;
  document.body.dataset.state = state;
  const busy = state !== 'idle';
  for (const id of ['check', 'run', 'open', 'examples'])
    element(id).disabled = busy;
  element('stop').disabled = state !== 'running' && state !== 'waiting';
  if (status !== undefined)
    element('status').textContent = status;
}

function showReport(lines) {
  const report = element('report');
  report.replaceChildren();
  lines.forEach(({ text, line, column }, k) => {
    if (k > 0)
      report.append('\n');
    const span = document.createElement('span');
    span.textContent = text;
    if (line >= 0) {
      span.className = 'place';
      span.addEventListener('click', () => editor.goTo(line, column));
    }
    report.append(span);
  });
}

// The explanation of the first error of a check or a run, lines as
// `tarvik check --explain` and `tarvik run --explain` print them; the panel
// stays hidden without one.
function showHint(lines) {
  element('hint').hidden = !lines;
  element('hint-text').textContent = lines ? lines.join('\n') : '';
}

async function check() {
  if (page.state !== 'idle')
    return;
  const source = editor.text();
  if (source.length > maxSourceBytes) {
    showMessage('Tekst programu jest za długi: najwyżej 16 MiB.');
    return;
  }
  setState('checking');
  try {
    const report = await core.check(source, decimalSeparator());
    showReport(report.lines);
    showHint(report.hint);
    if (report.passed)
      page.checkPassed = true;
    if (report.mark)
      editor.mark(report.mark.line, report.mark.column, report.mark.reportLine);
    else
      editor.clearMark();
    setState('idle');
  } catch {
    // The worker failed; crashed() said so.
  }
}

function run() {
  if (page.state !== 'idle')
    return;
  if (!page.checkPassed) {
    showMessage('Musisz najpierw wykonać sprawdzanie kodu.');
    return;
  }
  consoleView.clear();
  showHint(null);
  setState('running', 'Program działa…');
  element('console').focus();
  core.run();
}

function stop() {
  if (page.state === 'running' || page.state === 'waiting')
    core.stop();
}

function download(bytes, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// Saves (downloads) the text: an unedited file as the bytes it came with,
// else in the encoding and line breaks it was opened with. True when saved.
async function save() {
  const file = page.file ?? { name: 'program.cpp', format: newFileFormat, bytes: null };
  let bytes = file.bytes;
  if (page.modified || !bytes) {
    const encoded = await core.encode(editor.text(), file.format);
    if (encoded.reason !== undefined) {
      showMessage(`Nie można zapisać pliku: ${encoded.reason}`);
      return false;
    }
    bytes = encoded.bytes;
  }
  download(bytes, file.name);
  page.file = { ...file, bytes };
  page.modified = false;
  return true;
}

// Asks before unsaved changes are replaced; true to go on.
async function mayReplaceText() {
  if (!page.modified)
    return true;
  const answer = await askSaveChanges();
  return answer === 'save' ? save() : answer === 'discard';
}

function showNewText(text, file) {
  editor.setText(text);
  page.file = file;
  page.modified = false;
  page.checkPassed = false;
  showReport([]);
  showHint(null);
  element('file-name').textContent = file ? file.name : '';
}

async function open() {
  if (page.state === 'idle' && await mayReplaceText())
    element('file').click();
}

async function openFile(file) {
  const refuse = (reason) => showMessage(`Nie można otworzyć pliku: ${file.name}: ${reason}`);
  if (file.size > maxSourceBytes)
    return refuse('plik jest większy niż 16 MiB');
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    return refuse(error.message);
  }
  const decoded = await core.decode(bytes.slice());
  showNewText(decoded.text, { name: file.name, format: decoded.format, bytes });
}

async function openExample(example) {
  if (await mayReplaceText())
    showNewText(await exampleText(example), { name: `${example.name}.cpp`, format: newFileFormat, bytes: null });
}

function connectControls() {
  element('check').addEventListener('click', check);
  element('run').addEventListener('click', run);
  element('stop').addEventListener('click', stop);
  element('open').addEventListener('click', open);
  element('save').addEventListener('click', save);
  element('file').addEventListener('change', (event) => {
    const [file] = event.target.files;
    event.target.value = '';
    if (file)
      openFile(file);
  });
  const menu = element('examples');
  for (const [k, example] of examples.entries())
    menu.append(new Option(example.title, String(k)));
  menu.addEventListener('change', () => {
    const example = examples[Number(menu.value)];
    menu.value = '';
    if (example)
      openExample(example);
  });

  const keys = {
    F9: check,
    F10: run,
    'Ctrl+o': open,
    'Ctrl+s': save,
  };
  document.addEventListener('keydown', (event) => {
    const name = event.ctrlKey ? `Ctrl+${event.key.toLowerCase()}` : event.key;
    if (keys[name] && !event.altKey && !event.shiftKey) {
      event.preventDefault();
      keys[name]();
    }
  });
  window.addEventListener('beforeunload', (event) => {
    if (page.modified)
      event.preventDefault();
  });
}

window.tarvik = {
  // Replaces the editor's text, as if it had been typed.
  setSource(text) {
    editor.view.dispatch({ changes: { from: 0, to: editor.view.state.doc.length, insert: text } });
  },
  readyTime: null,
};

connectControls();
setState('loading');
