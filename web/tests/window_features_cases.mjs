// What the page has as the window has it, in a page of its own: the starter
// program of a new page and the hint of an empty editor; the status line's
// caret place, encoding and run-time error with its line marked; the
// unsaved-changes mark; one zoom for the panes, kept for the visit; copying
// from the console and its menu, Ctrl+C that stops only a run; O Programie.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { check, chooseExample, commandLine, openPage, run, text, waitForState } from './page_driver.mjs';

const editorText = (page) => page.$$eval('.cm-line', (lines) => lines.map((l) => l.textContent).join('\n'));
const marked = (page) => page.$$eval('.cm-error-line', (lines) => lines.map((l) => l.textContent).join('|'));
const statusOf = (page) => page.$eval('#status', (e) => ({ text: e.textContent, error: e.classList.contains('error') }));
const titleAndMark = (page) => page.evaluate(() => `${document.title} ${document.getElementById('file-mark').hidden ? '' : '*'}`);

async function press(page, keys) {
  const [key, ...held] = keys.split('+').reverse();
  for (const modifier of held)
    await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  for (const modifier of held)
    await page.keyboard.up(modifier);
}

async function discardIfAsked(page) {
  if (await page.$eval('#save-changes', (d) => d.open))
    await page.click('#save-changes button[value=discard]');
}

async function starter(page, { expect, tarvik, work }) {
  const starterText = 'main ( ) {\n  cout << "Witaj." ;\n}';
  expect('a new page: the starter program', await editorText(page), starterText + '\n');
  expect('a new page: nothing to save', await titleAndMark(page), 'Tarvik ');
  const file = join(work, 'starter.cpp');
  writeFileSync(file, starterText + '\n');
  expect('the starter program passes the check', (await check(page, await editorText(page))).split('\n').at(-1),
    'Sprawdzanie składni zakończone powodzeniem.');
  expect('the starter program runs', (await run(page)).console, commandLine(tarvik, ['run', file]).stdout.replace(/\n$/, ''));
  await page.evaluate(() => window.tarvik.setSource(''));
  expect('an empty editor: the hint', await text(page, '#editor .cm-placeholder'), 'Wpisz tu program albo otwórz przykład z menu Przykłady.');
  expect('an empty editor: the hint read out', await page.$eval('.cm-content', (e) => e.getAttribute('aria-placeholder')),
    'Wpisz tu program albo otwórz przykład z menu Przykłady.');
  await page.evaluate(() => window.tarvik.setSource('x'));
  expect('a text: no hint', await page.$$eval('#editor .cm-placeholder', (all) => all.length), 0);
}

// The caret's line and column, in characters, as keys move it.
async function caretPlace(page, { expect }) {
  await page.evaluate(() => window.tarvik.setSource('int a ;\nżółw = 1 ;'));
  await page.click('.cm-content');
  const moves = [
    ['Control+End', 'Wiersz 2, kolumna 11'],
    ['Home', 'Wiersz 2, kolumna 1'],
    ['ArrowRight', 'Wiersz 2, kolumna 2'],
    ['ArrowRight', 'Wiersz 2, kolumna 3'],
    ['ArrowUp', 'Wiersz 1, kolumna 3'],
    ['Control+Home', 'Wiersz 1, kolumna 1'],
  ];
  for (const [keys, place] of moves) {
    await press(page, keys);
    expect(`the caret's place after ${keys}`, await text(page, '#place'), place);
  }
}

// The encoding each text is saved in: a file's as the core reads it, UTF-8
// for an example.
async function encodings(page, { expect, work }) {
  const files = [
    ['windows-1250', Buffer.from('main ( ) {\r\n  cout << "\xb9" ;\r\n}\r\n', 'latin1'), 'Windows-1250'],
    ['utf-8', Buffer.from('main ( ) {\n  cout << "ą" ;\n}\n'), 'UTF-8'],
    ['utf-8 with a byte-order mark', Buffer.from('\ufeffmain ( ) { }\n'), 'UTF-8'],
    ['windows-1250 again', Buffer.from('main ( ) { cout << "\xea" ; }\n', 'latin1'), 'Windows-1250'],
  ];
  const input = await page.$('#file');
  for (const [name, bytes, encoding] of files) {
    const path = join(work, `${name.replace(/ /g, '-')}.cpp`);
    writeFileSync(path, bytes);
    await page.click('#open');
    await discardIfAsked(page);
    await input.uploadFile(path);
    await page.waitForFunction((n) => document.getElementById('file-name').textContent === n, {}, `${name.replace(/ /g, '-')}.cpp`);
    expect(`a ${name} file: its encoding`, await text(page, '#encoding'), encoding);
    expect(`a ${name} file: the caret at the start`, await text(page, '#place'), 'Wiersz 1, kolumna 1');
  }
  await chooseExample(page, '0');
  await discardIfAsked(page);
  await page.waitForFunction(() => document.getElementById('file-name').textContent === 'suma.cpp');
  expect('an example: UTF-8', await text(page, '#encoding'), 'UTF-8');
}

// A run-time error: told as an error, its statement's line marked until the
// next edit or run; a run without one ends plainly.
async function runTimeErrors(page, { expect, tarvik, work, screenshot }) {
  const source = 'main ( ) {\n int a = 6 , b , c ;\n cin >> b ;\n c = a / b ;\n cout << c ;\n}\n';
  const file = join(work, 'division.cpp');
  writeFileSync(file, source);
  await check(page, source);
  await run(page, ['0']);
  const reported = 'Wystąpił nieoczekiwany błąd.';
  expect('a run-time error: reported by the command line', commandLine(tarvik, ['run', file], { input: '0\n' }).stdout.includes(reported), true);
  expect('a run-time error: the status', JSON.stringify(await statusOf(page)), JSON.stringify({ text: reported, error: true }));
  expect('a run-time error: its line marked', await marked(page), ' c = a / b ;');
  await page.screenshot({ path: screenshot.replace(/\.png$/, '-runtime-error.png') });
  expect('the next run: the mark goes', (await run(page)).state === 'waiting' && await marked(page), '');
  await page.keyboard.type('2');
  await page.keyboard.press('Enter');
  await waitForState(page, 'idle');
  expect('a run without an error: the status', JSON.stringify(await statusOf(page)),
    JSON.stringify({ text: 'Program zakończony.', error: false }));
  await run(page, ['0']);
  await page.click('.cm-content');
  await page.keyboard.press('End');
  await page.keyboard.type(' ');
  expect('an edit: the mark goes', await marked(page), '');
  expect('an edit: the status empty', await text(page, '#status'), '');

  // Abandoned: the message, the status as an error, the line marked.
  const abandoned = 'main ( ) {\n int a = 1 , z = 0 ;\n a /= z ;\n}\n';
  writeFileSync(file, abandoned);
  await check(page, abandoned);
  await run(page);
  await page.click('#message button');
  expect('an abandoned run: the status', JSON.stringify(await statusOf(page)),
    JSON.stringify({ text: commandLine(tarvik, ['run', file]).stderr.trim(), error: true }));
  expect('an abandoned run: its line marked', await marked(page), ' a /= z ;');
}

// The mark of unsaved changes in the title and beside the file's name: set by
// an edit, cleared by a save and by a new text.
async function unsavedMark(page, { expect, work }) {
  const path = join(work, 'plik.cpp');
  writeFileSync(path, 'main ( ) { }\n');
  const steps = [
    ['an example opened', async () => { await chooseExample(page, '0'); await discardIfAsked(page); }, 'suma.cpp — Tarvik '],
    ['an edit', async () => { await page.click('.cm-content'); await page.keyboard.type('x'); }, 'suma.cpp* — Tarvik *'],
    // Saved without the download, which in Firefox takes the focus from the page.
    ['saved', async () => {
      await page.evaluate(() => { HTMLAnchorElement.prototype.click = () => {}; });
      await page.click('#save');
    }, 'suma.cpp — Tarvik '],
    ['another edit', async () => { await page.click('.cm-content'); await page.keyboard.type('y'); }, 'suma.cpp* — Tarvik *'],
    ['a file opened', async () => {
      await page.click('#open');
      await discardIfAsked(page);
      await (await page.$('#file')).uploadFile(path);
      await page.waitForFunction(() => document.getElementById('file-name').textContent === 'plik.cpp');
    }, 'plik.cpp — Tarvik '],
    ['an edit of the file', async () => { await page.click('.cm-content'); await page.keyboard.type('z'); }, 'plik.cpp* — Tarvik *'],
  ];
  for (const [name, act, expected] of steps) {
    await act();
    await page.waitForFunction((e) => `${document.title} ${document.getElementById('file-mark').hidden ? '' : '*'}` === e,
      { timeout: 2000 }, expected).catch(() => { });
    expect(`unsaved changes, ${name}`, await titleAndMark(page), expected);
  }
}

// One zoom for every pane, from whichever has the focus; outside them the
// keys are the browser's; the zoom lasts for the visit, within its bounds.
async function zoom(page, { expect }) {
  // The text sizes in px of the editor, the report, the console and a panel.
  const sizes = () => page.evaluate(() => ['#editor .cm-scroller', '#report', '#console', '#keys']
    .map((s) => parseFloat(getComputedStyle(document.querySelector(s)).fontSize).toFixed(1)).join(' '));
  const pointsAdded = (step) => [13.33, 13.33, 13.33, 14].map((px) => (px + step * 4 / 3).toFixed(1)).join(' ');
  const steps = [
    ['.cm-content', 'Control+=', 1],
    ['#console-input', 'Control+=', 2],
    ['#report', 'Control+-', 1],
    ['#console-input', 'Control+0', 0],
  ];
  for (const [focus, keys, step] of steps) {
    await page.focus(focus);
    await press(page, keys);
    expect(`zoom: ${keys} in ${focus}`, await sizes(), pointsAdded(step));
  }
  await page.focus('.cm-content');
  for (let k = 0; k < 8; k++)
    await press(page, 'Control+-');
  expect('zoom: its smallest', await sizes(), pointsAdded(-4));
  await page.focus('#check');
  const outside = await page.$eval('#check', (button) => button.dispatchEvent(new KeyboardEvent('keydown',
    { key: '=', ctrlKey: true, bubbles: true, cancelable: true })));
  expect('zoom: outside the panes, the browser\'s own', outside, true);
  await page.focus('.cm-content');
  await press(page, 'Control+0');
  await press(page, 'Control+=');
  await chooseExample(page, '0'); // nothing unsaved to ask about
  await discardIfAsked(page);
  await page.waitForFunction(() => !document.title.includes('*'));
  await page.reload();
  await waitForState(page, 'idle');
  expect('zoom: kept for the visit', await sizes(), pointsAdded(1));
  await page.focus('.cm-content');
  await press(page, 'Control+0');
}

// Ctrl+Shift+C and the console's menu copy what is selected in the console;
// Ctrl+C stops a run only while one runs.
async function consoleCopy(page, { expect, screenshot }) {
  await page.evaluate(() => {
    window.copied = [];
    navigator.clipboard.writeText = async (text) => { window.copied.push(text); };
    window.addEventListener('keydown', (event) => { window.keyTaken = event.defaultPrevented; });
  });
  await check(page, 'main ( ) {\n int a ;\n cout << "pierwszy" ;\n cin >> a ;\n cout << "drugi" ;\n cin >> a ;\n}\n');
  await run(page, ['1']);
  const copied = () => page.evaluate(() => window.copied.at(-1) ?? null);
  const selectPart = () => page.evaluate(() => {
    const line = document.querySelector('#console .block').firstChild;
    getSelection().setBaseAndExtent(line, 2, line, 8);
  });
  await selectPart();
  await press(page, 'Control+Shift+C');
  expect('Ctrl+Shift+C: the selection copied', await copied(), 'erwszy');

  const menuState = () => page.evaluate(() => {
    const menu = document.getElementById('console-menu');
    return `${menu.hidden ? 'closed' : 'open'} ${document.activeElement.textContent.trim()} `
      + `${menu.querySelector('li').getAttribute('aria-disabled')}`;
  });
  const box = await page.$eval('#console', (e) => e.getBoundingClientRect().toJSON());
  await selectPart();
  await page.mouse.click(box.left + 30, box.top + 8, { button: 'right' });
  expect('the menu over a selection: Kopiuj first', await menuState(), 'open Kopiuj Ctrl+Shift+C false');
  await page.screenshot({ path: screenshot.replace(/\.png$/, '-console-menu.png') });
  await page.keyboard.press('Enter');
  expect('the menu: Kopiuj copies', await copied(), 'erwszy');
  expect('the menu: closed, the focus back in the console', `${await menuState()} ${await page.evaluate(() => document.activeElement.id)}`,
    'closed  false console-input');
  await page.evaluate(() => getSelection().removeAllRanges());
  await page.mouse.click(box.left + 30, box.top + 8, { button: 'right' });
  expect('the menu without a selection: Kopiuj disabled', await menuState(), 'open Zaznacz wszystko true');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('Enter');
  expect('the menu: a disabled Kopiuj stays open', (await menuState()).startsWith('open Kopiuj'), true);
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await press(page, 'Control+Shift+C');
  expect('Zaznacz wszystko, then Ctrl+Shift+C', await copied(), 'pierwszy1\ndrugi');
  await page.mouse.click(box.left + 30, box.top + 8, { button: 'right' });
  await page.keyboard.press('Escape');
  expect('the menu: Escape closes it', (await menuState()).startsWith('closed'), true);
  // From the keyboard (Firefox's driver makes no context menu event of keys).
  if (page.browser().protocol === 'cdp') {
    await page.focus('#console-input');
    await press(page, 'Shift+F10');
    expect('the menu from the keyboard: Shift+F10', (await menuState()).startsWith('open Zaznacz wszystko'), true);
    await page.keyboard.press('Escape');
  }

  // Ctrl+C in the console: the browser's copy once the run has ended.
  await page.focus('#console-input');
  await press(page, 'Control+c');
  await waitForState(page, 'idle');
  expect('Ctrl+C while a run runs: stopped', await page.evaluate(() => window.keyTaken), true);
  await page.focus('#console-input');
  await press(page, 'Control+c');
  expect('Ctrl+C after the run: left to the browser', await page.evaluate(() => window.keyTaken), false);
}

// O Programie: the window's texts, Powrót focused, Escape and Powrót close it.
async function about(page, { expect, screenshot }) {
  await page.click('#about-button');
  const shown = () => page.evaluate(() => {
    const dialog = document.getElementById('about');
    return {
      open: dialog.open,
      focus: document.activeElement.textContent,
      text: dialog.querySelector('.about-text').innerText.replace(/\s+/g, ' '),
    };
  });
  const opened = await shown();
  expect('O Programie: open', opened.open, true);
  expect('O Programie: Powrót focused', opened.focus, 'Powrót');
  for (const part of ['Autorzy : Zespół projektu Tarvik', 'O Programie Program sprawdza składnię języka C++ i poprawnie',
    'niedozwolone są w nich jedynie nawiasy. Licencja Tarvik jest wolnym oprogramowaniem', 'https://www.gnu.org/licenses/.'])
    expect(`O Programie: "${part}"`, opened.text.includes(part), true);
  await page.screenshot({ path: screenshot.replace(/\.png$/, '-about.png') });
  await page.keyboard.press('Escape');
  expect('O Programie: Escape closes it, the focus back', `${(await shown()).open} ${await page.evaluate(() => document.activeElement.id)}`,
    'false about-button');
  await page.keyboard.press('Enter');
  expect('O Programie: opened from the keyboard', (await shown()).open, true);
  await page.click('#about button');
  expect('O Programie: Powrót closes it', (await shown()).open, false);
}

export async function windowFeatureCases(browser, url, context) {
  const page = await openPage(browser, url);
  page.on('pageerror', (error) => context.expect('no error in the page', error.message, ''));
  try {
    for (const cases of [starter, caretPlace, encodings, runTimeErrors, unsavedMark, zoom, consoleCopy, about])
      await cases(page, context);
  } finally {
    await page.close();
  }
}
