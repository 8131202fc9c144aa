// Keeps the whole page in one cache, so that after one visit it opens with no network.
// The build writes this version's file list and a hash of their contents below: a new build
// is a new worker, which fills a new cache and drops the old ones.
const CACHE = 'korvath-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  // Revalidated with the server, never taken from the HTTP cache unchecked: a new cache
  // must hold this version's files.
  const requests = FILES.map((file) => new Request(file, { cache: 'no-cache' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('korvath-') && name !== CACHE)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The page is kept once, as "./"; its name, index.html, is answered with it.
const PAGE = new URL('./', self.location).href;

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const key = request.url.split(/[?#]/)[0] === `${PAGE}index.html` ? PAGE : request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key, { ignoreSearch: true }))
    .then((cached) => cached || fetch(request)));
});
