// Korvath.html, the page as one file, opened from disk (file://) with the network cut:
// - in Chromium: nothing asked for but the file itself (every request Chromium reports is
//   counted, data: URLs included: each must be the file's own address or a data: URL written
//   in the file), no service worker and no manifest; the angle of korvath-angle for generated
//   coordinates, its marks for generated elbows from the page's own lists, the rows of
//   korvath-angle --pcf for every real PCF file (picker and drop) and its CSV byte for byte;
//   the printed cut sheet; storage that throws; axe-core and the 360 px phone;
// - in Firefox ESR (WebDriver BiDi) and WebKitGTK (WebKitWebDriver): the angle and the marks
//   for a smaller set of the same cases.
//
// node web/test/single_file_test.mjs KORVATH_HTML KORVATH_ANGLE PCF_FOLDER
//   KORVATH_HTML   the built Korvath.html
//   KORVATH_ANGLE  the native korvath-angle
//   PCF_FOLDER     the real PCF files (../shared/testdata/pcf from the project's root)
import assert from 'node:assert/strict';
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, describe, it } from 'node:test';
import { DESKTOP, PHONE, axeViolations, launch, launchFirefox, openFile } from '../tools/browser.mjs';
import { launchWebKit } from '../tools/webdriver.mjs';
import { DEFAULTS, angleCases, angleMismatches, assertPrintsCutSheet, calculateOnPage, cutMismatches, generateCases,
  listedFittings, showLongestMarks } from './native_cases.mjs';
import { againstNative, dropFile, openWithPicker } from './pcf_native.mjs';

const [file, korvathAngle, pcfFolder] = process.argv.slice(2);
if (!file || !korvathAngle || !pcfFolder) {
  console.error('usage: node single_file_test.mjs KORVATH_HTML KORVATH_ANGLE PCF_FOLDER');
  process.exit(2);
}
const address = pathToFileURL(file).href;
const PCF_FILES = readdirSync(pcfFolder).filter((name) => name.endsWith('.pcf')).sort();
const SEED = Number(process.env.KORVATH_CUT_SEED ?? 20240615);
// Cases in Chromium, and in each of the other two browsers.
const CHROMIUM_CASES = 240;
const OTHER_BROWSER_CASES = 40;
const SIZE_BUDGET = 200_000;

const pcf = againstNative(korvathAngle, pcfFolder);
let chromium;
before(async () => { chromium = await launch(); });
after(async () => { await chromium?.close(); });

function closedSession(page) {
  return page.browserContext().close();
}

// The page's angle and marks against korvath-angle for `count` cases of each kind.
async function assertNativeAnswers(page, count, browserName) {
  const angles = angleCases(SEED, count);
  const wrongAngles = await angleMismatches(page, korvathAngle, angles);
  assert.deepEqual(wrongAngles.slice(0, 5), [], `${browserName}: ${wrongAngles.length} of ${count} angles differ`);
  const cases = generateCases(await listedFittings(page), SEED, count);
  const { mismatches, marked } = await cutMismatches(page, korvathAngle, cases, SEED);
  assert.ok(marked > count / 2, `${browserName}: only ${marked} of ${count} cases gave marks`);
  assert.deepEqual(mismatches.slice(0, 5), [], `${browserName}: ${mismatches.length} of ${count} cases differ`);
  console.log(`# ${browserName}: ${count} angles and ${count} cut cases (${marked} with marks) as korvath-angle gives them`);
}

describe('Korvath.html in Chromium, from disk with the network cut', () => {
  it(`is under ${SIZE_BUDGET} bytes`, () => {
    const { size } = statSync(file);
    console.log(`# ${file}: ${size} bytes`);
    assert.ok(size < SIZE_BUDGET, `${file}: ${size} bytes`);
  });

  it('asks for nothing but itself, registers no service worker and names no manifest, while every part is used', async () => {
    const errors = [];
    const { page, requests, beyondFile } = await openFile(chromium, file, DESKTOP, {
      prepare: async (tab) => {
        tab.on('pageerror', (error) => errors.push(error.message));
        tab.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
      },
    });
    await page.waitForSelector('html[data-cut-ready]');
    await page.click('#calculate');
    await page.click('#enlarge');
    await page.keyboard.press('Escape');
    await openWithPicker(page, join(pcfFolder, PCF_FILES[0]));
    await page.click('#pcf-table tbody tr:nth-child(1) .pcf-pick');
    console.log(`# ${requests.length} requests: ${requests.map((url) => url.slice(0, 40)).join(', ')}`);
    assert.equal(requests[0], address, 'the first request');
    assert.deepEqual(beyondFile(), [], 'requests beyond the file and the data: URLs written in it');
    assert.deepEqual(errors, [], 'errors in the console');
    const workers = chromium.targets().filter((target) => target.type() === 'service_worker');
    assert.deepEqual(workers.map((target) => target.url()), [], 'service workers');
    assert.equal(await page.$('link[rel="manifest"]'), null, 'a manifest link');
    await closedSession(page);
  });

  it(`gives korvath-angle's angle and marks for ${CHROMIUM_CASES} generated cases each`, async () => {
    const { page } = await openFile(chromium, file);
    await page.waitForSelector('html[data-cut-ready]');
    await assertNativeAnswers(page, CHROMIUM_CASES, 'Chromium');
    await closedSession(page);
  });

  it('lists the rows of korvath-angle --pcf for every real PCF file, opened with the picker and dropped, and saves its CSV', async () => {
    const { page } = await openFile(chromium, file);
    for (const name of PCF_FILES) {
      await openWithPicker(page, join(pcfFolder, name));
      await pcf.assertTableEqualsNative(page, name, 'picker');
    }
    await dropFile(page, join(pcfFolder, PCF_FILES[1]), PCF_FILES[1]);
    await pcf.assertTableEqualsNative(page, PCF_FILES[1], 'drop');
    await pcf.assertSavesNativeCsv(chromium, page, [PCF_FILES[2]]);
    await closedSession(page);
  });

  it('prints the cut sheet', async () => {
    const { page } = await openFile(chromium, file);
    await page.waitForSelector('html[data-cut-ready]');
    await showLongestMarks(page);
    await assertPrintsCutSheet(page);
    await closedSession(page);
  });

  it('calculates and gives the marks where the browser refuses storage', async () => {
    const { page } = await openFile(chromium, file, DESKTOP, {
      prepare: (tab) => tab.evaluateOnNewDocument(() => {
        Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('denied', 'SecurityError'); } });
      }),
    });
    await page.waitForSelector('html[data-cut-ready]');
    const shown = await calculateOnPage(page, { texts: DEFAULTS, fitting: { name: 'NPS4-SR' }, units: 'mm', kerf: '0', stations: '8' });
    assert.deepEqual([shown.marks.angle, shown.fitting.split(':')[0]], ['60.88°', 'NPS4-SR']);
    await closedSession(page);
  });

  // Columns: name, viewport, colour scheme.
  for (const [name, viewport, colorScheme] of [['desktop', DESKTOP, 'light'], ['phone', PHONE, 'light'],
    ['phone, dark', PHONE, 'dark']]) {
    it(`axe-core finds no violations at ${name} size, with the marks and a PCF file; no sideways scroll`, async () => {
      const { page } = await openFile(chromium, file, viewport, { colorScheme });
      await page.waitForSelector('html[data-cut-ready]');
      assert.deepEqual(await axeViolations(page), [], `${name}, at start`);
      await showLongestMarks(page);
      await openWithPicker(page, join(pcfFolder, PCF_FILES[0]));
      assert.deepEqual(await axeViolations(page), [], `${name}, with the marks and a PCF file`);
      const widths = await page.evaluate(() => [window.innerWidth, document.documentElement.scrollWidth]);
      assert.ok(widths[1] <= widths[0], `${name}: page ${widths[1]} px wide on a ${widths[0]} px screen`);
      await closedSession(page);
    });
  }
});

describe('Korvath.html in the other browsers, from disk', () => {
  it('Firefox ESR calculates and gives the marks', async () => {
    const firefox = await launchFirefox();
    try {
      const page = await firefox.newPage();
      await page.goto(address, { waitUntil: 'load' });
      await page.waitForSelector('html[data-cut-ready]');
      await assertNativeAnswers(page, OTHER_BROWSER_CASES, await firefox.version());
    } finally {
      await firefox.close();
    }
  });

  it('WebKitGTK calculates and gives the marks', async () => {
    const webkit = await launchWebKit();
    try {
      await webkit.open(address);
      let ready = false;
      for (let i = 0; i < 100 && !ready; ++i) {
        ready = await webkit.evaluate(() => document.documentElement.hasAttribute('data-cut-ready'));
        if (!ready) await new Promise((resolve) => setTimeout(resolve, 100));
      }
      assert.ok(ready, 'WebKitGTK: the page never got ready');
      await assertNativeAnswers(webkit, OTHER_BROWSER_CASES, `WebKitGTK ${webkit.version}`);
    } finally {
      await webkit.close();
    }
  });
});
