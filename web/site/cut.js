// The cut section: the marks for trimming a standard elbow to the calculated angle, and a
// drawing of the two typed runs. Every figure comes from the module (the fittings part and
// its rounding, through web/glue/fittings_glue.cpp), the same as korvath-angle --elbow
// prints; this file lays the lines out and draws. The marks follow each accepted
// calculation and each change of the fitting; the choice is kept on the device.
const FIELD_IDS = ['x1', 'y1', 'z1', 'x2', 'y2', 'z2'];
const FITTING_TEXT = 6;
const KERF_TEXT = 7;
const STATUS = { vectorRefused: 0, marks: 1, inputRefused: 2, deflectionRefused: 3 };
const STORAGE_KEY = 'korvath.cut';
const REMEMBERED = ['standard', 'size', 'radiusClass', 'radius', 'od', 'kerf', 'units', 'stations'];
const SVG = 'http://www.w3.org/2000/svg';
// The size a table opens at when the size chosen before is not in it.
const DEFAULT_SIZE = { NPS: '4', A: '100', DN: '100' };
const CLASS_LABELS = { LR: 'LR (장반경)', SR: 'SR (단반경)' };
const NAMES = { NPS: /^NPS(.+)-(LR|SR|3D)$/, A: /^(\d+)A-(LR|SR)$/, DN: /^DN(\d+)-(2D|3D|5D)$/ };
const STALE_NOTE = '입력이 바뀌었습니다. 아래 표시는 이전 입력의 각도로 구한 것입니다. 다시 계산하십시오.';

// The two sections, put under the result once the module is there: without it they could
// show nothing.
const SECTIONS = `
<section id="runs" class="runs" aria-labelledby="runs-title">
<h2 id="runs-title">입력한 배관</h2>
<svg id="runs-drawing" class="runs-drawing" viewBox="0 0 320 160" role="img" aria-labelledby="runs-title runs-caption"></svg>
<p id="runs-caption" class="cut-note">칸에 넣는 대로 그립니다. 도면과 같은 축: +Y 위, +X 오른쪽 아래, +Z 왼쪽 아래. 부호가 틀리면 선이 반대로 갑니다.</p>
</section>
<section id="cut" class="cut" aria-labelledby="cut-title">
<h2 id="cut-title">엘보 절단 표시</h2>
<form id="cut-choice" class="cut-choice" autocomplete="off" novalidate>
<div class="choice"><label for="cut-standard">규격</label>
<select id="cut-standard">
<option value="NPS">ASME B16.9 (NPS)</option>
<option value="A">KS B 1522 · JIS B 2311 (A)</option>
<option value="DN">EN 10253 (DN)</option>
<option value="R">직접 입력 (R, OD)</option>
</select></div>
<div class="choice" data-for="table"><label for="cut-size">호칭</label><select id="cut-size"></select></div>
<div class="choice" data-for="table"><label for="cut-class">종류</label><select id="cut-class"></select></div>
<div class="choice" data-for="typed" hidden><label for="cut-radius">R (mm)</label><input id="cut-radius" type="text" inputmode="decimal" value="152.4" autocapitalize="off" autocorrect="off" spellcheck="false"></div>
<div class="choice" data-for="typed" hidden><label for="cut-od">OD (mm)</label><input id="cut-od" type="text" inputmode="decimal" value="114.3" autocapitalize="off" autocorrect="off" spellcheck="false"></div>
<div class="choice"><label for="cut-kerf">절단 여유 (mm)</label><input id="cut-kerf" type="text" inputmode="decimal" value="0" autocapitalize="off" autocorrect="off" spellcheck="false"></div>
<div class="choice"><label for="cut-units">단위</label>
<select id="cut-units"><option value="mm">mm</option><option value="in">inch (1/16)</option></select></div>
<div class="choice"><label for="cut-stations">둘레 표시점</label>
<select id="cut-stations"><option value="8">8점</option><option value="16">16점</option></select></div>
</form>
<p id="cut-status" class="cut-status" role="status">각도를 계산하면 절단 표시가 나옵니다.</p>
<p id="cut-stale" class="cut-stale" aria-live="polite"></p>
<div id="cut-marks" class="cut-marks" hidden>
<p id="cut-fitting" class="cut-fitting"></p>
<p id="cut-parent"></p>
<dl id="cut-lengths" class="cut-lengths"></dl>
<div class="cut-figures">
<svg id="cut-drawing" class="cut-drawing" viewBox="0 0 360 250" role="img" aria-labelledby="cut-drawing-title"><title id="cut-drawing-title">엘보 옆모습</title></svg>
<table id="cut-table" class="cut-table">
<caption>둘레 표시점 (힐 0°부터)</caption>
<thead><tr><th scope="col">φ</th><th scope="col" id="cut-table-unit">길이</th></tr></thead>
<tbody></tbody>
</table>
</div>
</div>
<p class="cut-note">모든 길이는 남기는 쪽 끝(그대로 용접할 공장 끝면)에서 엘보 표면을 따라 잽니다. 절단 여유는 잘라낼 쪽에서 뺍니다. 길이는 정확한 값에서 반올림합니다(반은 올림): mm는 소수 한 자리, inch는 소수 세 자리와 가장 가까운 1/16.</p>
</section>
`;

const $ = (id) => document.getElementById(id);
const fields = FIELD_IDS.map($);
let choice;
let status;
let marksBox;

let module = null;       // the module's exports, once loaded
let catalogue = null;    // standard -> Map(size -> [classes]), from the module's tables
let calculated = null;   // the six texts of the last accepted calculation

// ---- for the line section, which follows the same choice

// { fitting, kerf, inches }: the fitting's name as korvath-angle takes it, the kerf as typed.
export function cutChoice() {
  return { fitting: fittingName(), kerf: choice.kerf.value, inches: choice.units.value === 'in' };
}

// ---- the module

function putText(index, text) {
  const room = new Uint16Array(module.memory.buffer, module.korvath_cut_input(index, text.length), text.length);
  for (let i = 0; i < text.length; ++i) room[i] = text.charCodeAt(i);
}

// The answer's lines, each split at its tabs: [key, value, ...].
function answerLines() {
  const bytes = new Uint8Array(module.memory.buffer, module.korvath_cut_answer(), module.korvath_cut_answer_length());
  return new TextDecoder().decode(bytes).split('\n').filter(Boolean).map((line) => line.split('\t'));
}

function readCatalogue() {
  module.korvath_cut_catalogue();
  const tables = { NPS: new Map(), A: new Map(), DN: new Map() };
  for (const [name] of answerLines()) {
    for (const [standard, pattern] of Object.entries(NAMES)) {
      const [, size, radiusClass] = pattern.exec(name) ?? [];
      if (!size) continue;
      if (!tables[standard].has(size)) tables[standard].set(size, []);
      tables[standard].get(size).push(radiusClass);
    }
  }
  return tables;
}

// The fitting's name as korvath-angle --elbow takes it.
function fittingName() {
  const { standard, size, radiusClass, radius, od } = choice;
  if (standard.value === 'NPS') return `NPS${size.value}-${radiusClass.value}`;
  if (standard.value === 'A') return `${size.value}A-${radiusClass.value}`;
  if (standard.value === 'DN') return `DN${size.value}-${radiusClass.value}`;
  return `R${radius.value.trim()}-OD${od.value.trim()}`;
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

function fillOptions(select, entries, wanted) {
  select.replaceChildren(...entries.map(([value, label]) => new Option(label, value)));
  select.value = entries.some(([value]) => value === wanted) ? wanted : entries[0][0];
}

function showChoiceFields() {
  const standard = choice.standard.value;
  for (const box of document.querySelectorAll('#cut-choice [data-for]')) {
    box.hidden = (box.dataset.for === 'typed') !== (standard === 'R');
  }
  if (standard === 'R') return;
  const sizes = catalogue[standard];
  const label = { NPS: (s) => `NPS ${s}`, A: (s) => `${s}A`, DN: (s) => `DN ${s}` }[standard];
  const size = sizes.has(choice.size.value) ? choice.size.value : DEFAULT_SIZE[standard];
  fillOptions(choice.size, [...sizes.keys()].map((s) => [s, label(s)]), size);
  const classes = sizes.get(choice.size.value).map((c) => [c, CLASS_LABELS[c] ?? c]);
  fillOptions(choice.radiusClass, classes, choice.radiusClass.value);
}

// ---- kept on the device; a browser without storage (private mode, switched off) forgets

function remember() {
  try {
    localStorage.setItem(STORAGE_KEY, JSON.stringify(Object.fromEntries(REMEMBERED.map((k) => [k, choice[k].value]))));
  } catch {
    // The choice then lasts as long as the page.
  }
}

// Puts back what was kept. Fixed lists take only values they offer; a size and a class
// wait for showChoiceFields, which keeps them where the table has them.
function recall() {
  let kept;
  try {
    kept = JSON.parse(localStorage.getItem(STORAGE_KEY));
  } catch {
    return;
  }
  if (typeof kept !== 'object' || kept === null) return;
  for (const key of REMEMBERED) {
    const [value, control] = [kept[key], choice[key]];
    if (typeof value !== 'string') continue;
    if (key === 'size' || key === 'radiusClass') control.replaceChildren(new Option(value, value));
    if (control.tagName === 'INPUT' || [...control.options].some((option) => option.value === value)) {
      control.value = value;
    }
  }
}

// ---- the marks

function term(list, name, mark, text) {
  const dt = document.createElement('dt');
  dt.textContent = name;
  const dd = document.createElement('dd');
  dd.dataset.mark = mark;
  dd.textContent = text;
  list.append(dt, dd);
}

// What stock elbows make the turn, as korvath-angle's "Elbows" line says it.
function elbowsText(kind, stock, cut, trimmed) {
  if (stock === '0') return '없음: 곧은 배관';
  const piece = cut ? `${stock}° 엘보를 ${trimmed}°로 잘라` : `${stock}° 엘보를 자르지 않고`;
  return kind === 'pair' ? `90° 엘보 하나를 그대로 두고, ${piece} 잇습니다` : `${piece} 씁니다`;
}

function showMarks(lines, inches) {
  const unit = inches ? 'in' : 'mm';
  const found = new Map(lines.filter(([key]) => key !== 'station').map(([key, ...values]) => [key, values]));
  const one = (key) => found.get(key)?.[0];
  // "219.4 mm" or "8.638 in (8-5/8)".
  const length = (key) => {
    const [value, sixteenths] = found.get(key);
    return inches ? `${value} in (${sixteenths})` : `${value} mm`;
  };
  const [kind, stock] = found.get('parent');
  const cut = one('cut') === '1';
  $('cut-fitting').textContent = `${one('fitting')}: R ${length('radius')}, OD ${length('od')} (${one('source')})`;

  const list = $('cut-lengths');
  list.replaceChildren();
  term(list, '꺾임 각도', 'angle', `${one('angle')}°`);
  term(list, '엘보', 'elbows', elbowsText(kind, stock, cut, one('trimmed')));
  if (cut) {
    const kerf = Number(one('kerf')) > 0 ? ` (절단 여유 ${one('kerf')} mm 뺌)` : '';
    term(list, '잘라낼 부분', 'offcut', `${one('offcut')}°${kerf}`);
    term(list, '힐 (바깥쪽)', 'heel', length('heel'));
    term(list, '중심선', 'centre', length('centre'));
    term(list, '스로트 (안쪽)', 'throat', length('throat'));
    term(list, '1°마다 힐', 'heel-per-degree', `${one('heel-per-degree')} ${unit}`);
    term(list, '1°마다 스로트', 'throat-per-degree', `${one('throat-per-degree')} ${unit}`);
  }
  if (stock !== '0') {
    term(list, '테이크아웃', 'take-out', `${length('take-out')}${kind === 'pair' ? ' (두 엘보 합쳐서)' : ''}`);
  }

  const table = $('cut-table');
  table.hidden = !cut;
  $('cut-table-unit').textContent = `길이 (${unit})`;
  const body = table.tBodies[0];
  body.replaceChildren();
  for (const [, phi, value, sixteenths] of lines.filter(([key]) => key === 'station')) {
    const row = body.insertRow();
    row.insertCell().textContent = `${phi}°`;
    row.insertCell().textContent = inches ? `${value} (${sixteenths})` : value;
  }
  // In the drawing, inches take two lines: the decimal, then the sixteenth.
  const drawn = (key) => (inches ? [`${one(key)} in`, `(${found.get(key)[1]})`] : [`${one(key)} mm`]);
  drawElbow([0, 1, 2, 3, 4].map((i) => module.korvath_cut_geometry(i)), cut,
    cut && { heel: drawn('heel'), centre: drawn('centre'), throat: drawn('throat'), kept: one('trimmed'),
      offcut: one('offcut') });
  marksBox.hidden = false;
  return `${one('fitting')}, ${one('angle')}°의 절단 표시`;
}

// Shows what the module gave, and says it in the status line.
function show({ status: result, lines }) {
  markStale();
  const line = (key) => lines.find(([k]) => k === key)?.slice(1) ?? [];
  if (result === STATUS.marks) {
    status.textContent = showMarks(lines, choice.units.value === 'in');
    return;
  }
  marksBox.hidden = true;
  if (result === STATUS.deflectionRefused) {
    status.textContent = `${line('angle')[0]}°: 엘보로 만들 수 없는 꺾임입니다 (${line('refused')[0]}).`;
  } else if (line('error')[0] === 'kerf') {
    status.textContent = '절단 여유는 0 이상의 수 하나(mm)로 넣으십시오.';
  } else {
    status.textContent = `이 엘보는 쓸 수 없습니다: ${line('error')[1]}`;
  }
}

// The marks belong to other inputs than the fields hold: marked, and said, as the result box.
function markStale() {
  const stale = calculated !== null && fields.some((field, i) => field.value !== calculated[i]);
  if (stale === marksBox.classList.contains('stale')) return;
  marksBox.classList.toggle('stale', stale);
  $('cut-stale').textContent = stale ? STALE_NOTE : '';
}

// ---- the elbow seen from the side

export function svgElement(name, attributes, text) {
  const element = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
  if (text !== undefined) element.textContent = text;
  return element;
}

// The elbow's centre c, the kept end along +x from it, angles counter-clockwise from there.
function pointAt(c, radius, degrees) {
  const t = (degrees * Math.PI) / 180;
  return { x: c.x + radius * Math.cos(t), y: c.y - radius * Math.sin(t) };
}

function sectorPath(c, inner, outer, a, b) {
  const [p, q, r, s] = [pointAt(c, outer, a), pointAt(c, outer, b), pointAt(c, inner, b), pointAt(c, inner, a)];
  return `M ${p.x} ${p.y} A ${outer} ${outer} 0 0 0 ${q.x} ${q.y} L ${r.x} ${r.y} A ${inner} ${inner} 0 0 1 ${s.x} ${s.y} Z`;
}

// `labels`: the heel, centre and throat lines and the angles kept and cut off, when the elbow is cut.
function drawElbow([radiusMm, odMm, keptDeg, stockDeg, kerfDeg], cut, labels) {
  const svg = $('cut-drawing');
  svg.replaceChildren(svg.querySelector('title'));
  svg.hidden = !(stockDeg > 0);
  if (svg.hidden) return;
  // The ring fills a square of 200 units; the labels a column to its right.
  const size = 200;
  const scale = size / (radiusMm + odMm / 2);
  const c = { x: 16, y: 30 + size };
  const [outer, centre, inner] = [size, radiusMm * scale, (radiusMm - odMm / 2) * scale];
  const kept = cut ? keptDeg : stockDeg;
  const add = (name, attributes, text) => svg.appendChild(svgElement(name, attributes, text));
  const part = (cls, a, b) => add('path', { class: cls, d: sectorPath(c, inner, outer, a, b) });
  part('kept', 0, kept);
  const centreEnd = pointAt(c, centre, stockDeg);
  add('path', { class: 'centre-line', d: `M ${c.x + centre} ${c.y} A ${centre} ${centre} 0 0 0 ${centreEnd.x} ${centreEnd.y}` });
  add('path', { class: 'end', d: `M ${c.x + inner} ${c.y} H ${c.x + outer}` });
  add('text', { class: 'small', x: c.x + inner, y: c.y + 16 }, '남기는 끝');
  if (!cut) return;
  const cutEnd = Math.min(stockDeg, kept + kerfDeg);
  if (kerfDeg > 0) part('kerf', kept, cutEnd);
  part('offcut', cutEnd, stockDeg);
  const [from, to] = [pointAt(c, inner - 6, kept), pointAt(c, outer + 8, kept)];
  add('path', { class: 'cut-line', d: `M ${from.x} ${from.y} L ${to.x} ${to.y}` });
  add('text', { class: 'cut-label', x: to.x + 4, y: to.y }, '절단선');
  // A key at the top of the label column, then leader lines from the middle of each kept
  // arc to its label in that column.
  const labelX = c.x + size + 18;
  add('rect', { class: 'kept', x: labelX, y: 12, width: 14, height: 10 });
  add('text', { x: labelX + 20, y: 21 }, `남김 ${labels.kept}°`);
  add('rect', { class: 'offcut', x: labelX, y: 32, width: 14, height: 10 });
  add('text', { x: labelX + 20, y: 41 }, `잘라냄 ${labels.offcut}°`);
  let lastBottom = -Infinity;
  for (const [name, radius, lines] of [['힐', outer, labels.heel], ['중심', centre, labels.centre], ['스로트', inner, labels.throat]]) {
    const p = pointAt(c, radius, kept / 2);
    const y = Math.max(p.y, lastBottom + 20);
    lastBottom = y + 15 * (lines.length - 1);
    add('circle', { class: 'mark', cx: p.x, cy: p.y, r: 3 });
    add('path', { class: 'leader', d: `M ${p.x} ${p.y} L ${labelX - 4} ${y}` });
    const text = add('text', { x: labelX, y: y + 4 });
    lines.forEach((line, i) => text.append(svgElement('tspan', { x: labelX, dy: i ? 15 : 0 }, i ? line : `${name} ${line}`)));
  }
}

// ---- the typed runs, in the diagram's axes

// +Y up, +X to the lower right, +Z to the lower left (screen y grows downwards).
export function project([x, y, z]) {
  return { x: (x - z) * Math.cos(Math.PI / 6), y: (x + z) * Math.sin(Math.PI / 6) - y };
}

function drawRuns() {
  const svg = $('runs-drawing');
  const [width, height] = [320, 160];
  const add = (name, attributes, text) => svg.appendChild(svgElement(name, attributes, text));
  svg.replaceChildren();
  const arrow = add('marker', { id: 'runs-arrow', viewBox: '0 0 10 10', refX: 9, refY: 5, markerWidth: 4,
    markerHeight: 4, orient: 'auto', markerUnits: 'strokeWidth' });
  arrow.append(svgElement('path', { class: 'arrow-head', d: 'M 0 0 L 10 5 L 0 10 z' }));
  const axes = { x: 40, y: 36 };
  for (const [name, direction] of [['+X', [1, 0, 0]], ['+Y', [0, 1, 0]], ['+Z', [0, 0, 1]]]) {
    const p = project(direction);
    add('path', { class: 'axis-line', d: `M ${axes.x} ${axes.y} l ${p.x * 22} ${p.y * 22}`, 'marker-end': 'url(#runs-arrow)' });
    add('text', { class: 'small', x: axes.x + p.x * 32, y: axes.y + p.y * 32 + 4, 'text-anchor': 'middle' }, name);
  }
  const values = fields.map((field, i) => {
    putText(i, field.value);
    return module.korvath_cut_coordinate(i);
  });
  if (!values.every(Number.isFinite)) {
    add('text', { x: width / 2, y: height / 2, 'text-anchor': 'middle' }, '그릴 수 없는 값입니다');
    return;
  }
  // The elbow at the origin: run 1 comes from -v1, run 2 goes on to v2.
  const points = [project(values.slice(0, 3).map((v) => -v)), { x: 0, y: 0 }, project(values.slice(3))];
  const box = { left: 76, top: 14, width: width - 90, height: height - 28 };
  const [xs, ys] = [points.map((p) => p.x), points.map((p) => p.y)];
  const [spanX, spanY] = [Math.max(...xs) - Math.min(...xs), Math.max(...ys) - Math.min(...ys)];
  const scale = Math.min(box.width / (spanX || 1), box.height / (spanY || 1));
  const left = box.left + (box.width - spanX * scale) / 2 - Math.min(...xs) * scale;
  const top = box.top + (box.height - spanY * scale) / 2 - Math.min(...ys) * scale;
  const [start, elbow, end] = points.map((p) => ({ x: left + p.x * scale, y: top + p.y * scale }));
  for (const [from, to, name, cls] of [[start, elbow, '벡터1', 'first'], [elbow, end, '벡터2', 'second']]) {
    const length = Math.hypot(to.x - from.x, to.y - from.y);
    if (length < 0.5) continue;
    add('path', { class: `run ${cls}`, d: `M ${from.x} ${from.y} L ${to.x} ${to.y}`, 'marker-end': 'url(#runs-arrow)' });
    // The name beside the middle of its line, on the side away from the other run.
    const [nx, ny] = [(to.y - from.y) / length, (from.x - to.x) / length];
    const side = cls === 'first' ? 1 : -1;
    add('text', { class: `run-label ${cls}`, x: (from.x + to.x) / 2 + side * nx * 14, y: (from.y + to.y) / 2 + side * ny * 14 + 4,
      'text-anchor': 'middle' }, name);
  }
  add('circle', { class: 'elbow-point', cx: elbow.x, cy: elbow.y, r: 3.5 });
}

// ---- wiring

function update() {
  if (calculated) show(askMarks(calculated));
}

export function startCut(loaded) {
  $('calculation').insertAdjacentHTML('afterend', SECTIONS);
  choice = {
    standard: $('cut-standard'),
    size: $('cut-size'),
    radiusClass: $('cut-class'),
    radius: $('cut-radius'),
    od: $('cut-od'),
    kerf: $('cut-kerf'),
    units: $('cut-units'),
    stations: $('cut-stations'),
  };
  status = $('cut-status');
  marksBox = $('cut-marks');
  module = loaded.exports;
  catalogue = readCatalogue();
  recall();
  showChoiceFields();
  drawRuns();

  // After the result box's own handler: a refused calculation leaves the marks as they
  // were, as it leaves the box.
  $('calculation').addEventListener('submit', () => {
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
  document.documentElement.dataset.cutReady = '';
}
