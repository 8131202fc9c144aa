// The page's PCF section: "PCF 열기" (or a file dropped on the section) reads a file from the
// device, in chunks, through the page's module (its PCF reader, instantiated on the first open;
// nothing is sent anywhere), and shows every elbow and bend as korvath-angle --pcf lists it, a drawing of
// the line in the diagram's isometric axes with each elbow numbered, a CSV file of the rows
// and a printed cut list. Choosing a row highlights its elbow in the drawing, and choosing an
// elbow's number in the drawing chooses its row. Long files stay responsive: the page takes
// a breath between chunks, and the table shows its first rows with the count of the rest.
// "배관 라인으로 가져오기" shows the chosen pipeline's cut list in the line section.
import { SHAPE_WIDTH, csvRows, loadPcfReader } from './pcf-module.js';
import { takePipeline } from './line.js';

const VISIBLE_ROWS = 500;
const SLICE_BYTES = 256 * 1024;
const WORK_BEFORE_BREATH_MS = 25;
const SVG = 'http://www.w3.org/2000/svg';

// The section, put at the end of the page by startPcf.
const SECTION = `
<section id="pcf" class="pcf" aria-labelledby="pcf-title">
<h2 id="pcf-title">PCF 파일의 엘보</h2>
<p class="pcf-hint">설계 프로그램이 쓴 PCF 파일을 열면 모든 엘보와 벤드의 각도, 파일의 ANGLE과의 비교, 반경과 절단 표시를 보여 줍니다. 파일은 이 기기 안에서만 읽고 어디에도 보내지 않습니다.</p>
<div id="pcf-drop" class="pcf-drop">
<button type="button" id="pcf-open" class="pcf-open">PCF 열기</button>
<input id="pcf-file" type="file" accept=".pcf,.PCF,text/plain" hidden>
<span class="pcf-drop-hint">또는 파일을 여기에 끌어다 놓으십시오.</span>
</div>
<div class="pcf-options">
<label for="pcf-series">관 외경</label>
<select id="pcf-series">
<option value="asme">ASME B36.10 (NPS)</option>
<option value="en">EN 10220 (DN)</option>
<option value="ks">KS/JIS (A)</option>
</select>
<label for="pcf-up">위쪽 축</label>
<select id="pcf-up">
<option value="y">+Y (그림과 같이)</option>
<option value="z">+Z (동·북·위 좌표)</option>
</select>
</div>
<p id="pcf-status" class="pcf-status" role="status" aria-live="polite"></p>
<progress id="pcf-progress" max="1" value="0" hidden aria-label="읽은 양"></progress>
<div id="pcf-result" hidden>
<figure class="pcf-figure">
<svg id="pcf-drawing" class="pcf-drawing" role="img" aria-labelledby="pcf-drawing-caption"></svg>
<figcaption id="pcf-drawing-caption"></figcaption>
</figure>
<div class="pcf-actions"><button type="button" id="pcf-save">CSV 저장</button><button type="button" id="pcf-print">절단 목록 인쇄</button></div>
<div class="pcf-take"><label for="pcf-pipeline">배관</label><select id="pcf-pipeline"></select><button type="button" id="pcf-to-line">배관 라인으로 가져오기</button></div>
<div class="pcf-table-wrap" tabindex="0" role="region" aria-labelledby="pcf-caption">
<table id="pcf-table" class="pcf-table">
<caption id="pcf-caption"></caption>
<thead><tr>
<th scope="col">#</th><th scope="col">배관</th><th scope="col">줄</th><th scope="col">부품</th><th scope="col">SKEY</th><th scope="col">구경</th>
<th scope="col">각도°</th><th scope="col">파일 각도°</th><th scope="col">비교</th><th scope="col">반경 R</th><th scope="col">등급</th>
<th scope="col">모엘보</th><th scope="col">힐</th><th scope="col">중심</th><th scope="col">목</th><th scope="col">테이크아웃</th><th scope="col">사유</th>
</tr></thead>
<tbody></tbody>
</table>
</div>
<p id="pcf-more" class="pcf-more" hidden></p>
</div>
</section>
`;
const COS30 = Math.cos(Math.PI / 6);
const MARGIN = 28;

// The section's elements, once it is on the page.
let section, openButton, fileInput, series, upAxis, status, progress, result, drawing, drawingCaption, caption, tableBody, more, pipelineChoice;

let headings = []; // a CSV column's heading in the table, by column: the phone's cards name their figures
let pcfReader = null;
let generation = 0;
let file = null;
let read = null; // what the last reading gave: see startReading

let page = null; // the page's module: where it is and how its bytes are fetched
const loadReader = () => (pcfReader ??= loadPcfReader(page.wasmBytes(page.url)));
const breath = () => new Promise((resolve) => setTimeout(resolve, 0));

function startReading(name) {
  read = {
    name,
    header: '',
    csv: [], // CSV text of the rows, as the module gave it
    columns: [], // the CSV's column names
    pipelines: [], // a row's pipeline index
    pipelineNames: [], // a pipeline index's name, from its first row
    pipelineList: [], // every pipeline index's name, as the module counts them
    shapes: [], // Float64Array pieces, SHAPE_WIDTH numbers a shape
    rows: 0,
    trimmed: 0,
    refused: 0,
    selected: -1,
  };
  tableBody.replaceChildren();
  drawing.replaceChildren();
  more.hidden = true;
  result.hidden = true;
  delete section.dataset.state;
}

async function readFile(chosen) {
  const mine = ++generation;
  file = chosen;
  startReading(chosen.name);
  status.classList.remove('pcf-failure');
  status.textContent = `${chosen.name} 읽는 중…`;
  progress.value = 0;
  progress.hidden = false;
  try {
    const reader = await loadReader();
    if (mine !== generation) return;
    read.header = reader.header;
    read.columns = csvRows(reader.header)[0];
    headings = ['', ...[...document.querySelectorAll('#pcf-table thead th')].slice(1).map((th) => th.textContent)];
    const reading = reader.open(chosen.name, series.value);
    const stream = chosen.stream().getReader();
    let done = 0;
    let since = performance.now();
    for (;;) {
      const { done: ended, value } = await stream.read();
      if (mine !== generation) {
        stream.cancel();
        return;
      }
      if (ended) break;
      // Browsers hand out chunks of up to a few megabytes: read in slices, with a breath
      // whenever the work since the last one has taken long enough to be felt.
      for (let at = 0; at < value.length; at += SLICE_BYTES) {
        take(reading.push(value.subarray(at, at + SLICE_BYTES)));
        if (performance.now() - since > WORK_BEFORE_BREATH_MS) {
          progress.value = chosen.size ? (done + at) / chosen.size : 1;
          await breath();
          since = performance.now();
          if (mine !== generation) {
            stream.cancel();
            return;
          }
        }
      }
      done += value.length;
    }
    take(reading.finish());
    finishReading();
  } catch (error) {
    if (mine !== generation) return;
    status.classList.add('pcf-failure');
    status.textContent = `${chosen.name}: 읽을 수 없습니다 (${error.message || error.name}).`;
  } finally {
    if (mine === generation) progress.hidden = true;
  }
}

// The rows and shapes of one chunk.
function take({ rows, shapes, pipelines }) {
  if (shapes.length) read.shapes.push(shapes);
  read.pipelineList.push(...pipelines);
  for (let at = 0; at < shapes.length; at += SHAPE_WIDTH) {
    const row = shapes[at + 1];
    if (row >= 0) read.pipelines[row] = shapes[at];
  }
  if (!rows) return;
  read.csv.push(rows);
  const fragment = document.createDocumentFragment();
  for (const fields of csvRows(rows)) {
    const row = read.rows++;
    const named = Object.fromEntries(read.columns.map((name, i) => [name, fields[i]]));
    read.pipelineNames[read.pipelines[row]] ??= named.pipeline;
    if (named.reason) ++read.refused;
    if (named.heel) ++read.trimmed;
    if (row < VISIBLE_ROWS) fragment.append(tableRow(row, fields, named));
  }
  tableBody.append(fragment);
  if (read.rows && result.hidden) result.hidden = false;
}

// A row: its number (the elbow's number in the drawing, a button that chooses it), then every
// CSV column but the file's.
function tableRow(row, fields, named) {
  const tr = document.createElement('tr');
  tr.dataset.row = row;
  if (named.heel) tr.classList.add('pcf-trimmed');
  if (named.reason) tr.classList.add('pcf-refused');
  const numberCell = document.createElement('td');
  const pick = document.createElement('button');
  pick.type = 'button';
  pick.className = 'pcf-pick';
  pick.setAttribute('aria-pressed', 'false');
  pick.textContent = String(row + 1);
  if (named.heel) pick.setAttribute('aria-label', `${row + 1} (절단)`);
  numberCell.append(pick);
  tr.append(numberCell);
  read.columns.forEach((name, i) => {
    if (name === 'file') return;
    const cell = document.createElement('td');
    cell.dataset.column = name;
    cell.dataset.label = headings[i];
    cell.textContent = fields[i];
    tr.append(cell);
  });
  return tr;
}

function finishReading() {
  const shown = Math.min(read.rows, VISIBLE_ROWS);
  caption.textContent = `${read.name}: 엘보·벤드 ${read.rows}개`;
  status.textContent = read.rows
    ? `${read.name}: 엘보·벤드 ${read.rows}개, 자를 엘보 ${read.trimmed}개, 각도 없음 ${read.refused}개.`
    : `${read.name}: 엘보나 벤드가 없습니다.`;
  if (shown < read.rows) {
    more.textContent = `표에는 처음 ${shown}개만 보입니다(모두 ${read.rows}개). CSV 저장으로 모두 받을 수 있습니다.`;
    more.hidden = false;
  }
  pipelineChoice.replaceChildren(...read.pipelineList.map((name, index) => new Option(name || '(이름 없음)', index)));
  result.hidden = !read.rows && !read.pipelineList.length;
  section.dataset.state = 'done';
  draw(read.rows ? read.pipelines[0] ?? 0 : read.pipelineList.length ? 0 : -1);
}

// The diagram's isometric axes: +Y up, +X to the lower right, +Z to the lower left. With "+Z"
// chosen as up, the file's x, y, z (east, north, up) are drawn as the diagram's x, z up, -y.
function projector() {
  const zUp = upAxis.value === 'z';
  return (x, y, z) => {
    const [px, py, pz] = zUp ? [x, z, -y] : [x, y, z];
    return [(px - pz) * COS30, (px + pz) / 2 - py];
  };
}

function svgElement(name, attributes) {
  const element = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
  return element;
}

// The pipeline's paths, projected: { pipes: [[x, y], ...] each, elbows: [{ row, points }] }.
function pipelinePaths(pipeline, project) {
  const pipes = [];
  const elbows = [];
  for (const shapes of read.shapes) {
    for (let at = 0; at < shapes.length; at += SHAPE_WIDTH) {
      if (shapes[at] !== pipeline) continue;
      const points = [];
      for (let p = at + 2; p < at + SHAPE_WIDTH; p += 3) {
        if (!Number.isNaN(shapes[p]) && !Number.isNaN(shapes[p + 1]) && !Number.isNaN(shapes[p + 2])) {
          points.push(project(shapes[p], shapes[p + 1], shapes[p + 2]));
        }
      }
      if (points.length < 2) continue;
      if (shapes[at + 1] >= 0) elbows.push({ row: shapes[at + 1], points });
      else pipes.push(points);
    }
  }
  return { pipes, elbows };
}

function draw(pipeline) {
  drawing.replaceChildren();
  drawing.dataset.pipeline = pipeline;
  if (pipeline < 0) return;
  pipelineChoice.value = pipeline;
  const project = projector();
  const { pipes, elbows } = pipelinePaths(pipeline, project);
  const all = [...pipes, ...elbows.map((elbow) => elbow.points)].flat();
  const width = Math.max(drawing.clientWidth || 600, 240);
  let [left, top, right, bottom] = [Infinity, Infinity, -Infinity, -Infinity];
  for (const [x, y] of all) {
    left = Math.min(left, x);
    right = Math.max(right, x);
    top = Math.min(top, y);
    bottom = Math.max(bottom, y);
  }
  const spanX = Math.max(right - left, 1e-9);
  const spanY = Math.max(bottom - top, 1e-9);
  const height = Math.round(Math.min(Math.max(width * spanY / spanX, 220), Math.max(width, 420)));
  const scale = Math.min((width - 2 * MARGIN) / spanX, (height - 2 * MARGIN) / spanY);
  const originX = (width - spanX * scale) / 2 - left * scale;
  const originY = (height - spanY * scale) / 2 - top * scale;
  const place = ([x, y]) => [+(originX + x * scale).toFixed(1), +(originY + y * scale).toFixed(1)];
  const pathOf = (points) => points.map((point, i) => `${i ? 'L' : 'M'}${place(point).join(' ')}`).join('');

  drawing.setAttribute('viewBox', `0 0 ${width} ${height}`);
  drawing.setAttribute('height', height);
  if (pipes.length) drawing.append(svgElement('path', { class: 'pcf-pipe', d: pipes.map(pathOf).join('') }));
  const labels = [];
  for (const { row, points } of elbows) {
    drawing.append(svgElement('path', { class: 'pcf-elbow', 'data-row': row, d: pathOf(points) }));
    const [x, y] = place(points[1] ?? points[0]);
    const label = svgElement('g', { class: 'pcf-label', 'data-row': row, transform: `translate(${x} ${y})` });
    label.append(svgElement('circle', { r: 11 }));
    const text = svgElement('text', { 'text-anchor': 'middle', dy: '0.35em' });
    text.textContent = String(row + 1);
    label.append(text);
    labels.push(label);
  }
  drawing.append(...labels, axes(project, height));
  const name = read.pipelineNames[pipeline] || '(이름 없음)';
  drawingCaption.textContent = `배관 ${name}: 엘보·벤드 ${elbows.length}개, 등각 투영(위쪽 ${upAxis.value === 'z' ? '+Z' : '+Y'}). 번호는 표의 # 입니다.`;
  drawing.setAttribute('aria-label', drawingCaption.textContent);
  highlight();
}

// The file's three axes in the lower left corner.
function axes(project, height) {
  const group = svgElement('g', { class: 'pcf-axes', transform: `translate(${MARGIN + 8} ${height - MARGIN - 8})` });
  const length = 22;
  for (const [name, vector] of [['X', [1, 0, 0]], ['Y', [0, 1, 0]], ['Z', [0, 0, 1]]]) {
    const [x, y] = project(...vector).map((value) => +(value * length).toFixed(1));
    group.append(svgElement('line', { x1: 0, y1: 0, x2: x, y2: y }));
    const text = svgElement('text', { x: +(x * 1.45).toFixed(1), y: +(y * 1.45).toFixed(1), 'text-anchor': 'middle', dy: '0.35em' });
    text.textContent = `+${name}`;
    group.append(text);
  }
  return group;
}

function highlight() {
  for (const element of drawing.querySelectorAll('.pcf-selected')) element.classList.remove('pcf-selected');
  if (read.selected < 0) return;
  const selected = drawing.querySelectorAll(`[data-row="${read.selected}"]`);
  for (const element of selected) element.classList.add('pcf-selected');
  // The chosen elbow on top of the others.
  const label = drawing.querySelector(`.pcf-label[data-row="${read.selected}"]`);
  if (label) drawing.insertBefore(label, drawing.querySelector('.pcf-axes'));
}

function choose(row, { scrollRow }) {
  if (!read || row < 0 || row >= read.rows) return;
  const previous = tableBody.querySelector('tr.pcf-chosen');
  previous?.classList.remove('pcf-chosen');
  previous?.querySelector('.pcf-pick').setAttribute('aria-pressed', 'false');
  read.selected = row;
  const tr = tableBody.querySelector(`tr[data-row="${row}"]`);
  tr?.classList.add('pcf-chosen');
  tr?.querySelector('.pcf-pick').setAttribute('aria-pressed', 'true');
  if (scrollRow) tr?.scrollIntoView({ block: 'nearest' });
  const pipeline = read.pipelines[row] ?? 0;
  if (String(pipeline) !== drawing.dataset.pipeline) draw(pipeline);
  else highlight();
}

function saveCsv() {
  const blob = new Blob([read.header, ...read.csv], { type: 'text/csv' });
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = `${read.name.replace(/\.[^.]*$/, '')}.csv`;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

export function startPcf(loaded) {
  page = loaded;
  document.querySelector('main').insertAdjacentHTML('beforeend', SECTION);
  section = document.getElementById('pcf');
  openButton = document.getElementById('pcf-open');
  fileInput = document.getElementById('pcf-file');
  series = document.getElementById('pcf-series');
  upAxis = document.getElementById('pcf-up');
  status = document.getElementById('pcf-status');
  progress = document.getElementById('pcf-progress');
  result = document.getElementById('pcf-result');
  drawing = document.getElementById('pcf-drawing');
  drawingCaption = document.getElementById('pcf-drawing-caption');
  caption = document.getElementById('pcf-caption');
  tableBody = document.querySelector('#pcf-table tbody');
  more = document.getElementById('pcf-more');
  pipelineChoice = document.getElementById('pcf-pipeline');

  openButton.addEventListener('click', () => fileInput.click());
  fileInput.addEventListener('change', () => {
    if (fileInput.files.length) readFile(fileInput.files[0]);
    fileInput.value = '';
  });

  section.addEventListener('dragover', (event) => {
    if (![...event.dataTransfer.types].includes('Files')) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    section.classList.add('pcf-dragging');
  });
  section.addEventListener('dragleave', (event) => {
    if (!section.contains(event.relatedTarget)) section.classList.remove('pcf-dragging');
  });
  section.addEventListener('drop', (event) => {
    event.preventDefault();
    section.classList.remove('pcf-dragging');
    const [dropped] = event.dataTransfer.files;
    if (dropped) readFile(dropped);
  });

  series.addEventListener('change', () => {
    if (file) readFile(file);
  });
  upAxis.addEventListener('change', () => {
    if (read?.rows) draw(Number(drawing.dataset.pipeline));
  });

  tableBody.addEventListener('click', (event) => {
    const tr = event.target.closest('tr[data-row]');
    if (tr) choose(Number(tr.dataset.row), { scrollRow: false });
  });
  drawing.addEventListener('click', (event) => {
    const label = event.target.closest('[data-row]');
    if (label) choose(Number(label.dataset.row), { scrollRow: true });
  });

  document.getElementById('pcf-save').addEventListener('click', saveCsv);
  pipelineChoice.addEventListener('change', () => draw(Number(pipelineChoice.value)));
  document.getElementById('pcf-to-line').addEventListener('click', () => {
    if (pipelineChoice.value) takePipeline(file, read.name, read.pipelineList[Number(pipelineChoice.value)]);
  });
  // The cut list's print style applies while the page is marked; Ctrl+P prints the cut sheet.
  document.getElementById('pcf-print').addEventListener('click', () => {
    document.documentElement.dataset.print = 'pcf';
    window.print();
  });
  window.addEventListener('afterprint', () => delete document.documentElement.dataset.print);

  // The drawing follows the width of the page.
  let drawnWidth = 0;
  new ResizeObserver(() => {
    const width = drawing.clientWidth;
    if (read?.rows && width && Math.abs(width - drawnWidth) > 1) {
      drawnWidth = width;
      draw(Number(drawing.dataset.pipeline));
    }
  }).observe(drawing);
}
