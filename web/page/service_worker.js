// The page's service worker: every file of the page in a cache named after
// the build, served from there, with the network off too. A new build's
// worker fills its own cache, takes over at once and drops the earlier
// builds' caches. BUILD, { version, files }, comes from web/build.sh.
const cachePrefix = 'tarvik-';
const cacheName = cachePrefix + BUILD.version;
const scope = self.registration.scope;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // Asked of the host again (the HTTP cache may hold an earlier build),
    // which answers "not modified" for the files the page just loaded.
    await cache.addAll(BUILD.files.map((file) => new Request(new URL(file, scope), { cache: 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(cachePrefix) && name !== cacheName)
        await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || !request.url.startsWith(scope))
    return;
  const url = request.mode === 'navigate' ? new URL('index.html', scope) : new URL(request.url);
  url.search = '';
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    return await cache.match(url.href) ?? fetch(request);
  })());
});
