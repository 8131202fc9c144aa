// The page's cut section in Debian's Chromium: its marks against korvath-angle --elbow for
// generated cases (the native program answers each case first), the two drawings, the
// choice kept over a reload, the marks of earlier inputs marked, accessibility, no sideways
// scrolling on phones, and the printed cut sheet on one A4 page.
//
// node web/test/cut_test.mjs SITE_FOLDER KORVATH_ANGLE
//   SITE_FOLDER    the built page (web/site of the native tree)
//   KORVATH_ANGLE  the native korvath-angle
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { describe, it } from 'node:test';
import { DESKTOP, PHONE, axeViolations, openPage, serve } from '../tools/browser.mjs';
import { DEFAULTS, FIELD_IDS, assertPrintsCutSheet, calculateOnPage, cutMismatches, generateCases, showLongestMarks }
  from './native_cases.mjs';
import { servedWithBrowser } from './served.mjs';

const [site, korvathAngle] = process.argv.slice(2);
if (!site || !korvathAngle) {
  console.error('usage: node cut_test.mjs SITE_FOLDER KORVATH_ANGLE');
  process.exit(2);
}

const CASE_COUNT = 320;

const served = servedWithBrowser(site);

async function catalogueOf(page) {
  return page.evaluate(async () => {
    const { korvath } = await import('./page.js');
    const core = (await korvath).exports;
    core.korvath_cut_catalogue();
    const bytes = new Uint8Array(core.memory.buffer, core.korvath_cut_answer(), core.korvath_cut_answer_length());
    return new TextDecoder().decode(bytes).split('\n');
  });
}

async function openCut(viewport = DESKTOP, options) {
  const page = await openPage(served.browser, served.server.url, viewport, options);
  await page.waitForSelector('html[data-cut-ready]');
  return page;
}

function closedSession(page) {
  return page.browserContext().close();
}

describe('the marks against korvath-angle --elbow', () => {
  it('the page lists every standard fitting that korvath-angle knows, and only those', async () => {
    const page = await openCut();
    const names = await catalogueOf(page);
    // Columns: family, how many names the tables give (B16.9 33 sizes: LR 33, SR 20, 3D 32).
    for (const [prefix, least] of [[/^NPS/, 80], [/^\d+A-/, 20], [/^DN/, 30]]) {
      const count = names.filter((name) => prefix.test(name)).length;
      assert.ok(count >= least, `${prefix}: ${count} names, fewer than ${least}`);
    }
    const refused = names.filter((name) => spawnSync(korvathAngle, ['--elbow', name, '--angle', '30']).status !== 0);
    assert.deepEqual(refused, [], 'names korvath-angle refuses');
    for (const [name, listed] of [['NPS1/2-SR', false], ['NPS24-SR', true], ['NPS26-SR', false], ['NPS4-3D', true],
      ['150A-LR', true], ['DN100-5D', true], ['NPS2-1/2-LR', true]]) {
      assert.equal(names.includes(name), listed, `${name} listed`);
    }
    await closedSession(page);
  });

  it(`gives korvath-angle's marks for ${CASE_COUNT} generated cases`, async () => {
    const page = await openCut();
    const seed = Number(process.env.KORVATH_CUT_SEED ?? 20240615);
    const cases = generateCases((await catalogueOf(page)).filter(Boolean), seed, CASE_COUNT);
    const { mismatches, marked } = await cutMismatches(page, korvathAngle, cases, seed);
    console.log(`# ${cases.length} cases, ${marked} of them with marks, against ${korvathAngle}`);
    assert.ok(marked > CASE_COUNT / 2, `only ${marked} cases gave marks`);
    assert.deepEqual(mismatches.slice(0, 5), [], `${mismatches.length} of ${cases.length} cases differ`);
    await closedSession(page);
  });

  it('shows the worked example: NPS 4 LR at 60 degrees, and the same in inches', async () => {
    const page = await openCut();
    const texts = ['100', '0', '0', '50', '86.602540378', '0'];
    // Columns: units, heel, centre, throat, take-out.
    const cases = [
      ['mm', '219.4 mm', '159.6 mm', '99.7 mm', '88.0 mm'],
      ['in', '8.639 in (8-5/8)', '6.283 in (6-5/16)', '3.927 in (3-15/16)', '3.464 in (3-7/16)'],
    ];
    for (const [units, heel, centre, throat, takeOut] of cases) {
      const shown = await calculateOnPage(page, { texts, fitting: { name: 'NPS4-LR' }, units, kerf: '0', stations: '8' });
      assert.deepEqual([shown.marks.angle, shown.marks.heel, shown.marks.centre, shown.marks.throat, shown.marks['take-out']],
        ['60.00°', heel, centre, throat, takeOut], units);
    }
    await closedSession(page);
  });
});

describe('the drawings', () => {
  function drawing(page) {
    return page.evaluate(() => ({
      kept: document.querySelector('#cut-drawing .kept')?.getAttribute('d'),
      cutLine: document.querySelector('#cut-drawing .cut-line')?.getAttribute('d'),
      labels: [...document.querySelectorAll('#cut-drawing text')].map((text) => text.textContent),
      runs: [...document.querySelectorAll('#runs-drawing .run')].map((path) => path.getAttribute('d')),
    }));
  }

  // The direction a run is drawn in: [right, down] signs of its end minus its start.
  function directions(runs) {
    return runs.map((d) => {
      const [x1, y1, x2, y2] = d.match(/-?[\d.]+(?:e-?\d+)?/g).map(Number);
      return [Math.sign(Math.round(x2 - x1)), Math.sign(Math.round(y2 - y1))];
    });
  }

  it('draws the elbow with the kept part, the cut line and the marks, and redraws it', async () => {
    const page = await openCut();
    assert.equal(await page.$eval('#cut-marks', (box) => box.hidden), true, 'marks before any calculation');
    await page.click('#calculate');
    const first = await drawing(page);
    assert.ok(first.kept && first.cutLine, 'kept part and cut line');
    for (const label of ['힐 222.7 mm', '중심 161.9 mm', '스로트 101.2 mm', '절단선', '남김 60.88°', '잘라냄 29.12°']) {
      assert.ok(first.labels.includes(label), `label ${label} in ${first.labels}`);
    }
    await page.select('#cut-class', 'SR');
    const second = await drawing(page);
    assert.notEqual(second.kept, first.kept, 'the drawing follows the fitting');
    assert.ok(second.labels.includes('힐 168.7 mm'), `SR labels: ${second.labels}`);
    await page.select('#cut-units', 'in');
    assert.ok((await drawing(page)).labels.includes('힐 6.641 in(6-5/8)'), 'inch labels');
    await closedSession(page);
  });

  it('draws the typed runs in the diagram\'s axes as they are typed', async () => {
    const page = await openCut();
    // Columns: texts, directions of run 1 and run 2 on the screen ([right, down]): +X to the
    // lower right, +Z to the lower left, +Y up.
    const cases = [
      [DEFAULTS, [[1, -1], [1, -1]]],
      [['0', '0', '100', '200', '500', '-300'], [[-1, 1], [1, -1]]],
      [['100', '0', '0', '0', '100', '0'], [[1, 1], [0, -1]]],
      [['0', '0', '-100', '0', '-100', '0'], [[1, -1], [0, 1]]],
      [['0', '0', '0', '0', '0', '100'], [[-1, 1]]],
    ];
    for (const [texts, expected] of cases) {
      for (const [i, text] of texts.entries()) {
        await page.$eval(`#${FIELD_IDS[i]}`, (field) => field.select());
        await page.type(`#${FIELD_IDS[i]}`, text);
      }
      assert.deepEqual(directions((await drawing(page)).runs), expected, texts.join(' '));
    }
    await closedSession(page);
  });
});

describe('the choice and the marks over time', () => {
  it('keeps the choice over a reload, and works without storage', async () => {
    const page = await openCut();
    await page.select('#cut-standard', 'A');
    await page.select('#cut-size', '150');
    await page.select('#cut-class', 'SR');
    await page.select('#cut-units', 'in');
    await page.select('#cut-stations', '16');
    await page.$eval('#cut-kerf', (field) => field.select());
    await page.type('#cut-kerf', '3');
    await page.reload({ waitUntil: 'load' });
    await page.waitForSelector('html[data-cut-ready]');
    const kept = () => page.evaluate(() => ['cut-standard', 'cut-size', 'cut-class', 'cut-units', 'cut-stations', 'cut-kerf']
      .map((id) => document.getElementById(id).value));
    assert.deepEqual(await kept(), ['A', '150', 'SR', 'in', '16', '3']);
    await page.click('#calculate');
    assert.match(await page.$eval('#cut-fitting', (p) => p.textContent), /^150A-SR: /);
    assert.equal(await page.$$eval('#cut-table tbody tr', (rows) => rows.length), 16);

    // Whatever was kept, the page opens; storage that throws forgets quietly.
    await page.evaluate(() => localStorage.setItem('korvath.cut', '{"standard":"X","size":"999","units":1}'));
    await page.reload({ waitUntil: 'load' });
    await page.waitForSelector('html[data-cut-ready]');
    assert.deepEqual(await kept(), ['NPS', '4', 'LR', 'mm', '8', '0']);
    const locked = await openPage(served.browser, served.server.url, DESKTOP);
    await locked.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('denied', 'SecurityError'); } });
    });
    await locked.reload({ waitUntil: 'load' });
    await locked.waitForSelector('html[data-cut-ready]');
    await locked.select('#cut-class', 'SR');
    await locked.click('#calculate');
    assert.match(await locked.$eval('#cut-fitting', (p) => p.textContent), /^NPS4-SR: /);
    await closedSession(locked);
    await closedSession(page);
  });

  it('marks the marks of earlier inputs; a refusal leaves them; kerf and typed bends are checked', async () => {
    const page = await openCut();
    await page.click('#calculate');
    const marks = () => page.evaluate(() => ({
      stale: document.getElementById('cut-marks').classList.contains('stale'),
      note: document.getElementById('cut-stale').textContent !== '',
      heel: document.querySelector('[data-mark="heel"]')?.textContent,
      status: document.getElementById('cut-status').textContent,
      shown: !document.getElementById('cut-marks').hidden,
    }));
    assert.deepEqual(await marks(), { stale: false, note: false, heel: '222.7 mm', status: 'NPS4-LR, 60.88°의 절단 표시', shown: true });
    await page.$eval('#x1', (field) => field.select());
    await page.type('#x1', '0.5');
    assert.deepEqual(await marks(), { stale: true, note: true, heel: '222.7 mm', status: 'NPS4-LR, 60.88°의 절단 표시', shown: true });
    await page.$eval('#z1', (field) => field.select());
    await page.keyboard.press('Backspace');
    await page.click('#calculate');
    await page.keyboard.press('Escape');
    assert.equal((await marks()).heel, '222.7 mm', 'a refused calculation changed the marks');
    assert.equal((await marks()).stale, true);

    // Columns: kerf text, typed R and OD, status.
    const cases = [
      ['3mm', null, '절단 여유는 0 이상의 수 하나(mm)로 넣으십시오.'],
      ['-1', null, '절단 여유는 0 이상의 수 하나(mm)로 넣으십시오.'],
      ['0', ['50', '100'], '이 엘보는 쓸 수 없습니다: no bend R50-OD100: R must be more than OD/2 (50.00 mm) and OD more than 0'],
      ['0', ['152,4', '114.3'], null],
    ];
    for (const [kerf, typed, status] of cases) {
      const shown = await calculateOnPage(page, { texts: DEFAULTS, units: 'mm', kerf, stations: '8',
        fitting: typed ? { radius: typed[0], od: typed[1], name: `R${typed[0]}-OD${typed[1]}` } : { name: 'NPS4-LR' } });
      assert.equal(shown.shown, false, `${kerf} ${typed}: marks shown`);
      if (status) assert.equal(shown.status, status);
      else assert.match(shown.status, /^이 엘보는 쓸 수 없습니다: a bend is named R<mm>-OD<mm>/);
    }
    await closedSession(page);
  });
});

describe('offline', () => {
  it('opens with the cut section, by "./" and by index.html, with the server stopped', async () => {
    const ownServer = await serve(site);
    try {
      const page = await openCut(DESKTOP);
      await page.goto(ownServer.url, { waitUntil: 'load' });
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      await ownServer.stop();
      for (const address of [ownServer.url, `${ownServer.url}index.html`]) {
        await page.goto(address, { waitUntil: 'load' });
        await page.waitForSelector('html[data-cut-ready]');
        await page.click('#calculate');
        assert.equal(await page.$eval('[data-mark="heel"]', (dd) => dd.textContent), '222.7 mm', address);
      }
      await closedSession(page);
    } finally {
      await ownServer.stop();
    }
  });
});

describe('accessibility, layout and the cut sheet', () => {
  for (const [name, viewport, colorScheme] of [['desktop', DESKTOP, 'light'], ['phone', PHONE, 'light'],
    ['phone, dark', PHONE, 'dark']]) {
    it(`axe-core finds no violations at ${name} size, before and with the marks and with typed R and OD`, async () => {
      const page = await openCut(viewport, { colorScheme });
      assert.deepEqual(await axeViolations(page), [], `${name}, at start`);
      await showLongestMarks(page);
      assert.deepEqual(await axeViolations(page), [], `${name}, with the marks`);
      await page.select('#cut-standard', 'R');
      await page.$eval('#x1', (field) => field.select());
      await page.type('#x1', '5');
      assert.deepEqual(await axeViolations(page), [], `${name}, typed R and OD, marks of earlier inputs`);
      await closedSession(page);
    });
  }

  for (const width of [360, 320]) {
    it(`fits a ${width} px phone without sideways scrolling, with the widest marks`, async () => {
      const page = await openCut({ ...PHONE, width });
      await showLongestMarks(page);
      const widths = await page.evaluate(() => ({
        viewport: window.innerWidth,
        page: document.documentElement.scrollWidth,
        drawings: ['runs-drawing', 'cut-drawing', 'cut-table'].map((id) => document.getElementById(id).getBoundingClientRect().right),
      }));
      assert.equal(widths.viewport, width);
      assert.ok(widths.page <= width, `page ${widths.page} px wide`);
      for (const right of widths.drawings) assert.ok(right <= width, `a drawing ends at ${right} px`);
      await closedSession(page);
    });
  }

  it('prints one A4 page with the inputs, the marks, both drawings and the station table', async () => {
    const page = await openCut();
    await showLongestMarks(page);
    await assertPrintsCutSheet(page);
    await closedSession(page);
  });
});
