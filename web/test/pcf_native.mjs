// What the browser tests of the PCF section share, whichever way the page is opened: the page
// given a file (the picker, a drop), its table read, and both compared with korvath-angle --pcf.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// RFC 4180 rows of korvath-angle's output, as objects by column name.
export function parseCsv(text) {
  const rows = [];
  let row = [];
  let field = '';
  let quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') { field += '"'; ++i; } else if (c === '"') quoted = false; else field += c;
    } else if (c === '"') quoted = true;
    else if (c === ',') { row.push(field); field = ''; } else if (c === '\n') { row.push(field); rows.push(row); row = []; field = ''; } else field += c;
  }
  const [header, ...body] = rows;
  return { header, rows: body.map((fields) => Object.fromEntries(header.map((name, i) => [name, fields[i]]))) };
}

export async function waitDone(page) {
  await page.waitForSelector('#pcf[data-state="done"]', { timeout: 60_000 });
}

export async function openWithPicker(page, path) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#pcf-open')]);
  await chooser.accept([path]);
  await waitDone(page);
}

// Drops the file on the section as a drag from the desktop does.
export async function dropFile(page, path, name, bytes = readFileSync(path)) {
  const base64 = bytes.toString('base64');
  await page.evaluate((data, fileName) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const transfer = new DataTransfer();
    transfer.items.add(new File([bytes], fileName));
    const target = document.querySelector('.pcf-drop');
    for (const type of ['dragenter', 'dragover', 'drop']) {
      target.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }
  }, base64, name);
  await waitDone(page);
}

// The table as rows of { column: text } for the cells that show a CSV column, with the file
// named in the caption.
export function tableRows(page) {
  return page.$$eval('#pcf-table tbody tr', (trs) => trs.map((tr) => Object.fromEntries(
    [...tr.querySelectorAll('td[data-column]')].map((td) => [td.dataset.column, td.textContent]))));
}

// The checks against `korvathAngle` --pcf on the files of `pcfFolder`.
export function againstNative(korvathAngle, pcfFolder) {
  // korvath-angle --pcf of one file, named as the page names it (its name without a folder).
  function nativeCsv(name, pipeOd = 'asme') {
    try {
      return execFileSync(korvathAngle, ['--pcf', '--pipe-od', pipeOd, name], { cwd: pcfFolder, encoding: 'utf8' });
    } catch (error) {
      if (error.status === 1) return error.stdout; // some row has a reason
      throw error;
    }
  }

  async function assertTableEqualsNative(page, name, how) {
    const { header, rows } = parseCsv(nativeCsv(name));
    const shown = await tableRows(page);
    assert.equal(shown.length, rows.length, `${name} (${how}): ${shown.length} rows shown, korvath-angle lists ${rows.length}`);
    const columns = header.filter((column) => column !== 'file');
    rows.forEach((expected, i) => {
      const wanted = Object.fromEntries(columns.map((column) => [column, expected[column]]));
      assert.deepEqual(shown[i], wanted, `${name} (${how}), row ${i + 1} (line ${expected.line})`);
    });
    const caption = await page.$eval('#pcf-caption', (element) => element.textContent);
    assert.ok(caption.startsWith(name), `${name}: caption ${caption}`);
    return rows;
  }

  // Opens each of `names` (files of the folder) and saves its CSV: byte for byte korvath-angle's.
  async function assertSavesNativeCsv(browser, page, names) {
    const downloads = mkdtempSync(join(tmpdir(), 'korvath-pcf-'));
    try {
      const session = await browser.target().createCDPSession();
      await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads,
        browserContextId: page.browserContext().id });
      for (const name of names) {
        await openWithPicker(page, join(pcfFolder, name));
        await page.click('#pcf-save');
        const saved = join(downloads, name.replace(/\.pcf$/, '.csv'));
        for (let i = 0; i < 100 && !existsSync(saved); ++i) await new Promise((resolve) => setTimeout(resolve, 50));
        assert.equal(readFileSync(saved, 'utf8'), nativeCsv(name), `${name}: saved CSV`);
      }
    } finally {
      rmSync(downloads, { recursive: true, force: true });
    }
  }

  return { nativeCsv, assertTableEqualsNative, assertSavesNativeCsv };
}
