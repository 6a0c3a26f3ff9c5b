// Oś czasu and the rows of Tabela śledzenia take a stepped run to any step
// taken: the console and Zmienne there are those that stepping one step at a
// time showed, over the cin too (its line read again without asking); past
// the newest step the run goes on. A picture of the page moved back.
import { check, text, waitForState } from './page_driver.mjs';
import { shownVariables } from './stepping_cases.mjs';

const source = 'main ( ) {\n int a , b = 2 ;\n float x ;\n cout << "a? " ;\n cin >> a ;\n b = a * b ;\n'
  + ' x = b / 4.0 ;\n cout << b ;\n}\n';
const newest = 6;

const shown = async (page) => JSON.stringify({ console: await text(page, '#console'), variables: await shownVariables(page) });
const valueText = (page) => page.$eval('#timeline', (e) => e.getAttribute('aria-valuetext'));

// Until the timeline says the run is after step `step` and the page has
// stopped moving.
const landed = (page, step, of = newest) => page.waitForFunction((wanted) =>
  document.getElementById('timeline').getAttribute('aria-valuetext') === wanted
  && ['stepping', 'waiting', 'idle'].includes(document.body.dataset.state), {}, `Krok ${step} z ${of}`);

async function stepOnce(page) {
  const before = await page.$eval('#trace tbody', (b) => b.rows.length);
  await page.keyboard.press('F8');
  await page.waitForFunction((r) => document.querySelector('#trace tbody').rows.length !== r
    || document.body.dataset.state === 'waiting', {}, before);
}

export async function timelineCases(page, { expect, screenshot }) {
  await check(page, source);
  await page.keyboard.press('F8');
  await waitForState(page, 'stepping');
  const stepped = [await shown(page)];
  expect('timeline: named', await page.$eval('#timeline', (e) => e.labels[0].textContent), 'Oś czasu');
  expect('timeline: at the start', await valueText(page), 'Krok 0 z 0');
  for (let k = 1; k <= newest; k++) {
    await stepOnce(page);
    if (await page.evaluate(() => document.body.dataset.state) === 'waiting') {
      await page.focus('#console-input');
      await page.keyboard.type('21');
      await page.keyboard.press('Enter');
    }
    await landed(page, k, k);
    stepped.push(await shown(page));
  }
  expect('timeline: the range', await page.$eval('#timeline', (e) => [e.min, e.max, e.value].join(' ')), `0 ${newest + 1} ${newest}`);

  const setTimeline = (step) => page.$eval('#timeline', (e, value) => {
    e.value = String(value);
    e.dispatchEvent(new Event('input', { bubbles: true }));
  }, step);
  const row = (step) => `#trace tbody tr:nth-child(${step})`;
  const moves = [
    ['Home', async () => { await page.focus('#timeline'); await page.keyboard.press('Home'); }, 0],
    ['right', () => page.keyboard.press('ArrowRight'), 1],
    ['dragged over the cin', () => setTimeline(5), 5],
    ['a row clicked', () => page.click(row(3)), 3],
    ['left over the cin', async () => { await page.focus('#timeline'); await page.keyboard.press('ArrowLeft'); }, 2],
    ['right over the cin', () => page.keyboard.press('ArrowRight'), 3],
    ['Enter on a row', async () => {
      await page.focus(row(3));
      await page.keyboard.press('ArrowUp');
      await page.keyboard.press('Enter');
    }, 2],
    ['to the newest', () => setTimeline(newest), newest],
    ['back far', () => setTimeline(1), 1],
  ];
  for (const [how, move, step] of moves) {
    await move();
    await landed(page, step);
    expect(`timeline, ${how}: the console and Zmienne of step ${step}`, await shown(page), stepped[step]);
    expect(`timeline, ${how}: the rows up to it`, await page.$eval('#trace tbody', (b) => b.rows.length), step);
    expect(`timeline, ${how}: nothing asked`, await page.evaluate(() => document.body.dataset.state), 'stepping');
  }
  if (screenshot)
    await page.screenshot({ path: screenshot.replace(/\.png$/, '-timeline.png') });

  // Past the newest step the run goes on: End, to its end.
  await page.focus('#timeline');
  await page.keyboard.press('End');
  await waitForState(page, 'idle');
  expect('timeline: past the newest, the run went on to its end', await text(page, '#console'), 'a? 21\n42');
  expect('timeline: disabled once the run ended', await page.$eval('#timeline', (e) => e.disabled), true);
}
