// Korvath.html opened from disk beside the hosted page: the time until each can calculate
// (the page's module instantiated, its "korvath-ready" mark), from the start of navigation.
// Each load is a first visit in a fresh browser context (no HTTP cache, no service worker);
// the hosted page is served by Python's http.server on 127.0.0.1. Beside them, the browser's
// own cost of a page from disk: the plain page of load_bench.mjs (no script, no style sheet,
// no picture) opened from disk, until its load event; and Korvath.html from disk in a new
// tab while another page from disk stands open in the same context (Firefox starts a process
// of its own for pages from disk, which the first one pays for). They take turns; medians of
// RUNS loads each, in headless Chromium and in Firefox ESR.
//
// node bench/web/file_bench.mjs SITE_FOLDER KORVATH_HTML [RUNS]
import { statSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

import { DESKTOP, launch, launchFirefox, serve } from '../../web/tools/browser.mjs';

const [site, file, runsArg] = process.argv.slice(2);
if (!site || !file) {
  console.error('usage: node file_bench.mjs SITE_FOLDER KORVATH_HTML [RUNS]');
  process.exit(2);
}
const RUNS = Number(runsArg ?? 21);
const BROWSERS = [['Chromium', launch], ['Firefox ESR', launchFirefox]];

const PLAIN_PAGE = new URL('plain/index.html', import.meta.url).href;

// Korvath's "korvath-ready" mark, or the plain page's load event, in a new tab of `context`.
async function readyIn(context, url) {
  const page = await context.newPage();
  await page.setViewport(DESKTOP);
  await page.goto(url, { waitUntil: 'load' });
  const korvath = url !== PLAIN_PAGE;
  if (korvath) await page.waitForSelector('html[data-ready]');
  const ready = await page.evaluate((isKorvath) => (isKorvath
    ? performance.getEntriesByName('korvath-ready')[0].startTime
    : performance.getEntriesByType('navigation')[0].loadEventEnd), korvath);
  await page.close();
  return ready;
}

// The time in a fresh context: a first visit.
async function readyTime(browser, url) {
  const context = await browser.createBrowserContext();
  const ready = await readyIn(context, url);
  await context.close();
  return ready;
}

// The time in a context where the plain page stands open from disk.
async function readyBesideOpenFile(browser, url) {
  const context = await browser.createBrowserContext();
  const open = await context.newPage();
  await open.goto(PLAIN_PAGE, { waitUntil: 'load' });
  const ready = await readyIn(context, url);
  await context.close();
  return ready;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serve(site);
const fileUrl = pathToFileURL(file).href;
console.log(`Korvath.html: ${statSync(file).size} bytes`);
console.log(`${RUNS} first visits of each in turn, medians of the time until the page can calculate `
  + '(ms from navigation):');
console.log(`${'browser'.padEnd(14)}${'from disk'.padStart(11)}${'hosted'.padStart(10)}${'ratio'.padStart(8)}`
  + `${'plain page from disk'.padStart(22)}${'from disk, another open'.padStart(25)}`);
try {
  for (const [name, start] of BROWSERS) {
    const browser = await start();
    const loads = {
      file: () => readyTime(browser, fileUrl),
      hosted: () => readyTime(browser, server.url),
      plain: () => readyTime(browser, PLAIN_PAGE),
      besideOpen: () => readyBesideOpenFile(browser, fileUrl),
    };
    const samples = Object.fromEntries(Object.keys(loads).map((key) => [key, []]));
    try {
      for (const load of Object.values(loads)) await load(); // warm-up, not counted
      for (let i = 0; i < RUNS; ++i) {
        for (const [key, load] of Object.entries(loads)) samples[key].push(await load());
      }
    } finally {
      await browser.close();
    }
    const [fromDisk, hosted, plain, besideOpen] = Object.values(samples).map(median);
    console.log(`${name.padEnd(14)}${fromDisk.toFixed(1).padStart(11)}${hosted.toFixed(1).padStart(10)}`
      + `${(fromDisk / hosted).toFixed(2).padStart(8)}${plain.toFixed(1).padStart(22)}`
      + `${besideOpen.toFixed(1).padStart(25)}`);
  }
} finally {
  await server.stop();
}
