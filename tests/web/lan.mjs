// scripts/web --lan's server (web/serve.py --lan): it prints the page's address on the local
// network first, an address of one of this machine's network interfaces (not the loopback), then a
// QR code of exactly that address; the page is served there, as a phone on the network asks for it.
//
// usage: node tests/web/lan.mjs --web build/web
// Exits with 77 (CTest's skip) when there is no web build or the machine has no network address.
import {execFileSync, spawn} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const options = Object.fromEntries(process.argv.slice(2).reduce((pairs, word, i, all) =>
  word.startsWith("--") ? [...pairs, [word.slice(2), all[i + 1]]] : pairs, []));
const web = path.resolve(options.web || path.join(root, "build/web"));
const networkAddresses = Object.values(os.networkInterfaces()).flat()
  .filter((item) => item.family === "IPv4" && !item.internal).map((item) => item.address);
if (!fs.existsSync(path.join(web, "index.html")) || networkAddresses.length === 0) {
  console.log(`no web build in ${web}, or no network address: skipped`);
  process.exit(77);
}

const fail = (message) => {
  console.error(`lan: ${message}`);
  process.exitCode = 1;
};

const server = spawn("python3", [path.join(root, "web/serve.py"), web, "--port", "0", "--lan"],
                     {stdio: ["ignore", "pipe", "inherit"]});
let printed = "";
server.stdout.on("data", (chunk) => { printed += chunk; });
try {
  const deadline = Date.now() + 10000;
  while (!/same network/.test(printed) && Date.now() < deadline) await new Promise((resolve) => setTimeout(resolve, 50));
  const [address, ...rest] = printed.split("\n");
  const url = new URL(address);
  if (!networkAddresses.includes(url.hostname))
    fail(`the address ${address} is none of this machine's network addresses (${networkAddresses.join(", ")})`);
  const code = execFileSync("qrencode", ["-t", "ANSIUTF8", address]).toString();
  if (!rest.join("\n").includes(code.trimEnd())) fail(`no QR code of ${address} follows it:\n${printed}`);

  for (const target of [address, `http://127.0.0.1:${url.port}/`]) {
    const response = await fetch(target);
    const body = await response.text();
    if (response.status !== 200 || !body.includes("<title>午夜密室</title>"))
      fail(`${target} answers ${response.status} without the page`);
  }
  const wasm = await fetch(new URL("game.wasm", address), {headers: {"Accept-Encoding": "gzip"}});
  if (wasm.status !== 200 || wasm.headers.get("content-type") !== "application/wasm")
    fail(`game.wasm answers ${wasm.status} as ${wasm.headers.get("content-type")}`);
  if (!process.exitCode) console.log(`lan: the page is served on ${address} with its QR code`);
} finally {
  server.kill();
}
