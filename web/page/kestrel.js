// The page around the game (game.js, game.wasm, game.data): its parameters, input, visibility,
// sound, the save in the browser's storage and the offline cache.
"use strict";

(function () {
  const params = new URLSearchParams(location.search);
  // ?save keeps the game in the browser's storage, as --persistent-save does on the desktop;
  // ?open=NAME opens a screen in place of the start menu, as --open does.
  const persistent = params.has("save");
  const args = [];
  if (persistent) args.push("--persistent-save");
  if (params.get("open")) args.push("--open", params.get("open"));
  // ?keep-pictures=FOLDER keeps the first frame's pictures there, for the build (web/make-pictures.mjs).
  if (params.get("keep-pictures")) args.push("--keep-pictures", params.get("keep-pictures"));

  const canvas = document.getElementById("canvas");
  // The drawing context takes long to make (half a second where the GPU is emulated): it is made
  // while the game's files download, with the attributes the game asks for (no depth buffer: the
  // picture is flat), which then gets this one.
  canvas.getContext("webgl", {alpha: false, antialias: false, depth: false, stencil: false,
                              premultipliedAlpha: true, preserveDrawingBuffer: false});
  // The start menu's pictures made ahead (scripts/web writes the list: screen → files) for the
  // screen nearest this one by the scale the portrait picture is drawn at, fetched beside the
  // game's own files; the game takes them from /pictures.
  const PICTURES = @PICTURES@;
  const pictures = (() => {
    const ratio = window.devicePixelRatio || 1;
    const scaleOf = (width, height) => Math.min(width / 1080, height / 1920);
    const own = scaleOf(canvas.clientWidth * ratio, canvas.clientHeight * ratio);
    const distance = (screen) => Math.abs(scaleOf(...screen.split("x").map(Number)) - own);
    const nearest = Object.keys(PICTURES).sort((a, b) => distance(a) - distance(b))[0];
    if (!nearest) return Promise.resolve([]);
    return Promise.all(PICTURES[nearest].map((file) => fetch(file)
      .then((response) => response.ok ? response.arrayBuffer() : Promise.reject(new Error(file + ": " + response.status)))
      .then((bytes) => [file.split("/").pop(), new Uint8Array(bytes)])));
  })();
  let running = false;
  let syncing = false;
  let syncAgain = false;

  // The game's log arrives as "[level] text" lines; errors reach the console as errors.
  function printError(text) {
    if (/^\[(error|critical)\]/.test(text) || /^kestrel: /.test(text)) console.error(text);
    else if (/^\[warning\]/.test(text)) console.warn(text);
    else console.log(text);
  }

  // Writes the save folder to IndexedDB; one write at a time, and one more when asked meanwhile.
  function keepSave() {
    if (!persistent) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.warn("the save could not be kept in the browser: " + error);
      if (syncAgain) { syncAgain = false; keepSave(); }
    });
  }

  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  // Browsers hold sound back until a gesture: every tap lets a held-back context go on.
  function resumeSound() {
    const context = audioContext();
    if (context && context.state === "suspended" && !document.hidden) context.resume();
  }

  function visibilityChanged() {
    if (!running) return;
    Module._KestrelSetHidden(document.hidden ? 1 : 0);
    const context = audioContext();
    if (context) {
      if (document.hidden) context.suspend();
      else context.resume();
    }
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: printError,
    preRun: [function () {
      Module.FS.mkdir("/pictures");
      Module.addRunDependency("pictures");
      pictures
        .then((files) => files.forEach(([name, bytes]) => Module.FS.writeFile("/pictures/" + name, bytes)))
        .catch((error) => console.warn("the pictures made ahead could not be read: " + error))
        .finally(() => Module.removeRunDependency("pictures"));
    }, function () {
      Module.FS.mkdir("/save");
      if (!persistent) return;
      Module.FS.mount(Module.IDBFS, {}, "/save");
      Module.addRunDependency("save");
      Module.FS.syncfs(true, (error) => {
        if (error) console.warn("the save could not be read from the browser: " + error);
        Module.removeRunDependency("save");
      });
    }],
    onFirstFrame: function () {
      running = true;
      const loading = document.getElementById("loading");
      if (loading) loading.remove();
      window.kestrelFirstFrame = performance.now();
      if (document.hidden) visibilityChanged();
    },
    onBackgroundJobsFinished: keepSave,
  };

  // Input wakes the game's resting frames at once; the game reads the input itself.
  const wake = () => { if (running) Module._KestrelWake(); };
  for (const type of ["pointerdown", "pointermove", "pointerup", "touchstart", "touchmove", "touchend",
                      "mousedown", "mousemove", "mouseup", "wheel", "keydown", "keyup", "resize"]) {
    window.addEventListener(type, wake, {capture: true, passive: true});
  }
  for (const type of ["pointerdown", "touchend", "keydown"]) {
    window.addEventListener(type, resumeSound, {capture: true, passive: true});
  }
  document.addEventListener("visibilitychange", visibilityChanged);
  // No long-press menu, no pinch on Safari, no double-tap zoom.
  document.addEventListener("contextmenu", (event) => event.preventDefault());
  document.addEventListener("gesturestart", (event) => event.preventDefault());
  document.addEventListener("dblclick", (event) => event.preventDefault());

  // For tests and tools, what the game offers a script (apps/kestrel-web/PageQueries.cpp): the
  // screen as a headless dump shows it, where an object or a label lies (reference pixels, 1080 ×
  // 1920, origin top left), whether an expectation holds (""), and where a reference pixel lies
  // on the page.
  const text = (name, ...args) => Module.ccall(name, "string", args.map(() => "string"), args);
  window.kestrel = {
    screen: () => JSON.parse(text("KestrelScreen")),
    locate: (address) => JSON.parse(text("KestrelLocate", address)),
    locateText: (label) => JSON.parse(text("KestrelLocateText", label)),
    state: (key) => text("KestrelState", key),
    check: (command, argument, value) => text("KestrelCheck", command, argument, value || ""),
    toPage: (x, y) => {
      const box = canvas.getBoundingClientRect();
      const scale = Math.min(box.width / 1080, box.height / 1920);
      return {
        x: box.left + (box.width - 1080 * scale) / 2 + x * scale,
        y: box.top + (box.height - 1920 * scale) / 2 + y * scale,
      };
    },
  };

  if ("serviceWorker" in navigator) {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("sw.js").catch((error) => console.warn("no offline copy: " + error));
    });
  }
})();
