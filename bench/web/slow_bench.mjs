// The page on a slow phone network, as the page's budget is set: 400 kbit/s each way, 400 ms
// latency, the CPU slowed four times, a 360 px phone. A first visit (fresh context: no HTTP
// cache, no service worker) and then a repeat visit of the same context (its service worker
// in control), each until the module is ready to calculate (the page's korvath-ready mark);
// also when the sections under the result are there. Medians of RUNS visits.
//
// node bench/web/slow_bench.mjs SITE_FOLDER [RUNS]
import { PHONE, launch, serve } from '../../web/tools/browser.mjs';

const [site, runsArg] = process.argv.slice(2);
if (!site) {
  console.error('usage: node slow_bench.mjs SITE_FOLDER [RUNS]');
  process.exit(2);
}
const RUNS = Number(runsArg ?? 7);
const NETWORK = { offline: false, latency: 400, downloadThroughput: 400_000 / 8, uploadThroughput: 400_000 / 8 };
const CPU_SLOWDOWN = 4;

async function throttled(context) {
  const page = await context.newPage();
  await page.setViewport(PHONE);
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', NETWORK);
  await session.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
  return page;
}

// Milliseconds from the start of navigation to the module ready and to the sections there.
async function visit(page, url) {
  await page.goto(url, { waitUntil: 'load', timeout: 60_000 });
  await page.waitForSelector('html[data-sections-ready]', { timeout: 60_000 });
  return page.evaluate(() => ({
    ready: performance.getEntriesByName('korvath-ready')[0].startTime,
    sections: performance.now(),
  }));
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serve(site);
const browser = await launch();
const samples = { first: [], repeat: [] };
try {
  for (let i = 0; i < RUNS; ++i) {
    const context = await browser.createBrowserContext();
    const page = await throttled(context);
    samples.first.push(await visit(page, server.url));
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60_000 });
    await page.close();
    samples.repeat.push(await visit(await throttled(context), server.url));
    await context.close();
  }
} finally {
  await browser.close();
  await server.stop();
}
console.log(`${RUNS} visits each at 400 kbit/s, 400 ms latency, CPU / ${CPU_SLOWDOWN}, 360 px; medians (ms from navigation):`);
for (const [name, list] of Object.entries(samples)) {
  const spread = (key) => `${median(list.map((s) => s[key])).toFixed(0)} (${Math.min(...list.map((s) => s[key])).toFixed(0)}–${Math.max(...list.map((s) => s[key])).toFixed(0)})`;
  console.log(`${`${name} visit`.padEnd(14)} ready ${spread('ready')}, sections ${spread('sections')}`);
}
