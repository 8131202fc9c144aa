// What the run command, the browser tests and the benchmark share: the built page served by
// Python's own http.server on 127.0.0.1 or opened from disk with the network cut, and Debian's
// Chromium, headless, in a fresh profile, with every background connection of its own
// switched off (and Firefox ESR, for the page opened from disk).
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

export const CHROMIUM = '/usr/bin/chromium';
export const FIREFOX = '/usr/bin/firefox-esr';

export const DESKTOP = { width: 1024, height: 640 };
export const PHONE = { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// Serves `folder` on 127.0.0.1 at a free port; resolves to { origin, url, stop() }.
export function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('/usr/bin/python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1',
      '--directory', folder, '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
    let said = '';
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const port = /port (\d+)/.exec(said);
      if (port) {
        const origin = `http://127.0.0.1:${port[1]}`;
        resolve({ origin, url: `${origin}/`, stop: () => stopProcess(server) });
      }
    });
    server.stderr.resume();
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`http.server ended (${code}) before serving: ${said}`)));
  });
}

function stopProcess(child) {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    child.once('exit', resolve);
    child.kill();
  });
}

// Starts headless Chromium with a new empty profile, removed again by close().
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'korvath-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// The browser's text size as a user sets it: its default font sizes times `factor` (2 for 200 %).
export async function setTextSize(page, factor) {
  const session = await page.createCDPSession();
  await session.send('Page.setFontSizes', { fontSizes: { standard: 16 * factor, fixed: 13 * factor } });
}

// Opens `url` in a new tab of its own cookie-free context at the given viewport and waits
// until the page's module and the sections under the result are ready. Options: `textSize` (a
// factor, see setTextSize), `colorScheme` ('light' or 'dark') and `prepare`, run on the tab
// before it opens the page.
export async function openPage(browser, url, viewport = DESKTOP,
  { textSize = 1, colorScheme = 'light', prepare = async () => {} } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: colorScheme }]);
  if (textSize !== 1) await setTextSize(page, textSize);
  await prepare(page);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('html[data-ready]');
  await page.waitForSelector('html[data-sections-ready]');
  return page;
}

// Opens the file at `path` (Korvath.html) by its file:// address as openPage does, with the
// network cut: the tab is offline, and of the requests Chromium reports (data: URLs too), any
// but the file's own address and data: URLs is refused. Resolves to { page, requests,
// beyondFile() }: `requests` every address asked for, in order, the file's included, growing
// while the page is used; beyondFile() those of them that are neither the file's address nor
// a data: URL written in the file.
export async function openFile(browser, path, viewport = DESKTOP, options = {}) {
  const address = pathToFileURL(path).href;
  const text = readFileSync(path, 'utf8');
  const requests = [];
  const beyondFile = () => requests.filter((url) => url !== address && !(url.startsWith('data:') && text.includes(url)));
  const page = await openPage(browser, address, viewport, {
    ...options,
    prepare: async (tab) => {
      await options.prepare?.(tab);
      await tab.setOfflineMode(true);
      await tab.setRequestInterception(true);
      tab.on('request', (request) => {
        requests.push(request.url());
        if (request.url() === address || request.url().startsWith('data:')) request.continue();
        else request.abort('internetdisconnected');
      });
    },
  });
  return { page, requests, beyondFile };
}

// Starts Debian's Firefox ESR, headless, driven over WebDriver BiDi, in a profile of its own
// (puppeteer's, with Firefox's background connections switched off).
export function launchFirefox() {
  return puppeteer.launch({ browser: 'firefox', executablePath: FIREFOX, headless: true });
}

const AXE_SOURCE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// axe-core's violations on the page as it stands, one line each: "rule: targets".
export async function axeViolations(page) {
  await page.evaluate(AXE_SOURCE);
  const { violations } = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
  return violations.map((v) => `${v.id}: ${v.nodes.map((node) => node.target.join(' ')).join(', ')}`);
}
