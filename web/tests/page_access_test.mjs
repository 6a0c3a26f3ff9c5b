// The page on every screen, from every keyboard, for every reader: the
// layout from a phone to a projector at high zoom; text typed, inserted and
// pasted into a waiting cin; F6, Escape then Tab, and the examples menu;
// axe-core in the states a learner meets; the contrast table of every theme.
// Leaves screenshots of a phone, a tablet and a projector.
// Usage: node page_access_test.mjs SCREENSHOT_FOLDER [chromium|firefox]
import { mkdirSync, readFileSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { createResults } from './expect.mjs';
import { check, chooseExample, launch, openPage, run, serve, text, waitForState } from './page_driver.mjs';

const [screenshots, browserName = 'chromium'] = process.argv.slice(2);
const root = join(import.meta.dirname, '..', '..');
const dist = join(root, 'web', 'dist');
const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const results = createResults(`access, ${browserName}`, 120);
const { expect } = results;

const askingProgram = 'main ( ) {\n int a , b ;\n cout << "a? " ;\n cin >> a ;\n cout << "b? " ;\n cin >> b ;\n' +
  ' a = a + b ;\n cout << a ;\n}\n';
const waits = (page) => page.evaluate(() => Number(document.body.dataset.waits));
const waitsMoreThan = (page, n) => page.waitForFunction((n) => Number(document.body.dataset.waits) > n, {}, n);
const focusedId = (page) => page.evaluate(() => document.activeElement?.id ?? '');

// The screens: a phone, a larger phone, a tablet, a laptop, a projector's
// 1366 × 768 at 200 % zoom (half the CSS pixels, each drawn twice) and a
// large monitor. `picture` names the screenshots.
const screens = [
  { name: 'phone 360', width: 360, height: 640, picture: 'page-phone.png' },
  { name: 'phone 390', width: 390, height: 844 },
  { name: 'tablet 768', width: 768, height: 1024, picture: 'page-tablet.png' },
  { name: 'laptop 1366', width: 1366, height: 768 },
  { name: 'projector 1366 at 200 %', width: 683, height: 384, deviceScaleFactor: 2, picture: 'page-projector.png' },
  { name: 'monitor 2560', width: 2560, height: 1440 },
];

// The buttons a run is driven with, as many as the page has.
const commandButtons = ['check', 'run', 'stop', 'step', 'step-back', 'to-cursor'];

function layoutOf(commandButtons) {
  const box = (id) => document.getElementById(id)?.getBoundingClientRect();
  const inView = (r) => r.width > 0 && r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight;
  return {
    sideways: document.documentElement.scrollWidth > innerWidth,
    outOfView: commandButtons.filter((id) => box(id) && !inView(box(id))),
    editorShare: box('editor').height / innerHeight,
    editor: box('editor').toJSON(),
    console: box('console').toJSON(),
  };
}

async function screensTest(page) {
  await chooseExample(page, '1');
  await check(page, await page.evaluate(() => document.querySelector('.cm-content').innerText));
  for (const screen of screens) {
    await page.setViewport({ deviceScaleFactor: 1, ...screen });
    await page.evaluate(() => scrollTo(0, 0));
    const layout = await page.evaluate(layoutOf, commandButtons);
    expect(`${screen.name}: no sideways scrolling`, layout.sideways, false);
    expect(`${screen.name}: the command buttons in view`, layout.outOfView.join(' '), '');
    expect(`${screen.name}: the editor's share of the height at least 40 %`, layout.editorShare >= 0.4, true);
    const narrow = screen.width <= 800;
    const place = narrow ? layout.console.top >= layout.editor.bottom : layout.console.left >= layout.editor.right;
    expect(`${screen.name}: the console ${narrow ? 'below' : 'beside'} the editor`, place, true);
    // The buttons stay in view while the page scrolls to the console.
    await page.evaluate(() => document.getElementById('console').scrollIntoView());
    expect(`${screen.name}: the command buttons in view at the console`, (await page.evaluate(layoutOf, commandButtons)).outOfView.join(' '), '');
    await page.evaluate(() => scrollTo(0, 0));
    if (screen.picture && screenshots)
      await page.screenshot({ path: join(screenshots, screen.picture) });
  }
  await page.setViewport({ width: 1100, height: 700 });
}

async function pressWithControl(page, key) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
}

// Pastes `text` into the console with Ctrl+V, copied with Ctrl+C from a field
// made for it: the browser's own paste, from its clipboard.
async function paste(page, text) {
  await page.evaluate((text) => {
    const field = document.createElement('textarea');
    field.id = 'copied';
    field.value = text;
    document.body.append(field);
    field.select();
  }, text);
  await pressWithControl(page, 'c');
  await page.$eval('#copied', (field) => field.remove());
  await page.focus('#console-input');
  await pressWithControl(page, 'v');
}

// Text reaches a waiting cin however it is typed: inserted as an input
// method or an on-screen keyboard does, pasted (two lines for two cins),
// and after a stray click, from a click in the console.
async function typingTest(page) {
  await check(page, askingProgram);
  let before = await waits(page);
  await page.click('#run');
  await waitsMoreThan(page, before);
  expect('cin waits: the focus in the console', await focusedId(page), 'console-input');
  await page.click('#report');
  await page.click('#console');
  expect('a click in the console: the focus back', await focusedId(page), 'console-input');
  before = await waits(page);
  for (const character of '4ż')
    await page.keyboard.sendCharacter(character);
  await page.keyboard.press('Backspace');
  await page.keyboard.press('Enter');
  await waitsMoreThan(page, before);
  expect('inserted text', await text(page, '#console'), 'a? 4\nb? ');
  // Text selected in the console is copied with Ctrl+C; the run goes on.
  const line = await page.$eval('#console .block', (block) => block.getBoundingClientRect().toJSON());
  await page.mouse.move(line.left + 1, line.top + 8);
  await page.mouse.down();
  await page.mouse.move(line.left + 40, line.top + 8);
  await page.mouse.up();
  await pressWithControl(page, 'c');
  const stopped = await waitForState(page, 'idle', { timeout: 500 }).then(() => true, () => false);
  expect('Ctrl+C over selected console text: the run goes on', stopped, false);
  await paste(page, '38\n');
  await waitForState(page, 'idle');
  expect('pasted lines', await text(page, '#console'), 'a? 4\nb? 38\n42');
  expect('the field stays empty', await page.$eval('#console-input', (input) => input.value), '');

  // Two lines pasted at the first cin answer both.
  await check(page, askingProgram);
  before = await waits(page);
  await page.click('#run');
  await waitsMoreThan(page, before);
  await paste(page, '1\n2\n');
  await waitForState(page, 'idle');
  expect('two pasted lines, two cins', await text(page, '#console'), 'a? 1\nb? 2\n3');
}

// The region that holds the focus, by the id of its element.
const focusedRegion = (page) => page.evaluate(() => {
  const regions = ['editor', 'report', 'hint', 'console', 'variables', 'trace', 'tests', 'keys', 'help', 'flowchart', 'pseudocode'];
  return regions.find((id) => document.getElementById(id).contains(document.activeElement)) ?? document.activeElement?.tagName;
});

// Whether the focused element, or the region around it, draws an outline
// (the editor marks its focus a moment after it gets it).
const focusShown = (page) => page.waitForFunction(() => {
  for (let e = document.activeElement; e && e !== document.body; e = e.parentElement) {
    const style = getComputedStyle(e);
    if (style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 1)
      return true;
  }
  return false;
}, { timeout: 500 }).then(() => true, () => false);

async function keyboardTest(page) {
  await check(page, 'main ( ) {\n int a ;\n a = b ;\n}\n');
  await page.click('.cm-content');
  // After a failed check the flowchart has nothing to focus: F6 passes it.
  const forward = [];
  for (let k = 0; k < 6; k++) {
    await page.keyboard.press('F6');
    forward.push(`${await focusedRegion(page)}${await focusShown(page) ? '' : ' (focus not shown)'}`);
  }
  expect('F6 order', forward.join(' '), 'report hint console keys pseudocode editor');
  const backward = [];
  for (let k = 0; k < 6; k++) {
    await page.keyboard.down('Shift');
    await page.keyboard.press('F6');
    await page.keyboard.up('Shift');
    backward.push(await focusedRegion(page));
  }
  expect('Shift+F6 order', backward.join(' '), 'pseudocode keys console hint report editor');
  await check(page, 'main ( ) { }');
  await page.click('.cm-content');
  await page.keyboard.press('F6');
  await page.keyboard.press('F6');
  expect('F6 passes the hidden hint', await focusedRegion(page), 'console');

  // Tab indents; Escape, then Tab, leaves the editor.
  await page.click('.cm-content');
  await page.keyboard.press('Tab');
  expect('Tab in the editor indents', await focusedRegion(page), 'editor');
  await page.keyboard.press('Escape');
  await page.keyboard.press('Tab');
  expect('Escape, then Tab, leaves the editor', await focusedRegion(page) !== 'editor', true);

  // The examples menu: arrows move without opening, Escape closes, Enter opens.
  const fileName = await text(page, '#file-name');
  await page.focus('#examples');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  const focusedItem = () => page.evaluate(() => document.activeElement.dataset.index);
  expect('examples: the arrows move', await focusedItem(), '2');
  await page.keyboard.press('ArrowUp');
  expect('examples: up again', await focusedItem(), '1');
  expect('examples: nothing opened by the arrows', await text(page, '#file-name'), fileName);
  await page.keyboard.press('Escape');
  expect('examples: Escape closes', await page.$eval('#examples-menu', (menu) => menu.hidden), true);
  expect('examples: the focus back on the button', await focusedId(page), 'examples');
  // End goes to the last item, a bundled task; up from the tasks the arrows
  // cross into the programs.
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('End');
  const lastTask = readdirSync(join(root, 'examples', 'zadania')).sort().at(-1);
  expect('examples: End, the last task', await page.evaluate(() => document.activeElement.dataset.task), lastTask);
  for (let k = 0; k < 50 && await focusedItem() === undefined; k++)
    await page.keyboard.press('ArrowUp');
  await page.keyboard.press('Enter');
  if (await page.$eval('#save-changes', (dialog) => dialog.open))
    await page.click('#save-changes button[value=discard]');
  await page.waitForFunction((f) => document.getElementById('file-name').textContent !== f, {}, fileName);
  const lastExample = readFileSync(join(root, 'examples', 'index.tsv'), 'utf8').trim().split('\n').at(-1).split('\t')[0];
  expect('examples: Enter opens the one chosen', await text(page, '#file-name'), lastExample);
}

// The violations axe-core finds in the page as it is, by rule and element.
async function violations(page) {
  if (!await page.evaluate(() => 'axe' in window))
    await page.addScriptTag({ path: axePath });
  const found = await page.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'] })).violations
    .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
  return found.join('; ');
}

async function axeTest(page) {
  await check(page, 'main ( ) { }');
  expect('axe: idle', await violations(page), '');
  await check(page, 'main ( ) {\n int a ;\n a = b + 1 ;\n cout << "x" ; // 12\n}\n');
  expect('axe: after a failed check', await violations(page), '');
  await check(page, askingProgram);
  expect('axe: while cin waits', (await run(page, [])).state, 'waiting');
  expect('axe: while cin waits', await violations(page), '');
  await page.click('#stop');
  await waitForState(page, 'idle');
  await page.click('#keys summary');
  await page.click('#examples');
  expect('axe: with a panel and the examples menu open', await violations(page), '');
  await page.keyboard.press('Escape');
  await page.click('#console', { button: 'right' });
  expect('axe: with the console\'s menu open', await violations(page), '');
  await page.keyboard.press('Escape');
  await page.click('#about-button');
  expect('axe: in O Programie', await violations(page), '');
  await page.keyboard.press('Escape');
  // After a run-time error, its line marked and the status an error.
  await check(page, 'main ( ) {\n int a = 1 , z = 0 ;\n a = a / z ;\n}\n');
  await run(page, []);
  expect('axe: after a run-time error', await violations(page), '');
  // While stepping, where the page steps.
  if (await page.$('#step')) {
    await check(page, askingProgram);
    await page.click('#step');
    await page.waitForFunction(() => document.querySelector('.cm-step-line') !== null);
    expect('axe: while stepping', await violations(page), '');
    for (let k = 0; k < 2; k++)
      await page.click('#step');
    await page.waitForFunction(() => document.getElementById('timeline').getAttribute('aria-valuetext') === 'Krok 2 z 2');
    await page.focus('#timeline');
    await page.keyboard.press('Home');
    await page.waitForFunction(() => document.getElementById('timeline').getAttribute('aria-valuetext') === 'Krok 0 z 2');
    expect('axe: with the timeline moved back', await violations(page), '');
    await page.click('#stop');
    await waitForState(page, 'idle');
  }
  // Testy of a bundled task, after a program failed its cases, then the
  // comparison of the first; F6 reaches the panel.
  await page.click('#examples');
  await page.click('#examples-menu [data-task="1-suma"]');
  await page.waitForSelector('#tests:not([hidden])');
  await check(page, 'main ( ) { }');
  await page.click('#run-tests');
  await page.waitForFunction(() => document.querySelector('#tests .summary').textContent.startsWith('Zaliczone'));
  expect('axe: with the tests of a task', await violations(page), '');
  await page.click('#tests tbody button');
  await page.waitForSelector('#comparison[open]');
  expect('axe: the comparison of a case', await violations(page), '');
  await page.keyboard.press('Escape');
  await page.click('.cm-content');
  const reached = [];
  for (let k = 0; k < 8 && reached.at(-1) !== 'tests'; k++) {
    await page.keyboard.press('F6');
    reached.push(await focusedRegion(page));
  }
  expect('F6 reaches Testy after the stepped run\'s panels', reached.slice(-2).join(' '), 'trace tests');
  await predictingTest(page);
  await taskEditorTest(page);
}

// Przewiduj from the keyboard alone: Space on #predict, F8 to the question,
// the field named by it, a wrong answer's verdict in a live region; axe-core
// while asking and after the answer.
async function predictingTest(page) {
  await check(page, 'main ( ) {\n int a = 1 ;\n a = a * 3 - 1 ;\n}\n');
  await page.focus('#predict');
  await page.keyboard.press(' ');
  expect('predict: Space turns it on', await page.$eval('#predict', (box) => box.checked), true);
  const rows = () => page.$eval('#trace tbody', (body) => body.rows.length);
  await page.keyboard.press('F8');
  await waitForState(page, 'stepping');
  await page.keyboard.press('F8');
  await page.waitForFunction(() => document.querySelector('#trace tbody').rows.length === 1);
  await page.keyboard.press('F8');
  expect('predict: the focus in the field', await focusedId(page), 'prediction');
  expect('predict: the field named by the question', await page.$eval('#prediction', (f) => f.labels[0].textContent), 'Jaka będzie wartość a?');
  expect('axe: while asking', await violations(page), '');
  await page.keyboard.type('3');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.querySelector('#trace tbody').rows.length === 2);
  expect('predict: the step ran', await rows(), 2);
  const result = await page.$eval('#prediction-result', (e) => [e.getAttribute('role'), e.getAttribute('aria-live'), e.textContent].join(' | '));
  expect('predict: the verdict in a live region', result, 'status | polite | Źle: prawidłowa odpowiedź to 2. Obliczenie: 1 * 3 - 1 → 3 - 1 → 2.');
  expect('axe: after a wrong answer', await violations(page), '');
  await page.click('#stop');
  await waitForState(page, 'idle');
  await page.focus('#predict');
  await page.keyboard.press(' ');
}

// Nowe zadanie: named controls, reached by Tab in order (out of the text
// fields too), and no violation, with the model's outputs under review.
async function taskEditorTest(page) {
  await page.evaluate(() => window.tarvik.setSource('main ( ) { int n ; cin >> n ; cout << n ; }'));
  await page.click('#new-task');
  await page.waitForSelector('#task-editor[open]');
  await page.$eval('#task-editor-input', (field) => { field.value = '5'; field.dispatchEvent(new Event('input')); });
  await page.click('#task-editor .fill');
  await page.waitForSelector('#task-editor .review:not([hidden])');
  expect('axe: the task editor', await violations(page), '');
  await page.focus('#task-editor-statement');
  const reached = [];
  for (let k = 0; k < 16; k++) {
    reached.push(await page.evaluate(() => {
      const at = document.activeElement;
      return at.labels?.[0]?.textContent.trim() || at.getAttribute('aria-labelledby') || at.textContent.trim();
    }));
    await page.keyboard.press('Tab');
  }
  expect('the task editor by Tab', reached.join(' | '), [
    'Treść zadania (tytuł w pierwszym wierszu, Markdown)', 'Testy', 'Dodaj test', 'Usuń test', 'Nazwa testu',
    'Test ukryty (zapisany w ukryte/)', 'Dane wejściowe', 'Oczekiwany wynik (konsola programu)',
    'Wypełnij oczekiwane z wzorca', 'task-editor-review-title', 'Zachowaj wyniki', 'Odrzuć', 'Zapisz paczkę (.zip)',
    'Zapisz dla uczniów', 'Bez testów ukrytych (i ich wyników)', 'task-editor-messages-title'].join(' | '));
  await page.keyboard.press('Escape');
}

// Every text colour of a theme against each background it stands on, as
// style.css defines them: 4.5:1 at least. The step's tokens stand on their
// own background, the written rows of Zmienne on theirs; the focus rings and
// the timeline's track stand on the panels and the tables.
function contrastFailures() {
  const table = {
    '--text': ['--page', '--bar', '--editor', '--error-line', '--report-line', '--step-line', '--step-tokens', '--selection', '--hint',
      '--menu-current', '--written'],
    '--syntax-comment': ['--editor', '--error-line', '--report-line', '--step-line', '--step-tokens', '--selection'],
    '--syntax-meta': ['--editor', '--error-line', '--report-line', '--step-line', '--step-tokens', '--selection'],
    '--syntax-name': ['--editor', '--error-line', '--report-line', '--step-line', '--step-tokens', '--selection'],
    '--syntax-keyword': ['--editor', '--error-line', '--report-line', '--step-line', '--step-tokens', '--selection'],
    '--syntax-literal': ['--editor', '--error-line', '--report-line', '--step-line', '--step-tokens', '--selection'],
    '--error-sign': ['--gutter', '--bar', '--editor'],
    '--gutter-text': ['--gutter'],
    '--muted': ['--bar', '--editor', '--written', '--menu-current'],
    '--right': ['--bar'],
    '--wrong': ['--bar'],
    '--console-text': ['--console'],
    '--console-muted': ['--console'],
    '--focus': ['--bar', '--editor'],
  };
  const style = getComputedStyle(document.documentElement);
  const luminance = (name) => {
    const hex = style.getPropertyValue(name).trim();
    const channels = [1, 3, 5].map((k) => parseInt(hex.slice(k, k + 2), 16) / 255)
      .map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
    return 0.2126 * channels[0] + 0.7152 * channels[1] + 0.0722 * channels[2];
  };
  const failures = [];
  for (const [text, backgrounds] of Object.entries(table))
    for (const background of backgrounds) {
      const [a, b] = [luminance(text), luminance(background)];
      const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
      if (!(ratio >= 4.5))
        failures.push(`${text} on ${background}: ${ratio.toFixed(2)}`);
    }
  return failures.join(', ');
}

// The themes the media features choose; Firefox's driver emulates none.
const themes = [
  ['light', []],
  ['dark', [{ name: 'prefers-color-scheme', value: 'dark' }]],
  ['high contrast', [{ name: 'prefers-contrast', value: 'more' }]],
];

async function contrastTest(page) {
  const session = page.browser().protocol === 'cdp' ? await page.createCDPSession() : null;
  for (const [name, features] of themes) {
    if (features.length > 0 && !session)
      continue;
    await session?.send('Emulation.setEmulatedMedia', { features });
    expect(`contrast table, ${name}`, await page.evaluate(contrastFailures), '');
    if (features.length > 0) {
      await check(page, 'main ( ) {\n int a ;\n a = b + 1 ;\n cout << "x" ; // 12\n}\n');
      expect(`axe, ${name}: after a failed check`, await violations(page), '');
      await page.click('#new-task');
      await page.waitForSelector('#task-editor[open]');
      expect(`axe, ${name}: the task editor`, await violations(page), '');
      await page.keyboard.press('Escape');
    }
  }
  await session?.send('Emulation.setEmulatedMedia', { features: [] });
}

if (screenshots)
  mkdirSync(screenshots, { recursive: true });
const server = await serve(dist);
const { browser, close } = await launch(browserName);
try {
  const page = await openPage(browser, server.url);
  page.on('pageerror', (error) => expect('no error in the page', error.message, ''));
  await screensTest(page);
  await typingTest(page);
  await keyboardTest(page);
  await axeTest(page);
  await contrastTest(page);
} catch (error) {
  results.fail(error);
} finally {
  await close();
  server.close();
}
process.exit(results.finish());
