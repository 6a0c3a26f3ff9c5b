// The page: the editor, the buttons and keys, the report, the console, the
// files, stepping with its panels, the language page, a task's tests. The core runs in a
// worker (worker.js).
import { connectConsoleMenu } from './console_menu.js';
import { ConsoleView } from './console_view.js';
import { CoreClient } from './core_client.js';
import { askSaveChanges, showAbout, showMessage } from './dialogs.js';
import { createEditor } from './editor.js';
import { exampleText, examples, taskPack, tasks } from './examples.js';
import { connectExamplesMenu } from './examples_menu.js';
import { FlowchartPanel } from './flowchart_panel.js';
import { connectFocusRegions } from './focus_regions.js';
import { HelpPanel } from './help_panel.js';
import { message, setMessages } from './messages.js';
import { keepOffline } from './offline.js';
import { PredictionPanel } from './prediction_panel.js';
import { PseudocodePanel } from './pseudocode_panel.js';
import { StatusLine } from './status_line.js';
import { Stepping } from './stepping.js';
import { TestsPanel } from './tests_panel.js';
import { Timeline } from './timeline.js';
import { TracePanel } from './trace_panel.js';
import { VariablesPanel } from './variables_panel.js';
import { showWorksheet } from './worksheet.js';
import { connectZoom } from './zoom.js';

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

// Browsers start neither workers nor WebAssembly for a page opened from a
// file (file://).
// index.html starts the core unless the page was opened from a file.
const openedFromFile = window.coreStart === null;
const openedFromFileText = 'Tarvik nie działa otwarty z pliku (file://): przeglądarka nie uruchamia wtedy jego rdzenia.';
const howToOpenText = openedFromFileText + ' Otwórz stronę przez serwer: w folderze ze stroną wpisz polecenie ' +
  '„python3 -m http.server 8000” i otwórz adres http://localhost:8000/. Możesz też raz otworzyć Tarvika ' +
  'ze strony w internecie i zainstalować go jako aplikację: działa wtedy także bez sieci.';

const page = {
  // loading, idle, checking, running, waiting, stepping (paused between
  // steps); unavailable from a file
  state: 'loading',
  checkPassed: false, // since the last edit
  modified: false,    // since the text was opened or saved
  file: null,         // { name, format, bytes }: what was opened or last saved
  hintSection: null,  // the section of "Język Tarvika" the hint shown names
  task: null,         // { name, pack } or { name, folder }: the open task, as the worker opens it
  taskWorker: null,   // the worker the task is open in
};

// The panels that mark the editor's caret line.
const linePanels = [];

const core = openedFromFile ? null : new CoreClient(new URL('worker.js', document.baseURI), window.coreStart, {
  ready(messages) {
    setMessages(messages);
    status.refresh();
    const first = window.tarvik.readyTime === null;
    // A new page starts with a program to change, as a new file.
    if (first && !page.modified && editor.text() === '')
      showNewText(message('new_program'), null);
    editor.setHint(message('empty_editor_hint'));
    window.tarvik.readyTime ??= performance.now();
    editor.restyle();
    setState('idle', first ? '' : undefined);
    if (first)
      registerOffline();
  },
  running() {
    consoleView.setWaiting(false);
    setState('running', message('program_running'));
  },
  waiting() {
    // How many times a cin has waited, for automation to follow the input.
    document.body.dataset.waits = Number(document.body.dataset.waits) + 1;
    consoleView.setWaiting(true);
    setState('waiting', message('program_waiting'));
    consoleView.focus();
  },
  console(changes) {
    consoleView.apply(changes);
    requestAnimationFrame(() => core.shown());
  },
  finished(outcome, changes) {
    // A stepped run's end comes through stepping.end, which comes back here.
    if (stepping.active) {
      stepping.end(outcome);
      return;
    }
    if (changes)
      consoleView.apply(changes);
    consoleView.setWaiting(false);
    showHint(outcome && outcome.hint, outcome && outcome.section);
    // The statement of a run-time error marked until the next edit or run.
    if (outcome?.mark)
      editor.mark(outcome.mark.line, outcome.mark.column);
    const status = outcome && outcome.status;
    setState('idle', status === 'stopped' ? message('program_stopped')
      : status === 'abandoned' ? outcome.errorText
        : outcome && outcome.errorReported ? outcome.reportedText : message('program_finished'),
    status === 'abandoned' || Boolean(outcome?.errorReported));
    if (status === 'abandoned')
      showMessage(outcome.errorText);
  },
  stepView: (view) => stepping.show(view),
  // What comes of tests stopped here already is late.
  testsChecked: ({ check }) => page.state === 'testing' && testsPanel.showCheck(check),
  testCase: ({ index, result }) => page.state === 'testing' && testsPanel.showResult(index, result),
  testsFinished() {
    if (page.state === 'testing')
      endTests(false);
  },
  crashed(reason) {
    endTestsWithWorker();
    stepping.end(null);
    page.checkPassed = false;
    consoleView.setWaiting(false);
    setState('loading', '');
    showMessage(message('internal_error', reason));
  },
  // A new worker knows no check.
  replaced() {
    endTestsWithWorker();
    stepping.end(null);
    page.checkPassed = false;
    setState('loading');
  },
});

const editor = createEditor(element('editor'), {
  onEdit() {
    page.checkPassed = false;
    setModified(true);
    showHint(null);
    // The status tells the current state only.
    if (page.state === 'idle')
      status.showState('');
  },
  onBreakpoint: (line, on) => stepping.breakpoint(line, on),
  onCaretLine(line, column) {
    linePanels.forEach((panel) => panel.markLine(line));
    status.showPlace(line, column);
  },
  styles: (text, firstLine) => (core ? core.styles(text, firstLine) : Promise.resolve([])),
});
const status = new StatusLine(element('status'), element('place'), element('encoding'));

const consoleView = new ConsoleView(element('console'), {
  onKey: (text) => (stepping.active ? stepping.key(text) : core.key(text)),
  onStop: () => stop(),
  running: () => stepping.active || page.state === 'running' || page.state === 'waiting',
});

const goTo = (step) => whenStepping(() => stepping.goTo(step))();
const tracePanel = new TracePanel(element('trace'), { onSave: saveTrace, onChoose: goTo });
const stepping = new Stepping({
  core, editor, consoleView,
  variables: new VariablesPanel(element('variables')),
  trace: tracePanel,
  prediction: new PredictionPanel(element('prediction-bar'), element('predict')),
  timeline: new Timeline(element('trace').querySelector('.timeline'), { onChoose: goTo }),
  panels: [element('variables'), element('trace')],
}, {
  mayStart: () => mayRun(),
  running: () => setState('running', message('program_running')),
  waiting: () => core.events.waiting(),
  paused: () => setState('stepping', message('program_running')),
  stepShown: (site) => linePanels.forEach((panel) => panel.showStep(site)),
  finished: (outcome) => core.events.finished(outcome),
});

const help = new HelpPanel(element('help'), () => core.languagePage());
const testsPanel = new TestsPanel(element('tests'), element('comparison'));

// The buttons and the state they are enabled in, in one place; `status`
// the status line's text, an `error` when a run failed.
function setState(state, statusText, error = false) {
  page.state = state;
  document.body.dataset.state = state;
  const busy = state !== 'idle';
  const paused = state === 'stepping';
  for (const id of ['check', 'open', 'examples', 'open-task', 'run-tests', 'new-task'])
    element(id).disabled = busy;
  element('run').disabled = busy && !paused;
  element('step').disabled = busy && !paused;
  element('to-cursor').disabled = busy && !paused;
  element('step-back').disabled = !(paused || (state === 'waiting' && stepping.active)) || !stepping.canStepBack;
  element('stop').disabled = state !== 'running' && state !== 'waiting' && state !== 'testing' && !paused;
  element('save').disabled = core === null;
  if (statusText !== undefined)
    status.showState(statusText, error);
}

// The report's lines, one item each; a line that names a place is a button
// that goes there. The line breaks between the items keep the list's text
// the report's text.
function showReport(lines) {
  const report = element('report');
  report.replaceChildren();
  lines.forEach(({ text, line, column }, k) => {
    if (k > 0)
      report.append('\n');
    const item = document.createElement('li');
    if (line >= 0) {
      const place = document.createElement('button');
      place.type = 'button';
      place.className = 'place';
      place.textContent = text;
      place.addEventListener('click', () => editor.goTo(line, column));
      item.append(place);
    } else {
      item.textContent = text;
    }
    report.append(item);
  });
}

// The explanation of the first error of a check or a run, lines as
// `tarvik check --explain` and `tarvik run --explain` print them; the panel
// stays hidden without one.
function showHint(lines, section = null) {
  page.hintSection = lines ? section : null;
  element('hint').hidden = !lines;
  element('hint-text').textContent = lines ? lines.join('\n') : '';
}

const goToLine = (line) => editor.goTo(line, 1);
const flowchart = new FlowchartPanel(element('flowchart'), { onLine: goToLine, download: (blob, name) => download(blob, name) });
const pseudocode = new PseudocodePanel(element('pseudocode'), { onLine: goToLine });
linePanels.push(flowchart, pseudocode);

// The pictures of the program that passed the check, or why there are none.
async function showPictures() {
  flowchart.show(await core.flowchart());
  pseudocode.show(await core.pseudocode());
}

async function check() {
  if (page.state !== 'idle')
    return;
  const source = editor.text();
  if (source.length > maxSourceBytes) {
    showMessage(message('source_too_long', String(maxSourceBytes / 2 ** 20)));
    return;
  }
  setState('checking');
  try {
    const report = await core.check(source, decimalSeparator());
    showReport(report.lines);
    showHint(report.hint, report.section);
    if (report.passed)
      page.checkPassed = true;
    if (report.mark)
      editor.mark(report.mark.line, report.mark.column, report.mark.reportLine);
    else
      editor.clearMark();
    await showPictures();
    // The status, a live region, tells the check's outcome: the report's last line.
    setState('idle', report.lines.at(-1)?.text ?? '');
  } catch {
    // The worker failed; crashed() said so.
  }
}

// Whether a run may start: a check passed since the last edit (else the
// user is told so). A run that may start takes the last one's error mark.
function mayRun() {
  if (page.state !== 'idle')
    return false;
  if (!page.checkPassed)
    showMessage(message('check_first'));
  else
    editor.clearMark();
  return page.checkPassed;
}

// With breakpoints, or while stepping, Wykonaj goes on to the next breakpoint.
function run() {
  if (page.state === 'stepping' || (page.state === 'idle' && stepping.takesRun())) {
    stepping.toBreakpoint();
    return;
  }
  if (!mayRun())
    return;
  consoleView.clear();
  showHint(null);
  setState('running', message('program_running'));
  consoleView.focus();
  core.run();
}

// Tests stop here at once; the worker stops after the case it runs.
function stop() {
  if (page.state === 'testing') {
    core.stopTests();
    endTests(true);
  } else if (stepping.active) {
    stepping.stop();
  } else if (page.state === 'running' || page.state === 'waiting') {
    core.stop();
  }
}

// Commands that step: while paused between steps, or to start a stepped run.
const whenStepping = (command) => () => {
  if (page.state === 'idle' || page.state === 'stepping' || (page.state === 'waiting' && stepping.active))
    command();
};

// One editor for the page's life, its model solution the program in the editor.
let taskEditor = null;

async function openTaskEditor() {
  if (taskEditor === null) {
    const { TaskEditor } = await import('./task_editor.js');
    taskEditor ??= new TaskEditor(element('task-editor'), {
      core, source: () => editor.text(), separator: decimalSeparator, download,
    });
  }
  taskEditor.show();
}

async function saveTrace() {
  download(await core.traceCsv(tracePanel.withCalculation), 'tabela.csv');
}

const downloadTypes = { csv: 'text/csv', zip: 'application/zip' };

function download(bytes, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: downloadTypes[name.split('.').pop()] ?? 'text/plain' }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// Saves (downloads) the text: an unedited file as the bytes it came with,
// else in the encoding and line breaks it was opened with. True when saved.
async function save() {
  if (core === null)
    return false;
  const file = page.file ?? { name: 'program.cpp', format: newFileFormat, bytes: null };
  let bytes = file.bytes;
  if (page.modified || !bytes) {
    const encoded = await core.encode(editor.text(), file.format);
    if (encoded.reason !== undefined) {
      showMessage(message('cannot_save_file', encoded.reason));
      return false;
    }
    bytes = encoded.bytes;
  }
  download(bytes, file.name);
  page.file = { ...file, bytes };
  setModified(false);
  return true;
}

// Asks before unsaved changes are replaced; true to go on.
async function mayReplaceText() {
  if (!page.modified)
    return true;
  const answer = await askSaveChanges();
  return answer === 'save' ? save() : answer === 'discard';
}

// The unsaved-changes mark, as the window's: after the file's name in the
// title and beside it on the page.
function setModified(modified) {
  page.modified = modified;
  const mark = modified ? '*' : '';
  document.title = page.file ? `${page.file.name}${mark} — Tarvik` : `Tarvik${mark}`;
  element('file-mark').hidden = !modified;
}

function showNewText(text, file) {
  editor.setText(text);
  page.file = file;
  setModified(false);
  page.checkPassed = false;
  showReport([]);
  showHint(null);
  element('file-name').textContent = file ? file.name : '';
  status.showPlace(...editor.caret());
  status.showEncoding(file ? file.format.encoding : newFileFormat.encoding);
}

async function open() {
  if (page.state === 'idle' && await mayReplaceText())
    element('file').click();
}

async function openFile(file) {
  const refuse = (reason) => showMessage(message('cannot_open_file', `${file.name}: ${reason}`));
  if (file.size > maxSourceBytes)
    return refuse(message('file_too_large', String(maxSourceBytes / 2 ** 20)));
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    return refuse(error.message);
  }
  const decoded = await core.decode(bytes.slice());
  showNewText(decoded.text, { name: file.name, format: decoded.format, bytes });
}

// A task from a pack or a folder, opened in the worker; a bad one is refused
// with the core's message and the open task stays.
async function openTask(source) {
  if (page.state !== 'idle')
    return;
  setState('checking');
  try {
    const task = await core.openTask(source);
    if (task.error !== undefined) {
      setState('idle');
      showMessage(task.error);
      return;
    }
    page.task = source;
    page.taskWorker = core.worker;
    testsPanel.showTask(task, source.name);
    setState('idle', testsPanel.title.textContent);
  } catch {
    // The worker failed; crashed() said so.
  }
}

// Runs the program in the editor, once it passed the check, on every case of
// the open task, in the worker; without a task, one is asked for first. A worker replaced since
// knows the task no more: it opens it again.
async function runTests() {
  if (!mayRun())
    return;
  if (!page.task) {
    element('task-file').click();
    return;
  }
  if (page.taskWorker !== core.worker) {
    await openTask(page.task);
    if (page.taskWorker !== core.worker)
      return;
  }
  testsPanel.showRunning();
  setState('testing', testsPanel.summary.textContent);
  core.runTests(editor.text(), decimalSeparator(), testsPanel.cases.length);
}

function endTests(stopped) {
  testsPanel.showFinished(stopped);
  setState('idle', testsPanel.summary.textContent);
}

// Tests the worker was running when it was lost end as stopped.
function endTestsWithWorker() {
  if (page.state === 'testing')
    testsPanel.showFinished(true);
}

// The files of a dropped folder, with their paths below it.
async function folderFiles(entry, path = '') {
  if (entry.isFile)
    return [{ path: path + entry.name, file: await new Promise((resolve, reject) => entry.file(resolve, reject)) }];
  const reader = entry.createReader();
  const children = [];
  for (let batch; (batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject))).length > 0;)
    children.push(...batch);
  const files = await Promise.all(children.map((child) => folderFiles(child, `${path}${entry.name}/`)));
  return files.flat();
}

// A .zip or a folder dropped on the page opens as a task.
async function dropped(event) {
  const [item] = event.dataTransfer.items;
  const entry = item && item.webkitGetAsEntry && item.webkitGetAsEntry();
  if (entry && entry.isDirectory) {
    event.preventDefault();
    openTask({ name: entry.name, folder: await folderFiles(entry) });
    return;
  }
  const [file] = event.dataTransfer.files;
  if (file && /\.zip$/i.test(file.name)) {
    event.preventDefault();
    openTask({ name: file.name, pack: file });
  }
}

async function openBundledTask(task) {
  try {
    const pack = await taskPack(task);
    openTask({ name: pack.name, pack });
  } catch (error) {
    showMessage(message('cannot_open_task_pack', `${task.task}.zip`, error.message));
  }
}

async function openExample(example) {
  if (await mayReplaceText())
    showNewText(await exampleText(example), { name: `${example.name}.cpp`, format: newFileFormat, bytes: null });
}

function connectControls() {
  element('check').addEventListener('click', check);
  element('run').addEventListener('click', run);
  element('stop').addEventListener('click', stop);
  element('step').addEventListener('click', whenStepping(() => stepping.step()));
  element('step-back').addEventListener('click', whenStepping(() => stepping.stepBack()));
  element('to-cursor').addEventListener('click', whenStepping(() => stepping.toCursor()));
  element('help-button').addEventListener('click', openHelp);
  element('about-button').addEventListener('click', showAbout);
  element('open').addEventListener('click', open);
  element('save').addEventListener('click', save);
  element('print-worksheet').addEventListener('click', () => printWorksheet(false));
  element('print-key').addEventListener('click', () => printWorksheet(true));
  element('file').addEventListener('change', (event) => {
    const [file] = event.target.files;
    event.target.value = '';
    if (file)
      openFile(file);
  });
  element('open-task').addEventListener('click', () => element('task-file').click());
  element('run-tests').addEventListener('click', runTests);
  element('new-task').addEventListener('click', openTaskEditor);
  element('task-file').addEventListener('change', (event) => {
    const [file] = event.target.files;
    event.target.value = '';
    if (file)
      openTask({ name: file.name, pack: file });
  });
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', dropped);
  connectExamplesMenu(element('examples'), element('examples-menu'), [
    { items: examples, pick: openExample, key: 'index' },
    { label: 'Zadania', items: tasks, pick: openBundledTask, key: 'task' },
  ]);
  element('reload').addEventListener('click', () => location.reload());

  const keys = {
    F9: check,
    F10: run,
    F8: whenStepping(() => stepping.step()),
    'Shift+F8': whenStepping(() => stepping.stepBack()),
    F4: whenStepping(() => stepping.toCursor()),
    F5: () => editor.toggleBreakpointAtCursor(),
    F1: openHelp,
    'Ctrl+o': open,
    'Ctrl+s': save,
    'Ctrl+p': () => printWorksheet(false),
    'Ctrl+t': runTests,
  };
  // Taken before the editor sees them: a key the editor handles makes it ask
  // for a frame, and Chromium then holds the worker's answer back until that
  // frame has been drawn, a frame later than the step could be shown. So is,
  // while a run is stepped, a modifier pressed for a key (Shift of Shift+F8).
  const modifiers = new Set(['Shift', 'Control', 'Alt', 'Meta']);
  document.addEventListener('keydown', (event) => {
    const name = (event.ctrlKey ? 'Ctrl+' : '') + (event.shiftKey ? 'Shift+' : '')
      + (event.ctrlKey ? event.key.toLowerCase() : event.key);
    if (keys[name] && !event.altKey) {
      event.preventDefault();
      event.stopPropagation();
      keys[name]();
    } else if (stepping.active && modifiers.has(event.key)) {
      event.stopPropagation();
    }
  }, { capture: true });
  window.addEventListener('beforeunload', (event) => {
    if (page.modified || taskEditor?.changed)
      event.preventDefault();
  });
}

// The worksheet of the editor's text, or with `filled` the teacher's key, laid
// out for the print, its flowchart loaded.
async function prepareWorksheet(filled) {
  const name = page.file ? page.file.name : 'Nowy program';
  const container = element('worksheet');
  showWorksheet(container, await core.worksheet(editor.text(), name, decimalSeparator(), filled));
  await Promise.all([...container.querySelectorAll('img')].map((img) => img.decode().catch(() => {})));
}

async function printWorksheet(filled) {
  await prepareWorksheet(filled);
  window.print();
}

function openHelp() {
  if (core !== null)
    help.open(page.hintSection);
}

window.tarvik = {
  // The trace table of the last stepped run as CSV, as `tarvik trace` writes
  // it (with --calculation when `withCalculation`).
  traceCsv: (withCalculation = false) => core.traceCsv(withCalculation),
  // Lays out the worksheet (the key with `filled`) without printing it.
  prepareWorksheet,
  // Replaces the editor's text, as if it had been typed.
  setSource(text) {
    editor.view.dispatch({ changes: { from: 0, to: editor.view.state.doc.length, insert: text } });
  },
  readyTime: null,
};

// The regions F6 moves through, in this order; the panels join after the
// console.
const focusRegions = [
  { element: element('editor'), focus: () => editor.view.focus() },
  { element: element('prediction-bar') },
  { element: element('report') },
  { element: element('hint') },
  { element: element('console'), focus: () => consoleView.focus() },
  ...['variables', 'trace', 'tests', 'keys', 'help', 'flowchart', 'pseudocode'].map((id) => ({ element: element(id) })),
];

const registerOffline = openedFromFile ? null : keepOffline(() => { element('update').hidden = false; });

connectControls();
connectFocusRegions(focusRegions);
connectZoom(document.querySelector('main'));
connectConsoleMenu(element('console'), element('console-menu'), () => consoleView.focus());
if (openedFromFile) {
  setState('unavailable', openedFromFileText);
  showMessage(howToOpenText);
} else {
  setState('loading');
}
