// The pictures the start menu draws on a phone, made ahead by the page itself in headless
// Chromium at the screens of the usual phones, so that a page need not rasterise them before its
// first frame: a page fetches those of the screen nearest its own (web/page/kestrel.js) into
// /pictures, where the game takes them from, a size near its own standing in until it has made
// its own.
//
// usage: node web/make-pictures.mjs WEB_FOLDER OUT_FOLDER
// Writes OUT_FOLDER/WIDTHxHEIGHT/*.picture for each screen, by its size in pixels.
import fs from "node:fs";
import path from "node:path";
import {launch, phone, phoneAgent, serve} from "./browser.mjs";

const [web, out] = process.argv.slice(2);
if (!web || !out) {
  console.error("usage: node web/make-pictures.mjs WEB_FOLDER OUT_FOLDER");
  process.exit(2);
}
// Phones 390 and 360 points wide at three pixels a point: pictures 1170 and 1080 pixels wide.
const screens = [phone, {...phone, width: 360, height: 640}];
const kept = "/made-ahead";

fs.mkdirSync(out, {recursive: true});
const {server, address} = await serve(web);
try {
  const browser = await launch();
  try {
    for (const screen of screens) {
      const page = await browser.newPage();
      await page.emulate({viewport: screen, userAgent: phoneAgent});
      await page.goto(`${address}?keep-pictures=${kept}`, {waitUntil: "load"});
      await page.waitForFunction("window.kestrelFirstFrame", {timeout: 60000, polling: 10});
      const files = await page.evaluate((folder) => Module.FS.readdir(folder)
        .filter((name) => name.endsWith(".picture"))
        .map((name) => {
          const bytes = Module.FS.readFile(`${folder}/${name}`);
          let text = "";
          for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
          return [name, btoa(text)];
        }), kept);
      const folder = path.join(out, `${screen.width * screen.deviceScaleFactor}x${screen.height * screen.deviceScaleFactor}`);
      fs.mkdirSync(folder, {recursive: true});
      for (const [name, base64] of files) fs.writeFileSync(path.join(folder, name), Buffer.from(base64, "base64"));
      console.log(`make-pictures: ${files.length} pictures for ${screen.width} × ${screen.height} points`);
      await page.close();
    }
  } finally {
    await browser.close();
  }
} finally {
  server.kill();
}
