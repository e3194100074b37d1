// Keeps Quorbit's page for use offline once it has been opened from a web
// server: the page, its manifest and icons are cached on install and served
// from the cache first. Nothing else is fetched or stored.
const CACHE = '{{cache}}';
const FILES = ['quorbit.html', 'quorbit.webmanifest', 'quorbit-icon.svg', 'quorbit-icon-256.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
  self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  // Older pages' caches go: only this page is kept.
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') {
    return;
  }
  event.respondWith(
    caches
      .match(event.request, { ignoreSearch: true })
      .then((cached) => cached ?? fetch(event.request)),
  );
});
