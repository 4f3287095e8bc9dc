// The site's service worker: keeps one build's files (the page and its hashed
// files) in a cache named by the build, so that a second visit plays without
// the network. A new build comes with a new worker (its list differs), which
// fills its own cache, takes over and deletes every older one.
'use strict';

var kBuild = '@VORLANX_BUILD@';
var kFiles = JSON.parse('@VORLANX_FILES@');
var kCache = 'vorlanx-' + kBuild;
var kPrefix = 'vorlanx-';

// The folder the site lives in, as the worker's own address gives it.
var folder = new URL('./', self.location.href).href;

self.addEventListener('install', function(event) {
  // The hashed files never change under their names: a copy the browser
  // already holds (the page has just loaded them) is taken as it is. The page
  // itself is asked for anew.
  event.waitUntil(caches.open(kCache).then(function(cache) {
    return Promise.all([cache.add(new Request(folder, {cache: 'no-cache'}))].concat(
        kFiles.map(function(name) {
          return cache.add(new Request(folder + name, {cache: 'force-cache'}));
        })));
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(keys) {
    return Promise.all(keys.filter(function(key) {
      return key.indexOf(kPrefix) === 0 && key !== kCache;
    }).map(function(key) { return caches.delete(key); }));
  }).then(function() { return self.clients.claim(); }));
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET' || request.url.indexOf(folder) !== 0) return;
  var name = request.url.slice(folder.length).split(/[?#]/)[0];
  if (request.mode === 'navigate' || name === '' || name === 'index.html') {
    // The page from the network when it answers, so that an update shows at
    // once; this build's copy without the network.
    event.respondWith(fetch(request).catch(function() {
      return caches.open(kCache).then(function(cache) { return cache.match(folder); })
          .then(function(page) { return page || Response.error(); });
    }));
  } else if (kFiles.indexOf(name) >= 0) {
    event.respondWith(caches.open(kCache).then(function(cache) {
      return cache.match(request).then(function(kept) { return kept || fetch(request); });
    }));
  }
  // Anything else goes to the network as if there were no worker.
});
