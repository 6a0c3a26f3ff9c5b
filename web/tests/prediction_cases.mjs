// Przewiduj on the page: a question before a step, answered right, wrong and
// skipped from the keyboard alone, with its verdict and the score, which a
// step back takes the undone answers from; a run to a breakpoint asks
// nothing. Every program of tests/programs that reads a .in, stepped to its
// end with each question answered as `tarvik trace` says the step came out,
// ends with "Trafione: N/N". Leaves screenshots of a question and of a wrong
// answer.
import { readFileSync } from 'node:fs';
import { check, commandLine, text, waitForState } from './page_driver.mjs';
import { csvRecords, programsWithInput } from './stepping_cases.mjs';

const state = (page) => page.evaluate(() => document.body.dataset.state);
const lastStep = (page) => page.evaluate(() => Number(document.querySelector('#trace tbody').lastElementChild?.cells[0].textContent ?? 0));
const asking = (page) => page.$eval('#prediction-bar .asking', (e) => !e.hidden);

const waits = (page) => page.evaluate(() => Number(document.body.dataset.waits));

// Until the run pauses after step `after`, waits for input anew (`waited`:
// the waits before), or ends.
const settle = (page, after, waited) => page.waitForFunction((after, waited) => {
  const { state, waits } = document.body.dataset;
  const last = Number(document.querySelector('#trace tbody').lastElementChild?.cells[0].textContent ?? 0);
  return state === 'idle' || (state === 'waiting' && Number(waits) > waited) || (state === 'stepping' && last !== after);
}, {}, after, waited);

// F8, Shift+F8, F10 or Enter / Escape in the field: the key, then the run's next pause.
async function press(page, key, { shift = false } = {}) {
  const [after, waited] = [await lastStep(page), await waits(page)];
  if (shift)
    await page.keyboard.down('Shift');
  await page.keyboard.press(key);
  if (shift)
    await page.keyboard.up('Shift');
  if (await asking(page))
    return;
  await settle(page, after, waited);
}

async function typeLine(page, line) {
  const [after, waited] = [await lastStep(page), await waits(page)];
  await page.focus('#console-input');
  await page.keyboard.type(line);
  await page.keyboard.press('Enter');
  await settle(page, after, waited);
}

// The accessible name of the field: its label's text.
const fieldName = (page) => page.$eval('#prediction', (field) => field.labels[0]?.textContent ?? '');
const verdict = (page) => page.$eval('#prediction-result', (e) => `${e.className}: ${e.textContent}`);

async function rightWrongSkipped(page, { expect, screenshot }) {
  await check(page, 'main ( ) {\n int s = 0 , n ;\n cin >> n ;\n for ( int i = 1 ; i <= n ; i ++ ) s = s * 2 + i ;\n'
    + ' cout << "Suma: " << s ;\n}\n');
  await page.click('#predict');
  await page.keyboard.press('F8');
  await waitForState(page, 'stepping');
  await press(page, 'F8');
  await press(page, 'F8');
  expect('predict: a cin asks nothing', await state(page), 'waiting');
  await typeLine(page, '2');
  await press(page, 'F8'); // the for's init asks nothing
  expect('predict: no question yet', await asking(page), false);
  await press(page, 'F8');
  expect('predict: a test asks', await asking(page), true);
  expect('predict: the field is named by the question', await fieldName(page), 'Czy warunek i <= n będzie spełniony?');
  expect('predict: the focus in the field', await page.evaluate(() => document.activeElement.id), 'prediction');
  expect('predict: the step waits for the answer', await lastStep(page), 3);
  if (screenshot)
    await page.screenshot({ path: screenshot.replace(/\.png$/, '-predict.png') });
  await page.keyboard.type('tak');
  await press(page, 'Enter');
  expect('predict: right', await verdict(page), 'right: Dobrze: tak.');
  expect('predict: the step ran', await lastStep(page), 4);
  expect('predict: score after a right answer', await text(page, '#score'), 'Trafione: 1/1');
  await press(page, 'F8');
  expect('predict: an assignment asks', await fieldName(page), 'Jaka będzie wartość s?');
  await page.keyboard.type('2');
  await press(page, 'Enter');
  expect('predict: wrong, with the right answer and the calculation', await verdict(page),
    'wrong: Źle: prawidłowa odpowiedź to 1. Obliczenie: 0 * 2 + 1 → 0 + 1 → 1.');
  expect('predict: score after a wrong answer', await text(page, '#score'), 'Trafione: 1/2');
  if (screenshot)
    await page.screenshot({ path: screenshot.replace(/\.png$/, '-predict-wrong.png') });
  await press(page, 'F8');
  expect('predict: the update asks', await fieldName(page), 'Jaka będzie wartość i?');
  await press(page, 'Escape');
  expect('predict: skipped, the step ran', await lastStep(page), 6);
  expect('predict: skipped, no verdict', await verdict(page), ': ');
  expect('predict: skipped, not counted', await text(page, '#score'), 'Trafione: 1/2');
  await press(page, 'F8', { shift: true });
  expect('predict: back over the skipped step', await text(page, '#score'), 'Trafione: 1/2');
  await press(page, 'F8', { shift: true });
  expect('predict: back over the wrong answer', await text(page, '#score'), 'Trafione: 1/1');
  await press(page, 'F8');
  await page.keyboard.type('1');
  await press(page, 'Enter');
  expect('predict: answered again', `${await verdict(page)} ${await text(page, '#score')}`, 'right: Dobrze: 1. Trafione: 2/2');
  await press(page, 'F10');
  expect('predict: a run to the end asks nothing', await state(page), 'idle');
  expect('predict: the score stays at the end', await text(page, '#score'), 'Trafione: 2/2');
  await page.click('#predict');
  expect('predict: off, the bar goes', await page.$eval('#prediction-bar', (e) => e.hidden), true);
}

// In the page, for speed: Krok, and each question answered from the trace
// rows (`records`, as `tarvik trace` writes them) through the field, until
// the run waits for input, ends, or has done `limit` steps. The questions
// asked.
function answerInPage(records, limit) {
  const body = document.body;
  const rows = document.querySelector('#trace tbody');
  const field = document.getElementById('prediction');
  const header = records[0];
  const last = () => Number(rows.lastElementChild?.cells[0].textContent ?? 0);
  const changed = (before) => new Promise((resolve) => {
    const observer = new MutationObserver(() => {
      if (body.dataset.state !== 'stepping' || last() !== before) {
        observer.disconnect();
        resolve();
      }
    });
    observer.observe(rows, { childList: true });
    observer.observe(body, { attributes: true, attributeFilter: ['data-state'] });
  });
  const answerTo = (question, row) => {
    const value = /^Jaka będzie wartość (.+)\?$/.exec(question);
    if (value)
      return row[header.indexOf(value[1])];
    if (question.startsWith('Czy warunek'))
      return row[3] === 'prawda' ? 'tak' : 'nie';
    return row.at(-1);
  };
  return (async () => {
    let asked = 0;
    while (body.dataset.state === 'stepping' && last() < limit) {
      const before = last();
      const done = changed(before);
      document.getElementById('step').click();
      if (!document.querySelector('#prediction-bar .asking').hidden) {
        asked++;
        field.value = answerTo(document.getElementById('prediction-question').textContent, records[before + 1]);
        field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
      }
      await done;
    }
    return asked;
  })();
}

// Each question answered for the first `limit` steps (a step through the page
// takes some 10 to 30 ms, and the longest program has some 20,000), then F10, which
// asks nothing, to the end.
const limit = 400;

async function everyQuestionRight(page, { expect, tarvik, programs }) {
  await page.click('#predict');
  let asked = 0;
  for (const { input, file, typed, lines } of programsWithInput(programs)) {
    const records = csvRecords(commandLine(tarvik, ['trace', file], { input: typed }).stdout).slice(0, limit + 1);
    await check(page, readFileSync(file, 'utf8'));
    await page.keyboard.press('F8');
    await waitForState(page, 'stepping');
    const before = asked;
    for (let now = await state(page); now !== 'idle'; now = await state(page)) {
      if (now === 'waiting' && lines.length === 0) {
        await page.click('#stop');
        await waitForState(page, 'idle');
      } else if (now === 'waiting') {
        await typeLine(page, lines.shift());
      } else if (await lastStep(page) < limit) {
        asked += await page.evaluate(answerInPage, records, limit);
      } else {
        await press(page, 'F10');
      }
    }
    if (await page.$eval('#message', (d) => d.open))
      await page.click('#message button');
    expect(`${input}: every question answered right`, await text(page, '#score'), `Trafione: ${asked - before}/${asked - before}`);
  }
  expect('predict: questions asked in the programs', asked > 0, true);
  await page.click('#predict');
}

export async function predictionCases(page, context) {
  await rightWrongSkipped(page, context);
  await everyQuestionRight(page, context);
}
