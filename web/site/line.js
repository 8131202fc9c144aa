// The line section: a pipe line from the points where its runs' centre lines meet, typed in
// rows or pasted from a spreadsheet, cut into pipes and elbows by the module's line part
// (web/glue/line_module.cpp), the same code and the same CSV rows as korvath-angle --line.
// The fitting, units and kerf are the cut section's; this file lays the pieces out as cards
// (cut length first), draws the line and prints its cut sheet. A pipeline of the PCF section's
// file (takePipeline) takes the points' place: its rows are korvath-angle --pcf --cut-list's for
// that pipeline, the file read again through the module at each change of an option.
import { csvRows } from './pcf-module.js';
import { cutChoice, project, svgElement } from './cut.js';

const TEXT = { points: 0, fitting: 1, kerf: 2, gap: 3, stock: 4, minimum: 5, fileName: 6, pipeline: 7, chunk: 8 };
// Pipe outside diameter series, as korvath-angle's --pipe-od: asme, en, ks.
const SERIES = { asme: 0, en: 1, ks: 2 };
const SLICE_BYTES = 256 * 1024;
const AXES = ['X', 'Y', 'Z'];
const FIRST_POINTS = [['0', '0', '0'], ['1000', '0', '0'], ['1000', '0', '-800'], ['1000', '600', '-800']];
const REASONS = [
  [/^a run shorter than 1/, () => '앞이나 뒤 배관이 1보다 짧아 각도가 없습니다'],
  [/^a turn of 180/, () => '180° 이상 꺾임: 엘보가 아니라 리턴이 필요합니다'],
  [/^not a deflection/, () => '각도가 0° 이상 180° 미만이 아닙니다'],
  [/^no cut: the turn at its start/, () => '시작 쪽 꺾임에 엘보가 없어 자를 수 없습니다'],
  [/^no cut: the turn at its end/, () => '끝 쪽 꺾임에 엘보가 없어 자를 수 없습니다'],
  [/^elbows overlap: the run is (\S+ \S+) too short/, (m) => `엘보가 겹칩니다: 배관이 ${m[1]} 모자랍니다`],
  [/^shorter than the (\S+ \S+) minimum/, (m) => `최소 길이 ${m[1]}보다 짧습니다`],
  [/^longer than the (\S+ \S+) stock/, (m) => `원자재 ${m[1]}보다 깁니다: 이어 붙여야 합니다`],
  [/^elbow on line (\d+) takes out (\S+ \S+), not the file's (\S+ \S+): cut (\S+ \S+) (longer|shorter)/,
    (m) => `${m[1]}줄 엘보의 테이크아웃은 ${m[2]}입니다(파일은 ${m[3]}): ${m[4]} 더 ${m[5] === 'longer' ? '길게' : '짧게'} 자릅니다`],
];
const OPTION_ERRORS = {
  kerf: '절단 여유는 0 이상의 수 하나(mm)로 넣으십시오.',
  gap: '용접 간격은 0 이상의 수 하나(mm)로 넣으십시오.',
  stock: '원자재 길이는 0보다 큰 수 하나(mm)로 넣거나 비워 두십시오.',
  minimum: '최소 길이는 0 이상의 수 하나(mm)로 넣거나 비워 두십시오.',
};

const SECTION = `
<section id="line" class="line" aria-labelledby="line-title">
<h2 id="line-title">배관 라인</h2>
<p class="line-hint">배관 중심선이 만나는 점을 차례로 넣습니다: 시작점, 꺾이는 점(엘보 중심)들, 끝점. 엘보 규격, 단위와 절단 여유는 위 엘보 절단 표시의 선택을 따릅니다. 엑셀 등에서 세 열(X, Y, Z)이나 네 열(이름까지)을 복사해 칸에 붙여 넣어도 됩니다. 칸에서 Enter는 다음 점으로 가고(없으면 만듭니다), 빈 점의 X에서 Backspace는 그 점을 지웁니다.</p>
<div class="line-options">
<div class="choice"><label for="line-gap">용접 간격 (mm)</label><input id="line-gap" type="text" inputmode="decimal" value="0" autocapitalize="off" autocorrect="off" spellcheck="false"></div>
<div class="choice"><label for="line-stock">원자재 길이 (mm)</label><input id="line-stock" type="text" inputmode="decimal" placeholder="없음" autocapitalize="off" autocorrect="off" spellcheck="false"></div>
<div class="choice" id="line-min-choice"><label for="line-min">최소 길이 (mm)</label><input id="line-min" type="text" inputmode="decimal" autocapitalize="off" autocorrect="off" spellcheck="false" aria-describedby="line-min-note"><small id="line-min-note">비우면 50 mm와 관 외경 중 큰 값</small></div>
</div>
<p id="line-source" class="line-source" hidden><span id="line-source-text"></span> <button type="button" id="line-back">점 입력으로 돌아가기</button></p>
<ol id="line-points" class="line-points"></ol>
<div class="line-actions"><button type="button" id="line-add">점 추가</button><button type="button" id="line-clear">모두 지우기</button><button type="button" id="line-save">CSV 저장</button><button type="button" id="line-print">절단표 인쇄</button></div>
<p id="line-status" class="line-status" role="status"></p>
<div id="line-result">
<svg id="line-drawing" class="line-drawing" role="img" aria-labelledby="line-drawing-title"><title id="line-drawing-title"></title></svg>
<dl id="line-totals" class="line-totals"></dl>
<ol id="line-pieces" class="line-pieces" aria-label="조각"></ol>
<ol id="line-bars" class="line-bars" aria-label="원자재 막대"></ol>
</div>
</section>`;

const $ = (id) => document.getElementById(id);
let module;
let rowsList;
let nextRowId = 0;
let answer = null; // { csv, facts, points } of the last accepted line
let source = null; // { file, name, pipeline } while the section shows a pipeline of a PCF file
let reading = 0; // the PCF reading that is current: an older one stops at its next chunk

// ---- the module

function putText(index, text) {
  putBytes(index, new TextEncoder().encode(text));
}

// The room first: making it may grow the memory, and a view of the old one is detached.
function putBytes(index, bytes) {
  const room = module.line_input(index, bytes.length);
  new Uint8Array(module.memory.buffer, room, bytes.length).set(bytes);
}

function decoded(pointer, length) {
  return new TextDecoder().decode(new Uint8Array(module.memory.buffer, pointer, length));
}

function rowTexts() {
  return [...rowsList.children].map((row) => [...row.querySelectorAll('input')].map((input) => input.value.replace(/[\t\n\r]/g, ' ')));
}

// { refused, csv, facts: Map(key -> [values...] list), points: [[x, y, z]] }.
function askLine() {
  const { fitting, kerf, inches } = cutChoice();
  putText(TEXT.points, rowTexts().map((texts) => texts.join('\t')).join('\n'));
  putText(TEXT.fitting, fitting);
  putText(TEXT.kerf, kerf);
  putText(TEXT.gap, $('line-gap').value);
  putText(TEXT.stock, $('line-stock').value);
  putText(TEXT.minimum, $('line-min').value);
  const refused = module.line_run(inches ? 1 : 0) !== 0;
  const numbers = new Float64Array(module.memory.buffer, module.line_points(), module.line_point_count() * 3);
  const points = Array.from({ length: numbers.length / 3 }, (_, i) => [...numbers.subarray(3 * i, 3 * i + 3)]);
  return { refused, csv: decoded(module.line_csv(), module.line_csv_length()), facts: answerFacts(), points, inches, title: fitting };
}

// Facts: Map(key -> [values...] list).
function answerFacts() {
  const facts = new Map();
  for (const [key, ...values] of decoded(module.line_facts(), module.line_facts_length()).split('\n').filter(Boolean).map((l) => l.split('\t'))) {
    if (!facts.has(key)) facts.set(key, []);
    facts.get(key).push(values);
  }
  return facts;
}

// The pipeline's rows, as askLine gives a line's; null when a newer reading has begun.
async function askPipeline(mine) {
  const { kerf, inches } = cutChoice();
  putText(TEXT.kerf, kerf);
  putText(TEXT.gap, $('line-gap').value);
  putText(TEXT.stock, $('line-stock').value);
  putText(TEXT.fileName, source.name);
  putText(TEXT.pipeline, source.pipeline);
  const title = `${source.name}, 배관 ${source.pipeline || '(이름 없음)'}`;
  const series = SERIES[document.getElementById('pcf-series')?.value] ?? 0;
  if (module.line_pcf_open(series, inches ? 1 : 0) !== 0) return { refused: true, facts: answerFacts() };
  const stream = source.file.stream().getReader();
  for (;;) {
    const { done, value } = await stream.read();
    if (mine !== reading) {
      stream.cancel();
      return null;
    }
    if (done) break;
    for (let at = 0; at < value.length; at += SLICE_BYTES) {
      putBytes(TEXT.chunk, value.subarray(at, at + SLICE_BYTES));
      module.line_pcf_push();
    }
  }
  module.line_pcf_finish();
  return { refused: false, csv: decoded(module.line_csv(), module.line_csv_length()), facts: answerFacts(), points: [], inches, title };
}

// ---- the rows of points

function pointRow(values = ['', '', '', '']) {
  const id = nextRowId++;
  const row = document.createElement('li');
  row.className = 'line-point';
  const fields = ['X', 'Y', 'Z', '이름'].map((name, i) => {
    const decimal = i < 3 ? ' inputmode="decimal"' : '';
    return `<span class="line-field"><label for="line-${id}-${i}">${name}</label><input id="line-${id}-${i}" type="text"${decimal} autocapitalize="off" autocorrect="off" spellcheck="false"></span>`;
  });
  row.innerHTML = `<fieldset><legend></legend>${fields.join('')}<button type="button" class="line-remove">삭제</button></fieldset>`;
  row.querySelectorAll('input').forEach((input, i) => { input.value = values[i] ?? ''; });
  return row;
}

// Each row's number: its legend and its remove button's name.
function numberRows() {
  [...rowsList.children].forEach((row, i) => {
    row.querySelector('legend').textContent = `점 ${i + 1}`;
    row.querySelector('.line-remove').setAttribute('aria-label', `점 ${i + 1} 삭제`);
  });
}

function setRows(list) {
  rowsList.replaceChildren(...list.map((values) => pointRow(values)));
  numberRows();
  update();
}

function addRow(after) {
  const row = pointRow();
  rowsList.insertBefore(row, after ? after.nextSibling : null);
  numberRows();
  return row;
}

function removeRow(row) {
  const neighbour = row.previousElementSibling ?? row.nextElementSibling;
  row.remove();
  if (!rowsList.children.length) rowsList.append(pointRow());
  numberRows();
  (neighbour ?? rowsList.firstElementChild).querySelector('input').focus();
  update();
}

// A spreadsheet's cells (tab-separated, one row a line), or lines of "X Y Z [name]" as
// korvath-angle reads a file: rows of up to four texts.
function pastedRows(text) {
  return text.replace(/\r\n?/g, '\n').split('\n').filter((line) => line.trim()).map((line) => {
    if (line.includes('\t')) return line.split('\t').slice(0, 4).map((cell) => cell.trim());
    const words = line.trim().split(/\s+/);
    return [...words.slice(0, 3), words.slice(3).join(' ')];
  });
}

// Pasted rows fill the rows from the one pasted into, adding rows as needed.
function paste(event) {
  const text = event.clipboardData.getData('text/plain');
  if (!/[\t\n]/.test(text.trim())) return;
  event.preventDefault();
  let row = event.target.closest('li');
  for (const values of pastedRows(text)) {
    row ??= addRow();
    row.querySelectorAll('input').forEach((input, i) => { input.value = values[i] ?? ''; });
    row = row.nextElementSibling;
  }
  update();
}

function keyInRow(event) {
  const row = event.target.closest('li');
  if (!row || event.target.tagName !== 'INPUT') return;
  if (event.key === 'Enter') {
    event.preventDefault();
    const next = row.nextElementSibling ?? addRow(row);
    next.querySelector('input').focus();
  } else if (event.key === 'Backspace' && event.target === row.querySelector('input')
    && [...row.querySelectorAll('input')].every((input) => !input.value) && rowsList.children.length > 1) {
    event.preventDefault();
    removeRow(row);
  }
}

// ---- what the line gives

// A reason or warnings ("; " between several) in Korean where the wording is known.
function korean(text) {
  return text.split('; ').map((one) => {
    for (const [pattern, say] of REASONS) {
      const match = pattern.exec(one);
      if (match) return say(match);
    }
    return one;
  }).join('; ');
}

function unitOf(inches) {
  return inches ? 'in' : 'mm';
}

// "90° 엘보를 60.88°로 잘라", "90° 엘보 그대로", "90° 그대로 + 90°를 30.00°로 잘라".
function elbowsText(stock, angle, cut) {
  if (stock === 'none') return '엘보 없음 (곧게 이음)';
  const [first, second] = stock.split('+');
  if (second) return `90° 그대로 + ${second}° ${cut ? `엘보를 ${(Number(angle) - 90).toFixed(2)}°로 잘라` : '그대로'}`;
  return `${first}° 엘보${cut ? `를 ${angle}°로 잘라` : ' 그대로'}`;
}

function figure(parent, field, value, unit) {
  const element = document.createElement('span');
  element.dataset.field = field;
  element.textContent = value;
  parent.append(element, unit ? ` ${unit}` : '');
  return element;
}

function detail(list, name, field, value, unit) {
  if (!value) return;
  const dt = document.createElement('dt');
  dt.textContent = name;
  const dd = document.createElement('dd');
  figure(dd, field, value, unit);
  list.append(dt, dd);
}

function note(card, className, text) {
  if (!text) return;
  const p = document.createElement('p');
  p.className = className;
  p.textContent = korean(text);
  card.append(p);
}

// A piece's card: the cut length (a pipe) or the turn (an elbow) first, then the rest.
function pieceCard(row, sixteenths, inches) {
  const unit = unitOf(inches);
  const card = document.createElement('li');
  card.className = `line-piece line-${row.kind}`;
  card.dataset.piece = row.piece;
  const head = document.createElement('p');
  head.className = 'line-head';
  const number = document.createElement('span');
  number.className = 'line-no';
  number.textContent = row.piece;
  head.append(number, row.kind === 'pipe' ? ' 배관 ' : ' 엘보 ');
  const main = document.createElement('strong');
  head.append(main);
  const list = document.createElement('dl');
  if (row.kind === 'pipe') {
    if (row.cut) {
      main.append('절단 ');
      figure(main, 'cut', row.cut, unit);
      if (sixteenths) main.append(` (${sixteenths})`);
    } else {
      main.append('절단 없음');
    }
    detail(list, '중심선 길이', 'length', row.length, unit);
    detail(list, '원자재 막대', 'bar', row.bar);
    detail(list, '구경', 'bore', row.bore);
  } else {
    if (row.angle) figure(main, 'angle', row.angle).after('°');
    else main.append('각도 없음');
    if (row.elbows) {
      const made = document.createElement('span');
      made.className = 'line-made';
      made.dataset.elbows = row.elbows;
      made.textContent = elbowsText(row.elbows, row.angle, Boolean(row.heel));
      head.append(' ', made);
    }
    detail(list, '힐 (바깥쪽)', 'heel', row.heel, unit);
    detail(list, '중심선', 'centre', row.centre, unit);
    detail(list, '스로트 (안쪽)', 'throat', row.throat, unit);
    detail(list, '테이크아웃', 'take-out', row['take-out'], unit);
    detail(list, '구경', 'bore', row.bore);
  }
  detail(list, '이름', 'label', row.label);
  detail(list, '파일의 줄', 'line', row.line);
  card.append(head);
  if (list.children.length) card.append(list);
  note(card, 'line-reason', row.reason);
  note(card, 'line-warning', row.warning);
  return card;
}

function term(list, name, value) {
  const dt = document.createElement('dt');
  dt.textContent = name;
  const dd = document.createElement('dd');
  dd.textContent = value;
  list.append(dt, dd);
}

function showTotals(facts, rows, inches) {
  const unit = unitOf(inches);
  const one = (key) => facts.get(key)?.[0]?.[0];
  const list = $('line-totals');
  list.replaceChildren();
  const pipes = rows.filter((row) => row.kind === 'pipe');
  term(list, '조각', `배관 ${pipes.length}개, 엘보 ${rows.length - pipes.length}개`);
  if (facts.has('travel')) term(list, '중심선 총길이', `${one('travel')} ${unit}`);
  else term(list, '배관 길이 합', `${one('pipe-total')} ${unit}`);
  term(list, '총 절단 길이', `${one('cut-total')} ${unit} (배관 ${pipes.filter((row) => row.cut).length}개)`);
  const elbows = (facts.get('elbows') ?? []).map(([stock, how, count]) => `${stock.replace('+', '° + ')}° ${how === 'cut' ? '잘라서' : '그대로'} ${count}개`);
  term(list, '엘보', elbows.join(', ') || '없음');
  if (facts.has('minimum')) term(list, '최소 길이', `${one('minimum')} ${unit}`);
}

function showBars(facts, rows, inches) {
  const list = $('line-bars');
  const bars = facts.get('bar') ?? [];
  // A PCF pipeline's bars are numbered for each bore.
  list.replaceChildren(...bars.map(([bar, offcut, bore]) => {
    const item = document.createElement('li');
    const pieces = rows.filter((row) => row.bar === bar && row.bore === bore).map((row) => `${row.piece}번 ${row.cut}`);
    item.textContent = `${bore ? `${bore} ` : ''}막대 ${bar}: ${pieces.join(', ')} ${unitOf(inches)} — 남는 길이 ${offcut} ${unitOf(inches)}`;
    return item;
  }));
  list.hidden = !bars.length;
}

function draw(points, rows) {
  const svg = $('line-drawing');
  const title = $('line-drawing-title');
  svg.replaceChildren(title);
  const projected = points.map(project);
  const [width, height, margin] = [400, Math.max(180, Math.min(320, 60 + 40 * points.length)), 24];
  const xs = projected.map((p) => p.x);
  const ys = projected.map((p) => p.y);
  const [spanX, spanY] = [Math.max(...xs) - Math.min(...xs), Math.max(...ys) - Math.min(...ys)];
  const scale = Math.min((width - 2 * margin) / (spanX || 1), (height - 2 * margin) / (spanY || 1));
  const left = (width - spanX * scale) / 2 - Math.min(...xs) * scale;
  const top = (height - spanY * scale) / 2 - Math.min(...ys) * scale;
  const at = projected.map((p) => [+(left + p.x * scale).toFixed(1), +(top + p.y * scale).toFixed(1)]);
  svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
  const add = (name, attributes, text) => svg.appendChild(svgElement(name, attributes, text));
  add('path', { class: 'line-run', d: at.map(([x, y], i) => `${i ? 'L' : 'M'}${x} ${y}`).join('') });
  add('circle', { class: 'line-start', cx: at[0][0], cy: at[0][1], r: 4 });
  for (const row of rows) {
    const first = Number(row.piece) - 1;
    const point = first >> 1; // pieces alternate pipe, elbow: pipe 2k+1 starts at point k
    const [x, y] = row.kind === 'pipe'
      ? [(at[point][0] + at[point + 1][0]) / 2, (at[point][1] + at[point + 1][1]) / 2]
      : at[point + 1];
    const label = add('g', { class: `line-label line-${row.kind}`, 'data-piece': row.piece, transform: `translate(${x} ${y})` });
    label.append(row.kind === 'pipe' ? svgElement('rect', { x: -10, y: -9, width: 20, height: 18, rx: 2 })
      : svgElement('circle', { r: 10 }));
    label.append(svgElement('text', { 'text-anchor': 'middle', dy: '0.35em' }, row.piece));
  }
  title.textContent = `배관 라인 그림: 점 ${points.length}개, 등각 투영(+Y 위, +X 오른쪽 아래, +Z 왼쪽 아래). 네모 번호는 배관, 동그라미 번호는 엘보입니다.`;
}

function showRefusal(facts) {
  const [what, row, axis] = facts.get('error')[0];
  if (what === 'point') {
    const input = rowsList.children[row - 1]?.querySelectorAll('input')[AXES.indexOf(axis)];
    input?.setAttribute('aria-invalid', 'true');
    return `점 ${row}의 ${axis}를 수 하나로 읽을 수 없습니다.`;
  }
  if (what === 'fitting') return `이 엘보는 쓸 수 없습니다: ${row}`;
  return OPTION_ERRORS[what];
}

function update() {
  if (source) {
    updatePipeline();
    return;
  }
  for (const input of rowsList.querySelectorAll('[aria-invalid]')) input.removeAttribute('aria-invalid');
  show(askLine());
}

// The section is marked data-reading while the file is read.
async function updatePipeline() {
  const mine = ++reading;
  $('line').dataset.reading = '';
  try {
    const asked = await askPipeline(mine);
    if (asked) show(asked);
  } catch (error) {
    if (mine !== reading) return;
    $('line-status').textContent = `${source.name}: 읽을 수 없습니다 (${error.message || error.name}).`;
    $('line-result').classList.add('stale');
  }
  if (mine === reading) delete $('line').dataset.reading;
}

function show(asked) {
  const status = $('line-status');
  const result = $('line-result');
  $('line-save').disabled = asked.refused;
  $('line-print').disabled = asked.refused;
  if (asked.refused) {
    status.textContent = showRefusal(asked.facts);
    result.classList.add('stale');
    answer = null;
    return;
  }
  const [columns, ...fields] = csvRows(asked.csv);
  const rows = fields.map((values) => Object.fromEntries(columns.map((name, i) => [name, values[i]])));
  answer = asked;
  result.classList.remove('stale');
  result.hidden = rows.length === 0;
  const none = source ? '이 배관에는 배관이나 엘보가 없습니다.' : '점을 둘 이상 넣으면 조각이 나옵니다.';
  status.textContent = rows.length ? `${asked.title}: 조각 ${rows.length}개` : none;
  const sixteenths = new Map((asked.facts.get('sixteenths') ?? []).map(([piece, text]) => [piece, text]));
  $('line-pieces').replaceChildren(...rows.map((row) => pieceCard(row, sixteenths.get(row.piece), asked.inches)));
  if (!rows.length) return;
  showTotals(asked.facts, rows, asked.inches);
  showBars(asked.facts, rows, asked.inches);
  $('line-drawing').hidden = Boolean(source);
  if (!source) draw(asked.points, rows);
}

function saveCsv() {
  if (!answer) return;
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([answer.csv], { type: 'text/csv' }));
  link.download = source ? `${source.name.replace(/\.[^.]*$/, '')}-${source.pipeline.replace(/[\\/:*?"<>|]/g, '_')}.csv` : 'line.csv';
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

// Shows the pipeline named `pipeline` of the PCF file `file` (named `name` in the rows) in place
// of the points, until "점 입력으로 돌아가기".
export function takePipeline(file, name, pipeline) {
  source = { file, name, pipeline };
  showSource();
  update();
  $('line').scrollIntoView({ block: 'start' });
  $('line-back').focus({ preventScroll: true });
}

function showSource() {
  $('line-source').hidden = !source;
  if (source) $('line-source-text').textContent = `PCF 파일 ${source.name}의 배관 ${source.pipeline || '(이름 없음)'}: 엘보는 파일의 것, 관 외경은 PCF 칸의 선택을 따릅니다.`;
  for (const id of ['line-points', 'line-add', 'line-clear', 'line-min-choice']) $(id).hidden = Boolean(source);
}

function backToPoints() {
  source = null;
  ++reading;
  delete $('line').dataset.reading;
  showSource();
  update();
  rowsList.querySelector('input').focus();
}

export function startLine(loaded) {
  module = loaded.exports;
  $('cut').insertAdjacentHTML('afterend', SECTION);
  rowsList = $('line-points');
  setRows(FIRST_POINTS);
  rowsList.addEventListener('input', update);
  rowsList.addEventListener('paste', paste);
  rowsList.addEventListener('keydown', keyInRow);
  rowsList.addEventListener('click', (event) => {
    if (event.target.classList.contains('line-remove')) removeRow(event.target.closest('li'));
  });
  $('line-add').addEventListener('click', () => addRow().querySelector('input').focus());
  $('line-clear').addEventListener('click', () => {
    setRows([[]]);
    rowsList.querySelector('input').focus();
  });
  for (const id of ['line-gap', 'line-stock', 'line-min']) $(id).addEventListener('input', update);
  $('cut-choice').addEventListener('input', update);
  $('line-back').addEventListener('click', backToPoints);
  // The PCF section's outside diameter series is the pipeline's.
  document.addEventListener('change', (event) => {
    if (source && event.target.id === 'pcf-series') update();
  });
  $('line-save').addEventListener('click', saveCsv);
  $('line-print').addEventListener('click', () => {
    document.documentElement.dataset.print = 'line';
    window.print();
  });
  window.addEventListener('afterprint', () => delete document.documentElement.dataset.print);
  document.documentElement.dataset.lineReady = '';
}
