// The sections under the result, started with the page's module once it is there: their style
// sheet first (so that they never show unstyled), then the cut section, the line section and
// the PCF section in page order. The build bundles these modules into this one file.
import { startCut } from './cut.js';
import { startLine } from './line.js';
import { startPcf } from './pcf.js';

function styleSheet(href) {
  return new Promise((resolve, reject) => {
    const link = Object.assign(document.createElement('link'), { rel: 'stylesheet', href });
    link.onload = resolve;
    link.onerror = () => reject(new Error(`${href}: not loaded`));
    document.head.append(link);
  });
}

export async function startSections(loaded) {
  // Korvath.html, the page as one file, carries this style sheet inline.
  if (!document.querySelector('style[data-sections-inline]')) {
    await styleSheet(new URL('sections.css', import.meta.url).href);
  }
  startCut(loaded);
  startLine(loaded);
  startPcf(loaded);
  document.documentElement.dataset.sectionsReady = '';
}
