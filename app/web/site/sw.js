// The offline copy of Lexora: the page, the code and the game's core files are
// kept when the worker installs; an art set or a lexicon is kept the first time
// the page fetches it. Everything is answered from the copy first, so the game
// starts and plays with no network once it has been opened. A new build has a
// new version (below) and replaces the copy whole.
'use strict';

const VERSION = '@VERSION@';
const CACHE = 'lexora-' + VERSION;
const SHELL = @SHELL@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SHELL)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('lexora-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(request, { ignoreSearch: true });
    if (kept) return kept;
    const response = await fetch(request);
    if (response.ok) cache.put(request, response.clone());
    return response;
  })());
});
