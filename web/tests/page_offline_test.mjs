// The page as an app and without network: its manifest and icons; after one
// visit, the service worker's cache holds every file of web/dist and a
// reload with the network down checks, runs and opens an example; a new
// build takes over on the next visit and the page says so; opened from a
// file, the page says within a second how to open it.
// Usage: node page_offline_test.mjs [chromium|firefox]
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { createResults } from './expect.mjs';
import { check, chooseExample, launch, openPage, run, serve, text, waitForState } from './page_driver.mjs';

const [browserName = 'chromium'] = process.argv.slice(2);
const dist = join(dirname(fileURLToPath(import.meta.url)), '..', 'dist');
const results = createResults(`offline, ${browserName}`, 120);
const { expect } = results;

// The width and height in a PNG's header.
const pngSize = (bytes) => `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;

async function manifest(page, folder) {
  const href = await page.$eval('link[rel=manifest]', (link) => link.getAttribute('href'));
  const app = JSON.parse(readFileSync(join(folder, href), 'utf8'));
  expect('manifest: fields', JSON.stringify([app.name, app.lang, app.short_name, app.start_url, app.display, app.theme_color]),
    JSON.stringify(['Tarvik — pierwsze programy w C++', 'pl', 'Tarvik', './', 'standalone', '#2b4c7e']));
  const icons = app.icons.map(({ src, sizes, purpose }) => `${sizes} ${purpose} ${pngSize(readFileSync(join(folder, src)))}`);
  expect('manifest: icons', icons.join(', '),
    '192x192 any 192x192, 512x512 any 512x512, 512x512 maskable 512x512');
}

const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null);

// The names of the cache's files, and the caches there are.
const cached = (page) => page.evaluate(async () => {
  const names = await caches.keys();
  const cache = await caches.open(names[0]);
  const files = (await cache.keys()).map((request) => new URL(request.url).pathname.slice(1));
  return { names, files };
});

async function offlineReload(page, server) {
  await controlled(page);
  const { names, files } = await cached(page);
  expect('one cache, named after the build', names.length === 1 && /^tarvik-[0-9a-f]{16}$/.test(names[0]), true);
  const expected = readdirSync(dist, { recursive: true })
    .filter((file) => statSync(join(dist, file)).isFile() && file !== 'service_worker.js').sort();
  expect('the cache holds every file of web/dist', files.sort().join(' '), expected.join(' '));

  server.setOffline(true);
  await page.reload();
  await waitForState(page, 'idle');
  const report = await check(page, 'main ( ) {\n int a ;\n cin >> a ;\n a = a + 1 ;\n cout << a ;\n}\n');
  expect('offline: a check', report.split('\n').at(-1), 'Sprawdzanie składni zakończone powodzeniem.');
  expect('offline: a run', (await run(page, ['21'])).console, '21\n22');
  await chooseExample(page, '0');
  await page.click('#save-changes button[value=discard]');
  await page.waitForFunction(() => document.getElementById('file-name').textContent === 'suma.cpp');
  expect('offline: an example', await text(page, '#file-name'), 'suma.cpp');
  server.setOffline(false);
}

// Another build on the same address: its worker takes over on the next
// visit, the page says so, and only its cache is left.
async function update(page, folder) {
  const before = (await cached(page)).names[0];
  const worker = join(folder, 'service_worker.js');
  writeFileSync(worker, readFileSync(worker, 'utf8').replace(/version:"[0-9a-f]+"/, 'version:"0123456789abcdef"'));
  await page.reload();
  // The new worker precaches every file before the page hears of it: slow on a busy machine.
  await page.waitForFunction(() => !document.getElementById('update').hidden, { timeout: 60000 });
  expect('update: told', await text(page, '#update'), 'Dostępna nowa wersja — odśwież');
  await Promise.all([page.waitForNavigation(), page.click('#reload')]);
  await waitForState(page, 'idle');
  const { names } = await cached(page);
  expect('update: the new cache replaces the old', names.join(' ') + (names.includes(before) ? ' (old kept)' : ''),
    'tarvik-0123456789abcdef');
  expect('update: not told again', await page.$eval('#update', (e) => e.hidden), true);
}

async function openedFromFile(browser) {
  const page = await browser.newPage();
  await page.goto(pathToFileURL(join(dist, 'index.html')).href);
  const state = await page.waitForFunction(() => document.body.dataset.state === 'unavailable', { timeout: 1000 })
    .then(() => 'unavailable', () => 'still loading');
  expect('file://: told within a second', state, 'unavailable');
  expect('file://: the status', await text(page, '#status'),
    'Tarvik nie działa otwarty z pliku (file://): przeglądarka nie uruchamia wtedy jego rdzenia.');
  expect('file://: how to open it', (await text(page, '#message .text')).includes('python3 -m http.server 8000'), true);
  await page.close();
}

const folder = mkdtempSync(join(tmpdir(), 'tarvik-offline-'));
cpSync(dist, folder, { recursive: true });
const server = await serve(folder);
const { browser, close } = await launch(browserName);
try {
  const page = await openPage(browser, server.url);
  page.on('pageerror', (error) => expect('no error in the page', error.message, ''));
  await manifest(page, folder);
  await offlineReload(page, server);
  await update(page, folder);
  await openedFromFile(browser);
} catch (error) {
  results.fail(error);
} finally {
  await close();
  server.close();
  rmSync(folder, { recursive: true, force: true });
}
process.exit(results.finish());
