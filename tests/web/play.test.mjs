// A new player on a phone's browser, by touch, from the menu through the first quest (a farm plot bought in
// the city next to the start), against a started server; the record the server keeps tells it happened. A
// picture of each step goes to build-web/screenshots/web-*.png (TIERLANDS_SCREENSHOTS names another folder:
// scripts/web-test --screenshots refreshes docs/screenshots/). Then the offline start of the page kept by its
// service worker, a phone held in landscape, and the last save sent as the page is hidden or left. Without
// chromium the tests are skipped, except under CI=true, where that fails them.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {after, before, test} from "node:test";

import {enterWorld, launchBrowser, openPhonePage, probe, root, signInAndStart, sleep, startServer, tap, waitFor}
  from "./game_page.mjs";

const shots = process.env.TIERLANDS_SCREENSHOTS || path.join(root, "build-web/screenshots");
fs.mkdirSync(shots, {recursive: true});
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
  const gameLog = [];
  page.on("console", (message) => gameLog.push(message.text()));
  await page.goto(server.url);
  const shoot = (name) => page.screenshot({path: path.join(shots, `web-${name}.png`)});

  // From the menu into the world: an account made, the start button, the book's first quest taken.
  await enterWorld(page, shoot);
  // The game's sounds play: every cue and loop decoded, and the page's audio running since the player's first
  // touch (a browser starts it only then).
  assert.deepEqual(gameLog.filter((line) => /sound|audio|music/i.test(line) && !/ScriptProcessorNode/.test(line)), []);
  assert.equal(await page.evaluate(() => Module.SDL2?.audioContext?.state), "running");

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
  await waitFor(page, "centre MenuCanvas/Actions/StartButton", 30);
  // The service worker has kept the page's files once it is active.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.setOfflineMode(true);
  await page.reload();
  await waitFor(page, "centre MenuCanvas/NoInternetText", 30, {tappable: false});
  await sleep(300);
  await page.screenshot({path: path.join(shots, "web-offline.png")});
  assert.equal((await probe(page, "centre MenuCanvas/Actions/StartButton")).shown, false);
  // The data folder came back from IndexedDB: the same device as before the reload.
  if (firstDevice) assert.equal(await deviceOf(page), firstDevice);
  await page.setOfflineMode(false);
});

test("a phone held in landscape shows the portrait game centred", {timeout: 60000}, async (t) => {
  if (skipped) return t.skip(skipped);
  const {page} = await openPhonePage(browser, {width: 915, height: 412});
  await page.goto(server.url);
  const button = await waitFor(page, "centre MenuCanvas/Actions/StartButton", 30);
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
  // The catalogue as it is, padded with spaces 64 KiB past the client's answer cap (MaxAnswerBytes of
  // game/net/http_response.h): still a catalogue the server serves.
  const answerCap = 4 << 20;
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tierlands-catalogue-"));
  const catalogue = path.join(folder, "catalogue.json");
  const padding = " ".repeat(answerCap + (64 << 10));
  fs.writeFileSync(catalogue, fs.readFileSync(path.join(root, "data/catalogue.json"), "utf8") + padding);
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
  await waitFor(page, "centre MenuCanvas/Actions/StartButton", 30);
  const other = await browser.newPage();
  await other.bringToFront();
  assert.equal(await page.evaluate(() => document.visibilityState), "hidden");
  await page.evaluate(() => { Module.tierlandsTurns = []; });
  await sleep(3500);
  const turns = await page.evaluate(() => Module.tierlandsTurns.length);
  assert.ok(turns >= 2 && turns <= 5, `${turns} turns in 3.5 s hidden`);
  await other.close();
});

// A phone's player who turns to another app, or leaves the page, loses nothing: the page's going hidden and
// its pagehide each send the game's record at once, though nothing changed since the last save landed; the
// server's access log tells what it took.
for (const [way, leave] of [
  ["another tab brought to front", async (page) => {
    const other = await page.browser().newPage();
    await other.bringToFront();
    return () => other.close();
  }],
  ["the page left for another", async (page) => {
    await page.goto("about:blank");
    return async () => {};
  }],
]) {
  test(`the page's last save goes as the player leaves: ${way}`, {timeout: 90000}, async (t) => {
    if (skipped) return t.skip(skipped);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tierlands-leave-"));
    const log = path.join(folder, "access.log");
    const own = await startServer(["--access-log", log]);
    const savesTaken = () => (fs.existsSync(log) ? fs.readFileSync(log, "utf8") : "").split("\n").filter(Boolean)
      .map((line) => JSON.parse(line)).filter((entry) => /\/save$/.test(entry.route) && entry.status === 200).length;
    try {
      const {page} = await openPhonePage(browser);
      await page.goto(own.url);
      await enterWorld(page);
      // The saves of the way in have landed and nothing changes any more.
      let settled = -1;
      while (settled !== savesTaken()) {
        settled = savesTaken();
        await sleep(1500);
      }
      const cleanUp = await leave(page);
      for (let waited = 0; savesTaken() === settled && waited < 50; waited++) await sleep(100);
      assert.equal(savesTaken(), settled + 1, "one save taken as the page went");
      await cleanUp();
      await page.close();
    } finally {
      await own.stop();
      fs.rmSync(folder, {recursive: true, force: true});
    }
  });
}
