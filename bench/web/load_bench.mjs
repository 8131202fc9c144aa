// Load time of Korvath's page beside a plain HTML page with the same fields and no module
// (no script, no stylesheet, no diagram), in headless Chromium, both served by Python's
// http.server on 127.0.0.1. Each load is a first visit: a fresh browser context, so no HTTP
// cache and no service worker. The two pages take turns; medians of RUNS loads each.
//
// Times from the start of navigation:
//   defaults shown  first contentful paint: the page's first frame with content, in which
//                   the default inputs, written in the HTML, already stand;
//   ready           Korvath: its module loaded and instantiated (the page can calculate);
//                   plain page: its load event.
//
// node bench/web/load_bench.mjs SITE_FOLDER PLAIN_FOLDER [RUNS]
import { statSync, readdirSync } from 'node:fs';
import { join } from 'node:path';

import { DESKTOP, launch, serve } from '../../web/tools/browser.mjs';

const [site, plain, runsArg] = process.argv.slice(2);
if (!site || !plain) {
  console.error('usage: node load_bench.mjs SITE_FOLDER PLAIN_FOLDER [RUNS]');
  process.exit(2);
}
const RUNS = Number(runsArg ?? 21);

async function load(browser, url, korvath) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(DESKTOP);
  await page.goto(url, { waitUntil: 'load' });
  if (korvath) await page.waitForSelector('html[data-ready]');
  const times = await page.evaluate(async (isKorvath) => {
    const paint = () => performance.getEntriesByName('first-contentful-paint')[0];
    while (!paint()) await new Promise((resolve) => setTimeout(resolve, 5));
    const ready = isKorvath ? performance.getEntriesByName('korvath-ready')[0].startTime
      : performance.getEntriesByType('navigation')[0].loadEventEnd;
    return { shown: paint().startTime, ready };
  }, korvath);
  await context.close();
  return times;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

const siteServer = await serve(site);
const plainServer = await serve(plain);
const browser = await launch();
const samples = { korvath: [], plain: [] };
try {
  await load(browser, siteServer.url, true); // warm-up of the browser itself, not counted
  await load(browser, plainServer.url, false);
  for (let i = 0; i < RUNS; ++i) {
    samples.korvath.push(await load(browser, siteServer.url, true));
    samples.plain.push(await load(browser, plainServer.url, false));
  }
} finally {
  await browser.close();
  await siteServer.stop();
  await plainServer.stop();
}

const module = statSync(join(site, 'korvath.wasm.gz')).size;
const files = readdirSync(site).reduce((sum, name) => sum + statSync(join(site, name)).size, 0);
console.log(`module korvath.wasm.gz: ${module} bytes; the page's files together: ${files} bytes`);
console.log(`${RUNS} first visits of each page in turn, medians (ms from navigation):`);
console.log(`${'what'.padEnd(16)}${'Korvath'.padStart(10)}${'plain'.padStart(10)}${'ratio'.padStart(8)}`);
for (const [name, key] of [['defaults shown', 'shown'], ['ready', 'ready']]) {
  const ours = median(samples.korvath.map((s) => s[key]));
  const theirs = median(samples.plain.map((s) => s[key]));
  console.log(`${name.padEnd(16)}${ours.toFixed(1).padStart(10)}${theirs.toFixed(1).padStart(10)}`
    + `${(ours / theirs).toFixed(2).padStart(8)}`);
}
