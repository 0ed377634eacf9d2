// The page around the game: the file system it keeps its data in (IndexedDB, so settings and the device's
// secret outlast the tab), its start flags (the same origin's web API), the phone keyboard's text box, no
// scrolling or zooming of the page under the player's fingers, and the service worker that lets the game start
// offline.
"use strict";
(() => {
  const status = document.getElementById("status");
  const canvas = document.getElementById("canvas");
  const keyboard = document.getElementById("keyboard");
  const dataFolder = "/data";
  let lastWords = "";

  // The page never scrolls, zooms or opens a menu: every touch is the game's.
  const stop = (event) => event.preventDefault();
  const gestures = ["touchstart", "touchmove", "touchend", "gesturestart", "gesturechange", "dblclick", "contextmenu"];
  for (const name of gestures) {
    canvas.addEventListener(name, stop, {passive: false});
  }
  document.addEventListener("touchmove", stop, {passive: false});
  document.addEventListener("wheel", (event) => { if (event.ctrlKey) event.preventDefault(); }, {passive: false});

  // Notifications are asked for at the player's first touch, as browsers allow only then.
  canvas.addEventListener("pointerdown", () => {
    if (typeof Notification !== "undefined" && Notification.permission === "default") Notification.requestPermission();
  }, {once: true});

  let syncing = false;
  let syncAgain = false;
  const syncStorage = () => {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.error("tierlands: the data could not be kept in IndexedDB:", error);
      if (syncAgain) { syncAgain = false; syncStorage(); }
    });
  };

  // Typing on a phone's keyboard arrives in the hidden text box as whole changes of its text (a word being
  // composed changes at once); the difference from what the game has is handed over. A real keyboard's keys
  // reach the game through SDL itself, so the box only follows them.
  // The game's probe (game/services/web/page_probe.cpp), and the letterbox between the page's CSS pixels and
  // the game's logical 720 x 1280 ones.
  const probe = (query) => {
    const size = Module.lengthBytesUTF8(query) + 1, text = Module._malloc(size);
    Module.stringToUTF8(query, text, size);
    const answer = JSON.parse(Module.UTF8ToString(Module._TierlandsProbe(text)));
    Module._free(text);
    return answer;
  };
  const letterbox = () => {
    const box = canvas.getBoundingClientRect();
    const scale = Math.min(box.width / 720, box.height / 1280);
    return {scale, left: box.left + (box.width - 720 * scale) / 2, top: box.top + (box.height - 1280 * scale) / 2};
  };
  const pagePoint = (x, y) => {
    const {scale, left, top} = letterbox();
    return {x: left + x * scale, y: top + y * scale};
  };
  const logicalPoint = (x, y) => {
    const {scale, left, top} = letterbox();
    return {x: (x - left) / scale, y: (y - top) / scale};
  };

  // A phone's browser brings up its keyboard only for a focus given within the finger's gesture: a touch that
  // ends on a text field focuses the text box at once, before the game (at its next frame) places it.
  canvas.addEventListener("touchend", (event) => {
    const touch = event.changedTouches[0];
    if (!touch || !window.tierlandsStarted) return;
    const at = logicalPoint(touch.clientX, touch.clientY);
    if (probe(`text-field-at ${at.x} ${at.y}`).field) keyboard.focus({preventScroll: true});
  });

  let shown = "";
  let keyTaken = false;
  keyboard.addEventListener("keydown", (event) => {
    keyTaken = event.keyCode !== 229 && event.key !== "Unidentified";
  });
  keyboard.addEventListener("input", () => {
    const now = keyboard.value;
    if (!keyTaken) {
      const before = Array.from(shown), after = Array.from(now);
      let same = 0;
      while (same < before.length && same < after.length && before[same] === after[same]) same++;
      for (let i = same; i < before.length; i++) Module._TierlandsTypeKey(8);
      const added = after.slice(same).join("");
      if (added) {
        const size = Module.lengthBytesUTF8(added) + 1, text = Module._malloc(size);
        Module.stringToUTF8(added, text, size);
        Module._TierlandsTypeText(text);
        Module._free(text);
      }
    }
    keyTaken = false;
    shown = now;
  });

  window.Module = {
    canvas,
    arguments: ["--server", location.origin + "/api/", "--api-key-file", "/config/api-key",
                "--data-dir", dataFolder + "/tierlands"],
    locateFile: (path) => window.tierlandsFiles[path] || path,
    print: (text) => console.log(text),
    printErr: (text) => {  // the game's log: what it met, not a fault of the page
      console.warn(text);
      lastWords = text;
    },
    setStatus: (text) => { if (text) status.textContent = text; },
    tierlandsSyncStorage: syncStorage,
    tierlandsProbe: probe,
    tierlandsPagePoint: pagePoint,
    tierlandsKeyboard: {
      show(x, y, width, height) {
        Object.assign(keyboard.style, {left: x + "px", top: y + "px", width: width + "px", height: height + "px"});
        keyboard.value = "";
        shown = "";
        keyboard.focus({preventScroll: true});
      },
      hide() {
        keyboard.blur();
        Object.assign(keyboard.style, {left: "0", top: "-100px", width: "1px", height: "1px"});
        canvas.focus({preventScroll: true});
      },
    },
    preRun: [() => {
      const FS = Module.FS;
      FS.mkdir(dataFolder);
      FS.mount(FS.filesystems.IDBFS, {}, dataFolder);
      FS.mkdir("/config");
      Module.addRunDependency("tierlands-storage");
      FS.syncfs(true, (error) => {
        if (error) console.error("tierlands: IndexedDB could not be read; this session's data will not last:", error);
        Module.removeRunDependency("tierlands-storage");
      });
      // The web API's key ships beside the page, as it ships with every client.
      Module.addRunDependency("tierlands-key");
      fetch("api-key", {cache: "no-cache"}).then((answer) => (answer.ok ? answer.text() : ""))
        .catch(() => "").then((key) => {
          if (key) FS.writeFile("/config/api-key", key);
          Module.removeRunDependency("tierlands-key");
        });
    }],
    onRuntimeInitialized: () => { status.hidden = true; window.tierlandsStarted = performance.now(); },
    // A game that could not start says why where its picture would be.
    onExit: (code) => {
      if (code === 0) return;
      status.hidden = false;
      status.textContent = "The game could not start: " + lastWords;
    },
    onAbort: (reason) => {
      status.hidden = false;
      status.textContent = "The game stopped: " + reason;
    },
  };

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("service-worker.js")
      .catch((error) => console.warn("tierlands: no offline start:", error));
  }
})();
