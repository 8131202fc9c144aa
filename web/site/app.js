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

korvath.then(() => {
  document.documentElement.dataset.ready = '';
  performance.mark('korvath-ready');
});

if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js');
}
