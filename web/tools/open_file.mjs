// Opens Korvath.html from disk in headless Chromium with the network cut (see openFile),
// presses "Angle Calculation" on the default inputs and prints the result box, the heel's
// mark and the requests made. Fails (exit 1) unless the answer is " 60.88 Degree" with the
// heel of NPS 4 LR, 222.7 mm, and nothing was asked for but the file and the data: URLs
// written in it. The release test runs it on the file in the Windows archive and on the one
// the package installs.
//
// node web/tools/open_file.mjs KORVATH_HTML
import { launch, openFile } from './browser.mjs';

const [file] = process.argv.slice(2);
if (!file) {
  console.error('usage: node open_file.mjs KORVATH_HTML');
  process.exit(2);
}
const EXPECTED = { angle: ' 60.88 Degree', heel: '222.7 mm' };

const browser = await launch();
let seen;
let foreign;
try {
  const { page, requests, beyondFile } = await openFile(browser, file);
  await page.waitForSelector('html[data-cut-ready]');
  await page.click('#calculate');
  seen = await page.evaluate(() => ({
    angle: document.getElementById('angle').value,
    heel: document.querySelector('[data-mark="heel"]')?.textContent,
  }));
  foreign = beyondFile();
  console.log(`${file}: Calc Angle = "${seen.angle}", heel ${seen.heel}; ${requests.length} requests, `
    + `${foreign.length} beyond the file and its data: URLs`);
} finally {
  await browser.close();
}
if (seen.angle !== EXPECTED.angle || seen.heel !== EXPECTED.heel || foreign.length > 0) {
  console.error(`expected Calc Angle = "${EXPECTED.angle}", heel ${EXPECTED.heel} and no other request; `
    + `asked for: ${foreign.join(', ') || 'nothing else'}`);
  process.exit(1);
}
