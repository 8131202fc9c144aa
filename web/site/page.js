// The page's one script: its sections in the order they run. The build bundles these modules
// into this one file (one request and one revalidation instead of five); the loader and the
// page's module stay exported for the tests that drive the module directly.
export { loadKorvath } from './korvath.js';
export { korvath } from './app.js';
import './cut.js';
import './pcf.js';
