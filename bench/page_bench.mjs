// Measures the page (web/dist) in headless Chromium: its size, how soon it is
// ready, and over a slow school line at a first and a second visit, a check
// of a long program against `tarvik check` of the same file and the colour of
// a key typed at its end, a stop during endless loops, the page's frames and
// memory while a program prints forever, and stepping: a step's latency from
// the key to the repaint, and a run to the cursor 1,000,000 steps away.
// With PROGRAMS (B1.cpp ...), only the runs of those programs, click to end,
// interleaved with `tarvik run` of the same file; with --stepping, only the
// stepping.
// Usage: node page_bench.mjs TARVIK LONG_PROGRAM.cpp RUNS [--stepping | PROGRAM.cpp ...]
import { spawnSync, execFileSync } from 'node:child_process';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { check, launch, openPage, serve, waitForState } from '../web/tests/page_driver.mjs';

const [tarvik, longProgram, runsText, ...programs] = process.argv.slice(2);
const runs = Number(runsText ?? 7);
const dist = join(dirname(fileURLToPath(import.meta.url)), '..', 'web', 'dist');

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1)} ms`;
const row = (...cells) => console.log(`| ${cells.join(' | ')} |`);

function sizes() {
  const files = readdirSync(dist, { recursive: true }).filter((name) => statSync(join(dist, name)).isFile())
    .map((name) => [name, statSync(join(dist, name)).size]);
  const total = files.reduce((sum, [, size]) => sum + size, 0);
  const compressed = files.reduce((sum, [name]) => sum + gzipSync(readFileSync(join(dist, name)), { level: 9 }).length, 0);
  row('size', `${(total / 1024).toFixed(0)} KiB in all, ${(compressed / 1000).toFixed(1)} KB with gzip: ` +
    files.map(([n, s]) => `${n} ${(s / 1024).toFixed(0)} KiB`).join(', '));
}

// From the start of navigation to the worker's core being ready, in a fresh
// context each time (nothing cached).
async function readiness(browser, url) {
  const times = [];
  for (let k = 0; k < runs; k++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(url);
    await waitForState(page, 'idle');
    times.push(await page.evaluate(() => window.tarvik.readyTime));
    await context.close();
  }
  row('ready', `median ${ms(median(times))}, slowest ${ms(Math.max(...times))} (${runs} fresh loads)`);
}

// A school's slow line: 1.6 Mbit/s each way, 150 ms of latency, and a
// processor four times slower, as Chromium emulates them.
const slowNetwork = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 };
const slowProcessor = { rate: 4 };

// From the start of navigation to the core being ready over the slow line:
// a first visit (nothing cached) and a second one (the service worker's
// cache), each in a fresh context.
async function slowLineVisits(browser, url) {
  const visits = [[], []];
  for (let k = 0; k < runs; k++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', slowNetwork);
    await session.send('Emulation.setCPUThrottlingRate', slowProcessor);
    for (const times of visits) {
      await page.goto(url);
      await waitForState(page, 'idle', { timeout: 60000 });
      times.push(await page.evaluate(() => window.tarvik.readyTime));
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000 });
    }
    await context.close();
  }
  for (const [name, times] of [['first visit', visits[0]], ['second visit', visits[1]]])
    row(`ready over a slow line, ${name}`,
      `median ${ms(median(times))}, slowest ${ms(Math.max(...times))} (1.6 Mbit/s, 150 ms, processor 4× slower; ${runs} runs)`);
}

// From a click on the button to the page idle again, in milliseconds.
const untilIdle = (page, button) => page.evaluate((id) => new Promise((resolve) => {
  const start = performance.now();
  const observer = new MutationObserver(() => {
    if (document.body.dataset.state === 'idle') {
      observer.disconnect();
      resolve(performance.now() - start);
    }
  });
  observer.observe(document.body, { attributes: true });
  document.getElementById(id).click();
}), button);

// The page: from the click on "Sprawdz" to the report shown.
async function checkTimes(page, source) {
  await page.evaluate((s) => window.tarvik.setSource(s), source);
  const times = [];
  for (let k = 0; k < runs; k++)
    times.push(await untilIdle(page, 'check'));
  const desktop = [];
  for (let k = 0; k < runs; k++) {
    const start = process.hrtime.bigint();
    spawnSync(tarvik, ['check', longProgram], { stdio: 'ignore' });
    desktop.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  const lines = source.split('\n').length - 1;
  row(`check, ${lines} lines`, `page ${ms(median(times))}, tarvik check ${ms(median(desktop))}: ratio ${(median(times) / median(desktop)).toFixed(2)}`);
}

// From a key typed at the end of the long program to the frame after its
// word is coloured: the core styles the text up to the last line in view,
// in the worker.
async function colourTimes(page) {
  await page.focus('#editor .cm-content');
  await page.keyboard.down('Control');
  await page.keyboard.press('End');
  await page.keyboard.up('Control');
  await page.keyboard.press('Enter');
  const times = [];
  for (let k = 1; k <= runs; k++) {
    await page.evaluate((length) => {
      window.colourPainted = new Promise((resolve) => {
        let start = null;
        addEventListener('keydown', () => { start = performance.now(); }, { once: true, capture: true });
        const observer = new MutationObserver(() => {
          const word = document.querySelector('#editor .cm-line:last-child .cm-syntax-name');
          if (start !== null && word?.textContent.length === length) {
            observer.disconnect();
            requestAnimationFrame(() => resolve(performance.now() - start));
          }
        });
        observer.observe(document.getElementById('editor'), { subtree: true, childList: true, characterData: true });
      });
    }, k);
    await page.keyboard.press('a');
    times.push(await page.evaluate(() => window.colourPainted));
  }
  row('a key at the end of the long program, to its colour', `median ${ms(median(times))}, slowest ${ms(Math.max(...times))} (${runs} keys)`);
}

// From the click on "Wykonaj" to the run's end (the page idle again), round
// by round against `tarvik run` of the same file, in a page of its own: the
// first round is the first run after the page loaded. The ratio is that of
// each round, the page's run over the desktop's right after it, so that the
// machine's drift between rounds cancels, as in bench/run.sh's rows.
async function runTimes(browser, url, file) {
  const page = await openPage(browser, url);
  await check(page, readFileSync(file, 'utf8'));
  const times = [];
  const desktop = [];
  for (let k = 0; k < runs; k++) {
    times.push(await untilIdle(page, 'run'));
    const start = process.hrtime.bigint();
    spawnSync(tarvik, ['run', file], { stdio: 'ignore' });
    desktop.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  await page.close();
  const name = file.replace(/^.*\//, '').replace(/\.cpp$/, '').toUpperCase();
  const ratio = median(times.map((time, k) => time / desktop[k]));
  row(`run ${name}`, `page ${ms(median(times))}, tarvik run ${ms(median(desktop))}: ratio ${ratio.toFixed(2)}`
    + ` (the median of ${runs} rounds' ratios); the page's first run ${ms(times[0])}`);
}

// From the click on "Zatrzymaj" to the run's end, after half a second of
// running; and the longest gap between the page's frames meanwhile.
async function stops(page, name, source) {
  await check(page, source);
  const latencies = [];
  let longestFrame = 0;
  for (let k = 0; k < runs; k++) {
    const [latency, frame] = await page.evaluate(() => new Promise((resolve) => {
      let last = performance.now();
      let longest = 0;
      let stopAt = null;
      const frame = (now) => {
        longest = Math.max(longest, now - last);
        last = now;
        if (stopAt === null)
          requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
      const observer = new MutationObserver(() => {
        if (stopAt !== null && document.body.dataset.state === 'idle') {
          observer.disconnect();
          resolve([performance.now() - stopAt, longest]);
        }
      });
      observer.observe(document.body, { attributes: true });
      document.getElementById('run').click();
      setTimeout(() => {
        stopAt = performance.now();
        document.getElementById('stop').click();
      }, 500);
    }));
    latencies.push(latency);
    longestFrame = Math.max(longestFrame, frame);
  }
  row(`stop, ${name}`, `median ${ms(median(latencies))}, slowest ${ms(Math.max(...latencies))}; longest frame while running ${ms(longestFrame)}`);
}

// Resident memory of all of Chromium's processes.
function chromiumResidentKiB(pid) {
  const tree = execFileSync('ps', ['-o', 'pid=,ppid=,rss=', '-A']).toString().trim().split('\n')
    .map((line) => line.trim().split(/\s+/).map(Number));
  const inTree = new Set([pid]);
  for (let grown = true; grown;) {
    grown = false;
    for (const [p, parent] of tree)
      if (inTree.has(parent) && !inTree.has(p)) {
        inTree.add(p);
        grown = true;
      }
  }
  return tree.filter(([p]) => inTree.has(p)).reduce((sum, [, , rss]) => sum + rss, 0);
}

async function endlessPrinting(browser, page) {
  await check(page, 'main ( ) { int i ; for ( i = 0 ; i < 1 ; i = 0 ) { cout << i ; } }');
  const pid = browser.process().pid;
  const before = chromiumResidentKiB(pid);
  await page.click('#run');
  const samples = [];
  for (let second = 1; second <= 10; second++) {
    await new Promise((resolve) => setTimeout(resolve, 1000));
    if (second % 5 === 0)
      samples.push(`${second} s: ${(chromiumResidentKiB(pid) / 1024).toFixed(0)} MiB`);
  }
  const dropped = await page.$eval('#console .dropped', (e) => e.textContent.trim());
  await page.click('#stop');
  await waitForState(page, 'idle');
  row('endless printing', `Chromium's resident size ${(before / 1024).toFixed(0)} MiB before, ${samples.join(', ')}; ${dropped}`);
}

// From the key's event to the first frame painted after the view of its
// step: F8 (Krok) or Shift+F8 (Krok wstecz), pressed through the browser's
// input, each after the last was shown.
async function stepLatency(page, label, key) {
  const times = [];
  for (let k = 0; k < runs * 5; k++) {
    await page.evaluate(() => {
      window.stepShown = new Promise((resolve) => {
        let pressed = null;
        // F8's own event: Shift's comes a round trip of the browser's input before it.
        const keydown = (event) => {
          if (event.key !== 'F8')
            return;
          pressed = performance.now();
          window.removeEventListener('keydown', keydown, { capture: true });
        };
        window.addEventListener('keydown', keydown, { capture: true });
        const observer = new MutationObserver(() => {
          if (pressed === null || document.body.dataset.state !== 'stepping')
            return;
          observer.disconnect();
          requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - pressed)));
        });
        observer.observe(document.querySelector('#trace tbody'), { childList: true });
      });
    });
    if (key === 'back')
      await page.keyboard.down('Shift');
    await page.keyboard.press('F8');
    times.push(await page.evaluate(() => window.stepShown));
    // Released after the step is shown, as a hand lets go: a key's release
    // is an input too, which would hold the view back until the next frame.
    if (key === 'back')
      await page.keyboard.up('Shift');
  }
  row(`step latency, ${label}`, `median ${ms(median(times))}, slowest ${ms(Math.max(...times))} (${times.length} keys, key to repaint)`);
}

// A loop of 333,333 rounds: its end, on the cout's line, is 1,000,001 steps
// from the start.
const longLoop = 'main ( ) {\n  int i , s = 0 ;\n  for ( i = 0 ; i < 333333 ; i ++ ) {\n    s += i ;\n  }\n  cout << s ;\n}\n';

async function stepping(browser, page) {
  await check(page, longLoop);
  await page.keyboard.press('F8');
  await waitForState(page, 'stepping');
  await stepLatency(page, 'at the start', 'forward');
  await page.click('.cm-line:nth-child(6)');
  const pid = browser.process().pid;
  const before = chromiumResidentKiB(pid);
  const [elapsed, steps] = await page.evaluate(() => new Promise((resolve) => {
    const start = performance.now();
    let running = false;
    const observer = new MutationObserver(() => {
      running ||= document.body.dataset.state === 'running';
      if (running && document.body.dataset.state === 'stepping') {
        observer.disconnect();
        requestAnimationFrame(() => resolve([performance.now() - start,
          document.querySelector('#trace tbody').lastElementChild.cells[0].textContent]));
      }
    });
    observer.observe(document.body, { attributes: true });
    document.getElementById('to-cursor').click();
  }));
  const after = chromiumResidentKiB(pid);
  row('run to the cursor, 1,000,000 steps', `${ms(elapsed)} to step ${steps}; Chromium's resident size ${(before / 1024).toFixed(0)} MiB before, ${(after / 1024).toFixed(0)} MiB after`);
  await stepLatency(page, 'back, after 1,000,000 steps', 'back');
  await stepLatency(page, 'forward, after 1,000,000 steps', 'forward');
  const csvStart = performance.now();
  const csv = await page.evaluate(() => window.tarvik.traceCsv());
  row('trace table after 1,000,000 steps', `${(csv.length / 2 ** 20).toFixed(1)} MiB of CSV (${csv.split('\n').length - 2} rows kept) in ${ms(performance.now() - csvStart)}`);
  await page.click('#stop');
  await waitForState(page, 'idle');
}

const server = await serve(dist);
const { browser, close } = await launch();
try {
  if (programs[0] === '--stepping') {
    await stepping(browser, await openPage(browser, server.url));
  } else if (programs.length > 0) {
    // A freshly launched browser goes on with its own start-up work for a
    // while: one page opened and closed first keeps that out of the first
    // program's rounds.
    await (await openPage(browser, server.url)).close();
    for (const file of programs)
      await runTimes(browser, server.url, file);
  } else {
  sizes();
  await readiness(browser, server.url);
  await slowLineVisits(browser, server.url);
  const page = await openPage(browser, server.url);
  await checkTimes(page, readFileSync(longProgram, 'utf8'));
  await colourTimes(page);
  await stops(page, 'endless printing', 'main ( ) { int i ; for ( i = 0 ; i < 1 ; i = 0 ) { cout << i ; } }');
  await stops(page, 'endless loop', 'main ( ) { int i ; for ( i = 0 ; i < 1 ; i = 0 ) { } }');
  await endlessPrinting(browser, page);
  await stepping(browser, page);
  }
} finally {
  await close();
  server.close();
}
