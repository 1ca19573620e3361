// Keeps every file of the game, so that it starts and plays offline. The build fills in the
// list and a version that changes whenever a file does; a new version replaces the old cache.
var VERSION = '@VERSION@';
var FILES = @FILES@;
var CACHE = 'railvex-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name.indexOf('railvex-') === 0 && name !== CACHE; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The cache first; the page itself whatever its query (a scripted run's options).
self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  var navigation = event.request.mode === 'navigate';
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(navigation ? './' : event.request, { ignoreSearch: navigation }).then(function (kept) {
      return kept || fetch(event.request);
    });
  }));
});
