// The browser test: the web build (build/web) in Debian's headless Chromium with a phone's profile
// (390 × 844, device pixel ratio 3, touch). The start menu draws; a script of the headless host
// (tests/fixtures/scripts) is played by real touch events at the objects' positions, which the page
// reports as the headless host does; the room's picture matches the headless one; the console
// shows no errors; ?save keeps the game in the browser's storage in the desktop's format; a second
// load with the network cut comes from the service worker.
//
// usage: node tests/web/play.mjs --web build/web --kestrel KESTREL --script FILE --out FOLDER
// Exits with 77 (CTest's skip) when there is no web build.
import {execFileSync} from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import {fileURLToPath} from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const options = Object.fromEntries(process.argv.slice(2).reduce((pairs, word, i, all) =>
  word.startsWith("--") ? [...pairs, [word.slice(2), all[i + 1]]] : pairs, []));
const web = path.resolve(options.web || path.join(root, "build/web"));
const out = path.resolve(options.out || path.join(root, "build/web-test"));
const script = path.resolve(options.script || path.join(root, "tests/fixtures/scripts/bedroom_escape.kscript"));

if (!fs.existsSync(path.join(web, "index.html")) || !fs.existsSync(path.join(root, "web/node_modules"))) {
  console.log(`no web build in ${web} (scripts/web --build-only makes it): skipped`);
  process.exit(77);
}
const {launch, phone, phoneAgent, picture, serve, sleep} = await import(path.join(root, "web/browser.mjs"));
fs.mkdirSync(out, {recursive: true});

// A script line's words; a double-quoted argument may hold spaces ("" is an empty one).
function words(line) {
  const found = [];
  const pattern = /"((?:[^"]|"")*)"|(\S+)/g;
  for (let match; (match = pattern.exec(line));) found.push(match[1] !== undefined ? match[1].replace(/""/g, '"') : match[2]);
  return found;
}

class Player {
  constructor(page) {
    this.page = page;
    this.skipped = new Set();
  }

  async point(where) {
    if (where.error) throw new Error(where.error);
    return this.page.evaluate((x, y) => kestrel.toPage(x, y), where.x, where.y);
  }

  async locate(address) {
    return this.page.evaluate((a) => kestrel.locate(a), address);
  }

  async tap(where) {
    const {x, y} = await this.point(where);
    await this.page.touchscreen.tap(x, y);
    await sleep(0.1);
  }

  async drag(from, to) {
    const start = await this.point(from);
    const end = await this.point(to);
    await this.page.touchscreen.touchStart(start.x, start.y);
    for (let i = 1; i <= 10; ++i) {
      await sleep(1 / 60);
      await this.page.touchscreen.touchMove(start.x + (end.x - start.x) * i / 10, start.y + (end.y - start.y) * i / 10);
    }
    await sleep(1 / 60);
    await this.page.touchscreen.touchEnd();
    await sleep(0.1);
  }

  // "" when the expectation holds, else why not; null for one the page cannot see (sounds, the log).
  async check(command, args) {
    if (command === "expect-sound" || command === "expect-log") return null;
    return this.page.evaluate((c, a, v) => kestrel.check(c, a, v), command, args[0] ?? "", args[1] ?? "");
  }

  async run(command, args) {
    switch (command) {
    case "wait": return sleep(Number(args[0]));
    case "frames": return sleep(Number(args[0]) / 60);
    case "tap": return this.tap(await this.locate(args[0]));
    case "tap-if": {
      const where = await this.locate(args[0]);
      return where.error ? undefined : this.tap(where);
    }
    case "tap-at": return this.tap({x: Number(args[0]), y: Number(args[1])});
    case "tap-text": return this.tap(await this.page.evaluate((t) => kestrel.locateText(t), args[0]));
    case "drag": return this.drag(await this.locate(args[0]), await this.locate(args[1]));
    case "key": return this.page.keyboard.press(args[0] === "Back" ? "Escape" : args[0]);
    case "screenshot": return this.page.screenshot({clip: await picture(this.page), path: path.join(out, args[0])});
    case "dump": return fs.promises.writeFile(path.join(out, args[0]), JSON.stringify(await this.page.evaluate(() => kestrel.screen()), null, 1));
    case "wait-until": {
      // Real time in the browser: the frames it takes vary, so the wait is generous.
      const until = Date.now() + (Number(args[0]) * 2 + 3) * 1000;
      let reason;
      while ((reason = await this.check(args[1], args.slice(2))) && Date.now() < until) await sleep(0.05);
      if (reason) throw new Error(reason);
      return undefined;
    }
    default:
      if (command.startsWith("expect-")) {
        const reason = await this.check(command, args);
        if (reason === null) this.skipped.add(command);
        else if (reason) throw new Error(reason);
        return undefined;
      }
      throw new Error(`the browser test cannot play ${command}`);
    }
  }

  async play(file) {
    const lines = fs.readFileSync(file, "utf8").split("\n");
    for (const [index, line] of lines.entries()) {
      const [command, ...args] = words(line.trim());
      if (!command || command.startsWith("#")) continue;
      try {
        await this.run(command, args);
      } catch (error) {
        throw new Error(`${path.basename(file)}:${index + 1}: ${line.trim()}: ${error.message}`);
      }
    }
  }
}

// The mean difference per channel (0 to 255) of two pictures, the browser's scaled to the other's size.
async function difference(page, browserPicture, desktopPicture) {
  return page.evaluate(async (a, b) => {
    const load = (data) => new Promise((resolve, reject) => {
      const image = new Image();
      image.onload = () => resolve(image);
      image.onerror = reject;
      image.src = "data:image/png;base64," + data;
    });
    const [first, second] = [await load(a), await load(b)];
    const pixels = (image) => {
      const canvas = new OffscreenCanvas(second.width, second.height);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0, second.width, second.height);
      return context.getImageData(0, 0, second.width, second.height).data;
    };
    const [p, q] = [pixels(first), pixels(second)];
    let sum = 0;
    for (let i = 0; i < p.length; i += 4) sum += Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]);
    return sum / (p.length / 4 * 3);
  }, browserPicture.toString("base64"), desktopPicture.toString("base64"));
}

async function main() {
  const failures = [];
  const {server, address} = await serve(web);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.emulate({viewport: phone, userAgent: phoneAgent});
    const errors = [];
    page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
    page.on("pageerror", (error) => errors.push(error.message));

    await page.goto(address);
    await page.waitForFunction("window.kestrelFirstFrame", {timeout: 60000});
    const menu = await page.evaluate(() => kestrel.check("expect-text", "开始游戏"));
    if (menu) failures.push("the start menu does not draw: " + menu);

    const player = new Player(page);
    await player.play(script);
    if (player.skipped.size) console.log(`not seen in the browser: ${[...player.skipped].join(", ")}`);

    // The room as the page shows it, against the headless desktop picture of the same moment.
    if (options.kestrel && fs.existsSync(path.join(out, "room.png"))) {
      const desktop = path.join(out, "desktop");
      fs.mkdirSync(desktop, {recursive: true});
      const roomScript = path.join(desktop, "room.kscript");
      const text = fs.readFileSync(script, "utf8");
      fs.writeFileSync(roomScript, text.slice(0, text.indexOf("screenshot room.png")));
      execFileSync(path.resolve(options.kestrel), ["--headless", "--content", path.join(root, "content"), "--script", roomScript,
                                     "--screenshot", path.join(desktop, "room.png")], {cwd: desktop, stdio: "inherit"});
      const mean = await difference(page, fs.readFileSync(path.join(out, "room.png")),
                                    fs.readFileSync(path.join(desktop, "room.png")));
      console.log(`room against the desktop picture: mean difference ${mean.toFixed(2)} of 255`);
      if (!(mean < 6)) failures.push(`the room differs from the desktop picture by ${mean.toFixed(2)} of 255 on average`);
    }

    // A hidden page (another tab, the phone locked) stands still, the countdown included, and goes
    // on where it was when shown again.
    const tick = async () => Number(await page.evaluate(() => kestrel.state("tick")));
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", {configurable: true, get: () => h});
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    const before = await tick();
    await setHidden(true);
    const hiddenAt = await tick();
    await sleep(2);
    const stillHidden = await tick();
    await setHidden(false);
    await sleep(1);
    const after = await tick();
    if (stillHidden !== hiddenAt) failures.push(`the game's clock ran while the page was hidden: ${hiddenAt} to ${stillHidden}`);
    if (!(after > stillHidden && after - before < 50 * 2)) failures.push(`the game's clock did not go on where it was: ${before}, ${hiddenAt}, ${stillHidden}, ${after}`);

    // ?save: the encrypted save in the browser's storage, read again by a reload, in the desktop's
    // format (the desktop game reads it), and a damaged one set aside.
    await page.goto(address + "?save");
    await page.waitForFunction("window.kestrelFirstFrame", {timeout: 60000});
    await player.run("wait-until", ["2", "expect-text", "开始游戏"]);
    await player.run("tap-text", ["开始游戏"]);
    await player.run("wait-until", ["6", "expect-active", "LayerFloating/UIFormPlot"]);
    for (let i = 0; i < 40 && await page.evaluate(() => kestrel.state("started")) !== "true"; ++i) {
      await player.run("tap-if", ["LayerFloating/UIFormPlot"]);
      await sleep(0.7);
    }
    await player.run("tap", ["窗户"]);
    await sleep(0.5);
    await player.run("tap", ["钥匙"]);
    await player.run("wait-until", ["2", "expect-state", "bag", "钥匙"]);
    await sleep(2);
    await page.reload();
    await page.waitForFunction("window.kestrelFirstFrame", {timeout: 60000});
    const kept = await page.evaluate(() => kestrel.state("bag"));
    if (kept !== "钥匙") failures.push(`a reload with ?save does not play on: the bag holds "${kept}"`);
    const saved = Buffer.from(await page.evaluate(() => Array.from(Module.FS.readFile("/save/ZuvUvod.Pfile"))));
    if (options.kestrel) {
      const folder = path.join(out, "save");
      fs.rmSync(folder, {recursive: true, force: true});
      fs.mkdirSync(folder, {recursive: true});
      fs.writeFileSync(path.join(folder, "ZuvUvod.Pfile"), saved);
      fs.writeFileSync(path.join(folder, "read.kscript"), "wait-until 2 expect-text 开始游戏\nexpect-state bag 钥匙\n");
      try {
        execFileSync(path.resolve(options.kestrel), ["--headless", "--content", path.join(root, "content"), "--persistent-save",
                                                     "--data-dir", folder, "--script", path.join(folder, "read.kscript")],
                     {cwd: folder, stdio: "inherit"});
      } catch {
        failures.push("the desktop game does not read the page's save");
      }
    }
    await page.evaluate(() => new Promise((done) => {
      Module.FS.writeFile("/save/ZuvUvod.Pfile", "not a save");
      Module.FS.syncfs(false, done);
    }));
    await page.reload();
    await page.waitForFunction("window.kestrelFirstFrame", {timeout: 60000});
    const aside = await page.evaluate(() => [kestrel.state("bag"), Module.FS.readdir("/save").join(" ")]);
    if (aside[0] !== "" || !aside[1].includes("ZuvUvod.Pfile.damaged"))
      failures.push(`a damaged save is not set aside: the bag holds "${aside[0]}", the folder ${aside[1]}`);

    // A second load with the network cut: the service worker's copy.
    await page.evaluate(() => navigator.serviceWorker.ready);
    server.kill();
    await page.setOfflineMode(true);
    await page.evaluate(() => { window.kestrelFirstFrame = undefined; });
    await page.reload();
    await page.waitForFunction("window.kestrelFirstFrame", {timeout: 60000});
    const offline = await page.evaluate(() => kestrel.check("expect-text", "开始游戏"));
    if (offline) failures.push("the second load without the network does not reach the start menu: " + offline);

    for (const error of errors) failures.push("console error: " + error);
  } finally {
    await browser.close();
    server.kill();
  }
  if (failures.length) {
    for (const failure of failures) console.error("FAIL: " + failure);
    process.exit(1);
  }
  console.log("the page plays by touch");
}

main().catch((error) => { console.error("FAIL: " + (error.stack || error)); process.exit(1); });
