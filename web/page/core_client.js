// The page's side of the worker that holds the core: requests that answer
// once (check, flowchart, pseudocode, decode, encode, the trace table, the
// language page, a task opened, a program run on an input), and the events
// of a run, plain or stepped, and of a task's tests. A worker that
// fails is replaced, and the failure reported; one that asks is replaced
// quietly.
//
// index.html starts the first worker, which downloads and compiles the
// core's WebAssembly and hands the compiled module back; a worker started
// later gets that module.
export class CoreClient {
  // start: index.html's coreStart, { worker, early }.
  // events: { ready(messages), console(changes), running(), waiting(), finished(outcome, changes), stepView(view),
  //   testCase({ index, result }), testsChecked({ check }), testsFinished(), crashed(message), replaced() }
  constructor(workerUrl, start, events) {
    this.workerUrl = workerUrl;
    this.module = null;
    this.events = events;
    this.nextId = 0;
    this.pending = new Map();
    this.listen(start.worker, start.early);
  }

  start() {
    const worker = new Worker(this.workerUrl, { type: 'module' });
    worker.postMessage({ type: 'core', module: this.module });
    this.listen(worker, []);
  }

  // What the worker said before (early) is handled first, in order, once the
  // page's script has run to its end.
  listen(worker, early) {
    this.worker = worker;
    this.ready = false;
    this.unsent = [];
    queueMicrotask(() => {
      for (const data of early)
        this.receive(data);
      worker.onmessage = ({ data }) => this.receive(data);
      worker.onerror = (event) => {
        event.preventDefault();
        this.fail(event.message || 'worker');
      };
    });
  }

  receive(data) {
    if (data.id !== undefined) {
      const { resolve } = this.pending.get(data.id);
      this.pending.delete(data.id);
      resolve(data.answer);
    } else if (data.type === 'compiled') {
      this.module = data.module;
    } else if (data.type === 'unavailable') {
      this.events.crashed(data.message);
    } else if (data.type === 'crashed') {
      this.fail(data.message);
    } else if (data.type === 'replace') {
      this.replace();
      this.events.replaced();
    } else if (data.type === 'ready') {
      this.ready = true;
      for (const [message, transfer] of this.unsent)
        this.worker.postMessage(message, transfer);
      this.unsent = [];
      this.events.ready(data.messages);
    } else if (data.type === 'console') {
      this.events.console(data.changes);
    } else if (data.type === 'finished') {
      this.events.finished(data.outcome, data.changes);
    } else if (data.type === 'stepView') {
      this.events.stepView(data.view);
    } else {
      this.events[data.type](data);
    }
  }

  fail(message) {
    this.replace(message);
    this.events.crashed(message);
  }

  replace(message = 'replaced') {
    this.worker.terminate();
    for (const { reject } of this.pending.values())
      reject(new Error(message));
    this.pending.clear();
    this.start();
  }

  // A worker reads requests once it is ready; until then they wait here.
  request(type, fields, transfer = []) {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject });
      if (this.ready)
        this.worker.postMessage({ id, type, ...fields }, transfer);
      else
        this.unsent.push([{ id, type, ...fields }, transfer]);
    });
  }

  check(source, separator) { return this.request('check', { source, separator }); }
  flowchart() { return this.request('flowchart', {}); }
  pseudocode() { return this.request('pseudocode', {}); }
  decode(bytes) { return this.request('decode', { bytes }, [bytes.buffer]); }
  encode(text, format) { return this.request('encode', { text, format }); }
  traceCsv(withCalculation = false) { return this.request('traceCsv', { withCalculation }); }
  worksheet(source, name, separator, filled) { return this.request('worksheet', { source, name, separator, filled }); }
  languagePage() { return this.request('languagePage'); }
  styles(text, firstLine) { return this.request('styles', { text, firstLine }); }
  // A task: { name, pack: File } or { name, folder: [{ path, file }] }.
  openTask(task) { return this.request('openTask', task); }
  // The program run on `input` with the grader's limits (worker.js).
  runInput(source, separator, input) { return this.request('runInput', { source, separator, input }); }
  // The task editor's draft checked and, when good, packed (worker.js).
  packTask(draft, copy, separator) { return this.request('packTask', { draft, copy, separator }); }
  runTests(source, separator, count) { this.worker.postMessage({ type: 'runTests', source, separator, count }); }
  stopTests() { this.worker.postMessage({ type: 'stopTests' }); }

  run() { this.worker.postMessage({ type: 'run' }); }
  key(text) { this.worker.postMessage({ type: 'key', text }); }
  stop() { this.worker.postMessage({ type: 'stop' }); }
  shown() { this.worker.postMessage({ type: 'shown' }); }

  // A stepped run: `motion` (protocol.js's Motion) none to stay paused
  // before the first step; lines are 0-based; `answer`, the answer to the
  // question of the step about to run (Przewiduj).
  stepStart(breakpoints, motion, line) { this.worker.postMessage({ type: 'stepStart', breakpoints, motion, line }); }
  stepMove(motion, line, answer) { this.worker.postMessage({ type: 'stepMove', motion, line, answer }); }
  stepBack() { this.worker.postMessage({ type: 'stepBack' }); }
  stepGoTo(step) { this.worker.postMessage({ type: 'stepGoTo', step }); }
  stepKey(text) { this.worker.postMessage({ type: 'stepKey', text }); }
  stepStop() { this.worker.postMessage({ type: 'stepStop' }); }
  breakpoint(line, on) { this.worker.postMessage({ type: 'breakpoint', line, on }); }
  viewShown() { this.worker.postMessage({ type: 'viewShown' }); }
}
