// The run command's look at the served page, without a display: opens it in headless
// Chromium, presses "Angle Calculation", prints the result box and saves screenshots of the
// whole page: on a desktop, on a 360 px phone, on that phone with the text at 200 % and in
// dark mode.
//
// node web/tools/show.mjs URL SCREENSHOT_FOLDER
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { DESKTOP, PHONE, launch, openPage } from './browser.mjs';

const [url, folder] = process.argv.slice(2);
if (!url || !folder) {
  console.error('usage: node show.mjs URL SCREENSHOT_FOLDER');
  process.exit(2);
}
mkdirSync(folder, { recursive: true });

// Taller than any of these pages, so that the whole page is laid out at once: a full-page
// screenshot would change the viewport, which resets the browser's text size.
const TALL = 3000;
const VIEWS = [
  ['desktop', DESKTOP, {}],
  ['phone', PHONE, {}],
  ['phone-text200', PHONE, { textSize: 2 }],
  ['phone-dark', PHONE, { colorScheme: 'dark' }],
];

const browser = await launch();
try {
  for (const [name, viewport, options] of VIEWS) {
    const page = await openPage(browser, url, { ...viewport, height: TALL }, options);
    await page.click('#calculate');
    await page.waitForFunction(() => document.getElementById('angle').value !== '');
    if (name === 'desktop') {
      const result = await page.$eval('#angle', (output) => output.value);
      console.log(`Calc Angle = ${JSON.stringify(result)}`);
    }
    const height = await page.evaluate(() => {
      document.activeElement.blur();
      const main = document.querySelector('main');
      return Math.ceil(main.getBoundingClientRect().bottom + parseFloat(getComputedStyle(main).marginBottom));
    });
    const path = join(folder, `korvath-web-${name}.png`);
    await page.screenshot({ path, clip: { x: 0, y: 0, width: viewport.width, height }, captureBeyondViewport: false });
    console.log(`Screenshot: ${path}`);
    await page.browserContext().close();
  }
} finally {
  await browser.close();
}
