// What the browser tests of the cut section share, whichever way the page is opened (served or
// as one file): generated cases answered first by the native korvath-angle, then on the page,
// and compared figure for figure; the fittings the page lists; the printed cut sheet.
// The page side runs through `page.evaluate(function, ...arguments)` alone, which puppeteer's
// pages and web/tools/webdriver.mjs's sessions both offer.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const FIELD_IDS = ['x1', 'y1', 'z1', 'x2', 'y2', 'z2'];
export const DEFAULTS = ['0', '0', '-100', '200', '500', '-300'];

// A small seeded generator, so that a failure can be run again.
export function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6D2B79F5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Vectors at a chosen angle in a plane turned about Y: the angles where the parent elbow
// changes (45, 90, 135), whole elbows, none, a U-turn, and just beside each.
const TURNS = [0, 0.004, 10, 44.995, 45, 45.006, 60, 89.994, 90, 90.01, 120, 134.995, 135, 150, 179.99, 180];

export function caseTexts(next) {
  if (next() < 0.55) return FIELD_IDS.map(() => String(Math.round((next() - 0.5) * 2000)));
  const turn = TURNS[Math.floor(next() * TURNS.length)] * (Math.PI / 180);
  const yaw = next() * 2 * Math.PI;
  const [a, b] = [50 + next() * 900, 50 + next() * 900];
  const v1 = [a * Math.cos(yaw), 0, a * Math.sin(yaw)];
  const v2 = [b * Math.cos(turn) * Math.cos(yaw), b * Math.sin(turn), b * Math.cos(turn) * Math.sin(yaw)];
  return [...v1, ...v2].map((v) => v.toFixed(9));
}

// `count` cases; `names`: the page's own list of standard fittings.
export function generateCases(names, seed, count) {
  const next = random(seed);
  const pick = (list) => list[Math.floor(next() * list.length)];
  const cases = [];
  for (let i = 0; i < count; ++i) {
    let fitting;
    if (next() < 0.85) {
      fitting = { name: pick(names) };
    } else {
      // Typed bends, a few impossible (R no more than OD/2).
      const od = (20 + next() * 600).toFixed(1);
      const radius = (Number(od) * (0.3 + next() * 2.5)).toFixed(1);
      fitting = { radius, od, name: `R${radius}-OD${od}` };
    }
    cases.push({
      texts: i < 3 ? DEFAULTS : caseTexts(next),
      fitting,
      units: next() < 0.5 ? 'mm' : 'in',
      kerf: pick(['0', '3', '1.5', '0.8']),
      stations: pick(['8', '16']),
    });
  }
  return cases;
}

// korvath-angle's report, in the terms the page shows it; { refused } when it refuses.
function nativeAnswer(korvathAngle, { texts, fitting, units, kerf, stations }) {
  const run = spawnSync(korvathAngle, ['--elbow', fitting.name, '--units', units, '--kerf', kerf,
    '--stations', stations, ...texts], { encoding: 'utf8' });
  const lines = run.stdout.split('\n');
  // The program names the option before the refusal ("--elbow: no bend ..."); the page does not.
  if (run.status === 2) {
    return { fittingRefused: run.stderr.split('\n')[0].replace(/^korvath-angle: (?:--elbow: )?/, '') };
  }
  const angle = /^\s*(\S+) Degree$/.exec(lines[0])?.[1];
  if (run.status !== 0) return { refused: run.stderr.trim(), angle };
  const field = (label) => lines.find((line) => line.startsWith(label))?.slice(11);
  const fittingIndex = lines.findIndex((line) => line.startsWith('Fitting'));
  const marks = (label) => {
    const line = lines.find((l) => l.startsWith(`  ${label} `));
    if (!line) return undefined;
    const [, length, perDegree] = /^\s+\S+\s+(\S+ (?:mm|in(?: \(\S+\))?))(?:\s+\((\S+ (?:mm|in)) a degree\))?$/.exec(line);
    return { length, perDegree };
  };
  const stationsStart = lines.findIndex((line) => line.startsWith('Stations'));
  return {
    angle,
    fitting: `${lines[fittingIndex].slice(11)} (${lines[fittingIndex + 1].slice(11)})`,
    elbowsNumbers: numbersIn(field('Elbows')),
    offcutNumbers: field('Offcut') && numbersIn(field('Offcut')),
    heel: marks('heel'),
    centre: marks('centre'),
    throat: marks('throat'),
    stations: stationsStart < 0 ? [] : lines.slice(stationsStart + 1).filter((l) => /^\s+[\d.]+°/.test(l))
      .map((l) => /^\s+([\d.]+)°\s+(.+)$/.exec(l).slice(1)),
    takeOut: field('Take-out')?.split(', from')[0],
  };
}

function numbersIn(text) {
  return (text.match(/\d+(?:\.\d+)?/g) ?? []).map(String);
}


// The standard, size and radius class that a fitting's name (NPS4-LR, 100A-SR, DN100-3D)
// chooses in the cut section's lists.
export function fittingChoice(name) {
  const named = /^(?:NPS(.+)-(LR|SR|3D)|(\d+)A-(LR|SR)|DN(\d+)-(2D|3D|5D))$/.exec(name);
  return named[1] ? ['NPS', named[1], named[2]] : named[3] ? ['A', named[3], named[4]] : ['DN', named[5], named[6]];
}

// Chooses the fitting, units, kerf and stations as a user would, then types the six
// texts and presses "Angle Calculation"; returns what the section then shows.
export async function calculateOnPage(page, { texts, fitting, units, kerf, stations }) {
  return page.evaluate((ids, c) => {
    const set = (id, value) => {
      const control = document.getElementById(id);
      control.value = value;
      control.dispatchEvent(new Event('input', { bubbles: true }));
    };
    if (c.fitting.radius) {
      set('cut-standard', 'R');
      set('cut-radius', c.fitting.radius);
      set('cut-od', c.fitting.od);
    } else {
      const [standard, size, radiusClass] = c.choice;
      set('cut-standard', standard);
      set('cut-size', size);
      set('cut-class', radiusClass);
    }
    set('cut-units', c.units);
    set('cut-kerf', c.kerf);
    set('cut-stations', c.stations);
    ids.forEach((id, i) => set(id, c.texts[i]));
    document.getElementById('calculation').requestSubmit();
    const marks = document.getElementById('cut-marks');
    const mark = (name) => marks.querySelector(`[data-mark="${name}"]`)?.textContent;
    return {
      shown: !marks.hidden,
      status: document.getElementById('cut-status').textContent,
      chosen: [document.getElementById('cut-size').value, document.getElementById('cut-class').value],
      fitting: document.getElementById('cut-fitting').textContent,
      marks: Object.fromEntries(['angle', 'elbows', 'offcut', 'heel', 'centre', 'throat', 'heel-per-degree',
        'throat-per-degree', 'take-out'].map((name) => [name, mark(name)])),
      stations: [...document.querySelectorAll('#cut-table tbody tr')].map((row) => [...row.cells].map((cell) => cell.textContent)),
    };
  }, FIELD_IDS, { texts, fitting, units, kerf, stations, choice: fitting.radius ? null : fittingChoice(fitting.name) });
}

// The page's answer in the report's terms.
function pageAnswer(shown, units) {
  const m = shown.marks;
  const unit = units === 'in' ? ' in' : ' mm';
  const length = (text) => text && /^\S+ (?:mm|in(?: \(\S+\))?)/.exec(text)[0];
  return {
    angle: m.angle?.replace('°', ''),
    fitting: shown.fitting,
    elbowsNumbers: numbersIn(m.elbows ?? ''),
    offcutNumbers: m.offcut && numbersIn(m.offcut),
    heel: m.heel && { length: m.heel, perDegree: m['heel-per-degree'] },
    centre: m.centre && { length: m.centre, perDegree: undefined },
    throat: m.throat && { length: m.throat, perDegree: m['throat-per-degree'] },
    stations: shown.stations.map(([phi, text]) => [phi.replace('°', ''),
      units === 'in' ? text.replace(' (', `${unit} (`) : `${text}${unit}`]),
    takeOut: length(m['take-out']),
  };
}

// The cases where the page's section differs from korvath-angle's report ({ label, expected,
// actual }), and how many cases gave marks. `seed` names the run in the labels.
export async function cutMismatches(page, korvathAngle, cases, seed) {
    const mismatches = [];
    let previous = null;
    let marked = 0;
    for (const [index, c] of cases.entries()) {
      const expected = nativeAnswer(korvathAngle, c);
      const shown = await calculateOnPage(page, c);
      const label = `case ${index} (seed ${seed}): ${c.fitting.name} ${c.units} kerf ${c.kerf} stations ${c.stations} `
        + `${c.texts.join(' ')}`;
      if (!c.fitting.radius) assert.deepEqual(shown.chosen, /^(?:NPS|DN)?(.+?)A?-(\w+)$/.exec(c.fitting.name).slice(1), label);
      let actual;
      if (expected.fittingRefused) {
        actual = { shown: shown.shown, status: shown.status };
        if (expected.angle === undefined && !shown.status.includes(expected.fittingRefused)) {
          mismatches.push({ label, expected, actual });
        }
      } else if (expected.refused && expected.angle === undefined) {
        // A vector shorter than 1: the marks stay as they were, as the result box does.
        if (previous && JSON.stringify(shown) !== JSON.stringify(previous)) {
          mismatches.push({ label, expected: previous, actual: shown });
        }
      } else if (expected.refused) {
        if (shown.shown || !shown.status.startsWith(`${expected.angle}°: 엘보로 만들 수 없는`)) {
          mismatches.push({ label, expected, actual: shown });
        }
      } else {
        actual = pageAnswer(shown, c.units);
        ++marked;
        if (JSON.stringify(actual) !== JSON.stringify(expected)) mismatches.push({ label, expected, actual });
      }
      previous = shown;
    }
  return { mismatches, marked };
}

// The standard fittings the page's lists offer, by name as korvath-angle takes them
// (NPS4-LR, 150A-SR, DN100-5D): each standard chosen, each of its sizes, each size's classes.
export function listedFittings(page) {
  return page.evaluate(() => {
    const choose = (id, value) => {
      const control = document.getElementById(id);
      control.value = value;
      control.dispatchEvent(new Event('input', { bubbles: true }));
      return control;
    };
    const name = { NPS: (size, c) => `NPS${size}-${c}`, A: (size, c) => `${size}A-${c}`, DN: (size, c) => `DN${size}-${c}` };
    const names = [];
    for (const standard of Object.keys(name)) {
      choose('cut-standard', standard);
      for (const { value: size } of [...document.getElementById('cut-size').options]) {
        choose('cut-size', size);
        names.push(...[...document.getElementById('cut-class').options].map((o) => name[standard](size, o.value)));
      }
    }
    return names;
  });
}

export async function showLongestMarks(page) {
  await page.select('#cut-units', 'in');
  await page.select('#cut-stations', '16');
  await page.select('#cut-size', '48');
  await page.click('#calculate');
}

// Prints the page as it stands (after showLongestMarks) and checks the sheet: one A4 page
// with the inputs, the marks and the drawings, none of the page's controls.
export async function assertPrintsCutSheet(page) {
  const folder = mkdtempSync(join(tmpdir(), 'korvath-cut-'));
  try {
    const pdf = join(folder, 'cut.pdf');
    writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
    const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
    assert.match(info, /^Pages:\s+1$/m, info);
    assert.match(info, /^Page size:.* \(A4\)$/m, info);
    const text = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
    for (const expected of ['NPS48-LR', '337.5°', 'Calc Angle', '남기는 끝', '절단선']) {
      assert.ok(text.includes(expected), `${expected} missing from the printed page`);
    }
    for (const absent of ['그림 크게 보기', '사용 안내', '8점']) {
      assert.ok(!text.includes(absent), `${absent} printed`);
    }
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// ---- the angle alone

// `count` generated sets of six texts: whole numbers, vectors at chosen angles, and texts the
// core reads only in part or refuses (a comma, spaces, no number, a vector shorter than 1).
export function angleCases(seed, count) {
  const next = random(seed);
  const odd = ['1,9', '1 200', 'abc', '', '0.5', '-0', '1e3', '  -42.5  '];
  return Array.from({ length: count }, (_, i) => {
    const texts = i === 0 ? DEFAULTS : caseTexts(next);
    if (next() < 0.2) texts[Math.floor(next() * texts.length)] = odd[Math.floor(next() * odd.length)];
    return texts;
  });
}

// What korvath-angle prints for six texts: { accepted: true, text: " 60.88 Degree" }, or
// { accepted: false } when it refuses them.
function nativeAngle(korvathAngle, texts) {
  const run = spawnSync(korvathAngle, ['--', ...texts], { encoding: 'utf8' });
  return run.status === 0 ? { accepted: true, text: run.stdout.replace(/\n$/, '') } : { accepted: false };
}

// Types the six texts on the page and presses "Angle Calculation": the result box's text, or
// { accepted: false } when the refusal's message box opened (closed again).
function angleOnPage(page, texts) {
  return page.evaluate((ids, values) => {
    ids.forEach((id, i) => {
      const field = document.getElementById(id);
      field.value = values[i];
      field.dispatchEvent(new Event('input', { bubbles: true }));
    });
    document.getElementById('calculation').requestSubmit();
    const refusal = document.getElementById('refusal');
    if (!refusal.open) return { accepted: true, text: document.getElementById('angle').value };
    refusal.close();
    return { accepted: false };
  }, FIELD_IDS, texts);
}

// The cases where the page's answer differs from korvath-angle's: { texts, expected, actual }.
export async function angleMismatches(page, korvathAngle, cases) {
  const mismatches = [];
  for (const texts of cases) {
    const expected = nativeAngle(korvathAngle, texts);
    const actual = await angleOnPage(page, texts);
    if (JSON.stringify(actual) !== JSON.stringify(expected)) mismatches.push({ texts, expected, actual });
  }
  return mismatches;
}
