// The page around the game: loading, storage, the ads and helper side of the game's bridges,
// sound unlocking, the page's visibility, and what the browser must not do to the canvas.
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);
  const canvas = $("canvas");
  // Page options that are not the game's.
  const PAGE_ONLY = new Set(["nosw"]);
  const params = new URLSearchParams(location.search);

  function fail(text) {
    const box = $("message");
    box.textContent = text;
    box.hidden = false;
    $("loading").hidden = true;
    $("loading").style.display = "none";
  }

  function note(text) {
    const n = $("note");
    n.textContent = text;
    n.hidden = false;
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

  // The game's options from the page's address: ?autoplay&fast&level=3.
  const args = [];
  for (const [key, value] of params) {
    if (PAGE_ONLY.has(key)) continue;
    args.push("--" + key);
    if (value !== "") args.push(value);
  }

  const GH = (window.GH = {
    state: {started: false, ended: false, exitStatus: null, storage: "pending", persisted: 0,
            zonesLoaded: false, rewards: 0, startedAt: 0},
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
          note("This browser does not let the game keep its progress here; playing on without saves.");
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
      // The later zones come once the player plays (a first touch, click or key), so a visit
      // that only looks at the title downloads only the title and the first zone.
      const start = () => {
        for (const type of GESTURES) document.removeEventListener(type, start, true);
        setTimeout(loadLater, 1000);
      };
      for (const type of GESTURES) document.addEventListener(type, start, true);
      // The bot plays at once (and, with fast steps, reaches the later zones in seconds).
      if (params.has("autoplay")) loadLater();
    },
    onGameEnded(status) {
      GH.state.ended = true;
      GH.state.exitStatus = status;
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

  // Loading: the data package reports "(done/total)" through setStatus.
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
      // Settings and progress live in IndexedDB, read in before the game starts.
      FS.mkdir("/data");
      try {
        FS.mount(IDBFS, {}, "/data");
      } catch (e) {
        GH.state.storage = "blocked";
      }
      if (GH.state.storage === "blocked") {
        note("This browser does not let the game keep its progress here; playing on without saves.");
        return;
      }
      addRunDependency("gh-storage");
      let answered = false;
      const loaded = (err) => {
        if (answered) return;
        answered = true;
        if (err) {
          GH.state.storage = "blocked";
          note("This browser does not let the game keep its progress here; playing on without saves.");
        } else {
          GH.state.storage = "ok";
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
  };

  const GESTURES = ["touchend", "pointerup", "mousedown", "keydown", "click"];

  // The later zones, then the service worker (which keeps every file for offline starts),
  // once the title is up.
  let laterLoading = false;
  function loadLater() {
    if (laterLoading) return;
    laterLoading = true;
    const zones = document.createElement("script");
    zones.src = "zones.js";
    zones.onload = () => {
      const done = () => {
        GH.state.zonesLoaded = true;
        if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
        if ("serviceWorker" in navigator && !params.has("nosw")) {
          navigator.serviceWorker.register("sw.js").catch((e) => console.log("service worker: " + e));
        }
      };
      // The package's files arrive once its data is fetched; its run dependency says when.
      waitForDependencies(done);
    };
    document.body.append(zones);
  }
  function waitForDependencies(then) {
    const check = () => {
      const landed = FS.analyzePath("/assets/textures/levels/2/bg.png").exists &&
                     FS.analyzePath("/assets/textures/levels/3/bg.png").exists;
      if (landed) then(); else setTimeout(check, 50);
    };
    check();
  }

  // Sound may start only after a gesture: resume SDL's audio on each until it plays.
  function resumeAudio() {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
  }
  for (const type of GESTURES) document.addEventListener(type, resumeAudio, true);

  // Hidden page (tab switched, phone locked): the game's own minimise path, at once.
  document.addEventListener("visibilitychange", () => {
    if (GH.state.started && Module._gh_web_page_visible) Module._gh_web_page_visible(document.hidden ? 0 : 1);
  });

  // No long-press menu, no double-tap or pinch zoom, no scrolling.
  for (const type of ["contextmenu", "selectstart", "dragstart", "gesturestart", "dblclick"]) {
    document.addEventListener(type, (e) => e.preventDefault());
  }
  document.addEventListener("touchmove", (e) => e.preventDefault(), {passive: false});

  function load(src, then) {
    const s = document.createElement("script");
    s.src = src;
    s.onload = then || null;
    s.onerror = () => fail("The game could not be loaded (" + src + "). Check the connection and reload.");
    document.body.append(s);
  }
  load("core.js", () => load("game.js"));
})();
