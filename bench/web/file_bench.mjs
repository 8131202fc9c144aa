// Korvath.html opened from disk beside the hosted page: the time until each can calculate
// (the page's module instantiated, its "korvath-ready" mark), from the start of navigation.
// Each load is a first visit in a fresh browser context (no HTTP cache, no service worker);
// the hosted page is served by Python's http.server on 127.0.0.1. The two take turns; medians
// of RUNS loads each, in headless Chromium and in Firefox ESR.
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

async function readyTime(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(DESKTOP);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('html[data-ready]');
  const ready = await page.evaluate(() => performance.getEntriesByName('korvath-ready')[0].startTime);
  await context.close();
  return ready;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serve(site);
const fileUrl = pathToFileURL(file).href;
console.log(`Korvath.html: ${statSync(file).size} bytes`);
console.log(`${RUNS} first visits of each in turn, medians of the time until the page can calculate `
  + '(ms from navigation):');
console.log(`${'browser'.padEnd(14)}${'from disk'.padStart(11)}${'hosted'.padStart(10)}${'ratio'.padStart(8)}`);
try {
  for (const [name, start] of BROWSERS) {
    const browser = await start();
    const samples = { file: [], hosted: [] };
    try {
      await readyTime(browser, fileUrl); // warm-up of the browser itself, not counted
      await readyTime(browser, server.url);
      for (let i = 0; i < RUNS; ++i) {
        samples.file.push(await readyTime(browser, fileUrl));
        samples.hosted.push(await readyTime(browser, server.url));
      }
    } finally {
      await browser.close();
    }
    const [fromDisk, hosted] = [median(samples.file), median(samples.hosted)];
    console.log(`${name.padEnd(14)}${fromDisk.toFixed(1).padStart(11)}${hosted.toFixed(1).padStart(10)}`
      + `${(fromDisk / hosted).toFixed(2).padStart(8)}`);
  }
} finally {
  await server.stop();
}
