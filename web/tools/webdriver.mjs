// WebKitGTK driven by Debian's WebKitWebDriver (webkit2gtk-driver) over plain WebDriver HTTP:
// a session of its MiniBrowser whose page the tests reach as they reach puppeteer's, through
// `evaluate(function, ...arguments)`. The browser needs an X display: without one, an Xvfb
// screen of its own is started and ended with the session.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';

export const WEBKIT_DRIVER = '/usr/bin/WebKitWebDriver';

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Starts an Xvfb screen; resolves to { display: its DISPLAY, xvfb: the server's process }.
function startScreen() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
      { stdio: ['ignore', 'pipe', 'ignore'] });
    xvfb.stdout.once('data', (chunk) => resolve({ display: `:${String(chunk).trim()}`, xvfb }));
    xvfb.on('error', reject);
  });
}

function stopped(child) {
  if (!child || child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    child.once('exit', resolve);
    child.kill();
  });
}

// Starts WebKitWebDriver and a session; resolves to { open(url), evaluate(fn, ...args), close() }.
export async function launchWebKit() {
  const screen = process.env.DISPLAY ? null : await startScreen();
  const port = await freePort();
  const driver = spawn(WEBKIT_DRIVER, [`--port=${port}`], {
    stdio: 'ignore',
    env: { ...process.env, ...(screen && { DISPLAY: screen.display }) },
  });
  const base = `http://127.0.0.1:${port}`;

  async function call(method, path, body) {
    const response = await fetch(`${base}${path}`, {
      method,
      headers: { 'Content-Type': 'application/json' },
      body: body && JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
    return value;
  }

  let session = null;
  for (let attempt = 0; !session; ++attempt) {
    try {
      session = await call('POST', '/session', { capabilities: {} });
    } catch (error) {
      if (attempt === 50) {
        await stopped(driver);
        await stopped(screen?.xvfb);
        throw error;
      }
      await pause(100);
    }
  }
  const at = `/session/${session.sessionId}`;

  // The function's value crosses as JSON text, so that what is undefined in the page is left
  // out as puppeteer leaves it out, rather than becoming WebDriver's null.
  async function evaluate(fn, ...args) {
    const script = `return Promise.resolve((${fn}).apply(null, arguments)).then((value) => JSON.stringify(value));`;
    const text = await call('POST', `${at}/execute/sync`, { script, args });
    return text === null || text === undefined ? undefined : JSON.parse(text);
  }

  return {
    version: session.capabilities.browserVersion,
    evaluate,
    open: (url) => call('POST', `${at}/url`, { url }),
    async close() {
      await call('DELETE', at).catch(() => {});
      await stopped(driver);
      await stopped(screen?.xvfb);
    },
  };
}
