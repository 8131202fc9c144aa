// The page: "Angle Calculation" (or Enter in a field) hands the six texts to the core as
// they stand; an accepted calculation fills the result box, a refusal opens the message box.
// Focus goes back where it was when the box closes. Beyond the desktop window, the page
// marks a result whose inputs have changed since, says under a field what the core read in
// it when the field holds more than that number, and says so when the module cannot load
// (the button stays disabled until the module is there).
import { loadKorvath } from './korvath.js';

const FIELD_IDS = ['x1', 'y1', 'z1', 'x2', 'y2', 'z2'];
const STALE_NOTE = '입력이 바뀌었습니다. 위 결과는 이전 입력의 것입니다. 다시 계산하십시오.';

export const korvath = loadKorvath(new URL('korvath.wasm.gz', import.meta.url));
const form = document.getElementById('calculation');
const fields = FIELD_IDS.map((id) => document.getElementById(id));
const button = document.getElementById('calculate');
const result = document.getElementById('angle');
const staleNote = document.getElementById('stale');
const refusal = document.getElementById('refusal');
const refusalMessage = document.getElementById('refusal-message');
let core = null;
let calculatedTexts = null; // the inputs of the result shown
let focusAfterRefusal = null;

function texts() {
  return fields.map((field) => field.value);
}

// The result box belongs to other inputs than the fields hold: dimmed, struck through and
// announced; typing the same inputs again makes it current once more.
function markStaleResult() {
  const stale = calculatedTexts !== null && texts().some((text, i) => text !== calculatedTexts[i]);
  if (stale === result.classList.contains('stale')) return;
  result.classList.toggle('stale', stale);
  staleNote.textContent = stale ? STALE_NOTE : '';
}

// A number as the note shows it: JavaScript's shortest exact form, signs kept.
function numberText(value) {
  if (Object.is(value, -0)) return '-0';
  if (Math.abs(value) === Infinity) return value < 0 ? '-∞' : '∞';
  return String(value);
}

// The note under `field`: what the core reads there, when the field holds more than that.
function showReading(field) {
  const note = document.getElementById(`${field.id}-read`);
  const { value, unreadAt } = core.readCoordinate(field.value);
  note.textContent = unreadAt < field.value.length ? `읽은 값: ${field.value} → ${numberText(value)}` : '';
}

form.addEventListener('submit', (event) => {
  event.preventDefault();
  if (!core) return;
  fields.forEach(showReading);
  const { accepted, text } = core.calculate(texts());
  if (accepted) {
    result.value = text;
    calculatedTexts = texts();
    markStaleResult();
    return;
  }
  refusalMessage.textContent = text;
  focusAfterRefusal = document.activeElement;
  refusal.showModal();
});

// A new note comes with the calculation: one that appeared when a field is left would move
// the button under a finger about to press it. A note that stands follows the typing (or goes).
for (const field of fields) {
  field.addEventListener('input', () => {
    markStaleResult();
    if (core && document.getElementById(`${field.id}-read`).textContent) showReading(field);
  });
}

refusal.addEventListener('close', () => {
  focusAfterRefusal?.focus();
  focusAfterRefusal = null;
});

// The ± key beside each field: a leading minus sign on or off, the caret staying where it was
// in the number. Pressing it leaves the focus (and a phone's keyboard) where it was.
function toggleSign(field) {
  const text = field.value;
  const lead = /^\s*/.exec(text)[0].length;
  let next;
  let shift;
  if (text[lead] === '-') [next, shift] = [text.slice(0, lead) + text.slice(lead + 1), -1];
  else if (text[lead] === '+') [next, shift] = [`${text.slice(0, lead)}-${text.slice(lead + 1)}`, 0];
  else [next, shift] = [`${text.slice(0, lead)}-${text.slice(lead)}`, 1];
  const focused = document.activeElement === field;
  const { selectionStart, selectionEnd } = field;
  field.value = next;
  if (focused) {
    const signEnd = lead + (next[lead] === '-' ? 1 : 0);
    const place = (at) => (at < lead ? at : Math.max(signEnd, at + shift));
    field.setSelectionRange(place(selectionStart), place(selectionEnd));
  }
  field.dispatchEvent(new Event('input', { bubbles: true }));
}

for (const key of document.querySelectorAll('.sign')) {
  key.addEventListener('pointerdown', (event) => event.preventDefault());
  key.addEventListener('click', () => toggleSign(document.getElementById(key.getAttribute('aria-controls'))));
}

// The diagram, twice its size in a box of its own, for phones whose screens shrink its text.
const diagram = document.getElementById('diagram');
const diagramView = document.getElementById('diagram-view');
function enlargeDiagram() {
  document.getElementById('diagram-large').alt = diagram.alt;
  diagramView.showModal();
}
document.getElementById('enlarge').addEventListener('click', enlargeDiagram);
diagram.addEventListener('click', enlargeDiagram);
diagramView.addEventListener('click', (event) => {
  if (event.target === diagramView) diagramView.close();
});

// The sections under the result come after the angle is ready, in a script and style sheet of
// their own: on a slow network the angle does not wait for them. The service worker, which
// fetches every file, starts after them for the same reason.
async function startSections(loaded) {
  const { startSections: start } = await import('./sections.js');
  await start(loaded);
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
}

korvath.then((loaded) => {
  core = loaded;
  button.disabled = false;
  document.documentElement.dataset.ready = '';
  performance.mark('korvath-ready');
  startSections(loaded);
}, (error) => {
  const failure = document.getElementById('module-failure');
  failure.textContent = '계산 모듈(korvath.wasm)을 불러오지 못해 각도를 계산할 수 없습니다. '
    + '페이지를 새로 고치거나 최신 브라우저에서 다시 열어 주십시오. '
    + `(${error.message})`;
  failure.hidden = false;
  button.setAttribute('aria-describedby', 'module-failure');
  button.title = failure.textContent;
  document.documentElement.dataset.failed = '';
});
