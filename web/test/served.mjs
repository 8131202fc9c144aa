// The built site served and Chromium launched for one test file: `before` starts both and
// `after` stops them. The returned object's `server` and `browser` are set once `before` ran.
import { after, before } from 'node:test';
import { launch, serve } from '../tools/browser.mjs';

export function servedWithBrowser(folder) {
  const served = { server: undefined, browser: undefined };
  before(async () => {
    served.server = await serve(folder);
    served.browser = await launch();
  });
  after(async () => {
    await served.browser?.close();
    await served.server?.stop();
  });
  return served;
}
