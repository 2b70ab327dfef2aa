// The page around the game: loading, storage, the ads and helper side of the game's bridges,
// sound unlocking, the page's visibility, and what the browser must not do to the canvas.
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);
  const canvas = $("canvas");
  const params = new URLSearchParams(location.search);

  function fail(text) {
    const box = $("message");
    box.textContent = text;
    box.hidden = false;
    $("loading").hidden = true;
    $("loading").style.display = "none";
  }

  // A line on the page that goes by itself: the player reads it, the game is not covered for
  // good.
  const NOTE_SECONDS = 6;
  let noteTimer = 0;
  function note(text) {
    const n = $("note");
    n.textContent = text;
    n.hidden = false;
    clearTimeout(noteTimer);
    noteTimer = setTimeout(() => { n.hidden = true; }, NOTE_SECONDS * 1000);
  }
  const STORAGE_REFUSED = "This browser keeps no saves here; playing on without saves.";

  // The address is anyone's to write (a shared link, a messenger's tracking tags), so only a
  // few harmless options come from it: ?autoplay&fast&watch&seed=3&level=2. Options that write
  // files, choose folders or stop the game stay with the desktop's command line. Anything else,
  // or a value not of the option's kind, is left out with one console line, and the game
  // starts as if it were not there.
  const ADDRESS_OPTIONS = {
    autoplay: "flag", fast: "flag", watch: "flag", "debug-log": "flag",
    seed: "count", level: "count",
  };
  // Read by the page itself.
  const PAGE_OPTIONS = new Set(["nosw"]);

  function gameOptions(params) {
    const args = [];
    const ignored = [];
    for (const [key, value] of params) {
      if (PAGE_OPTIONS.has(key)) continue;
      const kind = Object.prototype.hasOwnProperty.call(ADDRESS_OPTIONS, key) ? ADDRESS_OPTIONS[key] : null;
      const shown = (value === "" ? key : key + "=" + value).slice(0, 60);
      let why = "";
      if (!kind) why = "not an option the page takes";
      else if (args.includes("--" + key)) why = "given twice";
      else if (kind === "flag" && value !== "" && value !== "1") why = "takes no value";
      else if (kind === "count" && !/^\d{1,9}$/.test(value)) why = "not a whole number";
      if (why) { ignored.push(shown + " (" + why + ")"); continue; }
      args.push("--" + key);
      if (kind === "count") args.push(String(Number(value)));
    }
    if (ignored.length) console.log("page: ignored in the address: " + ignored.join(", "));
    return args;
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail("This browser cannot run Gravel Havoc: it has no WebAssembly. Try a current Chrome, Firefox or Safari.");
    return;
  }
  window.addEventListener("resize", () => {
    const shape = globalThis.GH && GH.state && GH.state.shape;
    if (!shape) return;
    const w = Math.min(window.innerWidth, window.innerHeight * shape);
    canvas.style.width = w + "px";
    canvas.style.height = w / shape + "px";
  });
  const probe = document.createElement("canvas");
  if (!(probe.getContext("webgl") || probe.getContext("experimental-webgl"))) {
    fail("This browser cannot run Gravel Havoc: WebGL is off or missing. Turn on hardware acceleration, or try another browser.");
    return;
  }

  const args = gameOptions(params);

  // The game's code is the largest download and the start waits for it. Its fetch starts here
  // (the page's preload hint has it on its way already) and the game's loader is handed this
  // response; the title's scenery is fetched once the code is nearly in (data.js), so that on
  // a slow line the code compiles and the game starts while the scenery comes, instead of
  // everything arriving together and the start coming after.
  const code = fetch("game.wasm", {credentials: "same-origin"});
  let codeGot = 0;  // bytes of it so far, as decoded
  const codeIn = code.then(async (r) => {
    if (!r.ok) return;
    const reader = r.clone().body.getReader();
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      codeGot += value.length;
    }
  }).catch(() => {});

  // The turn prompt shows (shell.css) while this matches.
  const upright = matchMedia("(orientation: portrait) and (pointer: coarse)");

  const GH = (window.GH = {
    state: {started: false, ended: false, exitStatus: null, storage: "pending", persisted: 0,
            zonesLoaded: false, rewards: 0, startedAt: 0, paused: false, savesSetAside: 0},
    // Settles once the game's code has come (or failed to); codeGot() says how much has.
    codeIn,
    codeGot: () => codeGot,
    // Called by the game after every durable write: copy the files to IndexedDB now, and once
    // more when a write came while a copy ran.
    persist() {
      if (GH.state.storage !== "ok") return;
      if (GH._syncing) { GH._again = true; return; }
      GH._syncing = true;
      const written = (err) => {
        GH._syncing = false;
        if (err) {
          GH.state.storage = "blocked";
          note(STORAGE_REFUSED);
        } else {
          GH.state.persisted++;
        }
        if (GH._again) { GH._again = false; GH.persist(); }
      };
      try {
        FS.syncfs(false, written);
      } catch (e) {
        written(e);
      }
    },
    onGameStarted() {
      GH.state.started = true;
      GH.state.startedAt = performance.now();
      $("loading").style.display = "none";
      // The screens were laid out for the window's shape at the start; a later change of shape
      // (a browser window dragged, a bar shown) keeps that shape, as large as fits, rather than
      // pulling the picture out of it.
      GH.state.shape = canvas.clientWidth / Math.max(1, canvas.clientHeight);
      updatePause();
      reportSetAside();
    },
    onGameEnded(status) {
      GH.state.ended = true;
      GH.state.exitStatus = status;
      if (!GH.state.started) fail("The game could not start. Reload the page to try again.");
    },
  });

  // The web side of the ads bridge: a stand-in for a rewarded video.
  const VIDEO_SECONDS = 5;
  const VIDEO_REWARD = 25;
  GH.ads = {
    showing: false,
    showRewardedVideo(network) {
      if (GH.ads.showing) return;  // one video at a time, as on a phone
      GH.ads.showing = true;
      const modal = $("modal");
      modal.innerHTML = "";
      const box = document.createElement("div");
      box.className = "box";
      box.id = "video";
      const screen = document.createElement("div");
      screen.className = "video";
      const count = document.createElement("div");
      count.className = "count";
      const close = document.createElement("button");
      close.className = "close";
      close.id = "video-close";
      close.textContent = "✕";
      screen.append(count, close);
      const text = document.createElement("p");
      text.textContent = "Watch to the end for " + VIDEO_REWARD + " free coins";
      box.append(screen, text);
      modal.append(box);
      modal.hidden = false;
      let left = VIDEO_SECONDS;
      let paid = false;
      const tick = () => {
        count.textContent = left > 0 ? "Reward in " + left + " s" : "Reward earned!";
        if (left <= 0 && !paid) {
          paid = true;
          GH.state.rewards++;
          Module._gh_web_video_reward(network, VIDEO_REWARD);
          text.textContent = VIDEO_REWARD + " coins are yours";
        }
      };
      tick();
      const timer = setInterval(() => { left--; tick(); if (left <= 0) clearInterval(timer); }, 1000);
      close.addEventListener("click", () => {
        clearInterval(timer);
        modal.hidden = true;
        modal.innerHTML = "";
        GH.ads.showing = false;
      });
    },
    logEvent(kind, text) { console.log("ads: " + kind + " " + text); },
  };

  // The web side of the helper bridge: in-page dialog boxes, pages in a new tab.
  GH.helper = {
    showDialogBox(title, message, buttons) {
      const modal = $("modal");
      modal.innerHTML = "";
      const box = document.createElement("div");
      box.className = "box";
      const h = document.createElement("h2");
      h.textContent = title;
      const p = document.createElement("p");
      p.textContent = message;
      box.append(h, p);
      buttons.forEach((label, index) => {
        if (!label) return;
        const b = document.createElement("button");
        b.textContent = label;
        b.addEventListener("click", () => {
          modal.hidden = true;
          modal.innerHTML = "";
          Module._gh_web_dialog_button(index);
        });
        box.append(b);
      });
      if (box.querySelectorAll("button").length === 0) {
        const b = document.createElement("button");
        b.textContent = "OK";
        b.addEventListener("click", () => { modal.hidden = true; modal.innerHTML = ""; });
        box.append(b);
      }
      modal.append(box);
      modal.hidden = false;
    },
    openUrl(url) {
      if (!/^https?:\/\//i.test(url)) { console.log("helper: not a web address: " + url); return; }
      window.open(url, "_blank", "noopener");
    },
  };

  // Loading: the data loader reports "(done/total)" through setStatus.
  const fill = $("loading-fill");
  const label = $("loading-text");
  function showProgress(fraction) {
    const pct = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    fill.style.width = pct + "%";
    label.textContent = "Loading… " + pct + "%";
  }

  window.Module = {
    canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.log(text),
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) showProgress(Number(m[1]) / Number(m[2]));
    },
    preRun: [() => {
      // The screens are laid out for the window's shape when the game starts: a phone held
      // upright starts once it is turned, in the shape it is played in.
      if (upright.matches) {
        addRunDependency("gh-landscape");
        const turned = () => {
          if (upright.matches) return;
          upright.removeEventListener("change", turned);
          // The window's new size settles with the next frame.
          requestAnimationFrame(() => removeRunDependency("gh-landscape"));
        };
        upright.addEventListener("change", turned);
      }
      // Settings and progress live in IndexedDB, read in before the game starts.
      FS.mkdir("/data");
      try {
        FS.mount(IDBFS, {}, "/data");
      } catch (e) {
        GH.state.storage = "blocked";
      }
      if (GH.state.storage === "blocked") {
        note(STORAGE_REFUSED);
        return;
      }
      addRunDependency("gh-storage");
      let answered = false;
      const loaded = (err) => {
        if (answered) return;
        answered = true;
        if (err) {
          GH.state.storage = "blocked";
          note(STORAGE_REFUSED);
        } else {
          GH.state.storage = "ok";
          setAsideBefore = setAside();
        }
        removeRunDependency("gh-storage");
      };
      // Without IndexedDB (some private modes) the file system throws instead of answering.
      try {
        if (typeof indexedDB === "undefined" || !indexedDB) throw new Error("no IndexedDB");
        FS.syncfs(true, loaded);
      } catch (e) {
        loaded(e);
      }
    }],
    onAbort(what) { fail("The game stopped: " + what); },
    // Compiled as it streams in; where that is refused (an old browser, a server that does not
    // say application/wasm) fetched again whole.
    instantiateWasm(imports, receive) {
      const streamed = typeof WebAssembly.instantiateStreaming === "function"
        ? code.then((r) => WebAssembly.instantiateStreaming(r, imports))
        : Promise.reject(new Error("no streaming compile"));
      streamed.catch(() => fetch("game.wasm", {credentials: "same-origin"}).then((r) => {
        if (!r.ok) throw new Error("HTTP " + r.status);
        return r.arrayBuffer();
      }).then((bytes) => WebAssembly.instantiate(bytes, imports)))
        .then((result) => receive(result.instance, result.module))
        .catch((e) => fail("The game could not be loaded (game.wasm: " + e.message + "). Check the connection and reload."));
      return {};
    },
  };

  const GESTURES = ["touchend", "pointerup", "mousedown", "keydown", "click"];

  // A store the game cannot read is moved aside as "UserDefault.ghkv.damaged-<time>" and the
  // game starts from defaults. The player hears of it here, and the moved copy goes on to the
  // browser's storage now rather than with the next save.
  const STORE_SET_ASIDE = /^UserDefault\.ghkv\.damaged-/;
  let setAsideBefore = [];
  function setAside() {
    try {
      return FS.readdir("/data").filter((name) => STORE_SET_ASIDE.test(name));
    } catch (e) {
      return [];
    }
  }
  function reportSetAside() {
    if (GH.state.storage !== "ok") return;
    const fresh = setAside().filter((name) => !setAsideBefore.includes(name));
    if (!fresh.length) return;
    GH.state.savesSetAside += fresh.length;
    note("The save was damaged: starting over, the damaged copy is kept.");
    GH.persist();
  }

  const audioContext = () => Module.SDL2 && Module.SDL2.audioContext;
  // Sound may start only after a gesture: resume SDL's audio on each until it plays.
  function resumeAudio() {
    const ctx = audioContext();
    if (ctx && ctx.state === "suspended" && !GH.state.paused) ctx.resume();
  }
  for (const type of GESTURES) document.addEventListener(type, resumeAudio, true);

  // A hidden page (tab switched, phone locked) and a phone held upright (the turn prompt
  // covers the game) both pause: the game's own minimise path, at once, and the browser's
  // sound stops too rather than playing silence.
  function updatePause() {
    if (!GH.state.started || GH.state.ended || !Module._gh_web_page_visible) return;
    const pause = document.hidden || upright.matches;
    if (pause === GH.state.paused) return;
    GH.state.paused = pause;
    Module._gh_web_page_visible(pause ? 0 : 1);
    const ctx = audioContext();
    if (!ctx) return;
    const done = pause ? ctx.suspend() : ctx.resume();
    if (done && done.catch) done.catch(() => {});
  }
  document.addEventListener("visibilitychange", updatePause);
  upright.addEventListener("change", updatePause);

  // No long-press menu, no double-tap or pinch zoom, no scrolling.
  for (const type of ["contextmenu", "selectstart", "dragstart", "gesturestart", "dblclick"]) {
    document.addEventListener(type, (e) => e.preventDefault());
  }
  document.addEventListener("touchmove", (e) => e.preventDefault(), {passive: false});

  // inOrder: fetched beside the others, run after the scripts asked for before it.
  function load(src, inOrder) {
    const s = document.createElement("script");
    s.src = src;
    s.async = !inOrder;
    s.onerror = () => fail("The game could not be loaded (" + src + "). Check the connection and reload.");
    document.body.append(s);
  }
  // The data loader first: it starts fetching the game's data beside the game itself.
  load("data.js", true);
  load("game.js", true);
  load("resolution.js", false);
})();
