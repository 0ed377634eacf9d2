// Lets the game start without a connection: the page's files are kept at install, the entry page is asked of
// the network first (a new version shows at once) and served from the cache when there is none, the files
// named after their contents come from the cache. The web API is never cached: offline, the game shows its
// offline mark.
"use strict";
const version = "@VERSION@";
const files = @FILES@;
const cacheName = "tierlands-" + version;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("tierlands-") && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  if (url.pathname.startsWith(scope.pathname + "api/")) return;
  const isEntry = url.pathname === scope.pathname || url.pathname.endsWith("/index.html") ||
                  url.pathname.endsWith("/api-key");
  if (isEntry) {
    event.respondWith(fetch(event.request).then((answer) => {
      const copy = answer.clone();
      if (answer.ok) caches.open(cacheName).then((cache) => cache.put(event.request, copy));
      return answer;
    }).catch(() => caches.match(event.request, {ignoreSearch: true})));
    return;
  }
  event.respondWith(caches.match(event.request).then((kept) => kept || fetch(event.request)));
});
