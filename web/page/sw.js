// Keeps the game's files, so that a second visit starts without the network. scripts/web writes
// the version (a digest of the files) and the list; a new version replaces the old copy.
"use strict";

const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "kestrel-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith("kestrel-") && name !== CACHE)
                                        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The kept copy first (the page's parameters do not change its files), else the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(event.request, {ignoreSearch: true}))
      .then((kept) => kept || fetch(event.request)));
});
