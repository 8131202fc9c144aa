// The page's PCF section in Debian's Chromium: for each real PCF file, opened with the picker
// and dropped on the section, the table equals korvath-angle --pcf row for row; the saved CSV
// equals its output byte for byte; the drawing numbers every elbow and follows the chosen
// row; a 50 MB file is read whole with the first rows shown (the longest stall of the page
// while it is read is printed, not judged: the machine is shared); axe-core and the 360 px
// layout.
//
// node web/test/pcf_test.mjs SITE_FOLDER KORVATH_ANGLE PCF_FOLDER
//   SITE_FOLDER    the built page (web/site of the native tree)
//   KORVATH_ANGLE  the native korvath-angle
//   PCF_FOLDER     the real PCF files (../shared/testdata/pcf from the project's root)
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { DESKTOP, PHONE, axeViolations, openPage } from '../tools/browser.mjs';
import { againstNative, dropFile, openWithPicker, parseCsv, tableRows, waitDone } from './pcf_native.mjs';
import { servedWithBrowser } from './served.mjs';

const [site, korvathAngle, pcfFolder] = process.argv.slice(2);
if (!site || !korvathAngle || !pcfFolder) {
  console.error('usage: node pcf_test.mjs SITE_FOLDER KORVATH_ANGLE PCF_FOLDER');
  process.exit(2);
}
if (!existsSync(pcfFolder)) {
  console.error(`pcf_test: the real PCF files are missing: ${pcfFolder} (../shared/testdata/pcf beside the project)`);
  process.exit(1);
}
const FILES = readdirSync(pcfFolder).filter((name) => name.endsWith('.pcf')).sort();
const EXPECTED_FILES = 24;

const served = servedWithBrowser(site);
const pcf = againstNative(korvathAngle, pcfFolder);

describe('the table against korvath-angle --pcf', () => {
  it(`finds the ${EXPECTED_FILES} real files`, () => {
    assert.equal(FILES.length, EXPECTED_FILES, `${pcfFolder} holds ${FILES.length} .pcf files`);
  });

  for (const how of ['picker', 'drop']) {
    it(`equals it row for row for every real file opened with the ${how}`, async () => {
      const page = await openPage(served.browser, served.server.url);
      let total = 0;
      for (const name of FILES) {
        const path = join(pcfFolder, name);
        if (how === 'picker') await openWithPicker(page, path);
        else await dropFile(page, path, name);
        total += (await pcf.assertTableEqualsNative(page, name, how)).length;
      }
      console.log(`# ${how}: ${total} rows of ${FILES.length} files equal korvath-angle's`);
      await page.browserContext().close();
    });
  }

  it('follows the pipe outside diameter series as --pipe-od does', async () => {
    const name = 'windsurfer7563__pcf_reader__TP602.pcf'; // UNITS-BORE MM
    const page = await openPage(served.browser, served.server.url);
    await openWithPicker(page, join(pcfFolder, name));
    for (const series of ['en', 'ks', 'asme']) {
      await page.select('#pcf-series', series);
      await waitDone(page);
      const { rows } = parseCsv(pcf.nativeCsv(name, series));
      const shown = await tableRows(page);
      assert.deepEqual(shown.map((row) => [row.radius, row.class, row.heel]),
        rows.map((row) => [row.radius, row.class, row.heel]), `${name} with --pipe-od ${series}`);
    }
    await page.browserContext().close();
  });

  it('saves the CSV korvath-angle writes, byte for byte', async () => {
    const page = await openPage(served.browser, served.server.url);
    await pcf.assertSavesNativeCsv(served.browser, page,
      ['windsurfer7563__pcf_reader__C49002.pcf', 'lakshman81-ai__PCF-Fixer-RealL__BM4_ElbowCP_MissingRefNo.pcf']);
    await page.browserContext().close();
  });
});

describe('the drawing', () => {
  it('numbers every elbow of the pipeline and highlights the chosen row, and the other way round', async () => {
    const name = 'windsurfer7563__pcf_reader__LS49047.pcf';
    const page = await openPage(served.browser, served.server.url);
    await openWithPicker(page, join(pcfFolder, name));
    const labels = await page.$$eval('#pcf-drawing .pcf-label', (gs) => gs.map((g) => g.textContent));
    assert.deepEqual(labels, Array.from({ length: 13 }, (_, i) => String(i + 1)), `${name}: elbow numbers`);
    assert.ok(await page.$('#pcf-drawing .pcf-pipe'), 'no pipes drawn');

    const chosen = () => page.evaluate(() => ({
      rows: [...document.querySelectorAll('#pcf-table tr.pcf-chosen')].map((tr) => tr.dataset.row),
      pressed: [...document.querySelectorAll('.pcf-pick[aria-pressed="true"]')].map((b) => b.textContent),
      drawn: [...document.querySelectorAll('#pcf-drawing .pcf-selected')].map((e) => `${e.tagName}:${e.dataset.row}`).sort(),
    }));
    await page.click('#pcf-table tbody tr:nth-child(3) .pcf-pick');
    assert.deepEqual(await chosen(), { rows: ['2'], pressed: ['3'], drawn: ['g:2', 'path:2'] }, 'row 3 chosen');
    await page.click('#pcf-table tbody tr:nth-child(8) td[data-column="angle"]');
    assert.deepEqual((await chosen()).drawn, ['g:7', 'path:7'], 'row 8 chosen by its angle cell');
    await page.click('#pcf-drawing .pcf-label[data-row="4"]');
    assert.deepEqual(await chosen(), { rows: ['4'], pressed: ['5'], drawn: ['g:4', 'path:4'] }, 'elbow 5 chosen in the drawing');
    await page.browserContext().close();
  });

  it('draws the pipeline of the chosen row when the file has several', async () => {
    const fixture = Buffer.from([
      'UNITS-CO-ORDS MM', 'PIPELINE-REFERENCE A-1',
      'PIPE', '    END-POINT 0 0 0 100', '    END-POINT 1000 0 0 100',
      'ELBOW', '    END-POINT 1000 0 0 100', '    END-POINT 1152.4 152.4 0 100', '    CENTRE-POINT 1152.4 0 0',
      'PIPELINE-REFERENCE B-2',
      'ELBOW', '    END-POINT 0 0 0 50', '    END-POINT 76.2 0 76.2 50', '    CENTRE-POINT 0 0 76.2', ''].join('\n'));
    const page = await openPage(served.browser, served.server.url);
    await dropFile(page, null, 'two-lines.pcf', fixture);
    const drawn = () => page.evaluate(() => ({
      caption: document.getElementById('pcf-drawing-caption').textContent.split(':')[0],
      labels: [...document.querySelectorAll('#pcf-drawing .pcf-label')].map((g) => g.textContent),
      chosen: [...document.querySelectorAll('#pcf-drawing .pcf-selected')].map((e) => e.tagName).sort(),
      pipes: document.querySelectorAll('#pcf-drawing .pcf-pipe').length,
    }));
    assert.deepEqual(await drawn(), { caption: '배관 A-1', labels: ['1'], chosen: [], pipes: 1 });
    await page.click('#pcf-table tbody tr:nth-child(2) .pcf-pick');
    assert.deepEqual(await drawn(), { caption: '배관 B-2', labels: ['2'], chosen: ['g', 'path'], pipes: 0 });
    await page.click('#pcf-table tbody tr:nth-child(1) .pcf-pick');
    assert.deepEqual(await drawn(), { caption: '배관 A-1', labels: ['1'], chosen: ['g', 'path'], pipes: 1 });
    await page.browserContext().close();
  });
});

describe('a long file', () => {
  it('reads about 50 MB in slices, showing the first 500 rows and the count of all', async () => {
    const copies = 40;
    const every = FILES.map((name) => readFileSync(join(pcfFolder, name)));
    const big = join(mkdtempSync(join(tmpdir(), 'korvath-pcf-')), 'all-40.pcf');
    // A line end after each file: a last line without one would run into the next file.
    writeFileSync(big, Buffer.concat(Array.from({ length: copies }, () => every.flatMap((bytes) => [bytes, Buffer.from('\n')])).flat()));
    try {
      const page = await openPage(served.browser, served.server.url);
      const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#pcf-open')]);
      // The longest wait between two turns of the event loop while the file is read.
      await page.evaluate(() => {
        window.longestGap = 0;
        let last = performance.now();
        const tick = () => {
          const now = performance.now();
          window.longestGap = Math.max(window.longestGap, now - last);
          last = now;
          if (!document.querySelector('#pcf[data-state="done"]')) setTimeout(tick, 0);
        };
        setTimeout(tick, 0);
      });
      await chooser.accept([big]);
      await page.waitForSelector('#pcf[data-state="done"]', { timeout: 300_000 });
      const seen = await page.evaluate(() => ({
        gap: window.longestGap,
        shown: document.querySelectorAll('#pcf-table tbody tr').length,
        more: document.getElementById('pcf-more').textContent,
        status: document.getElementById('pcf-status').textContent,
      }));
      console.log(`# 50 MB file: longest wait of the event loop ${seen.gap.toFixed(0)} ms; ${seen.status}`);
      const perCopy = FILES.reduce((sum, name) => sum + parseCsv(pcf.nativeCsv(name)).rows.length, 0);
      assert.ok(seen.status.includes(`엘보·벤드 ${perCopy * copies}개`), seen.status);
      assert.equal(seen.shown, 500);
      assert.ok(seen.more.includes(`${perCopy * copies}`), seen.more);
      await page.browserContext().close();
    } finally {
      rmSync(join(big, '..'), { recursive: true, force: true });
    }
  });
});

describe('accessibility and layout with a file open', () => {
  for (const [size, viewport] of [['desktop', DESKTOP], ['phone', PHONE]]) {
    for (const colorScheme of ['light', 'dark']) {
      it(`axe-core finds no violations at ${size} size, ${colorScheme}, with a file open and a row chosen`, async () => {
        const page = await openPage(served.browser, served.server.url, viewport, { colorScheme });
        await openWithPicker(page, join(pcfFolder, 'windsurfer7563__pcf_reader__C49002.pcf'));
        await page.click('#pcf-table tbody tr:nth-child(2) .pcf-pick');
        assert.deepEqual(await axeViolations(page), [], `${size}, ${colorScheme}`);
        await page.browserContext().close();
      });
    }
  }

  it('scrolls no page sideways at 360 px; the table scrolls inside its frame', async () => {
    const page = await openPage(served.browser, served.server.url, PHONE);
    await openWithPicker(page, join(pcfFolder, 'reallaksh19__PCF_GLB_Viewer_Conv__RHBG.pcf'));
    const seen = await page.evaluate(() => ({
      viewport: window.innerWidth,
      page: document.documentElement.scrollWidth,
      drawing: document.getElementById('pcf-drawing').getBoundingClientRect().right,
      frame: document.querySelector('.pcf-table-wrap').getBoundingClientRect().right,
    }));
    assert.equal(seen.viewport, 360);
    assert.ok(seen.page <= seen.viewport, `page ${seen.page} px wide`);
    assert.ok(seen.drawing <= seen.viewport && seen.frame <= seen.viewport, JSON.stringify(seen));
    await page.browserContext().close();
  });
});
