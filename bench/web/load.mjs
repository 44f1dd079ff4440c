// The web page's loads in headless Chromium from the local server, with the phone's profile:
// medians of cold loads (a fresh profile: no cache, no service worker) and warm ones (the same
// profile again: the service worker's copy) of the bytes transferred (compressed, as sent), the
// time from the navigation to the game's first frame, the JS heap and the WebAssembly memory after
// ten seconds on the start menu, and the CPU the still start menu takes (the page's main thread,
// and every process of the browser together).
//
// usage: node bench/web/load.mjs [--web build/web] [--runs 5] [--seconds 10]
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const options = Object.fromEntries(process.argv.slice(2).reduce((pairs, word, i, all) =>
  word.startsWith("--") ? [...pairs, [word.slice(2), all[i + 1]]] : pairs, []));
const web = path.resolve(options.web || path.join(root, "build/web"));
const runs = Number(options.runs || 5);
const still = Number(options.seconds || 10);
if (!fs.existsSync(path.join(web, "index.html"))) {
  console.error(`bench/web: no web build in ${web}: run scripts/web --build-only first`);
  process.exit(2);
}
const {launch, phone, phoneAgent, serve, sleep} = await import(path.join(root, "web/browser.mjs"));

// CPU ticks (user and system) of a process and each of its descendants, by process, from /proc.
function treeTicks(pid) {
  const children = new Map();
  const ticks = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const fields = fs.readFileSync(`/proc/${entry}/stat`, "utf8").replace(/^.*\) /, "").split(" ");
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
      ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch { /* a process that ended meanwhile */ }
  }
  const tree = new Map();
  const todo = [pid];
  while (todo.length) {
    const next = todo.pop();
    if (ticks.has(next)) tree.set(next, ticks.get(next));
    todo.push(...(children.get(next) || []));
  }
  return tree;
}

// CPU seconds the tree took between two readings: a process that ended meanwhile (the closed
// page's renderer) is left out rather than counted back.
function cpuSecondsBetween(before, after) {
  const ticksPerSecond = 100;
  let ticks = 0;
  for (const [pid, now] of after) ticks += now - (before.get(pid) || 0);
  return ticks / ticksPerSecond;
}

async function load(page, client, address) {
  let bytes = 0;
  const count = (event) => { bytes += event.encodedDataLength; };
  client.on("Network.loadingFinished", count);
  await page.goto(address, {waitUntil: "load"});
  await page.waitForFunction("window.kestrelFirstFrame", {timeout: 60000, polling: 10});
  const firstFrame = await page.evaluate(() => window.kestrelFirstFrame);
  // What arrives after the first frame (the service worker's own copy) counts as well.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await sleep(1);
  client.off("Network.loadingFinished", count);
  return {bytes, firstFrame};
}

// Memory and CPU over `still` seconds on the start menu, as it waits for a tap.
async function settle(browser, page, client) {
  await client.send("Performance.enable");
  const metric = async (name) => (await client.send("Performance.getMetrics")).metrics.find((m) => m.name === name).value;
  const startTask = await metric("TaskDuration");
  const startTree = treeTicks(browser.process().pid);
  const startTime = Date.now();
  await sleep(still);
  const seconds = (Date.now() - startTime) / 1000;
  const mainThread = (await metric("TaskDuration") - startTask) / seconds;
  const allProcesses = cpuSecondsBetween(startTree, treeTicks(browser.process().pid)) / seconds;
  await page.evaluate(() => window.gc && window.gc());
  const heap = await metric("JSHeapUsedSize");
  const wasm = await page.evaluate(() => Module.HEAP8.buffer.byteLength);
  return {heap, wasm, mainThread, allProcesses};
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const {server, address} = await serve(web);
const cold = [];
const warm = [];
try {
  for (let run = 0; run < runs; ++run) {
    const browser = await launch(["--js-flags=--expose-gc"]);
    try {
      const context = await browser.createBrowserContext();
      for (const kind of [cold, warm]) {
        const page = await context.newPage();
        await page.emulate({viewport: phone, userAgent: phoneAgent});
        const client = await page.createCDPSession();
        await client.send("Network.enable");
        const loaded = await load(page, client, address);
        kind.push({...loaded, ...(await settle(browser, page, client))});
        await page.close();
      }
    } finally {
      await browser.close();
    }
  }
} finally {
  server.kill();
}

const mb = (bytes) => (bytes / 1e6).toFixed(2) + " MB";
const ms = (value) => value.toFixed(0) + " ms";
const percent = (share) => (share * 100).toFixed(2) + " %";
console.log(`bench/web: ${runs} cold and ${runs} warm loads from ${address} (${os.cpus().length} cores), medians`);
console.log("                         cold         warm");
for (const [label, key, shown] of [["transferred", "bytes", mb], ["load → first frame", "firstFrame", ms],
                                   ["JS heap after " + still + " s", "heap", mb], ["wasm memory", "wasm", mb],
                                   ["CPU, page's thread", "mainThread", percent],
                                   ["CPU, whole browser", "allProcesses", percent]]) {
  const values = [cold, warm].map((set) => shown(median(set.map((run) => run[key]))));
  console.log(`${label.padEnd(24)} ${values[0].padEnd(12)} ${values[1]}`);
}
