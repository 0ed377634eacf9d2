// The game's page in Debian's chromium, for the browser tests and the benchmark: a tierlands-server started on
// a copy of the web build (its API key written beside the page, as a deployment ships it), a phone emulated
// (touch, 412 x 915, pixel ratio 2.6), and the game's probe (game/services/web/page_probe.cpp) to find where
// to tap, as the headless runner's press and tap-cell do.
import {spawn, spawnSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

export const root = path.resolve(import.meta.dirname, "../..");
export const Phone = {width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true};

function firstExisting(candidates) {
  return candidates.find((file) => file && fs.existsSync(file));
}

export const serverBinary = () =>
  firstExisting([process.env.TIERLANDS_SERVER_BIN, path.join(root, "build-test/bin/tierlands-server"),
                 path.join(root, "build/bin/tierlands-server")]);
export const siteFolder = () => process.env.TIERLANDS_WEB_SITE || path.join(root, "build-web/site");
export const chromiumBinary = () => process.env.TIERLANDS_CHROMIUM || "/usr/bin/chromium";

// A started server on a free loopback port serving a copy of the site, with the server flags given; stop() ends
// it and removes the folder.
export async function startServer(flags = []) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tierlands-web-"));
  const site = path.join(folder, "site"), data = path.join(folder, "data");
  fs.cpSync(siteFolder(), site, {recursive: true});
  const server = spawn(serverBinary(), ["--listen", "127.0.0.1:0", "--data-dir", data, "--api-key-file",
                                        path.join(site, "api-key"), "--web-root", site, "--access-log", "off", ...flags],
                       {stdio: ["ignore", "pipe", "pipe"]});
  let output = "";
  const port = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("the server did not start: " + output)), 20000);
    server.stdout.on("data", (chunk) => {
      output += chunk;
      const found = /listening on 127\.0\.0\.1:(\d+)/.exec(output);
      if (found) { clearTimeout(timer); resolve(Number(found[1])); }
    });
    server.stderr.on("data", (chunk) => { output += chunk; });
    server.on("exit", (code) => {
      clearTimeout(timer);
      reject(new Error("the server exited (" + code + "): " + output));
    });
  });
  return {
    url: `http://127.0.0.1:${port}/`, data, site,
    // The record the server keeps for device, through its operator command.
    record(device) {
      const run = spawnSync(serverBinary(), ["--data-dir", data, "record", "get", device], {encoding: "utf8"});
      if (run.status !== 0) throw new Error("record get failed: " + run.stderr);
      return JSON.parse(run.stdout);
    },
    async stop() {
      if (server.exitCode === null) {
        const exited = new Promise((resolve) => server.on("exit", resolve));
        server.kill("SIGTERM");
        await exited;
      }
      fs.rmSync(folder, {recursive: true, force: true});
    },
  };
}

// Debian's chromium, headless; none (with the reason) when it cannot start.
export async function launchBrowser() {
  const args = ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
                "--disable-quic", "--enable-unsafe-swiftshader"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");  // chromium refuses to start as root otherwise
  try {
    return {browser: await puppeteer.launch({executablePath: chromiumBinary(), headless: true, args})};
  } catch (error) {
    return {reason: String(error.message || error).split("\n")[0]};
  }
}

// A new tab as a phone; size turns it (landscape: {width: 915, height: 412}).
export async function openPhonePage(browser, size = {}) {
  const page = await browser.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  page.on("console", (message) => { if (message.type() === "error") problems.push(message.text()); });
  const userAgent = "Mozilla/5.0 (Linux; Android 14; Phone) Mobile Safari/537.36";
  await page.emulate({viewport: {...Phone, ...size}, userAgent});
  return {page, problems};
}

// What the game's probe says of query ("centre PATH", "cell X Y"), its point given in the page's CSS pixels.
export async function probe(page, query) {
  return page.evaluate((text) => {
    if (!window.tierlandsStarted) return {shown: false};
    const answer = Module.tierlandsProbe(text);
    return answer.shown ? {...answer, ...Module.tierlandsPagePoint(answer.x, answer.y)} : answer;
  }, query);
}

// Waits until query is shown (and, for a tap, reachable by one), up to seconds; its answer.
export async function waitFor(page, query, seconds = 20, {tappable = true} = {}) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const answer = await probe(page, query);
    if (answer.shown && (answer.reachable || !tappable)) return answer;
    if (Date.now() > end) throw new Error(`"${query}" was not shown within ${seconds} s: ${JSON.stringify(answer)}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// A finger's tap on what query shows, once it is there: down, a few frames, up.
export async function tap(page, query, seconds) {
  const at = await waitFor(page, query, seconds);
  await page.touchscreen.touchStart(at.x, at.y);
  await sleep(60);
  await page.touchscreen.touchEnd();
  return at;
}

export const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// A new player's way from the menu into the world by touch: an account made with the sign-in card (typed on
// the phone keyboard's text box), then the start button. shoot(name) is called where a picture tells most.
export async function signInAndStart(page, shoot = async () => {}) {
  await waitFor(page, "centre MenuCanvas/Actions/SignInButton", 30);
  await sleep(300);
  await shoot("menu");
  await tap(page, "centre MenuCanvas/Actions/SignInButton");
  await tap(page, "centre SignInPanel/Card/EmailInput");
  // The phone's keyboard comes with the page's text box taking the focus.
  await page.waitForFunction(() => document.activeElement?.id === "keyboard", {timeout: 5000});
  await page.keyboard.type("zoe@example.com");
  await tap(page, "centre SignInPanel/Card/PassphraseInput");
  await page.keyboard.type("a long passphrase of five words");
  await sleep(300);
  await shoot("sign-in");
  await tap(page, "centre SignInPanel/Card/CreateButton");
  await tap(page, "centre MenuCanvas/Actions/StartButton", 20);
}

// Then, on the world map, the book's first quest taken and the book closed.
export async function enterWorld(page, shoot = async () => {}) {
  await signInAndStart(page, shoot);
  await waitFor(page, "centre UICanvas/BookPanel/NextButtonWithStep", 30);
  await sleep(300);
  await shoot("book");
  await tap(page, "centre UICanvas/BookPanel/NextButtonWithStep");
  await tap(page, "centre UICanvas/BookPanel/CloseButton");
}
