// The cut section: the marks for trimming a standard elbow to the calculated angle, and a
// drawing of the two typed runs. Every figure comes from the module (the fittings part and
// its rounding, web/glue/fittings_glue.cpp); this file only lays the lines out and draws.
// The marks follow each accepted calculation and each change of the fitting; the choice is
// kept on the device.
import { korvath } from './app.js';

const FIELD_IDS = ['x1', 'y1', 'z1', 'x2', 'y2', 'z2'];
const FITTING_TEXT = 6;
const KERF_TEXT = 7;
const STATUS = { vectorRefused: 0, marks: 1, inputRefused: 2, deflectionRefused: 3 };
const STORAGE_KEY = 'korvath.cut';
const SVG = 'http://www.w3.org/2000/svg';
// The size each table is opened at, and the size kept when the table changes.
const DEFAULT_SIZE = { NPS: '4', A: '100', DN: '100' };
const CLASS_LABELS = { LR: 'LR (장반경)', SR: 'SR (단반경)', '3D': '3D', '2D': '2D', '5D': '5D' };
const NAME_PATTERNS = {
  NPS: /^NPS(.+)-(LR|SR|3D)$/,
  A: /^(\d+)A-(LR|SR)$/,
  DN: /^DN(\d+)-(2D|3D|5D)$/,
};

const $ = (id) => document.getElementById(id);
const form = $('calculation');
const fields = FIELD_IDS.map($);
const choice = {
  standard: $('cut-standard'),
  size: $('cut-size'),
  radiusClass: $('cut-class'),
  radius: $('cut-radius'),
  od: $('cut-od'),
  kerf: $('cut-kerf'),
  units: $('cut-units'),
  stations: $('cut-stations'),
};
const status = $('cut-status');
const marksBox = $('cut-marks');

let module = null;       // the module's exports, once loaded
let catalogue = null;    // standard -> size -> [classes], from the module's tables
let calculated = null;   // the six texts of the last accepted calculation

// ---- the module

function putText(index, text) {
  const room = new Uint16Array(module.memory.buffer, module.korvath_cut_input(index, text.length), text.length);
  for (let i = 0; i < text.length; ++i) room[i] = text.charCodeAt(i);
}

function answerLines() {
  const bytes = new Uint8Array(module.memory.buffer, module.korvath_cut_answer(), module.korvath_cut_answer_length());
  return new TextDecoder().decode(bytes).split('\n').filter(Boolean).map((line) => line.split('\t'));
}

function readCatalogue() {
  module.korvath_cut_catalogue();
  const tables = { NPS: new Map(), A: new Map(), DN: new Map() };
  for (const [name] of answerLines()) {
    for (const [standard, pattern] of Object.entries(NAME_PATTERNS)) {
      const match = pattern.exec(name);
      if (!match) continue;
      const [, size, radiusClass] = match;
      if (!tables[standard].has(size)) tables[standard].set(size, []);
      tables[standard].get(size).push(radiusClass);
    }
  }
  return tables;
}

// The fitting's name as korvath-angle --elbow takes it.
function fittingName() {
  const standard = choice.standard.value;
  const size = choice.size.value;
  const radiusClass = choice.radiusClass.value;
  if (standard === 'NPS') return `NPS${size}-${radiusClass}`;
  if (standard === 'A') return `${size}A-${radiusClass}`;
  if (standard === 'DN') return `DN${size}-${radiusClass}`;
  return `R${choice.radius.value.trim()}-OD${choice.od.value.trim()}`;
}

// { status, lines } for the six texts with the fitting chosen.
function askMarks(texts) {
  texts.forEach((text, i) => putText(i, text));
  putText(FITTING_TEXT, fittingName());
  putText(KERF_TEXT, choice.kerf.value);
  const result = module.korvath_cut(choice.units.value === 'in' ? 1 : 0, Number(choice.stations.value));
  return { status: result, lines: answerLines() };
}

// ---- the fitting lists

function sizeLabel(standard, size) {
  if (standard === 'NPS') return `NPS ${size}`;
  if (standard === 'A') return `${size}A`;
  return `DN ${size}`;
}

function fillOptions(select, entries, wanted) {
  select.replaceChildren(...entries.map(([value, label]) => new Option(label, value)));
  select.value = entries.some(([value]) => value === wanted) ? wanted : entries[0][0];
}

function showChoiceFields() {
  const typed = choice.standard.value === 'R';
  for (const box of document.querySelectorAll('#cut-choice [data-for]')) {
    box.hidden = (box.dataset.for === 'typed') !== typed;
  }
  if (typed) return;
  const standard = choice.standard.value;
  const sizes = catalogue[standard];
  const keptSize = sizes.has(choice.size.value) ? choice.size.value : DEFAULT_SIZE[standard];
  fillOptions(choice.size, [...sizes.keys()].map((size) => [size, sizeLabel(standard, size)]), keptSize);
  const classes = sizes.get(choice.size.value);
  fillOptions(choice.radiusClass, classes.map((c) => [c, CLASS_LABELS[c]]), choice.radiusClass.value);
}

// ---- remembered on the device (a browser without storage just forgets)

const REMEMBERED = ['standard', 'size', 'radiusClass', 'radius', 'od', 'kerf', 'units', 'stations'];

function remember() {
  const kept = Object.fromEntries(REMEMBERED.map((key) => [key, choice[key].value]));
  try {
    localStorage.setItem(STORAGE_KEY, JSON.stringify(kept));
  } catch {
    // Private mode, storage full or switched off: the choice lasts as long as the page.
  }
}

function recall() {
  let kept;
  try {
    kept = JSON.parse(localStorage.getItem(STORAGE_KEY) ?? '{}');
  } catch {
    return;
  }
  if (typeof kept !== 'object' || kept === null) return;
  // Lists take only values they offer; sizes and classes are checked once the lists are filled.
  for (const key of ['standard', 'units', 'stations']) {
    if ([...choice[key].options].some((option) => option.value === kept[key])) choice[key].value = kept[key];
  }
  for (const key of ['radius', 'od', 'kerf']) {
    if (typeof kept[key] === 'string') choice[key].value = kept[key];
  }
  if (typeof kept.size === 'string') choice.size.replaceChildren(new Option(kept.size, kept.size));
  if (typeof kept.radiusClass === 'string') {
    choice.radiusClass.replaceChildren(new Option(kept.radiusClass, kept.radiusClass));
  }
}

// ---- the marks

const PARENT_TEXT = {
  45: (trimmed) => `45° 엘보를 ${trimmed}°만 남기고 자릅니다.`,
  90: (trimmed) => `90° 엘보를 ${trimmed}°만 남기고 자릅니다.`,
  pair: (trimmed, stock) => `90° 엘보 하나는 그대로 쓰고, 두 번째 ${stock}° 엘보를 ${trimmed}°만 남기고 잘라 `
    + '잇습니다. 아래 표시는 두 번째 엘보의 것입니다.',
};

function parentText(parent, cut, angle) {
  const [kind, stock] = parent;
  if (cut) return PARENT_TEXT[kind](valueOf('trimmed'), stock);
  if (kind === 'pair') return `90° 엘보와 ${stock}° 엘보를 자르지 않고 잇습니다.`;
  if (stock === '0') return '꺾이지 않습니다: 엘보가 필요 없습니다.';
  return `${stock}° 엘보를 자르지 않고 그대로 씁니다 (${angle}°).`;
}

let answer = new Map();
function valueOf(key) {
  return answer.get(key)?.[0];
}

// A length line as a person reads it: "219.4 mm" or "8.638 in (8-5/8)".
function lengthText(values, inches) {
  return inches ? `${values[0]} in (${values[1]})` : `${values[0]} mm`;
}

function lengthEntry(list, term, values, inches) {
  const dt = document.createElement('dt');
  dt.textContent = term;
  const dd = document.createElement('dd');
  dd.textContent = lengthText(values, inches);
  list.append(dt, dd);
}

function textEntry(list, term, text) {
  const dt = document.createElement('dt');
  dt.textContent = term;
  const dd = document.createElement('dd');
  dd.textContent = text;
  list.append(dt, dd);
}

function showMarks(lines) {
  const inches = choice.units.value === 'in';
  const unit = inches ? 'in' : 'mm';
  answer = new Map(lines.filter(([key]) => key !== 'station').map(([key, ...values]) => [key, values]));
  const stations = lines.filter(([key]) => key === 'station').map(([, phi, ...values]) => [phi, values]);
  const angle = valueOf('angle');
  const [name, source] = [valueOf('fitting'), valueOf('source')];
  $('cut-fitting').textContent = `${name}: R ${lengthText(answer.get('radius'), inches)}, `
    + `OD ${lengthText(answer.get('od'), inches)} (${source})`;
  const cut = valueOf('cut') === '1';
  $('cut-parent').textContent = parentText(answer.get('parent'), cut, angle);

  const list = $('cut-lengths');
  list.replaceChildren();
  textEntry(list, '꺾임 각도', `${angle}°`);
  if (cut) {
    lengthEntry(list, '힐 (바깥쪽)', answer.get('heel'), inches);
    lengthEntry(list, '중심선', answer.get('centre'), inches);
    lengthEntry(list, '스로트 (안쪽)', answer.get('throat'), inches);
  }
  lengthEntry(list, '테이크아웃 R·tan(θ/2)', answer.get('take-out'), inches);
  if (cut) {
    textEntry(list, '잘라낼 부분', `${valueOf('offcut')}° (절단 여유 ${lengthText(answer.get('kerf'), inches)} 뺌)`);
    textEntry(list, '1°마다 힐 / 스로트', `${valueOf('heel-per-degree')} / ${valueOf('throat-per-degree')} ${unit}`);
  }

  $('cut-table-unit').textContent = `길이 (${unit})`;
  $('cut-table').hidden = !cut;
  $('cut-table').tBodies[0].replaceChildren(...stations.map(([phi, values]) => {
    const row = document.createElement('tr');
    const angleCell = document.createElement('td');
    angleCell.textContent = `${phi}°`;
    const lengthCell = document.createElement('td');
    lengthCell.textContent = inches ? `${values[0]} (${values[1]})` : values[0];
    row.append(angleCell, lengthCell);
    return row;
  }));
  // In the drawing, inches take two lines: the decimal, then the sixteenth.
  const drawn = (key) => answer.has(key) && (inches ? [`${valueOf(key)} in`, `(${answer.get(key)[1]})`]
    : [`${valueOf(key)} mm`]);
  drawElbow(answer.get('geometry').map(Number), cut,
    { heel: drawn('heel'), centre: drawn('centre'), throat: drawn('throat'), offcut: valueOf('offcut') });
  marksBox.hidden = false;
  return `${name}, ${angle}°: ${$('cut-parent').textContent}`;
}

const STALE_NOTE = '입력이 바뀌었습니다. 아래 표시는 이전 입력의 각도로 구한 것입니다. 다시 계산하십시오.';
const KERF_REFUSAL = '절단 여유는 0 이상의 수(mm)로 넣으십시오.';

// Shows what the module gave for the last calculation, and says so in the status line.
function show({ status: result, lines }) {
  markStale();
  if (result === STATUS.inputRefused) {
    const [, what, message] = lines[0];
    status.textContent = what === 'kerf' ? KERF_REFUSAL : `이 엘보는 쓸 수 없습니다: ${message}`;
    marksBox.hidden = true;
    return;
  }
  if (result === STATUS.deflectionRefused) {
    const angle = lines.find(([key]) => key === 'angle')[1];
    const reason = lines.find(([key]) => key === 'refused')[1];
    status.textContent = `${angle}°: 엘보로 만들 수 없는 꺾임입니다 (${reason}).`;
    marksBox.hidden = true;
    return;
  }
  status.textContent = showMarks(lines);
}

// ---- the elbow seen from the side

function svgElement(name, attributes, text) {
  const element = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
  if (text !== undefined) element.textContent = text;
  return element;
}

// An annulus sector between radii inner and outer, from angle a to b (degrees, counter-
// clockwise from the kept end, which lies along +x from the bend's centre c).
function sectorPath(c, inner, outer, a, b) {
  const point = (radius, degrees) => {
    const t = (degrees * Math.PI) / 180;
    return `${(c.x + radius * Math.cos(t)).toFixed(2)} ${(c.y - radius * Math.sin(t)).toFixed(2)}`;
  };
  const large = b - a > 180 ? 1 : 0;
  return `M ${point(outer, a)} A ${outer} ${outer} 0 ${large} 0 ${point(outer, b)} `
    + `L ${point(inner, b)} A ${inner} ${inner} 0 ${large} 1 ${point(inner, a)} Z`;
}

function arcPath(c, radius, a, b) {
  const t = (d) => (d * Math.PI) / 180;
  return `M ${c.x + radius * Math.cos(t(a))} ${c.y - radius * Math.sin(t(a))} `
    + `A ${radius} ${radius} 0 0 0 ${c.x + radius * Math.cos(t(b))} ${c.y - radius * Math.sin(t(b))}`;
}

function drawElbow([radiusMm, odMm, keptDeg, stockDeg, kerfDeg], cut, labels) {
  const svg = $('cut-drawing');
  const title = svg.querySelector('title');
  svg.replaceChildren(title);
  if (!(stockDeg > 0)) {
    svg.hidden = true;
    return;
  }
  svg.hidden = false;
  // The quarter ring fills a square of 200 units; its labels the column to the right.
  const size = 200;
  const scale = size / (radiusMm + odMm / 2);
  const c = { x: 14, y: 14 + size };
  const outer = size;
  const inner = (radiusMm - odMm / 2) * scale;
  const centre = radiusMm * scale;
  const kept = cut ? keptDeg : stockDeg;
  const part = (cls, a, b) => svg.append(svgElement('path', { class: cls, d: sectorPath(c, inner, outer, a, b) }));
  part('kept', 0, kept);
  if (cut) part('offcut', Math.min(stockDeg, kept + kerfDeg), stockDeg);
  if (cut && kerfDeg > 0) part('kerf', kept, Math.min(stockDeg, kept + kerfDeg));
  svg.append(svgElement('path', { class: 'centre-line', d: arcPath(c, centre, 0, stockDeg) }));
  svg.append(svgElement('circle', { class: 'axis', cx: c.x, cy: c.y, r: 2.5 }));
  svg.append(svgElement('path', { class: 'end', d: `M ${c.x + inner} ${c.y} H ${c.x + outer}` }));
  svg.append(svgElement('text', { class: 'small', x: c.x + inner, y: c.y + 14 }, '남기는 끝'));

  const at = (radius, degrees) => {
    const r = (degrees * Math.PI) / 180;
    return { x: c.x + radius * Math.cos(r), y: c.y - radius * Math.sin(r) };
  };
  if (cut) {
    const from = at(inner - 6, kept);
    const to = at(outer + 8, kept);
    svg.append(svgElement('path', { class: 'cut-line', d: `M ${from.x} ${from.y} L ${to.x} ${to.y}` }));
    const offcutMid = at(centre, (kept + stockDeg) / 2);
    svg.append(svgElement('text', { class: 'small on-part', x: offcutMid.x, y: offcutMid.y, 'text-anchor': 'middle' },
      `잘라냄 ${labels.offcut}°`));
    const cutLabel = at(outer + 10, kept);
    svg.append(svgElement('text', { class: 'cut-label', x: cutLabel.x, y: cutLabel.y - 2 }, '절단선'));
    // Leader lines from the middle of each kept arc to a column of labels on the right.
    const middle = kept / 2;
    const entries = [['힐', outer, labels.heel], ['중심', centre, labels.centre], ['스로트', inner, labels.throat]];
    let lastBottom = -Infinity;
    for (const [term, radius, text] of entries) {
      const p = at(radius, middle);
      const y = Math.max(p.y, lastBottom + 20);
      lastBottom = y + 15 * (text.length - 1);
      const labelX = c.x + size + 18;
      svg.append(svgElement('circle', { class: 'mark', cx: p.x, cy: p.y, r: 3 }));
      svg.append(svgElement('path', { class: 'leader', d: `M ${p.x} ${p.y} L ${labelX - 4} ${y}` }));
      const label = svgElement('text', { x: labelX, y: y + 4 });
      text.forEach((line, i) => label.append(svgElement('tspan', { x: labelX, dy: i ? 15 : 0 }, i ? line : `${term} ${line}`)));
      svg.append(label);
    }
  }
}

// ---- the typed runs, in the diagram's axes

// +Y up, +X to the lower right, +Z to the lower left (screen y grows downwards).
function project([x, y, z]) {
  return { x: (x - z) * Math.cos(Math.PI / 6), y: (x + z) * Math.sin(Math.PI / 6) - y };
}

function readRuns() {
  if (!module) return null;
  return fields.map((field, i) => {
    putText(i, field.value);
    return module.korvath_cut_coordinate(i);
  });
}

function drawAxes(svg, origin) {
  const axes = [['+X', [1, 0, 0]], ['+Y', [0, 1, 0]], ['+Z', [0, 0, 1]]];
  for (const [name, direction] of axes) {
    const p = project(direction);
    const end = { x: origin.x + p.x * 26, y: origin.y + p.y * 26 };
    svg.append(svgElement('path', { class: 'axis-line', d: `M ${origin.x} ${origin.y} L ${end.x} ${end.y}`, 'marker-end': 'url(#runs-arrow)' }));
    svg.append(svgElement('text', { class: 'small', x: end.x + p.x * 10, y: end.y + p.y * 10 + 4, 'text-anchor': 'middle' }, name));
  }
}

function drawRuns() {
  const values = readRuns();
  const svg = $('runs-drawing');
  const width = 320;
  const height = 200;
  svg.replaceChildren(svgElement('defs', {}));
  svg.firstChild.append(svgElement('marker', { id: 'runs-arrow', viewBox: '0 0 10 10', refX: 9, refY: 5,
    markerWidth: 6, markerHeight: 6, orient: 'auto-start-reverse' }));
  svg.firstChild.firstChild.append(svgElement('path', { d: 'M 0 0 L 10 5 L 0 10 z', class: 'arrow-head' }));
  drawAxes(svg, { x: 36, y: 40 });
  if (!values) return;
  const v1 = values.slice(0, 3);
  const v2 = values.slice(3);
  if (!values.every(Number.isFinite)) {
    svg.append(svgElement('text', { x: width / 2, y: height / 2, 'text-anchor': 'middle' }, '그릴 수 없는 값입니다'));
    return;
  }
  // The elbow at the origin: run 1 arrives from -v1, run 2 leaves towards v2.
  const points = [project(v1.map((c) => -c)), { x: 0, y: 0 }, project(v2)];
  const xs = points.map((p) => p.x);
  const ys = points.map((p) => p.y);
  const box = { left: 80, top: 16, width: width - 96, height: height - 32 };
  const spanX = Math.max(...xs) - Math.min(...xs);
  const spanY = Math.max(...ys) - Math.min(...ys);
  const scale = Math.min(box.width / (spanX || 1), box.height / (spanY || 1));
  const offsetX = box.left + (box.width - spanX * scale) / 2 - Math.min(...xs) * scale;
  const offsetY = box.top + (box.height - spanY * scale) / 2 - Math.min(...ys) * scale;
  const [start, elbow, end] = points.map((p) => ({ x: offsetX + p.x * scale, y: offsetY + p.y * scale }));
  const run = (from, to, label, cls) => {
    svg.append(svgElement('path', { class: `run ${cls}`, d: `M ${from.x} ${from.y} L ${to.x} ${to.y}`, 'marker-end': 'url(#runs-arrow)' }));
    svg.append(svgElement('text', { class: `run-label ${cls}`, x: (from.x + to.x) / 2 + 6, y: (from.y + to.y) / 2 - 6 }, label));
  };
  if (start.x !== elbow.x || start.y !== elbow.y) run(start, elbow, '벡터1', 'first');
  if (end.x !== elbow.x || end.y !== elbow.y) run(elbow, end, '벡터2', 'second');
  svg.append(svgElement('circle', { class: 'elbow-point', cx: elbow.x, cy: elbow.y, r: 3.5 }));
}

// ---- wiring

// The marks belong to other inputs than the fields hold: marked, and said, as the result box.
function markStale() {
  const stale = calculated !== null && fields.some((field, i) => field.value !== calculated[i]);
  if (stale === marksBox.classList.contains('stale')) return;
  marksBox.classList.toggle('stale', stale);
  $('cut-stale').textContent = stale ? STALE_NOTE : '';
}

function update() {
  if (module && calculated) show(askMarks(calculated));
}

// After the result box: a refused calculation leaves the marks as they were, like the box.
form.addEventListener('submit', () => {
  if (!module) return;
  const texts = fields.map((field) => field.value);
  const answered = askMarks(texts);
  if (answered.status === STATUS.vectorRefused) return;
  calculated = texts;
  show(answered);
});

for (const field of fields) {
  field.addEventListener('input', () => {
    drawRuns();
    markStale();
  });
}

$('cut-choice').addEventListener('submit', (event) => event.preventDefault());
$('cut-choice').addEventListener('input', (event) => {
  if (event.target === choice.standard || event.target === choice.size) showChoiceFields();
  remember();
  update();
});

korvath.then((loaded) => {
  module = loaded.exports;
  catalogue = readCatalogue();
  recall();
  showChoiceFields();
  drawRuns();
  document.documentElement.dataset.cutReady = '';
});
