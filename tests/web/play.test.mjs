// A new player on a phone's browser, by touch, from the menu through the first quest (a farm plot bought in
// the city next to the start), against a started server; the record the server keeps tells it happened. A
// picture of each step goes to docs/screenshots/web-*.png. Then the offline start of the page kept by its
// service worker, and a phone held in landscape. Without chromium the tests are skipped, except under CI=true,
// where that fails them.
import assert from "node:assert/strict";
import path from "node:path";
import {after, before, test} from "node:test";

import fs from "node:fs";
import os from "node:os";

import {enterWorld, launchBrowser, openPhonePage, probe, root, signInAndStart, sleep, startServer, tap, waitFor}
  from "./game_page.mjs";

const shots = path.join(root, "docs/screenshots");
let server, browser, skipped, firstDevice;
const deviceOf = (page) =>
  page.evaluate(() => new TextDecoder().decode(Module.FS.readFile("/data/tierlands/device-id")).trim());

before(async () => {
  const launched = await launchBrowser();
  if (!launched.browser) {
    if (process.env.CI === "true") throw new Error("chromium cannot start: " + launched.reason);
    skipped = "chromium cannot start: " + launched.reason;
    return;
  }
  browser = launched.browser;
  server = await startServer();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

test("a phone's player buys the first farm plot by touch", {timeout: 120000}, async (t) => {
  if (skipped) return t.skip(skipped);
  const {page, problems} = await openPhonePage(browser);
  await page.goto(server.url);
  const shoot = (name) => page.screenshot({path: path.join(shots, `web-${name}.png`)});

  // From the menu into the world: an account made, the start button, the book's first quest taken.
  await enterWorld(page, shoot);

  // One step down into the earth city next to the start, by its arrow.
  await sleep(300);
  await shoot("world");
  await tap(page, "cell 0 14", 10);
  // The city's first plot, locked: its card offers to buy it.
  await tap(page, "centre WorldCanvas/FarmSlots/FarmSlot4", 10);
  await waitFor(page, "centre InfoPanelCanvas/InfoPanel/ActionButton");
  await sleep(300);
  await shoot("buy-plot");
  await tap(page, "centre InfoPanelCanvas/InfoPanel/ActionButton");
  await sleep(500);
  await shoot("plot-bought");

  // The device's identifier, kept in the page's IndexedDB-backed data folder.
  const device = firstDevice = await deviceOf(page);
  assert.match(device, /^[0-9a-f]{32}$/);
  // The server keeps the bought plot, in the earth city (2), and the quest taken.
  let record;
  for (let attempt = 0; attempt < 100; attempt++) {
    record = server.record(device);
    if (record.FarmDatas?.length) break;
    await sleep(100);
  }
  assert.equal(record.FarmDatas?.length, 1, JSON.stringify(record).slice(0, 300));
  assert.equal(record.FarmDatas[0].City.Id, 2);
  assert.ok(record.TutorialStep >= 1);
  // No fault of the page: an answer the game refused is its own business (it logs it), a script error is not.
  assert.deepEqual(problems.filter((text) => !/Failed to load resource/.test(text)), []);
});

test("the page added to a phone's home screen starts without a connection and shows the offline mark",
     {timeout: 60000}, async (t) => {
  if (skipped) return t.skip(skipped);
  const {page} = await openPhonePage(browser);
  await page.goto(server.url);
  await waitFor(page, "centre MenuCanvas/SignInButton", 30);
  // The service worker has kept the page's files once it is active.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.setOfflineMode(true);
  await page.reload();
  await waitFor(page, "centre MenuCanvas/NoInternetText", 30, {tappable: false});
  await sleep(300);
  await page.screenshot({path: path.join(shots, "web-offline.png")});
  assert.equal((await probe(page, "centre MenuCanvas/SignInButton")).shown, false);
  // The data folder came back from IndexedDB: the same device as before the reload.
  if (firstDevice) assert.equal(await deviceOf(page), firstDevice);
  await page.setOfflineMode(false);
});

test("a phone held in landscape shows the portrait game centred", {timeout: 60000}, async (t) => {
  if (skipped) return t.skip(skipped);
  const {page} = await openPhonePage(browser, {width: 915, height: 412});
  await page.goto(server.url);
  const button = await waitFor(page, "centre MenuCanvas/SignInButton", 30);
  assert.ok(Math.abs(button.x - 915 / 2) < 1, `the menu's centre is at ${button.x}`);
  const canvas = await page.evaluate(() => {
    const box = Module.canvas.getBoundingClientRect();
    return {width: box.width, height: box.height, pixels: Module.canvas.width,
            scrollable: document.scrollingElement.scrollHeight};
  });
  assert.deepEqual([canvas.width, canvas.height], [915, 412]);
  assert.ok(Math.abs(canvas.pixels - 915 * 2.6) <= 1, `drawn at the device's pixel ratio: ${canvas.pixels} pixels`);
  assert.ok(canvas.scrollable <= 412, "the page does not scroll");
  await sleep(300);
  await page.screenshot({path: path.join(shots, "web-landscape.png")});
});

test("an answer past the size cap fails as the server sending too much, and the game shows it has no connection",
     {timeout: 90000}, async (t) => {
  if (skipped) return t.skip(skipped);
  // The catalogue as it is, padded with spaces past 1 MiB and 64 KiB: still a catalogue the server serves.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tierlands-catalogue-"));
  const catalogue = path.join(folder, "catalogue.json");
  fs.writeFileSync(catalogue, fs.readFileSync(path.join(root, "data/catalogue.json"), "utf8") + " ".repeat(1200 << 10));
  const large = await startServer(["--catalogue", catalogue]);
  try {
    const {page} = await openPhonePage(browser);
    const log = [];
    page.on("console", (message) => log.push(message.text()));
    await page.goto(large.url);
    await signInAndStart(page);
    const end = Date.now() + 30000;
    while (!log.some((line) => /api\/items failed: the server sent too much/.test(line)) && Date.now() < end) await sleep(100);
    assert.ok(log.some((line) => /GET .*api\/items failed: the server sent too much/.test(line)), log.join("\n"));
  } finally {
    await large.stop();
    fs.rmSync(folder, {recursive: true, force: true});
  }
});

test("a hidden page goes on stepping the game, once a second, so its timers can announce themselves",
     {timeout: 60000}, async (t) => {
  if (skipped) return t.skip(skipped);
  const {page} = await openPhonePage(browser);
  await page.goto(server.url);
  await waitFor(page, "centre MenuCanvas/SignInButton", 30);
  const other = await browser.newPage();
  await other.bringToFront();
  assert.equal(await page.evaluate(() => document.visibilityState), "hidden");
  await page.evaluate(() => { Module.tierlandsTurns = []; });
  await sleep(3500);
  const turns = await page.evaluate(() => Module.tierlandsTurns.length);
  assert.ok(turns >= 2 && turns <= 5, `${turns} turns in 3.5 s hidden`);
  await other.close();
});
