// The page's worker: the core in WebAssembly. It answers the page's requests
// (check, flowchart, pseudocode, decode, encode, the trace table's CSV, the
// language page, opening a task, the editor's colours) and runs a program,
// plainly or step by step, or on a task's cases one by one, in slices of
// about slice_ms each, between which it reads the page's messages (keys,
// stop), so that a stop is seen within a slice. Console changes, and the views
// of a stepped run, go to the page at most one batch ahead of what the page
// has shown (it acknowledges each); the core bounds what piles up meanwhile.
import createCore from 'tarvik-core';
import { Pause, StepState } from './protocol.js';

const slice_ms = 8;
const first_budget = 1 << 16;
// A stepped run's slice goes in batches of steps.
const steps_per_batch = 4096;

// The core's module: the page's first worker compiles it from its download
// and hands it to the page, which gives it to any later worker
// (core_client.js), so that the core downloads once.
const coreModule = new Promise((resolve) => {
  addEventListener('message', function take({ data }) {
    if (data.type !== 'core')
      return;
    removeEventListener('message', take);
    const module = data.module ? Promise.resolve(data.module) : compileCore();
    module.catch((error) => postMessage({ type: 'unavailable', message: String(error.message) }));
    resolve(module);
  });
});

// A host that sends the core as another type than application/wasm gets it
// compiled once the download ends.
async function compileCore() {
  const response = await fetch('tarvik_core.wasm');
  let module;
  try {
    module = await WebAssembly.compileStreaming(response.clone());
  } catch {
    module = await WebAssembly.compile(await response.arrayBuffer());
  }
  postMessage({ type: 'compiled', module });
  return module;
}

const core = await createCore({
  instantiateWasm(imports, receive) {
    coreModule.then((module) => WebAssembly.instantiate(module, imports)).then((instance) => receive(instance));
    return {};
  },
});
const encoder = new TextEncoder();
const decoder = new TextDecoder();

// Copies bytes into the module's memory for the call, then frees them.
function withBytes(bytes, call) {
  const address = core._malloc(Math.max(bytes.length, 1));
  core.HEAPU8.set(bytes, address);
  try {
    return call(address, bytes.length);
  } finally {
    core._free(address);
  }
}

function resultBytes() {
  const address = core._tarvik_result();
  return core.HEAPU8.slice(address, address + core._tarvik_result_size());
}

const resultText = () => decoder.decode(resultBytes());
const resultJson = () => JSON.parse(resultText());

core._tarvik_nesting_too_deep();
const nestingTooDeep = resultText();

const requests = {
  check({ source, separator }) {
    withBytes(encoder.encode(source), (address, size) =>
      core._tarvik_check(address, size, separator.charCodeAt(0)));
    return resultJson();
  },
  flowchart() {
    core._tarvik_flowchart();
    return resultJson();
  },
  pseudocode() {
    core._tarvik_pseudocode();
    return resultJson();
  },
  decode({ bytes }) {
    withBytes(bytes, (address, size) => core._tarvik_decode(address, size));
    return resultJson();
  },
  encode({ text, format }) {
    const ok = withBytes(encoder.encode(format.lineBreak + '\0'), (lineBreak) =>
      withBytes(encoder.encode(text), (address, size) =>
        core._tarvik_encode(address, size, format.encoding === 'windows1250' ? 1 : 0,
          format.byteOrderMark ? 1 : 0, lineBreak, format.finalLineBreak ? 1 : 0)));
    return ok ? { bytes: resultBytes() } : { reason: resultText() };
  },
  worksheet({ source, name, separator, filled }) {
    withBytes(encoder.encode(name), (nameAddress, nameSize) =>
      withBytes(encoder.encode(source), (address, size) =>
        core._tarvik_worksheet(address, size, nameAddress, nameSize, separator.charCodeAt(0), filled ? 1 : 0)));
    return resultJson();
  },
  traceCsv({ withCalculation }) {
    core._tarvik_trace_csv(withCalculation ? 1 : 0);
    return resultText();
  },
  styles({ text, firstLine }) {
    withBytes(encoder.encode(text), (address, size) => core._tarvik_styles(address, size, firstLine));
    return resultJson();
  },
  languagePage() {
    core._tarvik_language_page();
    return resultText();
  },
  // A task from a pack (a File) or a folder ([{ path, file }]); its files
  // stay here, and what the page gets never holds a hidden case's text.
  async openTask(task) {
    const { openTask } = await import('./task_pack.js');
    return openTask(taskCore, task);
  },
  // The program checked, then run on `input` with the grader's limits:
  // { check: { passed, line }, run: { end, verdict, transcript } or null
  // when the check failed }.
  runInput({ source, separator, input }) {
    const checked = checkForCases(source, separator);
    if (!checked.passed)
      return { check: checked, run: null };
    withBytes(encoder.encode(input), (address, size) => core._tarvik_run_input(address, size));
    return { check: checked, run: resultJson() };
  },
  // The task editor's draft checked as a copy of its pack would be (copy 0
  // the teacher's, 1 the learners', 2 without the hidden cases): { problems,
  // cases, hidden }, and the pack's bytes when there is no problem.
  async packTask({ draft, copy, separator }) {
    const { encodeDraft, zipMembers } = await import('./task_pack_writer.js');
    withBytes(encoder.encode(encodeDraft(draft)), (address, size) =>
      core._tarvik_task_draft(address, size, copy, separator.charCodeAt(0)));
    const { members, ...checked } = resultJson();
    return checked.problems.length > 0 ? checked : { ...checked, bytes: zipMembers(members) };
  },
};

// The bridge's steps of opening a task (task_pack.js).
const taskCore = {
  begin(name, bytes) {
    const ok = withBytes(encoder.encode(name), (address, size) => core._tarvik_task_begin(address, size, bytes));
    return ok ? null : resultText();
  },
  list(listing, readable) {
    withBytes(encoder.encode(listing), (address, size) => core._tarvik_task_list(address, size, readable ? 1 : 0));
    return resultJson();
  },
  unpacked(index, bytes) {
    withBytes(bytes, (address, size) => core._tarvik_task_unpacked(index, address, size));
  },
  open() {
    core._tarvik_task_open();
    return resultJson();
  },
};

// The check of the program that cases and inputs run, done once for a text
// run on many inputs.
let casesChecked = { source: null, separator: null, check: null };
function checkForCases(source, separator) {
  if (casesChecked.source !== source || casesChecked.separator !== separator) {
    withBytes(encoder.encode(source), (address, size) => core._tarvik_task_check(address, size, separator.charCodeAt(0)));
    casesChecked = { source, separator, check: resultJson() };
  }
  return casesChecked.check;
}

// The cases' run in progress: one case a turn, each turn a task of its own
// (a timer, after the page's messages waiting), so that a stop is seen between
// two cases; a turn of an earlier run, stopped, does nothing.
const tests = { run: 0, active: false, next: 0, count: 0 };
const nextTurn = () => setTimeout((run) => guarded(() => testTurn(run)), 0, tests.run);

function testTurn(run) {
  if (!tests.active || run !== tests.run)
    return;
  core._tarvik_task_case(tests.next);
  postMessage({ type: 'testCase', index: tests.next, result: resultJson() });
  if (++tests.next < tests.count) {
    nextTurn();
  } else {
    tests.active = false;
    postMessage({ type: 'testsFinished' });
  }
}

// The run in progress.
const run = {
  active: false,
  waiting: false,
  budget: first_budget,
  batchesUnshown: 0,
};

const sliceChannel = new MessageChannel();
sliceChannel.port1.onmessage = () => guarded(runSlice);

// The console's changes since the last batch, or null when there are none.
function takeConsole() {
  core._tarvik_take_console();
  const changes = resultJson();
  return changes.lines.length > 0 ? changes : null;
}

function sendConsole(force) {
  if (!force && run.batchesUnshown > 0)
    return;
  const changes = takeConsole();
  if (changes === null)
    return;
  run.batchesUnshown++;
  postMessage({ type: 'console', changes });
}

// Sizes the next slice's budget so that a slice takes about slice_ms.
function adaptBudget(elapsed) {
  const scale = elapsed > 0 ? slice_ms / elapsed : 4;
  run.budget = Math.min(Math.max(run.budget * Math.min(Math.max(scale, 0.25), 4), 1024), 2 ** 40);
}

function runSlice() {
  if (!run.active || run.waiting)
    return;
  const start = performance.now();
  const pause = core._tarvik_advance(run.budget);
  adaptBudget(performance.now() - start);
  afterAdvance(pause);
}

function afterAdvance(pause) {
  if (pause === Pause.running) {
    sendConsole(false);
    sliceChannel.port2.postMessage(null);
  } else if (pause === Pause.needs_input) {
    sendConsole(true);
    run.waiting = true;
    postMessage({ type: 'waiting' });
  } else {
    run.active = false;
    run.waiting = false;
    // The last lines come with the end, for the page to show both at once.
    const changes = takeConsole();
    core._tarvik_outcome();
    postMessage({ type: 'finished', outcome: resultJson(), changes });
  }
}

// The stepped run in progress.
const stepping = {
  active: false,
  waiting: false,
  viewsUnshown: 0,
};

const stepChannel = new MessageChannel();
stepChannel.port1.onmessage = () => guarded(stepSlice);

function sendView(force) {
  if (!force && stepping.viewsUnshown > 0)
    return;
  core._tarvik_step_view();
  stepping.viewsUnshown++;
  postMessage({ type: 'stepView', view: resultJson() });
}

function stepSlice() {
  if (!stepping.active || stepping.waiting)
    return;
  const start = performance.now();
  let state;
  do
    state = core._tarvik_step_advance(steps_per_batch);
  while (state === StepState.moving && performance.now() - start < slice_ms);
  afterStepSlice(state);
}

function afterStepSlice(state) {
  if (state === StepState.moving) {
    sendView(false);
    stepChannel.port2.postMessage(null);
    return;
  }
  stepping.waiting = state === StepState.needs_input;
  stepping.active = state !== StepState.finished;
  sendView(true);
}

const stepMessages = {
  // Starts a stepped run paused before its first step, then sets its
  // breakpoints (0-based lines) and its motion, if any.
  stepStart({ breakpoints, motion, line }) {
    Object.assign(stepping, { active: true, waiting: false, viewsUnshown: 0 });
    if (!core._tarvik_step_start()) {
      stepping.active = false;
      postMessage({ type: 'stepView', view: null });
      return;
    }
    for (const breakpoint of breakpoints)
      core._tarvik_breakpoint(breakpoint, 1);
    if (motion === undefined)
      sendView(true);
    else
      stepMessages.stepMove({ motion, line });
  },
  stepMove({ motion, line, answer }) {
    if (!stepping.active)
      return;
    if (answer !== undefined)
      withBytes(encoder.encode(answer), (address, size) => core._tarvik_step_answer(address, size));
    core._tarvik_step_move(motion, line ?? -1);
    stepping.waiting = false;
    stepSlice();
  },
  stepBack() {
    if (!stepping.active)
      return;
    core._tarvik_step_back();
    stepping.waiting = false;
    sendView(true);
  },
  stepGoTo({ step }) {
    if (!stepping.active)
      return;
    core._tarvik_step_go_to(step);
    stepping.waiting = false;
    stepSlice();
  },
  stepKey({ text }) {
    if (!stepping.active)
      return;
    const answered = withBytes(encoder.encode(text), (address, size) => core._tarvik_step_key(address, size));
    if (!answered) {
      sendView(true);
      return;
    }
    stepping.waiting = false;
    stepSlice();
  },
  stepStop() {
    if (!stepping.active)
      return;
    core._tarvik_step_stop();
    afterStepSlice(StepState.finished);
  },
  breakpoint({ line, on }) {
    core._tarvik_breakpoint(line, on ? 1 : 0);
  },
  viewShown() {
    stepping.viewsUnshown = Math.max(stepping.viewsUnshown - 1, 0);
  },
};

const testMessages = {
  runTests({ source, separator, count }) {
    const checked = checkForCases(source, separator);
    Object.assign(tests, { run: tests.run + 1, active: count > 0, next: 0, count });
    postMessage({ type: 'testsChecked', check: checked });
    if (tests.active)
      testTurn(tests.run);
    else
      postMessage({ type: 'testsFinished' });
  },
  stopTests() {
    tests.active = false;
  },
};

const runMessages = {
  ...stepMessages,
  ...testMessages,
  run() {
    Object.assign(run, { active: true, waiting: false, budget: first_budget, batchesUnshown: 0 });
    if (!core._tarvik_start_run()) {
      run.active = false;
      postMessage({ type: 'finished', outcome: null });
      return;
    }
    postMessage({ type: 'running' });
    runSlice();
  },
  key({ text }) {
    if (!run.active)
      return;
    const answered = withBytes(encoder.encode(text), (address, size) => core._tarvik_key(address, size));
    sendConsole(true);
    if (!answered)
      return;
    run.waiting = false;
    postMessage({ type: 'running' });
    runSlice();
  },
  stop() {
    if (!run.active)
      return;
    core._tarvik_stop();
    run.waiting = false;
    afterAdvance(Pause.finished);
  },
  shown() {
    run.batchesUnshown = Math.max(run.batchesUnshown - 1, 0);
  },
};

// A worker's stack is smaller than the desktop's: a run of a program nested
// deeper than it can take (over a thousand bodies deep) ends as too deeply
// nested, and the worker, whose module an overflow may have left unsound, is
// replaced. Any other failure is reported as it is.
function guarded(action) {
  try {
    action();
  } catch (error) {
    if (error instanceof RangeError && (run.active || stepping.active)) {
      postMessage({ type: 'finished', outcome: { status: 'abandoned', errorReported: false, errorText: nestingTooDeep } });
      postMessage({ type: 'replace' });
    } else {
      postMessage({ type: 'crashed', message: String(error && error.message || error) });
    }
    close();
  }
}

// A request may answer later (opening a task loads its module first).
onmessage = ({ data }) => guarded(() => {
  if (data.id === undefined)
    return runMessages[data.type](data);
  const answer = requests[data.type](data);
  Promise.resolve(answer).then((value) => postMessage({ id: data.id, answer: value }),
    (error) => guarded(() => { throw error; }));
});

core._tarvik_host_messages();
postMessage({ type: 'ready', messages: resultJson() });
