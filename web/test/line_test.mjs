// The page's line section in Debian's Chromium: generated lines typed on the keyboard and
// pasted as a spreadsheet's cells give the cards and the CSV file korvath-angle --line --csv
// gives, field for field and byte for byte (the native program answers each line first);
// refusals; rows added and removed by button and keyboard; the layout at phone and tablet
// widths, text sizes and colour schemes, with the PCF table's cards; axe-core; the printed
// cut sheet. A pipeline of each of a few real PCF files, taken into the line from the PCF
// section, gives the cards and the CSV file korvath-angle --pcf --cut-list gives for it.
//
// node web/test/line_test.mjs SITE_FOLDER KORVATH_ANGLE PCF_FOLDER
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { DESKTOP, PHONE, axeViolations, openPage } from '../tools/browser.mjs';
import { fittingChoice } from './native_cases.mjs';
import { parseCsv } from './pcf_native.mjs';
import { servedWithBrowser } from './served.mjs';

const [site, korvathAngle, pcfFolder] = process.argv.slice(2);
if (!site || !korvathAngle || !pcfFolder) {
  console.error('usage: node line_test.mjs SITE_FOLDER KORVATH_ANGLE PCF_FOLDER');
  process.exit(2);
}

const CASE_COUNT = 48;
const FITTINGS = ['NPS4-LR', 'NPS2-SR', 'NPS6-3D', 'NPS1/2-LR', 'NPS24-LR', '100A-LR', '50A-SR', 'DN100-3D', 'DN50-5D'];
const CSV_COLUMNS = 'piece,kind,label,angle,elbows,heel,centre,throat,take-out,length,cut,bar,reason,warning'.split(',');
// The card fields the page marks with data-field: each shows the CSV column of that name.
const CARD_FIELDS = ['label', 'angle', 'heel', 'centre', 'throat', 'take-out', 'length', 'cut', 'bar', 'bore', 'line'];

const served = servedWithBrowser(site);
const scratch = mkdtempSync(join(tmpdir(), 'korvath-line-'));
process.on('exit', () => rmSync(scratch, { recursive: true, force: true }));

// ---- the cases and korvath-angle's answers

function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6D2B79F5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Runs along the axes and rolling offsets; lengths from a fraction of a millimetre (no angle)
// through a little more than two take-outs (short pieces, overlaps) to several metres; now
// and then a U-turn (no elbow) or a straight joint.
function generatePoints(next) {
  const count = 2 + Math.floor(next() * 8);
  const points = [[0, 0, 0].map(() => Math.round((next() - 0.5) * 4000))];
  let direction = [1, 0, 0];
  for (let i = 1; i < count; ++i) {
    const roll = next();
    if (roll < 0.08) direction = direction.map((v) => -v);
    else if (roll < 0.6) direction = [[1, 0, 0], [0, 1, 0], [0, 0, 1]][Math.floor(next() * 3)].map((v) => (next() < 0.5 ? -v : v));
    else if (roll < 0.9) direction = [next() - 0.5, next() - 0.5, next() - 0.5];
    const norm = Math.hypot(...direction) || 1;
    const kind = next();
    const length = kind < 0.06 ? 0.4 : kind < 0.35 ? 150 + next() * 300 : 300 + next() * 5000;
    const last = points[points.length - 1];
    points.push(last.map((v, k) => +(v + (direction[k] / norm) * length).toFixed(3)));
  }
  return points;
}

function generateCases(seed) {
  const next = random(seed);
  const pick = (list) => list[Math.floor(next() * list.length)];
  return Array.from({ length: CASE_COUNT }, (_, index) => {
    const points = generatePoints(next);
    const labelled = next() < 0.4;
    return {
      index,
      how: index % 2 ? 'paste' : 'type',
      rows: points.map((point, i) => [...point.map(String), labelled && next() < 0.8 ? `P${i + 1}${pick(['', '-A', 'x'])}` : '']),
      fitting: pick(FITTINGS),
      units: pick(['mm', 'in']),
      kerf: pick(['0', '3', '1.5']),
      gap: pick(['0', '0', '3', '1.6']),
      stock: pick(['', '', '6000', '2500']),
      minimum: pick(['', '', '100', '0']),
    };
  });
}

function nativeCsv(c) {
  const file = join(scratch, `case-${c.index}.txt`);
  writeFileSync(file, c.rows.map((row) => row.filter(Boolean).join('\t')).join('\n') + '\n');
  const options = ['--elbow', c.fitting, '--units', c.units, '--kerf', c.kerf, '--gap', c.gap];
  if (c.stock) options.push('--stock', c.stock);
  if (c.minimum) options.push('--min-piece', c.minimum);
  const run = spawnSync(korvathAngle, ['--line', '--csv', ...options, file], { encoding: 'utf8' });
  assert.ok(run.status === 0 || run.status === 1, `case ${c.index}: korvath-angle ended ${run.status}: ${run.stderr}`);
  return run.stdout;
}

// ---- the page

async function openLine(viewport = DESKTOP, options) {
  const page = await openPage(served.browser, served.server.url, viewport, options);
  await page.waitForSelector('html[data-line-ready]');
  return page;
}

// The cut section's choice and the line's fields, as a user sets them.
function chooseOptions(page, c) {
  return page.evaluate((o) => {
    const set = (id, value) => {
      const control = document.getElementById(id);
      control.value = value;
      control.dispatchEvent(new Event('input', { bubbles: true }));
    };
    const [standard, size, radiusClass] = o.choice;
    set('cut-standard', standard);
    set('cut-size', size);
    set('cut-class', radiusClass);
    set('cut-units', o.units);
    set('cut-kerf', o.kerf);
    set('line-gap', o.gap);
    set('line-stock', o.stock);
    set('line-min', o.minimum);
  }, { ...c, choice: fittingChoice(c.fitting) });
}

// Types the rows on the keyboard: Tab between a row's fields, Enter to the next row.
async function typeRows(page, rows) {
  await page.click('#line-clear');
  for (const [i, row] of rows.entries()) {
    for (const [k, text] of row.entries()) {
      if (text) await page.keyboard.type(text);
      if (k < 3) await page.keyboard.press('Tab');
    }
    if (i < rows.length - 1) await page.keyboard.press('Enter');
  }
}

// Pastes the rows as a spreadsheet's cells into the first row's X.
async function pasteRows(page, rows) {
  await page.click('#line-clear');
  const text = rows.map((row) => row.join('\t')).join('\r\n');
  await page.evaluate((cells) => {
    const transfer = new DataTransfer();
    transfer.setData('text/plain', cells);
    document.querySelector('#line-points input').dispatchEvent(new ClipboardEvent('paste', { clipboardData: transfer, bubbles: true, cancelable: true }));
  }, text);
}

// Each card as { piece, kind, fields: { column: text }, elbows, reason, warning }.
function cards(page) {
  return page.$$eval('.line-piece', (items) => items.map((card) => ({
    piece: card.dataset.piece,
    kind: card.classList.contains('line-pipe') ? 'pipe' : 'elbow',
    fields: Object.fromEntries([...card.querySelectorAll('[data-field]')].map((e) => [e.dataset.field, e.textContent])),
    elbows: card.querySelector('[data-elbows]')?.dataset.elbows ?? '',
    reason: card.querySelector('.line-reason')?.textContent ?? '',
    warning: card.querySelector('.line-warning')?.textContent ?? '',
  })));
}

// The card's view of a CSV row: the fields it shows, and whether it says a reason or a warning
// (in Korean, with the figure of the English text).
function expectedCard(row) {
  const fields = Object.fromEntries(CARD_FIELDS.filter((name) => row[name]).map((name) => [name, row[name]]));
  const figure = (text) => /(\d[\d.]*) (?:mm|in)/.exec(text)?.[1];
  return { piece: row.piece, kind: row.kind, fields: sortedKeys(fields), elbows: row.elbows, reason: Boolean(row.reason), warning: Boolean(row.warning),
    figures: [figure(row.reason), figure(row.warning)] };
}

const sortedKeys = (object) => Object.fromEntries(Object.entries(object).sort(([a], [b]) => a.localeCompare(b)));

function shownCard(card) {
  const figure = (text) => /(\d[\d.]*) (?:mm|in)/.exec(text)?.[1];
  return { piece: card.piece, kind: card.kind, fields: sortedKeys(card.fields), elbows: card.elbows, reason: Boolean(card.reason),
    warning: Boolean(card.warning), figures: [figure(card.reason), figure(card.warning)] };
}

async function savedCsv(page, session, folder) {
  rmSync(join(folder, 'line.csv'), { force: true });
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder,
    browserContextId: page.browserContext().id });
  await page.click('#line-save');
  const saved = join(folder, 'line.csv');
  for (let i = 0; i < 100 && !existsSync(saved); ++i) await new Promise((resolve) => setTimeout(resolve, 30));
  for (let i = 0; i < 20 && readFileSync(saved, 'utf8') === ''; ++i) await new Promise((resolve) => setTimeout(resolve, 30));
  return readFileSync(saved, 'utf8');
}

describe('the line against korvath-angle --line --csv', () => {
  it(`gives korvath-angle's rows for ${CASE_COUNT} generated lines, typed and pasted`, async () => {
    const seed = Number(process.env.KORVATH_LINE_SEED ?? 20250301);
    const page = await openLine();
    const session = await served.browser.target().createCDPSession();
    const mismatches = [];
    const seen = { warning: 0, reason: 0, bar: 0, inches: 0 };
    for (const c of generateCases(seed)) {
      const expected = nativeCsv(c);
      const { header, rows } = parseCsv(expected);
      assert.deepEqual(header, CSV_COLUMNS);
      await chooseOptions(page, c);
      if (c.how === 'type') await typeRows(page, c.rows);
      else await pasteRows(page, c.rows);
      const label = `case ${c.index} (seed ${seed}, ${c.how}): ${c.fitting} ${c.units} kerf ${c.kerf} gap ${c.gap} `
        + `stock ${c.stock || '-'} min ${c.minimum || '-'}: ${c.rows.map((r) => r.join(' ')).join(' | ')}`;
      const shown = (await cards(page)).map(shownCard);
      const wanted = rows.map(expectedCard);
      if (JSON.stringify(shown) !== JSON.stringify(wanted)) mismatches.push({ label, expected: wanted, actual: shown });
      const csv = await savedCsv(page, session, scratch);
      if (csv !== expected) mismatches.push({ label, expected, actual: csv });
      for (const row of rows) {
        if (row.warning) ++seen.warning;
        if (row.reason) ++seen.reason;
        if (row.bar) ++seen.bar;
      }
      if (c.units === 'in') ++seen.inches;
    }
    console.log(`# ${CASE_COUNT} lines: ${JSON.stringify(seen)}`);
    for (const [what, count] of Object.entries(seen)) assert.ok(count > 0, `no case had a ${what}`);
    assert.deepEqual(mismatches.slice(0, 3), [], `${mismatches.length} differences`);
    await page.browserContext().close();
  });

  it('shows the totals, the bars and the drawing of a worked line', async () => {
    const page = await openLine();
    await chooseOptions(page, { fitting: 'NPS4-LR', units: 'mm', kerf: '3', gap: '3', stock: '1000', minimum: '' });
    await pasteRows(page, [['0', '0', '0', 'A'], ['1000', '0', '0', 'B'], ['1000', '0', '-800', 'C'], ['1000', '600', '-800', 'D']]);
    const seen = await page.evaluate(() => ({
      totals: [...document.querySelectorAll('#line-totals dd')].map((dd) => dd.textContent),
      bars: [...document.querySelectorAll('#line-bars li')].map((li) => li.textContent),
      labels: [...document.querySelectorAll('#line-drawing .line-label')].map((g) => `${g.classList[1]}:${g.textContent}`),
    }));
    // 1000 - 152.4 - 3 = 844.6; 800 - 2 x 152.4 - 2 x 3 = 489.2; 600 - 152.4 - 3 = 444.6.
    assert.deepEqual(seen.totals, ['배관 3개, 엘보 2개', '2400.0 mm', '1778.4 mm (배관 3개)', '90° 그대로 2개', '114.3 mm']);
    assert.deepEqual(seen.bars, ['막대 1: 1번 844.6 mm — 남는 길이 152.4 mm', '막대 2: 3번 489.2, 5번 444.6 mm — 남는 길이 60.2 mm']);
    assert.deepEqual(seen.labels, ['line-pipe:1', 'line-elbow:2', 'line-pipe:3', 'line-elbow:4', 'line-pipe:5']);
    await page.browserContext().close();
  });
});

// ---- a pipeline of a PCF file

// Columns: file, pipeline, outside diameter series, units, kerf, root gap, stock.
const PIPELINE_CASES = [
  ['windsurfer7563__pcf_reader__LS49047.pcf', 'LS49047', 'asme', 'mm', '0', '', ''],
  ['windsurfer7563__pcf_reader__LS49047.pcf', 'LS49047', 'asme', 'mm', '3', '3', '6000'],
  ['open-pulse__opps__teste2.pcf', 'AN-211-002F', 'asme', 'mm', '0', '', ''],
  ['open-pulse__opps__teste2.pcf', 'AN-211-002F', 'en', 'mm', '1.5', '1.6', '2500'],
  ['Unosys__LAGT-Plant3D__SampleIsoPreview_INCH.pcf', 'SAMPLE', 'asme', 'in', '0', '', ''],
  ['Unosys__LAGT-Plant3D__SampleIsoPreview_INCH.pcf', 'SAMPLE', 'asme', 'in', '3', '3', '6000'],
  ['davidmigithub__pcf-viewer.github.io__sample.pcf', 'Sample_2', 'ks', 'mm', '0', '', ''],
  ['davidmigithub__pcf-viewer.github.io__sample.pcf', 'Sample_2', 'ks', 'mm', '3', '2', '3000'],
];

// korvath-angle --pcf --cut-list's header and the rows of the pipeline, as it prints them.
function nativePipelineCsv([name, pipeline, series, units, kerf, gap, stock]) {
  const options = ['--pipe-od', series, '--units', units];
  if (kerf !== '0') options.push('--kerf', kerf);
  if (gap) options.push('--gap', gap);
  if (stock) options.push('--stock', stock);
  const run = spawnSync(korvathAngle, ['--pcf', '--cut-list', ...options, name], { cwd: pcfFolder, encoding: 'utf8' });
  assert.ok(run.status === 0 || run.status === 1, `${name}: korvath-angle ended ${run.status}: ${run.stderr}`);
  const [header, ...rows] = run.stdout.split('\n').filter(Boolean);
  return [header, ...rows.filter((row) => parseCsv(`${header}\n${row}\n`).rows[0].pipeline === pipeline)].map((row) => `${row}\n`).join('');
}

// Opens the file in the PCF section, takes the pipeline into the line with the options set.
async function takePipeline(page, [name, pipeline, series, units, kerf, gap, stock]) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#pcf-open')]);
  await chooser.accept([join(pcfFolder, name)]);
  await page.waitForSelector('#pcf[data-state="done"]', { timeout: 60_000 });
  await page.evaluate((o) => {
    const set = (id, value, type = 'input') => {
      const control = document.getElementById(id);
      control.value = value;
      control.dispatchEvent(new Event(type, { bubbles: true }));
    };
    set('pcf-series', o.series, 'change');
    set('cut-units', o.units);
    set('cut-kerf', o.kerf);
    set('line-gap', o.gap);
    set('line-stock', o.stock);
  }, { series, units, kerf, gap, stock });
  await page.waitForSelector('#pcf[data-state="done"]', { timeout: 60_000 });
  const index = await page.$eval('#pcf-pipeline', (select, wanted) => [...select.options].findIndex((o) => o.text === wanted), pipeline);
  assert.ok(index >= 0, `${name}: no pipeline ${pipeline} to choose`);
  await page.select('#pcf-pipeline', String(index));
  await page.click('#pcf-to-line');
  await page.waitForFunction(() => !document.getElementById('line').hasAttribute('data-reading'), { timeout: 60_000 });
}

async function savedPipelineCsv(page, session) {
  const folder = mkdtempSync(join(scratch, 'saved-'));
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder,
    browserContextId: page.browserContext().id });
  await page.click('#line-save');
  let saved = [];
  for (let i = 0; i < 100 && !saved.length; ++i) {
    await new Promise((resolve) => setTimeout(resolve, 30));
    saved = readdirSync(folder).filter((file) => file.endsWith('.csv'));
  }
  assert.equal(saved.length, 1, `saved files: ${saved}`);
  return { name: saved[0], text: readFileSync(join(folder, saved[0]), 'utf8') };
}

describe('a pipeline of a PCF file against korvath-angle --pcf --cut-list', () => {
  for (const c of PIPELINE_CASES) {
    const [name, pipeline, series, units, kerf, gap, stock] = c;
    it(`${name}, ${pipeline}: --pipe-od ${series} --units ${units} kerf ${kerf} gap ${gap || '-'} stock ${stock || '-'}`, async () => {
      const expected = nativePipelineCsv(c);
      const { rows } = parseCsv(expected);
      assert.ok(rows.length > 0, `${name}: korvath-angle lists no rows of ${pipeline}`);
      const page = await openLine();
      await takePipeline(page, c);
      const label = `${name}, ${pipeline}, ${series}, ${units}, kerf ${kerf}, gap ${gap}, stock ${stock}`;
      assert.deepEqual((await cards(page)).map(shownCard), rows.map(expectedCard), `${label}: cards`);
      const bars = new Set(rows.filter((row) => row.bar).map((row) => `${row.bore} 막대 ${row.bar}:`));
      const shownBars = await page.$$eval('#line-bars li', (items) => items.map((li) => li.textContent.split(':')[0] + ':'));
      assert.deepEqual(shownBars.sort(), [...bars].sort(), `${label}: bars`);
      const status = await page.$eval('#line-status', (p) => p.textContent);
      assert.equal(status, `${name}, 배관 ${pipeline}: 조각 ${rows.length}개`, `${label}: status`);
      const saved = await savedPipelineCsv(page, await served.browser.target().createCDPSession());
      assert.equal(saved.text, expected, `${label}: saved CSV ${saved.name}`);
      await page.browserContext().close();
    });
  }

  it('goes back to the points, and follows the PCF section\'s outside diameter series', async () => {
    const c = PIPELINE_CASES[3];
    const page = await openLine();
    await takePipeline(page, c);
    const series = 'asme';
    await page.select('#pcf-series', series);
    await page.waitForSelector('#pcf[data-state="done"]', { timeout: 60_000 });
    await page.waitForFunction(() => !document.getElementById('line').hasAttribute('data-reading'), { timeout: 60_000 });
    const { rows } = parseCsv(nativePipelineCsv([c[0], c[1], series, ...c.slice(3)]));
    assert.deepEqual((await cards(page)).map(shownCard), rows.map(expectedCard), `${c[0]} with --pipe-od ${series}`);
    await page.click('#line-back');
    const seen = await page.evaluate(() => ({
      points: document.querySelectorAll('#line-points > li').length,
      hidden: document.getElementById('line-source').hidden,
      focused: document.activeElement.id,
      cards: document.querySelectorAll('.line-piece').length,
    }));
    assert.deepEqual(seen, { points: 4, hidden: true, focused: (await page.$eval('#line-points input', (i) => i.id)), cards: 5 });
    await page.browserContext().close();
  });
});

describe('refusals and rows', () => {
  it('says in Korean what it cannot read, at the field, and keeps the pieces dimmed', async () => {
    const page = await openLine();
    const state = () => page.evaluate(() => ({
      status: document.getElementById('line-status').textContent,
      invalid: [...document.querySelectorAll('#line-points [aria-invalid="true"]')].map((input) => input.id),
      stale: document.getElementById('line-result').classList.contains('stale'),
      save: document.getElementById('line-save').disabled,
    }));
    const set = (id, value) => page.evaluate((i, v) => {
      const input = document.getElementById(i);
      input.value = v;
      input.dispatchEvent(new Event('input', { bubbles: true }));
    }, id, value);
    const firstRowId = await page.$eval('#line-points input', (input) => input.id.replace(/-0$/, ''));
    // Columns: field, text, status, fields marked.
    const cases = [
      [`${firstRowId}-1`, '1,9', '점 1의 Y를 수 하나로 읽을 수 없습니다.', [`${firstRowId}-1`]],
      [`${firstRowId}-1`, '', '점 1의 Y를 수 하나로 읽을 수 없습니다.', [`${firstRowId}-1`]],
      ['line-gap', '-1', '용접 간격은 0 이상의 수 하나(mm)로 넣으십시오.', []],
      ['line-stock', '0', '원자재 길이는 0보다 큰 수 하나(mm)로 넣거나 비워 두십시오.', []],
      ['line-min', 'x', '최소 길이는 0 이상의 수 하나(mm)로 넣거나 비워 두십시오.', []],
      ['cut-kerf', '3mm', '절단 여유는 0 이상의 수 하나(mm)로 넣으십시오.', []],
    ];
    for (const [id, text, status, invalid] of cases) {
      const before = await page.$eval(`#${id}`, (input) => input.value);
      await set(id, text);
      assert.deepEqual(await state(), { status, invalid, stale: true, save: true }, `${id} = ${JSON.stringify(text)}`);
      await set(id, before);
      assert.deepEqual(await state(), { status: 'NPS4-LR: 조각 5개', invalid: [], stale: false, save: false }, `${id} restored`);
    }
    await page.select('#cut-standard', 'R');
    await set('cut-radius', '50');
    await set('cut-od', '100');
    assert.match((await state()).status, /^이 엘보는 쓸 수 없습니다: no bend R50-OD100/);
    await page.browserContext().close();
  });

  it('adds and removes rows by button and by keyboard', async () => {
    const page = await openLine();
    const rows = () => page.$$eval('#line-points > li', (items) => items.map((li) => [
      li.querySelector('legend').textContent, ...[...li.querySelectorAll('input')].map((input) => input.value)].join(' ').trim()));
    const focused = () => page.evaluate(() => document.activeElement.closest('li') && [...document.querySelectorAll('#line-points > li')]
      .indexOf(document.activeElement.closest('li')));
    assert.equal((await rows()).length, 4);
    await page.click('#line-add');
    assert.deepEqual([(await rows()).length, await focused()], [5, 4], 'added at the end, focused');
    await page.keyboard.press('Backspace');
    assert.deepEqual([(await rows()).length, await focused()], [4, 3], 'an empty row removed by Backspace');
    await page.click('#line-points > li:nth-child(2) input');
    await page.keyboard.press('Enter');
    assert.deepEqual([(await rows()).length, await focused()], [4, 2], 'Enter moves to the next row');
    await page.click('#line-points > li:nth-child(4) input');
    await page.keyboard.press('Enter');
    assert.deepEqual([(await rows()).length, await focused()], [5, 4], 'Enter in the last row adds one');
    await page.click('#line-points > li:nth-child(2) .line-remove');
    assert.deepEqual(await rows(), ['점 1 0 0 0', '점 2 1000 0 -800', '점 3 1000 600 -800', '점 4'], 'row 2 removed, renumbered');
    assert.equal(await page.$eval('#line-status', (p) => p.textContent), 'NPS4-LR: 조각 3개');
    await page.keyboard.press('Tab');
    await page.browserContext().close();
  });

  it('reads pasted lines of spreadsheets and of korvath-angle\'s point files', async () => {
    const page = await openLine();
    // Columns: pasted text, the rows it gives.
    const cases = [
      ['1\t2\t3\r\n4\t5\t6\r\n', ['점 1 1 2 3', '점 2 4 5 6']],
      ['1\t2\t3\tP1\n4\t5\t6\tP 2\n', ['점 1 1 2 3 P1', '점 2 4 5 6 P 2']],
      ['0 0 0 A\n100  0 0\n', ['점 1 0 0 0 A', '점 2 100 0 0']],
    ];
    for (const [text, expected] of cases) {
      await page.click('#line-clear');
      await page.evaluate((cells) => {
        const transfer = new DataTransfer();
        transfer.setData('text/plain', cells);
        document.querySelector('#line-points input').dispatchEvent(new ClipboardEvent('paste', { clipboardData: transfer, bubbles: true, cancelable: true }));
      }, text);
      const rows = await page.$$eval('#line-points > li', (items) => items.map((li) => [
        li.querySelector('legend').textContent, ...[...li.querySelectorAll('input')].map((input) => input.value)].join(' ').trim()));
      assert.deepEqual(rows, expected, JSON.stringify(text));
    }
    await page.browserContext().close();
  });
});

describe('layout, accessibility and the cut sheet', () => {
  const TWELVE_PLUS = [['0', '0', '0', 'A'], ['2000', '0', '0', 'B'], ['2000', '0', '-1500', 'C'], ['2000', '1200', '-1500', 'D'],
    ['3400', '1200', '-1500', 'E'], ['3400', '1200', '-2900', 'F'], ['4400', '2200', '-2900', 'G'], ['4400', '2200', '-4000', 'H']];

  for (const width of [320, 360, 768]) {
    for (const textSize of [1, 2]) {
      for (const colorScheme of ['light', 'dark']) {
        it(`fits ${width} px at ${textSize * 100} % text, ${colorScheme}: cards, cut length first, axe-core clean`, async () => {
          const page = await openLine({ ...PHONE, width }, { textSize, colorScheme });
          await chooseOptions(page, { fitting: 'NPS24-LR', units: 'in', kerf: '3', gap: '3', stock: '2500', minimum: '' });
          await pasteRows(page, TWELVE_PLUS);
          const seen = await page.evaluate(() => {
            const box = (e) => e.getBoundingClientRect();
            const cardsList = [...document.querySelectorAll('.line-piece')];
            const overlapping = [];
            cardsList.forEach((a, i) => cardsList.slice(i + 1).forEach((b) => {
              const [p, q] = [box(a), box(b)];
              if (p.left < q.right - 1 && q.left < p.right - 1 && p.top < q.bottom - 1 && q.top < p.bottom - 1) overlapping.push([a.dataset.piece, b.dataset.piece]);
            }));
            // A pipe's card opens with its cut length ("절단 …" or "절단 없음") above the rest.
            const cutNotFirst = cardsList.filter((card) => card.classList.contains('line-pipe')).filter((card) => {
              const head = card.firstElementChild;
              const cut = card.querySelector('[data-field="cut"]');
              const rest = [...card.children].slice(1);
              return !head.classList.contains('line-head') || !head.querySelector('strong').textContent.startsWith('절단')
                || (cut && !head.contains(cut)) || rest.some((other) => box(other).top < box(head).bottom - 1);
            }).map((card) => card.dataset.piece);
            const wide = [...document.querySelectorAll('#line *, #line')].filter((e) => box(e).right > window.innerWidth + 0.5)
              .map((e) => e.id || e.className.baseVal || e.className || e.tagName);
            return { viewport: window.innerWidth, page: document.documentElement.scrollWidth, overlapping, cutNotFirst, wide: wide.slice(0, 5),
              cards: cardsList.length };
          });
          assert.deepEqual(seen, { viewport: width, page: width, overlapping: [], cutNotFirst: [], wide: [], cards: 13 });
          assert.deepEqual(await axeViolations(page), []);
          await page.browserContext().close();
        });
      }
    }
  }

  it('shows the PCF table as cards on a phone: angle, elbows and marks first, nothing wider than the screen', async () => {
    const page = await openLine(PHONE, { textSize: 2 });
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#pcf-open')]);
    await chooser.accept([join(pcfFolder, 'windsurfer7563__pcf_reader__LS49047.pcf')]);
    await page.waitForSelector('#pcf[data-state="done"]', { timeout: 60_000 });
    const seen = await page.evaluate(() => {
      const row = document.querySelector('#pcf-table tbody tr.pcf-trimmed') ?? document.querySelector('#pcf-table tbody tr');
      const top = (column) => row.querySelector(`td[data-column="${column}"]`).getBoundingClientRect().top;
      return {
        page: document.documentElement.scrollWidth,
        angleBeforePipeline: top('angle') < top('pipeline'),
        marksBeforeSkey: top('elbows') <= top('skey') && top('heel') <= top('skey'),
        named: row.querySelector('td[data-column="angle"]').dataset.label,
      };
    });
    assert.deepEqual(seen, { page: 360, angleBeforePipeline: true, marksBeforeSkey: true, named: '각도°' });
    assert.deepEqual(await axeViolations(page), []);
    await page.browserContext().close();
  });

  for (const colorScheme of ['light', 'dark']) {
    it(`fits 360 px with a PCF pipeline taken into the line, ${colorScheme}, axe-core clean`, async () => {
      const page = await openLine(PHONE, { colorScheme });
      await takePipeline(page, PIPELINE_CASES[3]);
      const seen = await page.evaluate(() => ({
        page: document.documentElement.scrollWidth,
        wide: [...document.querySelectorAll('#line *, #pcf *')].filter((e) => e.getBoundingClientRect().right > window.innerWidth + 0.5)
          .filter((e) => !e.closest('.pcf-table-wrap')).map((e) => e.id || e.className.baseVal || e.className || e.tagName).slice(0, 5),
        focused: document.activeElement.id,
      }));
      assert.deepEqual(seen, { page: 360, wide: [], focused: 'line-back' });
      assert.deepEqual(await axeViolations(page), []);
      await page.browserContext().close();
    });
  }

  it('prints one A4 page for a line of 13 pieces, its text extractable', async () => {
    const page = await openLine();
    await chooseOptions(page, { fitting: 'NPS4-LR', units: 'mm', kerf: '3', gap: '3', stock: '6000', minimum: '' });
    await pasteRows(page, TWELVE_PLUS);
    await page.evaluate(() => { document.documentElement.dataset.print = 'line'; });
    const pdf = join(scratch, 'line.pdf');
    writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
    const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
    assert.match(info, /^Pages:\s+1$/m, info);
    assert.match(info, /^Page size:.* \(A4\)$/m, info);
    const text = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
    const cuts = await page.$$eval('[data-field="cut"]', (spans) => spans.map((span) => span.textContent));
    assert.equal(cuts.length, 7);
    for (const expected of ['배관 라인', '막대 1', '테이크아웃', ...cuts]) assert.ok(text.includes(expected), `${expected} missing from the sheet`);
    for (const absent of ['점 추가', 'Calc Angle', 'PCF 열기', '용접 간격']) assert.ok(!text.includes(absent), `${absent} printed`);
    await page.browserContext().close();
  });
});
