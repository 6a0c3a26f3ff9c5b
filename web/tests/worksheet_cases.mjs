// The worksheet printed from the page: laid out from the core's content, it
// prints (Chromium's PDF of the print style sheet) on A4 with its fonts
// embedded, the program, the trace's headers and, on the key, the rows
// `tarvik trace` writes and the questions and answers of `tarvik worksheet`.
// Ctrl+P prints the learner's sheet. Leaves page-worksheet-1.png beside the
// screenshots.
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { commandLine } from './page_driver.mjs';

const program = 'main ( ) {\n  int s = 0 ;\n  for ( int i = 1 ; i <= 4 ; i ++ ) {\n    s += i ;\n  }\n  cout << "Suma:" ;\n  cout << s ;\n}\n';
const failing = 'main ( ) {\n  int x = 1\n}\n';

const tool = (name, args) => execFileSync(name, args).toString();
const squeezed = (text) => text.replace(/[ \t]+/g, ' ');
// A cell of the trace's CSV; none of this program's holds a comma.
const unquoted = (cell) => (cell.startsWith('"') ? cell.slice(1, -1).replaceAll('""', '"') : cell);

async function printedPdf(page, path, filled) {
  await page.evaluate((filled) => window.tarvik.prepareWorksheet(filled), filled);
  await page.pdf({ path, format: 'A4', printBackground: true });
  return squeezed(tool('pdftotext', ['-layout', path, '-']));
}

export async function worksheetCases(page, { expect, tarvik, work, screenshot }) {
  await page.evaluate((text) => window.tarvik.setSource(text), program);
  const file = join(work, 'suma.cpp');
  writeFileSync(file, program);

  const keyPdf = join(work, 'page-key.pdf');
  const key = await printedPdf(page, keyPdf, true);
  expect('worksheet: A4', /Page size:.*\(A4\)/.test(tool('pdfinfo', [keyPdf])), true);
  const fonts = tool('pdffonts', [keyPdf]).split('\n').slice(2).filter((line) => line.trim() !== '');
  expect('worksheet: fonts', fonts.length > 0, true);
  expect('worksheet: fonts embedded', fonts.filter((line) => line.trim().split(/\s+/).at(-5) !== 'yes').join('\n'), '');
  for (const line of program.trimEnd().split('\n'))
    expect(`worksheet: program line "${line}"`, key.includes(squeezed(line).trim()), true);
  const trace = commandLine(tarvik, ['trace', file]).stdout.trimEnd().split('\n').map((row) => row.split(',').map(unquoted));
  expect('worksheet: the trace\'s headers', key.includes(trace[0].join(' ')), true);
  const shown = await page.$$eval('#worksheet .sheet-trace tr', (rows) => rows.map((row) => [...row.cells].map((c) => c.textContent)));
  expect('worksheet: the key\'s rows are the trace\'s', JSON.stringify(shown), JSON.stringify(trace));

  const made = join(work, 'command-key.pdf');
  commandLine(tarvik, ['worksheet', file, '--filled', '--questions', '3', '-o', made]);
  const expected = squeezed(tool('pdftotext', ['-layout', made, '-']));
  const questions = await page.$$eval('#worksheet ol:not(.sheet-program) li', (items) => items.map((item) => item.textContent));
  expect('worksheet: three questions', questions.length, 3);
  for (const item of questions) {
    const [question, answer] = item.split('Odpowiedź: ');
    expect(`worksheet: "${question}" as the command line asks it`, expected.includes(question) && expected.includes(`Odpowiedź: ${answer}`), true);
  }
  tool('pdftoppm', ['-png', '-r', '60', '-f', '1', '-l', '1', keyPdf, join(dirname(screenshot), 'page-worksheet')]);

  const sheet = await printedPdf(page, join(work, 'page-sheet.pdf'), false);
  const filledCells = await page.$$eval('#worksheet .sheet-trace tbody td:not(:first-child)', (cells) => cells.filter((c) => c.textContent !== '').length);
  expect('worksheet: the learner\'s sheet has no values', filledCells, 0);
  expect('worksheet: nor answers', sheet.includes('Odpowiedź: Suma:'), false);
  expect('worksheet: its rows', await page.$$eval('#worksheet .sheet-trace tbody tr', (rows) => rows.length), trace.length - 1);

  await page.evaluate((text) => window.tarvik.setSource(text), failing);
  writeFileSync(join(work, 'failing.cpp'), failing);
  const checked = commandLine(tarvik, ['check', join(work, 'failing.cpp')]).stdout.trimEnd();
  const failed = await printedPdf(page, join(work, 'page-failing.pdf'), true);
  expect('worksheet of a failed check: the report', await page.$eval('#worksheet .sheet-report', (pre) => pre.textContent), checked);
  expect('worksheet of a failed check: no table', failed.includes('Tabela') || (await page.$$('#worksheet table')).length > 0, false);

  // Ctrl+P lays out the learner's sheet, then prints.
  await page.evaluate((text) => {
    window.tarvik.setSource(text);
    window.printed = 0;
    window.print = () => { window.printed++; };
  }, program);
  await page.focus('#editor .cm-content');
  await page.keyboard.down('Control');
  await page.keyboard.press('p');
  await page.keyboard.up('Control');
  await page.waitForFunction(() => window.printed === 1, { timeout: 5000 }).catch(() => {});
  expect('Ctrl+P prints', await page.evaluate(() => window.printed), 1);
  expect('Ctrl+P prints the learner\'s sheet', await page.$eval('#worksheet h1', (h) => h.textContent.endsWith('(klucz)')), false);
}
