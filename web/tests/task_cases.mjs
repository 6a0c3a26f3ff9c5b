// The page's tests of a task against `tarvik grade`: a pack made here, with a
// good, a wrong and an endlessly looping program, gives the verdicts and the
// first differences of the command line's CSV, the page staying responsive
// while the loop runs to the step limit; a hidden case's input, expected and
// actual output reach neither the page's DOM nor any message the page gets
// from its worker; the comparison of a failed visible case; the statement as
// plain text; a pack and a folder dropped on the page; the bundled tasks from "Przykłady →
// Zadania", shipped without their model solutions, graded as the command line
// grades them; and bad packs refused with the command line's message, the
// open task left as it was.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { unzipSync, zipSync } from 'fflate';
import { check, commandLine, text, waitForState } from './page_driver.mjs';

// Every message the page gets from its workers once window.workerMessages is
// an array, kept for the test to search; run before the page loads.
export function recordWorkerMessages() {
  const Original = window.Worker;
  window.Worker = class extends Original {
    constructor(...args) {
      super(...args);
      this.addEventListener('message', ({ data }) => window.workerMessages?.push(JSON.stringify(data)));
    }
  };
}

// A zip of the files (name → text or bytes), each deflated or stored.
const zipOf = (files, level = 6) => Buffer.from(zipSync(Object.fromEntries(
  Object.entries(files).map(([name, data]) => [name, [typeof data === 'string' ? Buffer.from(data) : data, { level }]]))));

// Bytes that do not compress, the same at every run.
function noise(size) {
  const blocks = [];
  for (let block = Buffer.from('tarvik'); blocks.length * 32 < size;)
    blocks.push(block = createHash('sha256').update(block).digest());
  return Buffer.concat(blocks).subarray(0, size);
}

// Each member's header, local and central, changed by `change(buffer, offset of its size fields)`.
function patchHeaders(zip, change) {
  for (const [signature, sizes] of [['PK\x03\x04', 18], ['PK\x01\x02', 20]])
    for (let at = zip.indexOf(signature, 0, 'latin1'); at >= 0; at = zip.indexOf(signature, at + 4, 'latin1'))
      change(zip, at, sizes);
  return zip;
}

// `tarvik grade` in `folder`, so that it names the pack as the page does.
function grade(tarvik, folder, pack, program, csv) {
  rmSync(join(folder, csv), { force: true });
  let error = '';
  try {
    execFileSync(resolve(tarvik), ['grade', '--csv', csv, pack, program], { cwd: folder, env: { ...process.env, LC_ALL: 'C' }, stdio: 'pipe' });
  } catch (failure) {
    error = failure.stderr.toString().trim();
  }
  const records = existsSync(join(folder, csv))
    ? readFileSync(join(folder, csv), 'utf8').trim().split(/\r?\n/).slice(1).map((line) => line.split(',')) : [];
  return { records, error };
}

async function openPack(page, work, name, bytes) {
  writeFileSync(join(work, name), bytes);
  const input = await page.$('#task-file');
  await input.uploadFile(join(work, name));
}

// The rows of #tests: [name, result, first difference].
const rows = (page) => page.$$eval('#tests tbody tr', (all) => all.map((row) => [...row.cells].map((cell) => cell.textContent)));

// Checks the program, then runs the tests, by the button or by Ctrl+T.
async function runTests(page, source, key = false) {
  await check(page, source);
  if (key) {
    await page.focus('.cm-content');
    await page.keyboard.down('Control');
    await page.keyboard.press('t');
    await page.keyboard.up('Control');
  } else {
    await page.click('#run-tests');
  }
}

const testsEnded = (page) => page.waitForFunction(() => document.body.dataset.state === 'idle'
  && document.querySelector('#tests .summary').textContent.startsWith('Zaliczone'), { timeout: 60000 });

const programs = {
  good: 'main ( ) {\n  int a , b , s ;\n  cout << "Podaj a i b: " ;\n  cin >> a ;\n  cin >> b ;\n  s = a + b ;\n  cout << s ;\n}\n',
  wrong: 'main ( ) {\n  int a , b , r ;\n  cout << "Podaj a i b: " ;\n  cin >> a ;\n  cin >> b ;\n  r = a - b ;\n  cout << r ;\n}\n',
  endless: 'main ( ) {\n  int a , b ;\n  cin >> a ;\n  cin >> b ;\n  for ( int i = 0 ; i < 1 ; i = 0 ) { }\n}\n',
};
// The hidden case's input, and its outputs of the good and the wrong program.
const hiddenTexts = ['31337', '27182', '58519', '4155'];

async function gradedPack(page, { expect, tarvik, work, screenshot }) {
  const good = join(work, 'dobry.cpp');
  writeFileSync(good, programs.good);
  const cases = { '01': '2\n3\n', '02': '10\n-4\n', 'ukryte/03': `${hiddenTexts[0]}\n${hiddenTexts[1]}\n` };
  const files = { 'dodawanie/zadanie.md': '# Dodawanie\n\nWczytaj <b>dwie</b> liczby i wypisz ich sumę.\n<img src=x onerror="document.body.dataset.injected=1">\n' };
  for (const [name, input] of Object.entries(cases)) {
    files[`dodawanie/${name}.in`] = input;
    files[`dodawanie/${name}.out`] = commandLine(tarvik, ['run', good], { input }).stdout;
  }
  await openPack(page, work, 'dodawanie.zip', zipOf(files));
  await page.waitForSelector('#tests:not([hidden])');
  expect('task: title', await text(page, '#tests .task-title'), 'Zadanie: Dodawanie');
  expect('task: the statement as plain text', await text(page, '#tests .statement'), files['dodawanie/zadanie.md']);
  expect('task: no markup of the statement', await page.$$eval('#tests .statement *', (all) => all.length), 0);
  expect('task: the cases', (await rows(page)).map(([name]) => name).join(' '), '01 02 ukryte/03');

  // As a run, the tests need the program to pass the check first.
  await page.evaluate((s) => window.tarvik.setSource(s), programs.good);
  await page.click('#run-tests');
  await page.waitForSelector('#message[open]');
  expect('tests need a check', await text(page, '#message .text'), 'Musisz najpierw wykonać sprawdzanie kodu.');
  await page.click('#message button');
  expect('tests need a check: none ran', (await rows(page)).map(([, result]) => result).join(''), '');

  for (const [kind, source] of Object.entries(programs)) {
    const path = join(work, `${kind}.cpp`);
    writeFileSync(path, source);
    if (kind === 'endless') {
      // The page goes on while the worker runs the loop to the step limit: an
      // edit in the same turn as the click, before any case can have ended.
      await check(page, source);
      const meanwhile = await page.evaluate(() => {
        document.querySelector('#run-tests').click();
        window.tarvik.setSource('main ( ) { }');
        return `${document.querySelector('.cm-content').textContent} | ${document.body.dataset.state}`;
      });
      expect('endless: the editor takes an edit meanwhile', meanwhile, 'main ( ) { } | testing');
    } else {
      await runTests(page, source, kind === 'wrong');
    }
    await testsEnded(page);
    const cli = grade(tarvik, work, 'dodawanie.zip', `${kind}.cpp`, `${kind}.csv`);
    const shown = await rows(page);
    expect(`${kind}: the verdicts of tarvik grade`, shown.map(([name, result]) => `${name} ${result}`).join(', '),
      cli.records.map(([, name, result]) => `${name} ${result}`).join(', '));
    const passed = cli.records.filter(([, , result]) => result === 'OK').length;
    expect(`${kind}: K/N`, await text(page, '#tests .summary'), `Zaliczone: ${passed}/${cli.records.length}`);
    if (kind === 'good') {
      await page.$eval('#tests', (e) => e.scrollIntoView());
      const panel = await page.$('#tests');
      await panel.screenshot({ path: screenshot.replace(/\.png$/, '-tests.png') });
    }
    if (kind !== 'wrong')
      continue;
    // The comparison of the first case: the line and the texts of the CSV's first difference.
    const [, , , line, expected, actual] = cli.records[0];
    await page.click('#tests tbody tr:first-child button');
    await page.waitForSelector('#comparison[open]');
    expect('comparison: summary', await text(page, '#comparison .summary'), `Wynik: ŹLE, pierwsza różnica w wierszu ${line}.`);
    expect('comparison: marked lines', await page.$$eval('#comparison mark', (all) => all.map((m) => m.textContent.trim()).join('|')),
      `${expected}|${actual}`);
    expect('comparison: the input', await page.$eval('#comparison .pane pre', (e) => e.textContent), '2\n3');
    expect('a hidden case cannot be compared', await page.$$eval('#tests tbody tr:last-child button', (all) => all.length), 0);
    await page.screenshot({ path: screenshot.replace(/\.png$/, '-comparison.png') });
    // The panes' zoom, from the editor, reaches the comparison and Testy.
    await page.keyboard.press('Escape');
    await page.focus('.cm-content');
    await page.keyboard.down('Control');
    await page.keyboard.press('=');
    await page.keyboard.up('Control');
    await page.click('#tests tbody tr:first-child button');
    await page.waitForSelector('#comparison[open]');
    const fontSizes = (selectors) => page.evaluate((all) => all.map((s) => getComputedStyle(document.querySelector(s)).fontSize).join(' '), selectors);
    expect('zoom: the comparison\'s texts as the console, Testy as a panel',
      await fontSizes(['#comparison pre', '#comparison .summary', '#tests td']), await fontSizes(['#console', '#keys', '#keys']));
    await page.keyboard.press('Escape');
    await page.waitForSelector('#comparison:not([open])');
    await page.focus('.cm-content');
    await page.keyboard.down('Control');
    await page.keyboard.press('0');
    await page.keyboard.up('Control');
  }
  expect('endless: ends by the step limit', (await rows(page)).map(([, result]) => result).join(' '), 'LIMIT KROKÓW LIMIT KROKÓW LIMIT KROKÓW');
  // Zatrzymaj ends the tests at once: given in the same turn as the click, before
  // the worker has run a case, so that no case can end before it.
  await check(page, programs.endless);
  await page.evaluate(() => {
    document.querySelector('#run-tests').click();
    document.querySelector('#stop').click();
  });
  await waitForState(page, 'idle');
  expect('endless: stopped', await text(page, '#tests .summary'), 'Testy przerwane.');
  expect('statement: no script ran', await page.evaluate(() => document.body.dataset.injected), undefined);

  // A hidden case's texts: nowhere in the page, nor in what its workers sent.
  const seen = await page.evaluate(() => document.documentElement.outerHTML + window.workerMessages.join('\n'));
  for (const hidden of hiddenTexts)
    expect(`hidden text ${hidden}: never on the page`, seen.includes(hidden), false);
  expect('the worker\'s messages were recorded', seen.includes('Zaliczone') || seen.includes('"testCase"'), true);
}

// Bad packs: the message `tarvik grade` gives, and the open task stays.
async function badPacks(page, { expect, tarvik, work }) {
  const before = [await text(page, '#tests .task-title'), JSON.stringify(await rows(page))];
  const gigabyte = 2 ** 30;
  const sixteen = Buffer.alloc(16 * 2 ** 20);
  const aesField = new Uint8Array([2, 0, 0x41, 0x45, 3, 0, 0]); // version 2, "AE", AES-256, then stored
  const many = Object.fromEntries(Array.from({ length: 100000 }, (_, k) => [`${k}.out`, '']));
  const bad = {
    'nie.zip': Buffer.from('PK\x03\x04 to nie jest zip', 'latin1'),
    'kropki.zip': zipOf({ '01.out': '1', 'a/../../01.out': '1' }),
    // Encrypted with AES: the method and the flag of encryption in each header, the AES field beside.
    'haslo.zip': patchHeaders(Buffer.from(zipSync({ '01.out': [Buffer.from('zaszyfrowane'), { level: 0, extra: { 0x9901: aesField } }] })),
      (zip, at, sizes) => {
        zip.writeUInt16LE(zip.readUInt16LE(at + sizes - 12) | 1, at + sizes - 12);
        zip.writeUInt16LE(99, at + sizes - 10);
      }),
    // A member that unpacks to a gigabyte, a megabyte on disk: refused before any of it is inflated.
    'bomba.zip': patchHeaders(zipOf({ '01.out': '', '01.in': noise(1 << 20) }),
      (zip, at, sizes) => zip.readUInt32LE(at + sizes + 4) === 1 << 20 && zip.writeUInt32LE(gigabyte, at + sizes + 4)),
    'wiele.zip': zipOf(many, 0),
    // Each input within its limit, more than a task holds in all: none unpacked.
    'ogromne.zip': zipOf(Object.fromEntries(Array.from({ length: 17 }, (_, k) => [[`${k}.in`, sixteen], [`${k}.out`, '']]).flat()), 1),
    'puste.zip': zipOf({ 'zadanie/opis.txt': 'bez testów' }),
    'duza.zip': Buffer.alloc(64 * 2 ** 20 + 1),
  };
  writeFileSync(join(work, 'pusty.cpp'), 'main ( ) { }\n');
  for (const [name, bytes] of Object.entries(bad)) {
    await openPack(page, work, name, bytes);
    await page.waitForSelector('#message[open]', { timeout: 30000 });
    const cli = grade(tarvik, work, name, 'pusty.cpp', 'zly.csv');
    expect(`${name}: the message of tarvik grade`, await text(page, '#message .text'), cli.error);
    await page.click('#message button');
    await waitForState(page, 'idle');
    expect(`${name}: the task stays`, [await text(page, '#tests .task-title'), JSON.stringify(await rows(page))].join('\n'), before.join('\n'));
  }
}

// Zatrzymaj ends the tests at once, the cases not run left unjudged: forty
// cases of an endless loop, each ended by the step limit.
async function stoppedTests(page, { expect, work }) {
  const files = {};
  for (let k = 10; k < 50; k++)
    Object.assign(files, { [`${k}.in`]: '1\n2\n', [`${k}.out`]: 'x' });
  await openPack(page, work, 'petle.zip', zipOf(files));
  await page.waitForFunction(() => document.querySelector('#tests .task-title').textContent === 'Zadanie: petle.zip');
  await runTests(page, programs.endless);
  await waitForState(page, 'testing');
  await page.click('#stop');
  await waitForState(page, 'idle');
  expect('stopped: said so', await text(page, '#tests .summary'), 'Testy przerwane.');
  expect('stopped: the last case not run', (await rows(page)).at(-1)[1], '…');
}

// A folder dropped on the page opens as a task: the browser's entries of
// the folder, as a drop gives them, stand in for the files.
async function droppedFolder(page, { expect }) {
  await page.evaluate(() => {
    const file = (name, text) => ({ isFile: true, isDirectory: false, name, file: (done) => done(new File([text], name)) });
    const folder = (name, children) => ({
      isFile: false, isDirectory: true, name,
      createReader() {
        let given = false;
        return { readEntries: (done) => { done(given ? [] : children); given = true; } };
      },
    });
    const entry = folder('potrojenie', [file('01.in', '2\n'), file('01.out', '2\n6\n'), file('zadanie.md', '# Potrojenie\n'),
      folder('ukryte', [file('02.in', '5\n'), file('02.out', '5\n15\n')])]);
    const transfer = new DataTransfer();
    transfer.items.add(new File([''], 'potrojenie'));
    Object.defineProperty(DataTransferItem.prototype, 'webkitGetAsEntry', { value: () => entry, configurable: true });
    document.querySelector('main').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  });
  await page.waitForFunction(() => document.querySelector('#tests .task-title').textContent === 'Zadanie: Potrojenie');
  await runTests(page, 'main ( ) {\n  int a ;\n  cin >> a ;\n  a = a * 3 ;\n  cout << a ;\n}\n');
  await testsEnded(page);
  expect('dropped folder: its cases graded', JSON.stringify(await rows(page)), JSON.stringify([['01', 'OK', ''], ['ukryte/02', 'OK', '']]));
}

// A .zip dropped on the page opens as a task.
async function droppedPack(page, { expect }) {
  const bytes = [...zipOf({ 'odwrotnie/01.in': '1\n', 'odwrotnie/01.out': '1\n' })];
  await page.evaluate((data) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(data)], 'odwrotnie.zip'));
    document.querySelector('main').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, bytes);
  await page.waitForFunction(() => document.querySelector('#tests .task-title').textContent === 'Zadanie: odwrotnie.zip');
  expect('dropped pack: its case', JSON.stringify(await rows(page)), JSON.stringify([['01', '', '']]));
}

// The bundled tasks: in the menu after the programs, reached by the arrow keys
// without opening any, graded with their model solutions as the command line
// grades them; no model solution is among the page's files.
async function bundledTasks(page, { expect, tarvik, dist, examples }) {
  const folder = join(examples, 'zadania');
  const names = readdirSync(folder).filter((name) => statSync(join(folder, name)).isDirectory()).sort();
  const listed = await page.$$eval('#examples-menu [data-task]', (all) => all.map((item) => item.dataset.task));
  expect('Zadania: every bundled task in the menu', listed.join(' '), names.join(' '));
  const shipped = readdirSync(dist, { recursive: true }).filter((name) => statSync(join(dist, name)).isFile())
    .map((name) => readFileSync(join(dist, name)));
  for (const name of names) {
    const model = readFileSync(join(folder, name, 'wzorzec.cpp'));
    expect(`${name}: the model solution is not shipped`, shipped.some((bytes) => bytes.includes(model)), false);
    const members = Object.keys(unzipSync(readFileSync(join(dist, 'zadania', `${name}.zip`))));
    expect(`${name}: the pack has no wzorzec.cpp`, members.some((member) => member.endsWith('wzorzec.cpp')), false);
  }
  const before = await text(page, '#tests .task-title');
  await page.focus('#examples');
  await page.keyboard.press('ArrowUp'); // the last item: the last task
  await page.keyboard.press('ArrowUp');
  const focused = await page.evaluate(() => document.activeElement.dataset.task);
  expect('Zadania: the arrow keys move without opening', [focused, await text(page, '#tests .task-title')].join('|'),
    [names.at(-2), before].join('|'));
  await page.keyboard.press('Enter');
  const task = names.at(-2);
  const title = readFileSync(join(folder, task, 'zadanie.md'), 'utf8').split('\n')[0].replace(/^#\s*/, '');
  await page.waitForFunction((t) => document.querySelector('#tests .task-title').textContent === `Zadanie: ${t}`, {}, title);
  await runTests(page, readFileSync(join(folder, task, 'wzorzec.cpp'), 'utf8'));
  await testsEnded(page);
  const cli = commandLine(tarvik, ['grade', join(folder, task), join(folder, task, 'wzorzec.cpp')]);
  expect(`${task}: K/N of tarvik grade`, (await text(page, '#tests .summary')).replace('Zaliczone: ', ''),
    cli.stdout.trim().split(': ').at(-1));
}

export async function taskCases(page, context) {
  await page.evaluate(() => { window.workerMessages = []; });
  await gradedPack(page, context);
  await badPacks(page, context);
  await stoppedTests(page, context);
  await droppedPack(page, context);
  await droppedFolder(page, context);
  await bundledTasks(page, context);
}
