// The page against the command line: every program of tests/programs and
// every example checked and run through the page gives the report lines,
// the console and the run-time messages of `tarvik check` and `tarvik run`,
// byte for byte, and so do the hints of failed checks and run-time errors;
// then stopping, the console's bound, files, the examples menu, the
// separator, and a screenshot.
// Usage: node page_test.mjs TARVIK SCREENSHOT.png [chromium|firefox]
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  allowDownloads, check, chooseExample, commandLine, launch, openPage, run, serve, text, waitForState,
} from './page_driver.mjs';
import { createResults } from './expect.mjs';
import { predictionCases } from './prediction_cases.mjs';
import { helpCases, steppingCases } from './stepping_cases.mjs';
import { recordWorkerMessages, taskCases } from './task_cases.mjs';
import { taskDraftGuardCases, taskEditorCases } from './task_editor_cases.mjs';
import { timelineCases } from './timeline_cases.mjs';
import { windowFeatureCases } from './window_features_cases.mjs';
import { worksheetCases } from './worksheet_cases.mjs';

const [tarvik, screenshot, browserName = 'chromium'] = process.argv.slice(2);
const web = join(dirname(fileURLToPath(import.meta.url)), '..');
const programs = join(web, '..', 'tests', 'programs');
const examplesFolder = join(web, '..', 'examples');
const exampleInputs = join(web, '..', 'tests', 'examples');
const work = mkdtempSync(join(tmpdir(), 'tarvik-page-test-'));

// A hung page ends the test; a slow machine takes over 150 s for it in Firefox.
const results = createResults(`page, ${browserName}`, 300);
const { expect } = results;

const withoutFinalBreak = (s) => s.replace(/\n$/, '');
const inputOf = (stem) => existsSync(stem + '.in') ? readFileSync(stem + '.in', 'utf8') : '';
// The lines typed, as the command line reads them: a CR before the LF dropped.
const linesOf = (input) => input === '' ? [] : withoutFinalBreak(input).split('\n').map((l) => l.replace(/\r$/, ''));
const sourcesIn = (folder) => readdirSync(folder).filter((f) => f.endsWith('.cpp')).sort().map((f) => join(folder, f));

// The console's text once it is `expected`, or after a second without.
async function consoleBecomes(page, expected) {
  await page.waitForFunction((e) => document.getElementById('console').textContent === e, { timeout: 1000 }, expected)
    .catch(() => { });
  return text(page, '#console');
}

async function closeMessage(page) {
  const message = await text(page, '#message .text');
  await page.click('#message button');
  return message;
}

// Checks and runs one program through the page, as the command line does,
// with the input typed.
async function compareWithCommandLine(page, file, input, load) {
  const name = basename(file);
  await load();
  await page.click('#check');
  await waitForState(page, 'idle');
  const checked = commandLine(tarvik, ['check', file]);
  expect(`${name}: report`, await text(page, '#report'), withoutFinalBreak(checked.stdout));
  if (checked.status !== 0)
    return;
  const expected = commandLine(tarvik, ['run', file], { input });
  const actual = await run(page, linesOf(input));
  expect(`${name}: console`, actual.console, withoutFinalBreak(expected.stdout));
  if (expected.status === 5) {
    expect(`${name}: waits for more input`, actual.state, 'waiting');
    await page.click('#stop');
    await waitForState(page, 'idle');
    expect(`${name}: stopped`, await text(page, '#console'), expected.stdout + 'Wykonywanie programu przerwane.');
  } else if (expected.status === 4) {
    expect(`${name}: message`, await closeMessage(page), withoutFinalBreak(expected.stderr));
  }
}

async function programsAndExamples(page) {
  for (const file of sourcesIn(programs))
    await compareWithCommandLine(page, file, inputOf(file.replace(/\.cpp$/, '')),
      () => page.evaluate((s) => window.tarvik.setSource(s), readFileSync(file, 'utf8')));
  // The examples come from the menu, with the titles of examples/index.tsv.
  const options = await page.$$eval('#examples-menu li[data-index]', (all) => all.map((o) => [o.dataset.index, o.textContent]));
  const index = readFileSync(join(examplesFolder, 'index.tsv'), 'utf8').split('\n').filter((l) => l.includes('\t'));
  expect('the menu: the titles of index.tsv', options.map(([, title]) => title).join('|'),
    index.map((l) => l.split('\t')[1]).join('|'));
  expect('every example is in the menu', options.length, sourcesIn(examplesFolder).length);
  for (const [k, [value]] of options.entries()) {
    const name = await openExample(page, value);
    expect(`${name}: the file index.tsv lists`, name, index[k].split('\t')[0]);
    const file = join(examplesFolder, name);
    expect(`${name}: in the editor`, await editorText(page), readFileSync(file, 'utf8'));
    await compareWithCommandLine(page, file, inputOf(join(exampleInputs, name.replace(/\.cpp$/, ''))), async () => { });
  }
}

// The flowchart and the pseudocode of every program and example: the page
// shows what `tarvik flowchart` and `tarvik pseudocode` write; the SVG is
// well-formed XML, and rendered by Chromium every text stays inside its
// block's shape and no two blocks overlap. A click on a block puts the caret
// on its line.
async function pictures(page) {
  for (const file of [...sourcesIn(programs), ...sourcesIn(examplesFolder)]) {
    const name = basename(file);
    const source = readFileSync(file, 'utf8');
    await check(page, source);
    const svg = commandLine(tarvik, ['flowchart', file]).stdout;
    const pseudocode = commandLine(tarvik, ['pseudocode', file]).stdout;
    expect(`${name}: pseudocode`, await text(page, '#pseudocode pre') + '\n', pseudocode);
    const found = await page.evaluate((svg) => {
      const parsed = new DOMParser().parseFromString(svg, 'image/svg+xml');
      if (parsed.querySelector('parsererror'))
        return { error: parsed.querySelector('parsererror').textContent };
      const blocksOf = (root) => [...root.querySelectorAll('g.blok')].map((g) => `${g.dataset.kind}:${g.dataset.line}`).join(' ');
      const shown = document.querySelector('#flowchart svg');
      const problems = [];
      const boxes = [];
      for (const g of shown.querySelectorAll('g.blok')) {
        const shape = g.querySelector('rect, polygon').getBBox();
        boxes.push(shape);
        for (const t of g.querySelectorAll('text')) {
          const b = t.getBBox();
          const inside = g.dataset.kind === 'warunek'
            ? Math.abs(b.x + b.width / 2 - (shape.x + shape.width / 2)) < 1
              && b.width / shape.width + b.height / shape.height <= 1.02
            : b.x >= shape.x && b.x + b.width <= shape.x + shape.width && b.y >= shape.y - 1 && b.y + b.height <= shape.y + shape.height + 1;
          if (!inside)
            problems.push(`text "${t.textContent}" outside its block`);
        }
      }
      for (let i = 0; i < boxes.length; i++)
        for (let j = i + 1; j < boxes.length; j++) {
          const [a, b] = [boxes[i], boxes[j]];
          if (a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height)
            problems.push(`blocks ${i} and ${j} overlap`);
        }
      return { expected: blocksOf(parsed), shown: blocksOf(shown), arrows: parsed.querySelectorAll('path.strzalka').length,
        shownArrows: shown.querySelectorAll('path.strzalka').length, problems: problems.join('; ') };
    }, svg);
    expect(`${name}: the SVG is XML`, found.error, undefined);
    expect(`${name}: the page's flowchart`, found.shown, found.expected);
    expect(`${name}: the page's arrows`, found.shownArrows, found.arrows);
    expect(`${name}: rendered geometry`, found.problems, '');
  }
  // A click on the third block (the first statement of sum.cpp's loop header on line 5).
  await check(page, readFileSync(join(programs, 'sum.cpp'), 'utf8'));
  const line = await page.$eval('#flowchart g.blok:nth-of-type(5)', (g) => Number(g.dataset.line));
  // On its shape: Firefox gives a group no box to click.
  await page.click('#flowchart g.blok:nth-of-type(5) > :is(rect, polygon)');
  const caretLine = await page.evaluate(() => getSelection().anchorNode?.parentElement?.closest('.cm-line')?.textContent);
  expect('a click on a block puts the caret on its line', caretLine, readFileSync(join(programs, 'sum.cpp'), 'utf8').split('\n')[line - 1]);
  const marked = await page.$$eval('#flowchart g.wybrany', (all) => all.map((g) => g.id).join(' '));
  expect('the caret\'s line marks its first block', marked, 'blok-4');
  expect('the caret\'s line marks its pseudocode', await text(page, '#pseudocode .wybrany'), 'dla i = 1, 2, …, n wykonuj');
  // Stepping: the step about to run stands out in both.
  await page.keyboard.press('F8');
  await page.waitForFunction(() => document.body.dataset.state === 'stepping');
  expect('stepping: the block of the step', await page.$$eval('#flowchart g.biezacy', (all) => all.map((g) => g.id).join(' ')), 'blok-1');
  expect('stepping: the pseudocode line of the step', await text(page, '#pseudocode .biezacy'), 's ← 0');
  await page.click('#stop');
  await waitForState(page, 'idle');
  expect('stepping ended: nothing stands out', await page.$$eval('#flowchart g.biezacy, #pseudocode .biezacy', (all) => all.length), 0);
  await check(page, 'main ( ) { a = 1 ; }');
  expect('a failed check: no flowchart', await page.$$eval('#flowchart svg', (all) => all.length), 0);
  expect('a failed check: why not', await text(page, '#flowchart .notice'), 'Schemat pojawi się, gdy program przejdzie sprawdzenie.');
}

// Picks an example from the menu, giving up unsaved changes; its file's name.
async function openExample(page, value) {
  const before = await text(page, '#file-name');
  await chooseExampleDiscarding(page, value);
  await page.waitForFunction((b) => document.getElementById('file-name').textContent !== b, {}, before);
  return text(page, '#file-name');
}

// The editor's lines (all in view: the texts here are short).
const editorText = (page) =>
  page.$$eval('.cm-line', (lines) => lines.map((l) => l.textContent).join('\n'));

// Failed checks: the report, the line the explanation names marked (the
// report's own line, when it is another, marked lighter), and a click on the
// report's place that puts the caret on its line.
async function failedChecks(page) {
  const cases = [
    ['lexer', 'main ( ) {\n int x$ ;\n}\n', 1, 1],
    ['undeclared', 'main ( ) {\n int a ;\n a = b + 1 ;\n}\n', 2, 2],
    ['missing semicolon', 'main ( ) {\n int a\n a = 1 ;\n}\n', 1, 2],
    ['unclosed brace', 'main ( ) {\n int a ;\n', 0, 1],
  ];
  for (const [name, source, markedLine, reportLine] of cases) {
    const file = join(work, 'failed.cpp');
    writeFileSync(file, source);
    const report = commandLine(tarvik, ['check', file]).stdout;
    expect(`failed check, ${name}: report`, await check(page, source), withoutFinalBreak(report));
    // The hint: what `check --explain` prints after the report and an empty line.
    const explained = commandLine(tarvik, ['check', '--explain', file]).stdout;
    expect(`failed check, ${name}: hint shown`, await page.$eval('#hint', (e) => e.hidden), false);
    expect(`failed check, ${name}: hint`, await text(page, '#hint-text'), withoutFinalBreak(explained.slice(report.length + 1)));
    const marked = await page.$$eval('.cm-error-line', (lines) => lines.map((l) => l.textContent));
    expect(`failed check, ${name}: marked line`, marked.join('|'), source.split('\n')[markedLine]);
    const lighter = await page.$$eval('.cm-report-line', (lines) => lines.map((l) => l.textContent));
    expect(`failed check, ${name}: the report's line`, lighter.join('|'), reportLine === markedLine ? '' : source.split('\n')[reportLine]);
    await page.click('#report .place:last-child');
    const caretLine = await page.evaluate(() => getSelection().anchorNode?.parentElement?.closest('.cm-line')?.textContent);
    expect(`failed check, ${name}: the report's place`, caretLine, source.split('\n')[reportLine]);
  }
  await page.evaluate(() => window.tarvik.setSource('main ( ) { }'));
  expect('an edit hides the hint', await page.$eval('#hint', (e) => e.hidden), true);
  await check(page, 'main ( ) { int a ; a = b ; }');
  await check(page, 'main ( ) { }');
  expect('a check that passed: no hint', await page.$eval('#hint', (e) => e.hidden), true);
}

// After a run-time error, the hint that `run --explain` writes after the run;
// none after a run without one.
async function runTimeHints(page) {
  const cases = [
    ['reported', 'main ( ) {\n int a = 6 , b = 0 , c ;\n c = a / b ;\n cout << c ;\n}\n'],
    ['abandoned', 'main ( ) {\n int a = 1 , z = 0 ;\n cout << "x" ;\n a /= z ;\n}\n'],
  ];
  for (const [name, source] of cases) {
    const file = join(work, 'runtime.cpp');
    writeFileSync(file, source);
    const plain = commandLine(tarvik, ['run', file]).stderr;
    const explained = commandLine(tarvik, ['run', '--explain', file]).stderr;
    await check(page, source);
    expect(`run-time error, ${name}: no hint before the run`, await page.$eval('#hint', (e) => e.hidden), true);
    await run(page, []);
    if (name === 'abandoned')
      await closeMessage(page);
    expect(`run-time error, ${name}: hint shown`, await page.$eval('#hint', (e) => e.hidden), false);
    expect(`run-time error, ${name}: hint`, await text(page, '#hint-text'), withoutFinalBreak(explained.slice(plain.length + 1)));
    // The status line tells the error, as the window's does.
    const status = name === 'reported' ? commandLine(tarvik, ['run', file]).stdout.split('\n')[0] : plain.trim();
    expect(`run-time error, ${name}: status`, await text(page, '#status'), status);
  }
  await check(page, 'main ( ) { cout << "ok" ; }');
  await run(page, []);
  expect('a run without an error: no hint', await page.$eval('#hint', (e) => e.hidden), true);
}

async function runNeedsCheck(page) {
  await page.evaluate(() => window.tarvik.setSource('main ( ) { }'));
  await page.click('#run');
  expect('a run needs a check', await closeMessage(page), 'Musisz najpierw wykonać sprawdzanie kodu.');
  await check(page, 'main ( ) { }');
  await page.evaluate(() => window.tarvik.setSource('main ( ) { int a ; }'));
  await page.click('#run');
  expect('an edit needs a new check', await closeMessage(page), 'Musisz najpierw wykonać sprawdzanie kodu.');
}

async function stops(page) {
  // Endless printing: the console keeps its last lines and says how many it dropped.
  await check(page, 'main ( ) { int i ; for ( i = 0 ; i < 1 ; i = 0 ) { cout << i ; } }');
  await page.click('#run');
  await page.waitForFunction(() => document.querySelector('#console .dropped').textContent !== '');
  await page.click('#stop');
  await waitForState(page, 'idle');
  const lines = (await text(page, '#console')).split('\n');
  expect('endless printing: stopped', lines.at(-1), 'Wykonywanie programu przerwane.');
  expect('endless printing: bounded', lines.length <= 10001 + 1, true);
  expect('endless printing: dropped lines told', /^Pominięto wcześniejsze wiersze: \d+$/.test(lines[0]), true);
  expect('endless printing: status', await text(page, '#status'), 'Program przerwany.');

  // An endless loop without output, stopped; then Ctrl+C while cin waits.
  await check(page, 'main ( ) { int i ; for ( i = 0 ; i < 1 ; i = 0 ) { } }');
  await page.click('#run');
  await waitForState(page, 'running');
  await page.click('#stop');
  await waitForState(page, 'idle');
  expect('endless loop: stopped', await text(page, '#console'), 'Wykonywanie programu przerwane.');

  await check(page, 'main ( ) {\n int a ;\n cout << "a? " ;\n cin >> a ;\n}');
  expect('Ctrl+C: waits', (await run(page, [])).state, 'waiting');
  await page.keyboard.type('12');
  await page.keyboard.down('Control');
  await page.keyboard.press('c');
  await page.keyboard.up('Control');
  await waitForState(page, 'idle');
  expect('Ctrl+C: stopped', await text(page, '#console'), 'a? 12\nWykonywanie programu przerwane.');
}

// Bodies nested as deep as the desktop runs them (2,000) run; nested far
// deeper, the run ends as too deep, as on the desktop, and the page's worker
// is replaced.
async function deepNesting(page) {
  for (const depth of [1000, 2000, 100000]) {
    const source = 'main ( ) {\n' + 'if ( true ) {\n'.repeat(depth) + 'cout << "x" ;\n' + '}\n'.repeat(depth) + '}\n';
    const file = join(work, 'deep.cpp');
    writeFileSync(file, source);
    const expected = commandLine(tarvik, ['run', file]);
    expect(`${depth} deep: report`, (await check(page, source)).split('\n').at(-1), 'Sprawdzanie składni zakończone powodzeniem.');
    expect(`${depth} deep: console`, (await run(page, [])).console, withoutFinalBreak(expected.stdout));
    if (expected.status !== 4)
      continue;
    expect(`${depth} deep: message`, await closeMessage(page), withoutFinalBreak(expected.stderr));
    await waitForState(page, 'loading', { timeout: 2000 }).catch(() => { });
    await waitForState(page, 'idle');
  }
  expect('after a replaced worker: a check', (await check(page, 'main ( ) { }')).split('\n').at(-1),
    'Sprawdzanie składni zakończone powodzeniem.');
}

// Input edited key by key, as from a Polish keyboard: Backspace takes back a
// whole character.
async function consoleKeys(page) {
  await check(page, 'main ( ) {\n int a ;\n cout << "a? " ;\n cin >> a ;\n cout << a ;\n}');
  await run(page, []);
  await page.keyboard.type('1');
  if (page.browser().protocol === 'cdp') {
    const session = await page.createCDPSession();
    await session.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'ż', text: 'ż', unmodifiedText: 'ż' });
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'ż' });
  } else {
    await page.keyboard.type('ż');
  }
  expect('console keys: a Polish letter', await consoleBecomes(page, 'a? 1ż'), 'a? 1ż');
  await page.keyboard.press('Backspace');
  await page.keyboard.type('7');
  await page.keyboard.press('Enter');
  await waitForState(page, 'idle');
  expect('console keys', await text(page, '#console'), 'a? 17\n17');
}

async function separator(browser, url) {
  const page = await openPage(browser, url, { locale: 'pl-PL' });
  const file = join(programs, 'average.cpp');
  const input = '1,5\n2\n4,25\n';
  await check(page, readFileSync(file, 'utf8'));
  const expected = commandLine(tarvik, ['run', file], { input, env: { LC_ALL: 'pl_PL.UTF-8' } });
  expect('Polish separator', (await run(page, linesOf(input))).console, withoutFinalBreak(expected.stdout));
  await page.close();
}

async function downloadOf(page, folder, click) {
  for (const file of readdirSync(folder))
    rmSync(join(folder, file));
  await allowDownloads(page, folder);
  await click();
  for (let k = 0; k < 200; k++) {
    // Firefox makes the file empty beside its .part until the download ends.
    const all = readdirSync(folder);
    const done = all.filter((f) => !/\.(crdownload|part)$/.test(f));
    if (done.length === 1 && all.length === 1)
      return readFileSync(join(folder, done[0]));
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
  throw new Error('no download');
}

async function files(page) {
  // Windows-1250 with CR LF: opened, saved unedited byte for byte, saved
  // edited in its encoding and line breaks.
  const bytes = Buffer.from('main ( ) {\r\n  cout << "\xb9" ;\r\n}\r\n', 'latin1');
  const path = join(work, 'zolw.cpp');
  writeFileSync(path, bytes);
  const input = await page.$('#file');
  await input.uploadFile(path);
  await page.waitForFunction(() => document.getElementById('file-name').textContent === 'zolw.cpp');
  await page.click('#check');
  await waitForState(page, 'idle');
  expect('opened: report', await text(page, '#report'), withoutFinalBreak(commandLine(tarvik, ['check', path]).stdout));
  const unedited = await downloadOf(page, downloads, () => page.click('#save'));
  expect('saved unedited: byte for byte', unedited.equals(bytes), true);
  await page.evaluate(() => window.tarvik.setSource('main ( ) {\n  cout << "ą" ;\n  cout << "ł" ;\n}\n'));
  const edited = await downloadOf(page, downloads, () => page.click('#save'));
  expect('saved edited: Windows-1250, CR LF', edited.toString('latin1'), 'main ( ) {\r\n  cout << "\xb9" ;\r\n  cout << "\xb3" ;\r\n}\r\n');

  // Unsaved changes: Anuluj keeps them, Nie gives them up.
  await page.evaluate(() => window.tarvik.setSource('main ( ) { int zmiana ; }'));
  await chooseExample(page, '0');
  expect('unsaved changes: the question', await text(page, '#save-changes .text'), 'Zapisać zmiany w programie?');
  await page.click('#save-changes button[value=cancel]');
  expect('Anuluj keeps the text', await editorText(page), 'main ( ) { int zmiana ; }');
  await chooseExample(page, '0');
  await page.click('#save-changes button[value=discard]');
  await page.waitForFunction(() => document.getElementById('file-name').textContent === 'suma.cpp');
  expect('Nie gives the text up', await editorText(page), readFileSync(join(examplesFolder, 'suma.cpp'), 'utf8'));

  // A binary file: a report, no hang. A file over the limit: refused.
  const binary = join(work, 'binary.cpp');
  writeFileSync(binary, Buffer.from([0x6d, 0, 0xff, 0xfe, 0x00, 0x81, 0x0a, 0x00]));
  await input.uploadFile(binary);
  await page.waitForFunction(() => document.getElementById('file-name').textContent === 'binary.cpp');
  await page.click('#check');
  await waitForState(page, 'idle');
  expect('binary file: report', (await text(page, '#report')).split('\n').at(-1), 'Napotkano na niedozwolony znak w wierszu: 1 kolumna: 2');
  const huge = join(work, 'huge.cpp');
  writeFileSync(huge, Buffer.alloc(16 * 2 ** 20 + 1, 0x20));
  await input.uploadFile(huge);
  expect('huge file: refused', await closeMessage(page), 'Nie można otworzyć pliku: huge.cpp: plik jest większy niż 16 MiB');
}

// Picks an example from the menu, giving up unsaved changes if asked.
// The editor's marks, role and text, once they are `expected` (the core's
// answer comes from the worker), or after a second without.
async function editorMarks(page, selector, expected) {
  const read = (css) => [...document.querySelectorAll(css)]
    .map((span) => `${span.className.replace('cm-syntax-', '')} ${span.textContent}`).join(' | ');
  const marks = `(${read})(${JSON.stringify(selector)})`;
  await page.waitForFunction(`${marks} === ${JSON.stringify(expected)}`, { timeout: 1000 }).catch(() => { });
  return page.evaluate(marks);
}

// The editor colours as the window's editor does, from the core's styles:
// every role in its theme's colour, a block comment across lines, a hex
// number as a keyword, a stray character as a literal; again after typing,
// and at the end of a long text whose comment opened far above the view.
async function colours(page) {
  await page.evaluate(() => window.tarvik.setSource(
    '#include <iostream>\nmain ( ) { // koniec\n  /* blok\n  dalej */ int a = 0x1F ;\n  cout << "ą" << \'c\' << 2.5 ; @\n}'));
  const roles = [
    'meta #include <iostream>', 'name main', 'keyword (', 'keyword )', 'keyword {', 'comment // koniec', 'comment /* blok',
    'comment   dalej */', 'keyword int', 'name a', 'keyword =', 'keyword 0x1F', 'keyword ;', 'name cout', 'keyword <<',
    'literal "ą"', 'keyword <<', "literal 'c'", 'keyword <<', 'literal 2.5', 'keyword ;', 'literal @', 'keyword }',
  ].join(' | ');
  expect('colours: each token its role', await editorMarks(page, '#editor .cm-line span', roles), roles);
  const painted = await page.evaluate(() => {
    const style = getComputedStyle(document.body);
    return ['comment', 'meta', 'name', 'keyword', 'literal'].every((role) => {
      const probe = document.createElement('span');
      probe.style.color = style.getPropertyValue(`--syntax-${role}`);
      document.body.append(probe);
      const wanted = getComputedStyle(probe).color;
      probe.remove();
      return getComputedStyle(document.querySelector(`#editor .cm-syntax-${role}`)).color === wanted;
    });
  });
  expect('colours: each role in its theme\'s colour', painted, true);
  await page.evaluate(() => window.tarvik.setSource('main ( ) { }'));
  await page.click('#editor .cm-content');
  await page.keyboard.press('End');
  await page.keyboard.type(' float');
  expect('colours: a word typed', await editorMarks(page, '#editor .cm-line span:last-child', 'keyword float'), 'keyword float');
  await page.evaluate(() => window.tarvik.setSource(`/*\n${'x\n'.repeat(400)}*/ int b ;`));
  await page.keyboard.down('Control');
  await page.keyboard.press('End');
  await page.keyboard.up('Control');
  expect('colours: the end of a long comment, far below its start',
    await editorMarks(page, '#editor .cm-line:last-child span', 'comment */ | keyword int | name b | keyword ;'),
    'comment */ | keyword int | name b | keyword ;');
}

async function chooseExampleDiscarding(page, value) {
  await chooseExample(page, value);
  if (await page.$eval('#save-changes', (d) => d.open))
    await page.click('#save-changes button[value=discard]');
}

async function pictureOfThePage(page) {
  await chooseExampleDiscarding(page, '1');
  await page.click('#check');
  await waitForState(page, 'idle');
  await run(page, linesOf(inputOf(join(exampleInputs, 'srednia'))));
  await page.evaluate(() => window.tarvik.setSource(
    'main ( ) {\n  float x , suma = 0.0 , srednia ;\n  int n ;\n  cout << "Ile liczb? " ;\n  cin >> n\n  srednia = suma / n ;\n}\n'));
  await page.click('#check');
  await waitForState(page, 'idle');
  await page.screenshot({ path: screenshot });
}

// A stepped run paused before a cin, with Zmienne and Tabela śledzenia; the
// language page open beside the editor at a hint's section.
async function pictureOfStepping(page) {
  await chooseExampleDiscarding(page, '1');
  await page.click('#check');
  await waitForState(page, 'idle');
  await page.keyboard.press('F8');
  await waitForState(page, 'stepping');
  for (let k = 0; k < 3; k++) {
    await page.keyboard.press('F8');
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  await page.screenshot({ path: screenshot.replace(/\.png$/, '-stepping.png') });
  await page.click('#stop');
  await waitForState(page, 'idle');
  await check(page, 'main ( ) {\n  int liczba = 5 ;\n  cout << liczbe ;\n}\n');
  await page.keyboard.press('F1');
  await page.waitForFunction(() => document.getElementById('help').dataset.section);
  await page.screenshot({ path: screenshot.replace(/\.png$/, '-help.png') });
  await page.keyboard.press('Escape');
}

const downloads = join(work, 'downloads');
mkdirSync(downloads);
const server = await serve(join(web, 'dist'));
const { browser, close } = await launch(browserName, { downloads });
try {
  const page = await openPage(browser, server.url, { beforeLoad: recordWorkerMessages });
  page.on('pageerror', (error) => expect('no error in the page', error.message, ''));
  await programsAndExamples(page);
  await pictures(page);
  await failedChecks(page);
  await runTimeHints(page);
  await runNeedsCheck(page);
  await stops(page);
  await deepNesting(page);
  await consoleKeys(page);
  await colours(page);
  await files(page);
  await steppingCases(page, { expect, tarvik, programs, work });
  await predictionCases(page, { expect, tarvik, programs, screenshot });
  await timelineCases(page, { expect, screenshot });
  await helpCases(page, { expect });
  await worksheetCases(page, { expect, tarvik, work, screenshot });
  await taskCases(page, { expect, tarvik, work, screenshot, dist: join(web, 'dist'), examples: examplesFolder });
  await taskEditorCases(page, { expect, tarvik, work, screenshot, downloads,
    downloadOf: (click) => downloadOf(page, downloads, click) });
  await taskDraftGuardCases(browser, server.url, { expect, downloads });
  await windowFeatureCases(browser, server.url, { expect, tarvik, work, screenshot });
  await pictureOfThePage(page);
  await pictureOfStepping(page);
  // Firefox has no switch of the locale for one page.
  if (browser.protocol === 'cdp')
    await separator(browser, server.url);
} catch (error) {
  results.fail(error);
} finally {
  await close();
  server.close();
  rmSync(work, { recursive: true, force: true });
}
process.exit(results.finish());
