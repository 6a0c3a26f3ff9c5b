// The page's stepped runs against the command line: the trace table of a
// run stepped to its end is `tarvik trace`'s, byte for byte, for every
// program of tests/programs that reads a .in; Zmienne after N steps and after
// steps back holds the values the trace table gives; breakpoints, run to the
// cursor, the step back over a cin, the editor read-only; and the language
// page at the section of the hint.
import { existsSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { check, commandLine, text, waitForState } from './page_driver.mjs';

// RFC 4180 records, as `tarvik trace` writes them.
export function csvRecords(csv) {
  const records = [];
  let record = [];
  let field = '';
  for (let k = 0; k < csv.length; k++) {
    const c = csv[k];
    if (c === '"') {
      for (k++; k < csv.length && !(csv[k] === '"' && csv[k + 1] !== '"'); k++) {
        field += csv[k];
        if (csv[k] === '"')
          k++;
      }
    } else if (c === ',') {
      record.push(field);
      field = '';
    } else if (c === '\n') {
      record.push(field);
      records.push(record);
      record = [];
      field = '';
    } else {
      field += c;
    }
  }
  return records;
}

// Each name's value after the first `steps` rows of a trace table: the last
// one a step set, or null while its declaration has not run.
function valuesAfter(records, steps) {
  const [header, ...rows] = records;
  const names = header.slice(4, -2);
  return Object.fromEntries(names.map((name, k) => {
    const set = rows.slice(0, steps).map((row) => row[4 + k]).filter((cell) => cell !== '');
    return [name, set.length > 0 ? set.at(-1) : null];
  }));
}

export const shownVariables = (page) => page.$$eval('#variables tr[data-name]', (rows) => Object.fromEntries(
  rows.map((row) => [row.dataset.name, row.classList.contains('undeclared') ? null : row.cells[2].textContent])));

const state = (page) => page.evaluate(() => document.body.dataset.state);
const waits = (page) => page.evaluate(() => Number(document.body.dataset.waits));
const stepsShown = (page) => page.$eval('#trace tbody', (body) => body.rows.length);

// Presses a key (with Shift) and waits until the run pauses, waits for
// input, or ends.
async function press(page, key, { shift = false } = {}) {
  const before = await waits(page);
  const rows = await stepsShown(page);
  if (shift)
    await page.keyboard.down('Shift');
  await page.keyboard.press(key);
  if (shift)
    await page.keyboard.up('Shift');
  await settle(page, before, rows);
}

// Until the page pauses after the trace changed, waits for input anew, or is idle.
function settle(page, waitsBefore, rowsBefore) {
  return page.waitForFunction((w, r) => {
    const { state, waits } = document.body.dataset;
    const rows = document.querySelector('#trace tbody').rows.length;
    return state === 'idle' || (state === 'waiting' && Number(waits) > w) || (state === 'stepping' && rows !== r);
  }, {}, waitsBefore, rowsBefore);
}

async function typeLine(page, line) {
  const before = await waits(page);
  const rows = await stepsShown(page);
  await page.focus('#console-input');
  await page.keyboard.type(line);
  await page.keyboard.press('Enter');
  await settle(page, before, rows);
}

// Steps a checked program from its first step (F8) to its end (F10), typing
// the lines when cin waits; the trace table's CSV at the end.
async function stepToEnd(page, lines) {
  await page.keyboard.press('F8');
  await waitForState(page, 'stepping');
  await press(page, 'F10');
  for (const line of lines) {
    if (await state(page) !== 'waiting')
      break;
    await typeLine(page, line);
  }
  if (await state(page) === 'waiting') {
    await page.click('#stop');
    await waitForState(page, 'idle');
  }
  if (await page.$eval('#message', (d) => d.open))
    await page.click('#message button');
  return page.evaluate(() => window.tarvik.traceCsv());
}

// The programs of `folder` that read a .in: { input (its name), file, typed
// (its text), lines (as the command line reads them: a CR before the LF
// dropped) }.
export function programsWithInput(folder) {
  return readdirSync(folder).filter((f) => f.endsWith('.in')).sort()
    .map((input) => ({ input, file: join(folder, input.replace(/\.in$/, '.cpp')), typed: readFileSync(join(folder, input), 'utf8') }))
    .filter(({ file }) => existsSync(file))
    .map((program) => ({ ...program, lines: program.typed.replace(/\n$/, '').split('\n').map((l) => l.replace(/\r$/, '')) }));
}

export async function steppingCases(page, { expect, tarvik, programs, work }) {
  for (const { input, file, typed, lines } of programsWithInput(programs)) {
    await check(page, readFileSync(file, 'utf8'));
    const csv = await stepToEnd(page, lines);
    expect(`${input}: traceCsv() is tarvik trace's`, csv, commandLine(tarvik, ['trace', file], { input: typed }).stdout);
    expect(`${input}: traceCsv(true) is tarvik trace --calculation's`, await page.evaluate(() => window.tarvik.traceCsv(true)),
      commandLine(tarvik, ['trace', '--calculation', file], { input: typed }).stdout);
  }

  // The column obliczenie, hidden until "Pokaż obliczenia" is on.
  const calculationShown = () => page.$eval('#trace th:nth-child(5)', (th) => th.textContent === 'obliczenie' && th.offsetWidth > 0);
  expect('calculation: hidden at first', await calculationShown(), false);
  await page.click('#show-calculation');
  expect('calculation: shown on request', await calculationShown(), true);
  await page.click('#show-calculation');
  expect('calculation: hidden again', await calculationShown(), false);

  // Zmienne after N steps, after steps back, and after going forward again
  // over a cin, which takes the line typed before without asking.
  const source = 'main ( ) {\n int a , b = 2 ;\n float x ;\n cout << "a? " ;\n cin >> a ;\n b = a * b ;\n'
    + ' x = b / 4.0 ;\n cout << b ;\n}\n';
  const file = join(work, 'values.cpp');
  writeFileSync(file, source);
  const records = csvRecords(commandLine(tarvik, ['trace', file], { input: '21\n' }).stdout);
  await check(page, source);
  await page.keyboard.press('F8');
  await waitForState(page, 'stepping');
  expect('stepping: the state', await state(page), 'stepping');
  expect('stepping: nothing declared before the first step', JSON.stringify(await shownVariables(page)),
    JSON.stringify(valuesAfter(records, 0)));
  expect('stepping: the first step highlighted', await page.$$eval('.cm-step-tokens', (t) => t.map((e) => e.textContent).join('|')),
    'int a , b = 2 ;');
  await page.keyboard.type('zmiana');
  expect('stepping: the editor is read-only', await page.evaluate(() => document.querySelector('.cm-content').textContent.includes('zmiana')), false);
  for (let k = 0; k < 4; k++)
    await press(page, 'F8');
  expect('stepping: cin waits', await state(page), 'waiting');
  await typeLine(page, '21');
  await press(page, 'F8');
  expect('stepping: after 5 steps', JSON.stringify(await shownVariables(page)), JSON.stringify(valuesAfter(records, 5)));
  expect('stepping: the last step set b', await page.$eval('#variables tr[data-name=b]', (r) => r.classList.contains('written')), true);
  for (const steps of [4, 3, 2]) {
    await press(page, 'F8', { shift: true });
    expect(`stepping: back to ${steps} steps`, JSON.stringify(await shownVariables(page)), JSON.stringify(valuesAfter(records, steps)));
    if (steps === 3)
      expect('stepping: back over cin, its line taken off', await text(page, '#console'), 'a? ');
  }
  expect('stepping: back over cout, its line taken off', await text(page, '#console'), '');
  await press(page, 'F8');
  await press(page, 'F8');
  expect('stepping: forward again, cin takes the line typed', await text(page, '#console'), 'a? 21');
  expect('stepping: forward again, without waiting', await state(page), 'stepping');
  expect('stepping: forward again, the values', JSON.stringify(await shownVariables(page)), JSON.stringify(valuesAfter(records, 4)));
  await page.click('#stop');
  await waitForState(page, 'idle');
  expect('stepping: the editor is writable again', await page.$eval('.cm-content', (e) => e.contentEditable), 'true');

  // A breakpoint by a click in its gutter, then F10 to it; F4 to the cursor's line.
  const lines = source.split('\n');
  // The breakpoint gutter beside the n-th line (0-based).
  const gutterLine = (n) => page.evaluate((n) => {
    const gutter = document.querySelector('.cm-breakpoint-gutter').getBoundingClientRect();
    const line = document.querySelectorAll('.cm-line')[n].getBoundingClientRect();
    return [gutter.x + gutter.width / 2, line.y + line.height / 2];
  }, n);
  const [x, y] = await gutterLine(6);
  await page.mouse.click(x, y);
  expect('breakpoint: shown', await page.$$eval('.cm-breakpoint-gutter .cm-gutterElement',
    (e) => e.filter((g) => g.textContent === '●' && g.style.visibility !== 'hidden').length), 1);
  await page.keyboard.press('F10');
  await page.waitForFunction(() => document.body.dataset.state === 'waiting');
  await typeLine(page, '21');
  expect('breakpoint: paused on its line', await page.$eval('.cm-step-line', (l) => l.textContent), lines[6]);
  expect('breakpoint: the values before it', JSON.stringify(await shownVariables(page)), JSON.stringify(valuesAfter(records, 5)));
  await press(page, 'F10');
  expect('breakpoint: F10 then runs to the end', await state(page), 'idle');
  await page.mouse.click(x, y);
  await page.click('.cm-line:nth-child(8)');
  await press(page, 'F4');
  await typeLine(page, '21');
  expect('to the cursor: paused on its line', await page.$eval('.cm-step-line', (l) => l.textContent), lines[7]);
  expect('to the cursor: the values before it', JSON.stringify(await shownVariables(page)), JSON.stringify(valuesAfter(records, 6)));
  await page.click('#stop');
  await waitForState(page, 'idle');

  // Nested deeper than the worker's stack takes: a stepped run ends as the
  // plain one does, with the command line's message, and the worker is
  // replaced. Firefox's worker starts such a run and pauses before its first
  // step; Chromium's stack is the one this case knows.
  if (page.browser().protocol !== 'cdp')
    return;
  const depth = 100000;
  const deep = 'main ( ) {\n' + 'if ( true ) {\n'.repeat(depth) + 'cout << "x" ;\n' + '}\n'.repeat(depth) + '}\n';
  const deepFile = join(work, 'deep_stepped.cpp');
  writeFileSync(deepFile, deep);
  await check(page, deep);
  await page.keyboard.press('F8');
  // Where the stack runs out depends on the build: at the start of the
  // stepped run, or when its bodies reach the run's depth limit.
  await page.waitForFunction(() => document.getElementById('message').open || document.body.dataset.state === 'stepping');
  if (!(await page.$eval('#message', (d) => d.open)))
    await page.keyboard.press('F10');
  await page.waitForFunction(() => document.getElementById('message').open);
  expect('stepping too deep: message', await text(page, '#message .text'), commandLine(tarvik, ['run', deepFile]).stderr.trim());
  await page.click('#message button');
  await waitForState(page, 'idle');
  expect('stepping too deep: the editor is writable again', await page.$eval('.cm-content', (e) => e.contentEditable), 'true');
}

// F1 opens "Język Tarvika" beside the editor at the hint's section (its top
// without a hint); Escape closes it.
export async function helpCases(page, { expect }) {
  await check(page, 'main ( ) {\n int a ;\n a = b ;\n}\n');
  await page.keyboard.press('F1');
  await page.waitForFunction(() => !document.getElementById('help').hidden && document.getElementById('help').dataset.section !== undefined);
  const section = await page.$eval('#help', (e) => e.dataset.section);
  expect('help: opened at a section', section !== '', true);
  const top = await page.$eval('#help iframe', (frame, id) => frame.contentDocument.getElementById(id).getBoundingClientRect().top, section);
  expect('help: the section at the top', Math.abs(top) < 2, true);
  await page.keyboard.press('Escape');
  expect('help: Escape closes it', await page.$eval('#help', (e) => e.hidden), true);
  await check(page, 'main ( ) { }');
  await page.click('#help-button');
  await page.waitForFunction(() => !document.getElementById('help').hidden);
  expect('help: without a hint, at the top', await page.$eval('#help', (e) => e.dataset.section), '');
  await page.keyboard.press('Escape');
}
