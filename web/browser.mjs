// Debian's headless Chromium driving the web build, for the browser test (tests/web) and the
// benchmark (bench/web): the local server, the browser, the phone's profile, the game's picture.
import {spawn} from "node:child_process";
import path from "node:path";
import {createRequire} from "node:module";
import {fileURLToPath} from "node:url";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const require = createRequire(import.meta.url);

// The phone: a touch screen of 390 × 844 points at three pixels a point.
export const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
export const phoneAgent = "Mozilla/5.0 (Linux; Android 14; Phone) Mobile";

// web/serve.py on a free port; resolves to the process and the page's address.
export function serve(folder) {
  const server = spawn("python3", [path.join(root, "web/serve.py"), folder, "--port", "0"],
                       {stdio: ["ignore", "pipe", "inherit"]});
  return new Promise((resolve, reject) => {
    server.stdout.once("data", (line) => resolve({server, address: line.toString().trim()}));
    server.once("exit", (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

export function launch(extra = []) {
  const puppeteer = require("puppeteer-core");
  const args = ["--headless=new", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--mute-audio", ...extra];
  // Chromium's sandbox cannot start for root (a container's CI); it stays on for anyone else.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({executablePath: process.env.KESTREL_CHROMIUM || "/usr/bin/chromium", headless: true, args});
}

// The game's picture on the page, in page points: the canvas' letterboxed 9:16 area.
export function picture(page) {
  return page.evaluate(() => {
    const box = document.getElementById("canvas").getBoundingClientRect();
    const scale = Math.min(box.width / 1080, box.height / 1920);
    return {x: box.left + (box.width - 1080 * scale) / 2, y: box.top + (box.height - 1920 * scale) / 2,
            width: 1080 * scale, height: 1920 * scale};
  });
}

export const sleep = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));
