// The game's page in Debian's chromium on loopback, as a phone (tests/web/game_page.mjs): the bytes the
// first load transfers, the time from navigation to the first frame and to the menu taking a tap, and the
// time of a frame while the token walks on the world map; each beside its goal, MISSED where short.
import {enterWorld, launchBrowser, openPhonePage, sleep, startServer, tap, waitFor} from "../tests/web/game_page.mjs";

const goals = {transferMB: 8, firstFrameSeconds: 1.5, menuSeconds: 1.5, frameMilliseconds: 4};
const server = await startServer();
const launched = await launchBrowser();
if (!launched.browser) {
  console.error("web_page: chromium cannot start: " + launched.reason);
  await server.stop();
  process.exit(1);
}
const browser = launched.browser;
let missed = 0;
const report = (what, value, unit, goal, digits = 2) => {
  const short = value > goal;
  if (short) missed++;
  const shown = `${what.padEnd(44)} ${value.toFixed(digits).padStart(8)} ${unit.padEnd(3)} goal <= ${goal} ${unit}`;
  console.log(shown + (short ? "  MISSED" : ""));
};
try {
  const {page} = await openPhonePage(browser);
  const network = await page.createCDPSession();
  await network.send("Network.enable");
  let transferred = 0;
  network.on("Network.loadingFinished", (event) => { transferred += event.encodedDataLength; });
  await page.goto(server.url);
  // The menu takes a tap once its sign-in button is reachable: looked for at every frame of the page.
  const menuAt = await page.evaluate(() => new Promise((resolve) => {
    const look = () => {
      const answer = window.tierlandsStarted ? Module.tierlandsProbe("centre MenuCanvas/Actions/StartButton") : {};
      if (answer.shown && answer.reachable) return resolve(performance.now());
      requestAnimationFrame(look);
    };
    look();
  }));
  const firstFrameAt = await page.evaluate(() => Module.tierlandsFirstFrame);
  report("first load, transferred (compressed)", transferred / 1e6, "MB", goals.transferMB);
  report("navigation to the first frame", firstFrameAt / 1000, "s", goals.firstFrameSeconds);
  report("navigation to the menu taking a tap", menuAt / 1000, "s", goals.menuSeconds);

  // Walking: the token steps between the start and the earth city next to it, one arrow at a time.
  await enterWorld(page);
  await waitFor(page, "cell 0 14", 10);
  await page.evaluate(() => { Module.tierlandsTurns = []; });
  for (let step = 0; step < 10; step++) {
    await tap(page, step % 2 === 0 ? "cell 0 14" : "cell 0 13", 10);
    await sleep(150);
  }
  const turns = await page.evaluate(() => {
    const taken = Module.tierlandsTurns;
    Module.tierlandsTurns = null;
    return taken;
  });
  turns.sort((a, b) => a - b);
  const mean = turns.reduce((sum, value) => sum + value, 0) / turns.length;
  const at = (share) => turns[Math.floor(turns.length * share)].toFixed(2);
  console.log(`frames measured while walking: ${turns.length}, median ${at(0.5)} ms, 95th percentile ${at(0.95)} ms`);
  report("a frame while walking on the world map (mean)", mean, "ms", goals.frameMilliseconds);
} finally {
  await browser.close();
  await server.stop();
}
process.exit(0);
