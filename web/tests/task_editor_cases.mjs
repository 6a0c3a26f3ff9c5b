// The page's "Nowe zadanie" against the command line and the window: a task
// written in the editor, its expected outputs filled from the model solution
// after a review, saved as a pack that `tarvik grade` grades and `tarvik task
// check` passes; the learners' copies without the model solution (and
// without the hidden cases when asked); a model that fails a case or loops,
// the page staying responsive; and bad tasks refused with the window's
// messages, nothing downloaded. In a page of its own: leaving the page asks
// while the draft has changes not saved as a whole pack.
import { readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { unzipSync } from 'fflate';
import { allowDownloads, commandLine, openPage, text, waitForState } from './page_driver.mjs';

const sumModel = 'main ( ) {\n  int n , s = 0 ;\n  cin >> n ;\n  for ( int i = 1 ; i <= n ; i ++ ) s += i ;\n  cout << "Suma: " << s ;\n}\n';

const editorShown = (page) => page.waitForSelector('#task-editor[open]');
const notBusy = (page) => page.waitForFunction(() => !document.querySelector('#task-editor .fill').disabled, { timeout: 60000 });
const messages = (page) => text(page, '#task-editor .messages');

// Sets a field as typing would, so that the editor hears it.
async function setField(page, selector, value) {
  await page.$eval(selector, (field, v) => {
    field.value = v;
    field.dispatchEvent(new Event('input', { bubbles: true }));
  }, value);
}

async function selectCase(page, index) {
  await page.$eval('#task-editor-cases', (list, k) => {
    list.selectedIndex = k;
    list.dispatchEvent(new Event('change'));
  }, index);
}

async function addCase(page, name, input, hidden = false) {
  await page.click('#task-editor .add');
  await setField(page, '#task-editor-name', name);
  await setField(page, '#task-editor-input', input);
  if (hidden)
    await page.click('#task-editor .hidden-case');
}

async function fill(page) {
  await page.click('#task-editor .fill');
  await notBusy(page);
}

const members = (bytes) => Object.keys(unzipSync(new Uint8Array(bytes))).sort().join(' ');

export async function taskEditorCases(page, { expect, tarvik, work, downloadOf, downloads, screenshot }) {
  await page.evaluate((s) => window.tarvik.setSource(s), sumModel);
  await page.click('#new-task');
  await editorShown(page);
  await page.$eval('#task-editor-statement', (field) => { field.value = '# Suma\n\nWypisz sumę liczb od 1 do n.\n'; });
  await setField(page, '#task-editor-name', 'małe');
  await setField(page, '#task-editor-input', '4\n');
  await addCase(page, 'jeden', '1\n');
  await addCase(page, 'duże', '100\n', true);
  await fill(page);
  expect('editor: the model\'s outputs for review', await text(page, '#task-editor .review pre'),
    'Test małe:\n4\nSuma: 10\n\nTest jeden:\n1\nSuma: 1\n\nTest duże (ukryty):\n100\nSuma: 5050\n');
  expect('editor: not kept before the review', await page.$eval('#task-editor-expected', (f) => f.value), '');
  await page.screenshot({ path: screenshot.replace(/\.png$/, '-task-editor.png') });
  await page.click('#task-editor .keep');
  expect('editor: kept after the review', await page.$eval('#task-editor-expected', (f) => f.value), '100\nSuma: 5050\n');

  const pack = await downloadOf(() => page.click('#task-editor .save'));
  await notBusy(page);
  expect('editor: saved', await messages(page), 'Zapisano paczkę zadania zadanie.zip: testów 3 (ukrytych 1).');
  expect('editor: the pack\'s files', members(pack),
    'jeden.in jeden.out małe.in małe.out ukryte/duże.in ukryte/duże.out wzorzec.cpp zadanie.md');
  const packPath = join(work, 'edytor.zip');
  writeFileSync(packPath, pack);
  const modelPath = join(work, 'wzorzec_suma.cpp');
  writeFileSync(modelPath, sumModel);
  const graded = commandLine(tarvik, ['grade', packPath, modelPath]);
  expect('editor: tarvik grade passes the model on every case', [graded.status, graded.stdout.includes(': 3/3')].join(' '), '0 true');
  expect('editor: tarvik task check', commandLine(tarvik, ['task', 'check', packPath]).stdout,
    `Zadanie ${packPath} jest poprawne: testów 3 (ukrytych 1), wzorzec zalicza każdy test.\n`);

  const learners = await downloadOf(() => page.click('#task-editor .save-learners'));
  await notBusy(page);
  expect('editor: the learners\' copy', members(learners), 'jeden.in jeden.out małe.in małe.out ukryte/duże.in ukryte/duże.out zadanie.md');
  await page.click('#task-editor .without-hidden');
  const withoutHidden = await downloadOf(() => page.click('#task-editor .save-learners'));
  await notBusy(page);
  expect('editor: without the hidden cases', members(withoutHidden), 'jeden.in jeden.out małe.in małe.out zadanie.md');
  expect('editor: its message', await messages(page), 'Zapisano kopię dla uczniów zadanie-uczniowie.zip, bez wzorca: testów 2 (ukrytych 0).');

  // Bad tasks: the window's messages, and nothing downloaded.
  const bad = [
    ['a repeated name', async () => { await selectCase(page, 1); await setField(page, '#task-editor-name', 'małe'); },
      'Dwa testy mają tę samą nazwę: małe.'],
    ['an empty name', async () => { await selectCase(page, 1); await setField(page, '#task-editor-name', ''); },
      'Test nr 2 nie ma nazwy.'],
    ['a control character', async () => { await selectCase(page, 1); await setField(page, '#task-editor-name', 'a\u0001'); },
      'Nazwa testu ze znakiem sterującym: a\\x01'],
    ['a statement over 1 MiB', () => page.$eval('#task-editor-statement', (f) => { f.value = 'Treść zadania.\n'.repeat(80000); }),
      'Treść zadania jest dłuższa niż 1 MiB.'],
    ['an expected output the model does not give', async () => {
      await selectCase(page, 1);
      await setField(page, '#task-editor-expected', '1\nSuma: 2');
    }, 'Wzorzec nie zalicza testu jeden: ŹLE'],
  ];
  for (const file of readdirSync(downloads))
    rmSync(join(downloads, file));
  for (const [what, spoil, expected] of bad) {
    const statement = await page.$eval('#task-editor-statement', (f) => f.value);
    await spoil();
    await page.click('#task-editor .save');
    await notBusy(page);
    expect(`editor, ${what}`, await messages(page), expected);
    await page.$eval('#task-editor-statement', (f, s) => { f.value = s; }, statement);
    await selectCase(page, 1);
    await setField(page, '#task-editor-name', 'jeden');
    await setField(page, '#task-editor-expected', '1\nSuma: 1\n');
  }
  expect('editor: nothing downloaded for a bad task', readdirSync(downloads).join(' '), '');

  // A model that fails one case keeps nothing for it; one that loops ends at
  // the step limit while the page goes on.
  await page.evaluate(() => window.tarvik.setSource('main ( ) { int a , b , s ; cin >> a ; cin >> b ; s = a + b ; cout << s ; }'));
  await selectCase(page, 0);
  await setField(page, '#task-editor-input', '2\n3\n');
  await fill(page);
  expect('editor: a model that fails a case', await messages(page),
    'Wzorzec nie kończy się poprawnie na teście jeden: KONIEC DANYCH\nWzorzec nie kończy się poprawnie na teście duże: KONIEC DANYCH');
  await page.click('#task-editor .keep');
  await selectCase(page, 1);
  expect('editor: the failed case keeps its output', await page.$eval('#task-editor-expected', (f) => f.value), '1\nSuma: 1\n');
  await page.evaluate(() => window.tarvik.setSource('main ( ) { for ( int i = 0 ; i < 1 ; i = 0 ) { } }'));
  await page.click('#task-editor .fill');
  await setField(page, '#task-editor-name', 'wciąż');
  expect('editor: the page goes on while the model loops', await page.$eval('#task-editor-cases', (l) => l.options[1].text), 'wciąż');
  await notBusy(page);
  expect('editor: a model that loops', (await messages(page)).split('\n')[0],
    'Wzorzec nie kończy się poprawnie na teście małe: LIMIT KROKÓW');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.querySelector('#task-editor').open);
}

// The starter program is the model: its one case filled, kept and saved.
async function saveWhole(page, button = '.save') {
  await fill(page);
  await page.click('#task-editor .keep');
  await page.click(`#task-editor ${button}`);
  await notBusy(page);
}

export async function taskDraftGuardCases(browser, url, { expect, downloads }) {
  const page = await openPage(browser, url);
  await allowDownloads(page, downloads);
  const asked = [];
  page.on('dialog', (dialog) => {
    asked.push(dialog.type());
    dialog.accept();
  });
  const openEditor = async () => {
    await page.click('#new-task');
    await editorShown(page);
  };
  const cases = [
    ['a page whose editor was never opened', () => page.click('#editor'), ''],
    ['a draft as created', openEditor, ''],
    ['a case edited', async () => { await openEditor(); await setField(page, '#task-editor-input', '5\n'); }, 'beforeunload'],
    ['the statement typed', async () => { await openEditor(); await page.type('#task-editor-statement', 'Więcej. '); },
      'beforeunload'],
    ['a draft saved whole', async () => { await openEditor(); await saveWhole(page); }, ''],
    ['only the learners\' copy saved', async () => { await openEditor(); await saveWhole(page, '.save-learners'); },
      'beforeunload'],
    ['a case added after the save', async () => {
      await openEditor();
      await saveWhole(page);
      await page.click('#task-editor .add');
    }, 'beforeunload'],
    ['a draft that failed to save', async () => {
      await openEditor();
      await page.click('#task-editor .add');
      await setField(page, '#task-editor-name', '01');
      await page.click('#task-editor .save');
      await notBusy(page);
    }, 'beforeunload'],
  ];
  for (const [what, prepare, expected] of cases) {
    await prepare();
    asked.length = 0;
    await page.reload();
    await waitForState(page, 'idle');
    expect(`leaving the page with ${what}`, asked.join(' '), expected);
  }
  await page.close();
}
