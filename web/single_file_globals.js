// Korvath.html, the page as one file opened from disk, bundles the page's script with this
// file injected (web/build_single_file.py): the script's references to two browser globals
// are to these instead. The page's own sources, and the hosted page built from them, are
// the same as for the web host.
//
// fetch: the page fetches one thing, its module korvath.wasm.gz, and a page opened from file://
// may fetch nothing. The module's bytes travel inside the file, base64 in the data block
// #korvath-module, and are answered from there; any other address is refused as a request
// without a network would be.
const MODULE_NAME = 'korvath.wasm.gz';

let moduleBytes = null;

function embeddedModule() {
  if (!moduleBytes) {
    const text = atob(document.getElementById('korvath-module').textContent.trim());
    moduleBytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) moduleBytes[i] = text.charCodeAt(i);
  }
  return moduleBytes;
}

export async function fetch(url) {
  if (new URL(url, document.baseURI).pathname.split('/').pop() !== MODULE_NAME) {
    throw new TypeError(`${url}: Korvath.html carries no such file`);
  }
  return new Response(embeddedModule());
}

// navigator: what the page asks of it is whether it can register its service worker. A file
// has no server to keep it for offline use, so none is offered (nor tried and refused).
export const navigator = {};
