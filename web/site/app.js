// The page: "Angle Calculation" (or Enter in a field) hands the six texts to the core as
// they stand; an accepted calculation fills the result box, a refusal opens the message box
// and leaves the result box as it was. Focus goes back where it was when the box closes.
import { loadKorvath } from './korvath.js';

const FIELD_IDS = ['x1', 'y1', 'z1', 'x2', 'y2', 'z2'];

const korvath = loadKorvath(new URL('korvath.wasm', import.meta.url));
const form = document.getElementById('calculation');
const fields = FIELD_IDS.map((id) => document.getElementById(id));
const result = document.getElementById('angle');
const refusal = document.getElementById('refusal');
const refusalMessage = document.getElementById('refusal-message');
let focusAfterRefusal = null;

form.addEventListener('submit', async (event) => {
  event.preventDefault();
  const from = document.activeElement;
  const { accepted, text } = (await korvath).calculate(fields.map((field) => field.value));
  if (accepted) {
    result.value = text;
    return;
  }
  refusalMessage.textContent = text;
  focusAfterRefusal = from;
  refusal.showModal();
});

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

korvath.then(() => {
  document.documentElement.dataset.ready = '';
  performance.mark('korvath-ready');
});

if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js');
}
