// Serves web/dist on 127.0.0.1 and drives the page in the system's Chromium
// or Firefox ESR, headless, through puppeteer-core (Chromium over CDP, Firefox
// over WebDriver BiDi): what the page's tests and its benchmark share.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// A static server of `folder` on a free port of 127.0.0.1, compressing with
// gzip as static hosts do. While `offline`, it drops every request, as a
// network that is down.
export async function serve(folder) {
  let offline = false;
  const server = createServer((request, response) => {
    if (offline) {
      request.socket.destroy();
      return;
    }
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(folder, path.endsWith('/') ? path + 'index.html' : path);
    try {
      const body = readFileSync(file);
      const headers = { 'content-type': types[extname(file)] ?? 'application/octet-stream' };
      if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
        headers['content-encoding'] = 'gzip';
        response.writeHead(200, headers);
        response.end(gzipSync(body));
      } else {
        response.writeHead(200, headers);
        response.end(body);
      }
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    setOffline(value) {
      offline = value;
      server.closeAllConnections();
    },
    close() {
      server.close();
      server.closeAllConnections();
    },
  };
}

// The browsers: their commands on PATH (or the variable that names another)
// and how each is started.
const browsers = {
  chromium: { variable: 'CHROMIUM', names: ['chromium', 'chromium-browser', 'google-chrome'], options: chromiumOptions },
  firefox: { variable: 'FIREFOX', names: ['firefox-esr', 'firefox'], options: firefoxOptions },
};
export const browserNames = Object.keys(browsers);

function executablePath(name) {
  const { variable, names } = browsers[name];
  if (process.env[variable])
    return process.env[variable];
  for (const command of names)
    try {
      return execFileSync('sh', ['-c', `command -v ${command}`]).toString().trim();
    } catch { /* not this one */ }
  throw new Error(`${name} not found: install it or set ${variable}`);
}

function chromiumOptions(profile) {
  const args = [
    '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--lang=en-US',
    // Headless Chromium builds its address bar's popup, a page of its own,
    // for every new tab: a fifth of a second of work beside the page's.
    '--disable-features=WebUIOmniboxPopup,WebUIOmniboxAimPopup',
  ];
  // Chromium refuses to start as root with its sandbox.
  if (process.getuid?.() === 0)
    args.push('--no-sandbox');
  return { browser: 'chrome', args, pipe: true };
}

// Downloads go to `downloads` without asking; English number formats, as
// Chromium's --lang.
function firefoxOptions(profile, downloads) {
  return {
    browser: 'firefox',
    extraPrefsFirefox: {
      'browser.download.folderList': 2,
      'browser.download.dir': downloads,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
      'intl.locale.requested': 'en-US',
    },
  };
}

// `name`: chromium or firefox. Downloads land in `downloads` (see allowDownloads).
export async function launch(name = 'chromium', { downloads = tmpdir() } = {}) {
  const profile = mkdtempSync(join(tmpdir(), `tarvik-${name}-`));
  const browser = await puppeteer.launch({
    executablePath: executablePath(name), headless: true, userDataDir: profile,
    ...browsers[name].options(profile, downloads),
  });
  return {
    browser,
    name,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Lets the page download into `folder`: Chromium's pages one by one, Firefox's
// from its start (launch's `downloads`).
export async function allowDownloads(page, folder) {
  if (page.browser().protocol !== 'cdp')
    return;
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
}

// A page loaded from `url`, ready to check; `beforeLoad` runs in it first.
export async function openPage(browser, url, { locale, beforeLoad } = {}) {
  const page = await browser.newPage();
  if (beforeLoad)
    await page.evaluateOnNewDocument(beforeLoad);
  page.setDefaultTimeout(20000);
  await page.setViewport({ width: 1100, height: 700 });
  if (locale && page.browser().protocol === 'cdp') {
    const session = await page.createCDPSession();
    await session.send('Emulation.setLocaleOverride', { locale });
  }
  await page.goto(url);
  await waitForState(page, 'idle');
  return page;
}

export const waitForState = (page, state, options = {}) =>
  page.waitForFunction((s) => document.body.dataset.state === s, options, state);

export const text = (page, selector) => page.$eval(selector, (e) => e.textContent);

export async function check(page, source) {
  await page.evaluate((s) => window.tarvik.setSource(s), source);
  await page.click('#check');
  await waitForState(page, 'idle');
  return text(page, '#report');
}

// Runs the checked program, typing each input line into the console when cin
// waits. Ends when the run ends, or waits on for input after the last line.
export async function run(page, inputLines = []) {
  const waits = () => page.evaluate(() => Number(document.body.dataset.waits));
  const end = async (after) => {
    const state = await page.waitForFunction((n) => {
      const { state, waits } = document.body.dataset;
      return (state === 'idle' || (state === 'waiting' && Number(waits) > n)) && state;
    }, {}, after);
    return state.jsonValue();
  };
  const before = await waits();
  await page.click('#run');
  let state = await end(before);
  for (const line of inputLines) {
    if (state === 'idle')
      break;
    const answered = await waits();
    await page.focus('#console-input');
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
    state = await end(answered);
  }
  return { state, console: await text(page, '#console') };
}

// The program's expected transcript, from the command line.
export function commandLine(tarvik, args, { input = '', env = {} } = {}) {
  try {
    const stdout = execFileSync(tarvik, args, { input, env: { ...process.env, LC_ALL: 'C', ...env }, stdio: 'pipe' });
    return { status: 0, stdout: stdout.toString(), stderr: '' };
  } catch (error) {
    if (error.status === null)
      throw error;
    return { status: error.status, stdout: error.stdout.toString(), stderr: error.stderr.toString() };
  }
}

// Picks the example numbered `index` (a string) from the menu Przykłady.
export async function chooseExample(page, index) {
  await page.click('#examples');
  await page.click(`#examples-menu li[data-index="${index}"]`);
}
