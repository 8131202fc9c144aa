// The page's first script: the angle alone. The build bundles these modules into this one
// file; the sections follow in sections.js once the module is there (app.js). The loader and
// the page's module stay exported for the tests that drive the module directly.
export { loadKorvath } from './korvath.js';
export { korvath } from './app.js';
