// The web page in Debian's Chromium: what the user sees and does, the module against the
// native core's answers, offline use, installability, accessibility, the phone layout and
// the weight of the first load.
//
// node web/test/browser_test.mjs SITE_FOLDER CASES_FILE
//   SITE_FOLDER  the built page (web/site of the native tree)
//   CASES_FILE   the native core's answers, as web_cases writes them
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { connect } from 'node:net';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { DESKTOP, PHONE, axeViolations, openPage, serve } from '../tools/browser.mjs';
import { servedWithBrowser } from './served.mjs';

const [site, casesFile] = process.argv.slice(2);
if (!site || !casesFile) {
  console.error('usage: node browser_test.mjs SITE_FOLDER CASES_FILE');
  process.exit(2);
}

const FIELD_IDS = ['x1', 'y1', 'z1', 'x2', 'y2', 'z2'];
const DEFAULTS = ['0', '0', '-100', '200', '500', '-300'];
const REFUSAL = '벡터1/벡터2의 값이 입력되지 않았습니다.';
const REFUSAL_RULE = '벡터1과 벡터2는 각각 길이(√(X² + Y² + Z²))가 1 이상이어야 계산됩니다. '
  + '여섯 값은 모두 같은 단위(도면의 mm)로 넣습니다.';
// Bytes of the first load as transferred (the page's and the service worker's requests): under
// 135 KB with the cut, line and PCF sections and the PCF cut list. Every file fetched once in
// full (index.html twice, as ./ and by name) is held to the same bound.
const WEIGHT_BUDGET = 135_000;
const EVERY_FILE_BUDGET = 135_000;

const served = servedWithBrowser(site);

// Lets the page finish what the last input started (the calculation awaits the module).
function settle(page) {
  return page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
}

function fieldValues(page) {
  return page.evaluate((ids) => ids.map((id) => document.getElementById(id).value), FIELD_IDS);
}

function resultText(page) {
  return page.$eval('#angle', (output) => output.value);
}

// Whether the result box is marked as belonging to earlier inputs, checked against the note
// that announces it.
async function resultIsStale(page) {
  const { marked, note, live } = await page.evaluate(() => {
    const status = document.getElementById(document.getElementById('angle').getAttribute('aria-describedby'));
    return {
      marked: document.getElementById('angle').classList.contains('stale'),
      note: status.textContent,
      live: status.getAttribute('role'),
    };
  });
  assert.equal(live, 'status', 'the stale note is no live region');
  assert.equal(note !== '', marked, `stale mark ${marked} with the note "${note}"`);
  return marked;
}

function focusedId(page) {
  return page.evaluate(() => document.activeElement?.id ?? '');
}

// Types `text` into a field as a user would: select what it holds, type over it.
async function typeInto(page, id, text) {
  await page.focus(`#${id}`);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.press('Backspace');
  if (text) await page.keyboard.type(text);
}

async function typeFields(page, texts) {
  for (const [i, text] of texts.entries()) await typeInto(page, FIELD_IDS[i], text);
}

// Texts no keyboard types into one field (a tab moves on), set and announced as typing would.
async function setFields(page, texts) {
  await page.evaluate((ids, values) => ids.forEach((id, i) => {
    const field = document.getElementById(id);
    field.value = values[i];
    field.dispatchEvent(new Event('input', { bubbles: true }));
  }), FIELD_IDS, texts);
}

async function pressCalculate(page) {
  await page.click('#calculate');
  await settle(page);
}

async function pressEnterIn(page, id) {
  await page.focus(`#${id}`);
  await page.keyboard.press('Enter');
  await settle(page);
}

function refusalBox(page) {
  return page.evaluate(() => {
    const box = document.getElementById('refusal');
    return {
      open: box.open,
      modal: box.matches(':modal'),
      title: document.getElementById(box.getAttribute('aria-labelledby')).textContent,
      description: box.getAttribute('aria-describedby').split(' ')
        .map((id) => document.getElementById(id).textContent),
      buttons: [...box.querySelectorAll('button')].map((button) => button.textContent),
      focused: box.contains(document.activeElement),
    };
  });
}

function closedSession(page) {
  return page.browserContext().close();
}

describe('calculation on the page', () => {
  it('shows the defaults and gives " 60.88 Degree" for them', async () => {
    const page = await openPage(served.browser, served.server.url);
    assert.deepEqual(await fieldValues(page), DEFAULTS);
    assert.equal(await resultText(page), '');
    await pressCalculate(page);
    assert.equal(await resultText(page), ' 60.88 Degree');
    await closedSession(page);
  });

  it('gives the worked examples, with Enter in any field', async () => {
    // Columns: texts typed (X1, Y1, Z1, X2, Y2, Z2), field Enter is pressed in, result box.
    const cases = [
      [['200', '0', '0', '200', '0', '-300'], 'x1', ' 56.31 Degree'],
      [['200', '0', '-300', '200', '500', '-300'], 'z1', ' 54.20 Degree'],
      [['0', '0', '-100', '200', '500', '-300'], 'z2', ' 60.88 Degree'],
      [['1', '0', '0', '-1', '0', '0'], 'y2', '180.00 Degree'],
    ];
    const page = await openPage(served.browser, served.server.url);
    for (const [texts, field, expected] of cases) {
      await typeFields(page, texts);
      await pressEnterIn(page, field);
      assert.equal(await resultText(page), expected, `${texts} with Enter in ${field}`);
      assert.equal(await focusedId(page), field, `${texts}: the focus stays in ${field}`);
    }
    await closedSession(page);
  });

  it('keeps odd texts as typed and reads them by the core\'s rules', async () => {
    // Columns: texts, whether a keyboard can type them, result box.
    const cases = [
      [['200abc', ' 0', '0.0e0', '200', '0', '-300mm'], true, ' 56.31 Degree'],
      [['2e2', '5d2', '-3E2', '200', '500', '-300'], true, '  0.00 Degree'],
      [['１２', '벡터', '-', '200', '500', '-300'], true, null],
      [[' 200', '\t0', '\u00A0-300mm', '2e2', '5d2', '-3E2'], false, ' 54.20 Degree'],
      [['\uD800 5', '1\u3000', '1\uFEFF', '0', '0', ''], false, null],
      [['\uFEFF200', '\u2028 0', '0', '200', '0', '-300'], false, null],
    ];
    const page = await openPage(served.browser, served.server.url);
    for (const [texts, typeable, expected] of cases) {
      const before = await resultText(page);
      await (typeable ? typeFields(page, texts) : setFields(page, texts));
      await pressCalculate(page);
      assert.deepEqual(await fieldValues(page), texts, `${JSON.stringify(texts)}: fields rewritten`);
      if (expected === null) {
        assert.equal((await refusalBox(page)).open, true, `${JSON.stringify(texts)}: no refusal`);
        await page.keyboard.press('Escape');
        assert.equal(await resultText(page), before, `${JSON.stringify(texts)}: result box written`);
      } else {
        assert.equal(await resultText(page), expected, JSON.stringify(texts));
      }
    }
    await closedSession(page);
  });
});

describe('refusal', () => {
  it('shows the message box and leaves the result box alone; focus goes back', async () => {
    // Columns: texts, how the calculation is asked for, how the box is closed, focus after.
    const cases = [
      [['0', '0', '0', '200', '500', '-300'], 'Enter in y1', 'Enter', 'y1'],
      [['', '', '', '', '', ''], 'Enter in z2', 'Space', 'z2'],
      [['0.5', '0.5', '0.5', '1', '1', '1'], 'click', 'click', 'calculate'],
      [['200', '0', '0', 'abc', '-', '.'], 'Enter in x2', 'Escape', 'x2'],
    ];
    for (const [texts, ask, close, focusAfter] of cases) {
      const name = `${JSON.stringify(texts)}, ${ask}, closed by ${close}`;
      const page = await openPage(served.browser, served.server.url);
      for (const earlier of ['', ' 60.88 Degree']) {
        if (earlier) {
          await setFields(page, DEFAULTS);
          await pressCalculate(page);
        }
        await typeFields(page, texts);
        if (ask === 'click') await pressCalculate(page);
        else await pressEnterIn(page, ask.split(' ').pop());

        const box = await refusalBox(page);
        assert.deepEqual(box, { open: true, modal: true, title: 'Korvath',
          description: [REFUSAL, REFUSAL_RULE], buttons: ['확인'], focused: true }, name);
        assert.equal(await resultText(page), earlier, `${name}: result box`);
        assert.equal(await resultIsStale(page), earlier !== '', `${name}: result box marked stale`);

        if (close === 'click') await page.click('#refusal-ok');
        else await page.keyboard.press(close);
        await settle(page);
        assert.equal((await refusalBox(page)).open, false, `${name}: still open`);
        assert.equal(await focusedId(page), focusAfter, `${name}: focus`);
        assert.equal(await resultText(page), earlier, `${name}: result box after closing`);
        assert.equal(await resultIsStale(page), earlier !== '', `${name}: stale mark after closing`);
      }
      await closedSession(page);
    }
  });
});

describe('a result of earlier inputs', () => {
  it('is marked, and announced, as soon as a field differs from the inputs it was calculated from', async () => {
    const page = await openPage(served.browser, served.server.url, PHONE);
    await typeInto(page, 'x1', '5');
    assert.equal(await resultIsStale(page), false, 'marked before any result');

    await setFields(page, DEFAULTS);
    await pressCalculate(page);
    assert.equal(await resultIsStale(page), false, 'marked right after the calculation');
    // Columns: what is done, whether the result box is then marked.
    const steps = [
      ['type 1 after -100 in z1', async () => { await page.focus('#z1'); await page.keyboard.press('End'); await page.keyboard.type('1'); }, true],
      ['delete that 1 again', async () => page.keyboard.press('Backspace'), false],
      ['press ± of x2', async () => page.click('#x2 + .sign'), true],
      ['press ± of x2 again', async () => page.click('#x2 + .sign'), false],
      ['type a space after 500 in y2', async () => { await page.focus('#y2'); await page.keyboard.press('End'); await page.keyboard.type(' '); }, true],
      ['calculate', async () => pressCalculate(page), false],
      ['empty x1, y1 and z1, and calculate (refused)', async () => {
        await typeFields(page, ['', '', '']);
        await pressCalculate(page);
        await page.keyboard.press('Escape');
      }, true],
      ['type the inputs of the result again', async () => typeFields(page, ['0', '0', '-100']), false],
    ];
    for (const [step, act, stale] of steps) {
      await act();
      await settle(page);
      assert.equal(await resultIsStale(page), stale, `after "${step}"`);
      assert.equal(await resultText(page), ' 60.88 Degree', `after "${step}": the result box's text`);
    }
    await closedSession(page);
  });
});

describe('what was read', () => {
  // The note under field `id`.
  const noteOf = (page, id) => page.$eval(`#${id}-read`, (element) => element.textContent);

  it('says under a field what the core read when more than white space follows the number', async () => {
    // Columns: text typed in X1, the note under it after the calculation.
    const cases = [
      ['1,9', '읽은 값: 1,9 → 1'],
      ['1 200', '읽은 값: 1 200 → 1'],
      ['12abc', '읽은 값: 12abc → 12'],
      ['-300mm', '읽은 값: -300mm → -300'],
      ['0.1e', '읽은 값: 0.1e → 0.1'],
      ['2e3x', '읽은 값: 2e3x → 2000'],
      ['-0,5', '읽은 값: -0,5 → -0'],
      ['1e999;', '읽은 값: 1e999; → ∞'],
      ['abc', '읽은 값: abc → 0'],
      ['-', '읽은 값: - → 0'],
      ['１２', '읽은 값: １２ → 0'],
      ['1.5', ''],
      [' 7 ', ''],
      ['1e2\u3000', ''],
      ['', ''],
      ['   ', ''],
    ];
    const page = await openPage(served.browser, served.server.url);
    const live = await page.evaluate(() => {
      const field = document.getElementById('x1');
      return document.getElementById(field.getAttribute('aria-describedby')).getAttribute('aria-live');
    });
    assert.equal(live, 'polite', 'the note under X1 is not a polite live region');
    for (const [text, expected] of cases) {
      await typeInto(page, 'x1', text);
      await page.keyboard.press('Tab');
      assert.equal(await noteOf(page, 'x1'), '', `${JSON.stringify(text)}: noted before the calculation`);
      await pressCalculate(page);
      await page.keyboard.press('Escape'); // the refusal of "１２" and the like
      assert.equal(await noteOf(page, 'x1'), expected, JSON.stringify(text));
      assert.deepEqual(await fieldValues(page), [text, ...DEFAULTS.slice(1)], `${JSON.stringify(text)}: fields rewritten`);
    }
    await closedSession(page);
  });

  it('follows the typing once it stands, and notes every field at the calculation', async () => {
    const page = await openPage(served.browser, served.server.url);
    await typeInto(page, 'x1', '1.5e');
    await page.keyboard.type(',');
    await page.keyboard.press('Enter');
    await settle(page);
    assert.equal(await noteOf(page, 'x1'), '읽은 값: 1.5e, → 1.5', 'after Enter');
    await page.keyboard.press('Backspace');
    assert.equal(await noteOf(page, 'x1'), '읽은 값: 1.5e → 1.5', 'one character less');
    await page.keyboard.type('2');
    assert.equal(await noteOf(page, 'x1'), '', 'once the text is a whole number');

    await setFields(page, ['0', '0', '-100', '200', '500,75', '-300 0']);
    await pressCalculate(page);
    assert.deepEqual(await Promise.all(FIELD_IDS.map((id) => noteOf(page, id))),
      ['', '', '', '', '읽은 값: 500,75 → 500', '읽은 값: -300 0 → -300']);
    await closedSession(page);
  });

  it('leaves the result exactly the core\'s: that of the numbers read', async () => {
    // Columns: texts with more than a number, the same numbers alone, the result box.
    const cases = [
      [['1,9', '0', '0', '1 200', '0', '-1,5'], ['1', '0', '0', '1', '0', '-1'], ' 45.00 Degree'],
      [['0', '0', '-100,5', '200.5mm', '500 000', '-300'], ['0', '0', '-100', '200.5', '500', '-300'], ' 60.89 Degree'],
    ];
    const page = await openPage(served.browser, served.server.url);
    for (const [texts, numbers, expected] of cases) {
      await typeFields(page, texts);
      await pressCalculate(page);
      const withNotes = await resultText(page);
      await typeFields(page, numbers);
      await pressCalculate(page);
      assert.deepEqual([withNotes, await resultText(page)], [expected, expected], JSON.stringify(texts));
    }
    await closedSession(page);
  });
});

describe('the ± key', () => {
  it('puts a leading minus on or takes it off, keeping the caret in its place in the number', async () => {
    // Columns: text, caret before (start, end), text after, caret after. [ and ] mark the caret.
    const cases = [
      ['200', [3, 3], '-200', [4, 4]],
      ['-200', [4, 4], '200', [3, 3]],
      ['200', [0, 0], '-200', [1, 1]],
      ['-200', [0, 0], '200', [0, 0]],
      ['-200', [1, 1], '200', [0, 0]],
      ['12', [1, 1], '-12', [2, 2]],
      ['12', [0, 2], '-12', [1, 3]],
      ['+5', [2, 2], '-5', [2, 2]],
      [' 7', [2, 2], ' -7', [3, 3]],
      [' 7', [0, 0], ' -7', [0, 0]],
      ['', [0, 0], '-', [1, 1]],
      ['--5', [3, 3], '-5', [2, 2]],
    ];
    const page = await openPage(served.browser, served.server.url, PHONE);
    for (const [text, [start, end], expectedText, expectedCaret] of cases) {
      await setFields(page, [text, ...DEFAULTS.slice(1)]);
      await page.focus('#x1');
      await page.$eval('#x1', (field, from, to) => field.setSelectionRange(from, to), start, end);
      await page.tap('#x1 + .sign');
      const after = await page.$eval('#x1', (field) => ({ text: field.value, caret: [field.selectionStart, field.selectionEnd] }));
      assert.deepEqual(after, { text: expectedText, caret: expectedCaret }, `${JSON.stringify(text)} with the caret at ${start}..${end}`);
      assert.equal(await focusedId(page), 'x1', `${JSON.stringify(text)}: the focus left the field`);
    }
    await closedSession(page);
  });

  it('works on a field without the focus, and leaves the focus where it was', async () => {
    const page = await openPage(served.browser, served.server.url, PHONE);
    await page.focus('#y1');
    await page.tap('#z2 + .sign');
    assert.deepEqual([(await fieldValues(page))[5], await focusedId(page)], ['300', 'y1']);
    await pressCalculate(page);
    assert.equal(await resultText(page), '119.12 Degree');
    await closedSession(page);
  });
});

describe('without its module', () => {
  // Columns: what happens to korvath.wasm, how the request for it is answered.
  const cases = [
    ['the request fails', (request) => request.abort('failed')],
    ['the server answers 404', (request) => request.respond({ status: 404, body: 'Not Found' })],
    ['it is no WebAssembly', (request) => request.respond({ status: 200, contentType: 'application/wasm', body: 'MZ not a module' })],
  ];
  for (const [name, answer] of cases) {
    it(`says so in a visible alert and keeps the button disabled, when ${name}`, async () => {
      const context = await served.browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(PHONE);
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (new URL(request.url()).pathname.endsWith('/korvath.wasm.gz')) answer(request);
        else request.continue();
      });
      await page.goto(served.server.url, { waitUntil: 'load' });
      await page.waitForSelector('html[data-failed]');
      const seen = await page.evaluate(() => {
        const alert = document.querySelector('[role="alert"]:not([hidden])');
        const button = document.getElementById('calculate');
        const box = alert?.getBoundingClientRect();
        return {
          text: alert?.textContent ?? '',
          visible: Boolean(box && box.width > 0 && box.height > 0 && box.top >= 0 && box.bottom <= innerHeight),
          disabled: button.disabled,
          reason: document.getElementById(button.getAttribute('aria-describedby'))?.textContent,
          ready: 'ready' in document.documentElement.dataset,
        };
      });
      assert.match(seen.text, /^계산 모듈\(korvath\.wasm\)을 불러오지 못해 각도를 계산할 수 없습니다\. .+\(.+\)$/, name);
      assert.deepEqual({ ...seen, text: undefined }, { text: undefined, visible: true, disabled: true, reason: seen.text, ready: false }, name);
      await pressEnterIn(page, 'z2');
      assert.deepEqual([(await refusalBox(page)).open, await resultText(page)], [false, ''], `${name}: Enter in a field`);
      assert.deepEqual(await axeViolations(page), [], name);
      await context.close();
    });
  }
});

describe('keyboard', () => {
  it('reaches the diagram\'s enlargement, the guide, every field and the button with Tab, and Space calculates', async () => {
    // The ± keys stay out of the Tab order: a keyboard has a minus key.
    const expected = ['enlarge', 'guide-summary', ...FIELD_IDS, 'calculate'];
    const page = await openPage(served.browser, served.server.url);
    const order = [];
    for (let i = 0; i < expected.length; ++i) {
      await page.keyboard.press('Tab');
      order.push(await focusedId(page));
    }
    assert.deepEqual(order, expected);
    await page.keyboard.press('Space');
    await settle(page);
    assert.equal(await resultText(page), ' 60.88 Degree');
    await closedSession(page);
  });
});

describe('the module against the native core', () => {
  it('gives exactly the native answers for every generated case', async () => {
    const lines = readFileSync(casesFile, 'utf8').split('\n').filter(Boolean);
    const page = await openPage(served.browser, served.server.url);
    await page.evaluate(async () => {
      const { loadKorvath } = await import('./page.js');
      window.korvathUnderTest = await loadKorvath('korvath.wasm.gz');
    });
    const mismatches = [];
    const CHUNK = 4000;
    for (let start = 0; start < lines.length; start += CHUNK) {
      // ASCII JSON text both ways: lone surrogates cross the protocol as \u escapes.
      const found = await page.evaluate((chunk, first) => {
        const core = window.korvathUnderTest;
        const bitsOf = (value) => new BigUint64Array(new Float64Array([value]).buffer)[0]
          .toString(16).padStart(16, '0');
        const wrong = [];
        chunk.forEach((line, i) => {
          const c = JSON.parse(line);
          if ('parse' in c) {
            const bits = bitsOf(core.parseCoordinate(c.parse));
            if (bits !== c.bits) wrong.push({ line: first + i + 1, expected: c.bits, actual: bits });
          } else {
            const { accepted, text } = core.calculate(c.texts);
            if (accepted !== c.accepted || text !== c.answer) {
              wrong.push({ line: first + i + 1, expected: [c.accepted, c.answer], actual: [accepted, text] });
            }
          }
        });
        return JSON.stringify(wrong);
      }, lines.slice(start, start + CHUNK), start);
      mismatches.push(...JSON.parse(found));
    }
    console.log(`# ${lines.length} cases run through the module`);
    assert.ok(lines.length > 0, `${casesFile} holds no case`);
    assert.deepEqual(mismatches.slice(0, 20), [],
      `${mismatches.length} of ${lines.length} cases differ (line of ${casesFile}, expected, actual)`);
    await closedSession(page);
  });
});

describe('offline and installable', () => {
  it('reloads and calculates with the server stopped, after one visit', async () => {
    const ownServer = await serve(site);
    try {
      const page = await openPage(served.browser, ownServer.url);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      await ownServer.stop();
      const unreachable = await page.evaluate(() => fetch(`/not-cached-${Date.now()}`)
        .then(() => false, () => true));
      assert.equal(unreachable, true, 'the server still answers');

      await page.reload({ waitUntil: 'load' });
      await page.waitForSelector('html[data-ready]');
      assert.deepEqual(await fieldValues(page), DEFAULTS);
      await pressCalculate(page);
      assert.equal(await resultText(page), ' 60.88 Degree');
      const broken = await page.evaluate(() => [...document.images].filter((image) => !image.naturalWidth)
        .map((image) => image.src));
      assert.deepEqual(broken, [], 'images missing offline');

      const second = await page.browserContext().newPage();
      await second.goto(ownServer.url, { waitUntil: 'load' });
      await second.waitForSelector('html[data-ready]');
      assert.equal(await second.title(), await page.title());
      await closedSession(page);
    } finally {
      await ownServer.stop();
    }
  });

  it('has a manifest with the icons and no installability error', async () => {
    // In the browser's own profile: nothing is installable from an incognito context.
    const page = await served.browser.newPage();
    await page.goto(served.server.url, { waitUntil: 'load' });
    await page.evaluate(() => navigator.serviceWorker.ready);
    const session = await page.createCDPSession();
    const manifest = await session.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const icons = JSON.parse(manifest.data).icons.map((icon) => icon.sizes);
    assert.deepEqual(icons, ['192x192', '512x512']);
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    await page.close();
  });
});

describe('accessibility and layout', () => {
  for (const [name, viewport] of [['desktop', DESKTOP], ['phone', PHONE]]) {
    it(`axe-core finds no violations at ${name} size, with a result and with the message box`, async () => {
      const page = await openPage(served.browser, served.server.url, viewport);
      assert.deepEqual(await axeViolations(page), [], `${name}, at start`);
      await pressCalculate(page);
      assert.deepEqual(await axeViolations(page), [], `${name}, with a result`);
      await typeInto(page, 'x1', '');
      await typeInto(page, 'z1', '');
      await pressEnterIn(page, 'x2');
      assert.equal((await refusalBox(page)).open, true);
      assert.deepEqual(await axeViolations(page), [], `${name}, message box open`);
      await closedSession(page);
    });
  }

  // Every box the user reads or touches, and any two of them that overlap; each field's text
  // against its visible width; the page's width against the screen's.
  function layout(page) {
    return page.evaluate(() => {
      const boxes = [...document.querySelectorAll('h1, .diagram, .enlarge, summary, legend, label, input, .sign, '
        + '.read-as, #calculate, output, .stale-note')]
        .filter((element) => element.getClientRects().length > 0 && element.textContent !== '' || element.matches('input, output, .diagram'))
        .map((element) => ({ name: element.id || `${element.tagName.toLowerCase()} "${element.textContent.slice(0, 12)}"`,
          box: element.getBoundingClientRect() }));
      const overlaps = [];
      boxes.forEach((a, i) => boxes.slice(i + 1).forEach((b) => {
        const across = Math.min(a.box.right, b.box.right) - Math.max(a.box.left, b.box.left);
        const down = Math.min(a.box.bottom, b.box.bottom) - Math.max(a.box.top, b.box.top);
        if (across > 0.5 && down > 0.5) overlaps.push(`${a.name} / ${b.name}`);
      }));
      const clipped = [...document.querySelectorAll('input, output')]
        .filter((field) => field.scrollWidth > field.clientWidth)
        .map((field) => `${field.id}: ${field.scrollWidth} > ${field.clientWidth}`);
      return {
        screen: innerWidth,
        page: document.documentElement.scrollWidth,
        fontSize: getComputedStyle(document.documentElement).fontSize,
        overlaps,
        clipped,
      };
    });
  }

  const TEN_DIGITS = ['8888888888', '-123456789', '0000000000', '1234567890', '9999999999', '-999999999'];
  for (const width of [320, 360, 768]) {
    for (const textSize of [1, 2]) {
      for (const colorScheme of ['light', 'dark']) {
        const name = `${width} px, text at ${textSize * 100} %, ${colorScheme}`;
        it(`holds at ${name}: whole values, no overlap, no sideways scroll, axe-core clean`, async () => {
          const viewport = { ...PHONE, width, height: 900 };
          const page = await openPage(served.browser, served.server.url, viewport, { textSize, colorScheme });
          const expected = { screen: width, fontSize: `${16 * textSize}px`, overlaps: [], clipped: [] };
          const check = async (state) => {
            const seen = await layout(page);
            assert.ok(seen.page <= seen.screen, `${name}, ${state}: page ${seen.page} px wide`);
            assert.deepEqual({ ...seen, page: undefined }, { ...expected, page: undefined }, `${name}, ${state}`);
          };
          await check('defaults');
          assert.deepEqual(await axeViolations(page), [], `${name}, defaults`);

          await typeInto(page, 'x1', '1 200,5');
          await pressCalculate(page);
          await typeInto(page, 'x1', '1 200,55');
          await check('with a marked result and a note');
          assert.deepEqual(await axeViolations(page), [], `${name}, with a marked result and a note`);

          await setFields(page, TEN_DIGITS);
          await check('ten digits in each field');

          await page.click('#enlarge');
          assert.deepEqual(await axeViolations(page), [], `${name}, diagram enlarged`);
          const zoomed = await page.$eval('#diagram-large', (image) => ({
            width: image.getBoundingClientRect().width, alt: image.alt === document.getElementById('diagram').alt }));
          assert.deepEqual(zoomed, { width: 984, alt: true }, `${name}, diagram enlarged`);
          assert.ok((await layout(page)).page <= width, `${name}: the enlarged diagram widens the page`);
          await closedSession(page);
        });
      }
    }
  }

  it('keeps the diagram on a white panel in dark mode', async () => {
    const page = await openPage(served.browser, served.server.url, PHONE, { colorScheme: 'dark' });
    const colours = await page.evaluate(() => [document.documentElement, document.querySelector('.diagram-panel')]
      .map((element) => getComputedStyle(element).backgroundColor));
    assert.deepEqual(colours, ['rgb(22, 22, 22)', 'rgb(255, 255, 255)']);
    await closedSession(page);
  });

  it('fits a 360 px phone screen without sideways scrolling; the diagram scales', async () => {
    const page = await openPage(served.browser, served.server.url, PHONE);
    const widths = () => page.evaluate(() => ({
      viewport: window.innerWidth,
      page: document.documentElement.scrollWidth,
      diagram: document.querySelector('.diagram').getBoundingClientRect().width,
    }));
    let seen = await widths();
    assert.equal(seen.viewport, 360);
    assert.ok(seen.page <= seen.viewport, `page ${seen.page} px wide on a ${seen.viewport} px screen`);
    assert.ok(seen.diagram < 492 && seen.diagram <= seen.viewport, `diagram ${seen.diagram} px wide`);
    const ratio = await page.$eval('.diagram', (image) => {
      const box = image.getBoundingClientRect();
      return (box.width / box.height) / (image.naturalWidth / image.naturalHeight);
    });
    assert.ok(Math.abs(ratio - 1) < 0.01, `diagram's proportions changed by ${ratio}`);

    await typeInto(page, 'x1', '1'.repeat(200));
    await pressCalculate(page);
    await typeInto(page, 'x1', '');
    await typeInto(page, 'z1', '');
    await pressCalculate(page);
    seen = await widths();
    assert.ok(seen.page <= seen.viewport, `with long texts and the message box: page ${seen.page} px wide`);
    await closedSession(page);
  });
});

describe('first load', () => {
  // The bytes one plain HTTP/1.1 GET of `path` takes from the server, headers included.
  function bytesOfGet(origin, path) {
    const { hostname, port } = new URL(origin);
    return new Promise((resolve, reject) => {
      let bytes = 0;
      const socket = connect(Number(port), hostname, () => socket.end(
        `GET ${path} HTTP/1.1\r\nHost: ${hostname}:${port}\r\nConnection: close\r\n\r\n`));
      socket.on('data', (chunk) => { bytes += chunk.length; });
      socket.on('end', () => resolve(bytes));
      socket.on('error', reject);
    });
  }

  it(`stays under ${WEIGHT_BUDGET} bytes transferred and asks no other host`, async () => {
    // Every file of the page, each fetched once in full: what any first visit can cost.
    let everyFile = await bytesOfGet(served.server.origin, '/');
    for (const name of readdirSync(site)) everyFile += await bytesOfGet(served.server.origin, `/${name}`);

    // What Chromium fetched: the page's own requests and its service worker's.
    const context = await served.browser.createBrowserContext();
    const page = await context.newPage();
    const requested = [];
    page.on('request', (request) => requested.push(request.url()));
    await page.setViewport(PHONE);
    await page.goto(served.server.url, { waitUntil: 'load' });
    await page.waitForSelector('html[data-ready]');
    await page.evaluate(() => navigator.serviceWorker.ready);
    const pageEntries = await page.evaluate(() => [...performance.getEntriesByType('navigation'),
      ...performance.getEntriesByType('resource')].map((e) => ({ name: e.name, bytes: e.transferSize })));
    const workerTarget = await served.browser.waitForTarget((target) => target.type() === 'service_worker'
      && target.browserContext() === context);
    const worker = await workerTarget.worker();
    const workerEntries = await worker.evaluate(() => performance.getEntriesByType('resource')
      .map((e) => ({ name: e.name, bytes: e.transferSize })));
    const workerScript = await bytesOfGet(served.server.origin, '/sw.js');
    const seen = [...pageEntries, ...workerEntries];
    const transferred = seen.reduce((sum, entry) => sum + entry.bytes, workerScript);

    console.log(`# first load: ${transferred} bytes transferred (page ${pageEntries.length} and service `
      + `worker ${workerEntries.length} requests, sw.js); every file once: ${everyFile} bytes`);
    const elsewhere = [...requested, ...seen.map((entry) => entry.name)]
      .filter((url) => !url.startsWith(`${served.server.origin}/`));
    assert.deepEqual(elsewhere, [], 'requests to another host');
    assert.ok(transferred < WEIGHT_BUDGET, `first load ${transferred} bytes`);
    assert.ok(everyFile < EVERY_FILE_BUDGET, `every file once ${everyFile} bytes`);
    await context.close();
  });
});
