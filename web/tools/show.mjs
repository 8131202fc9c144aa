// The run command's look at the served page, without a display: opens it in headless
// Chromium, presses "Angle Calculation", prints the result box and saves screenshots at
// desktop and phone sizes.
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

const browser = await launch();
try {
  for (const [name, viewport] of [['desktop', DESKTOP], ['phone', PHONE]]) {
    const page = await openPage(browser, url, viewport);
    await page.click('#calculate');
    await page.waitForFunction(() => document.getElementById('angle').value !== '');
    if (name === 'desktop') {
      const result = await page.$eval('#angle', (output) => output.value);
      console.log(`Calc Angle = ${JSON.stringify(result)}`);
    }
    await page.evaluate(() => document.activeElement.blur());
    const path = join(folder, `korvath-web-${name}.png`);
    await page.screenshot({ path, fullPage: true });
    console.log(`Screenshot: ${path}`);
    await page.browserContext().close();
  }
} finally {
  await browser.close();
}
