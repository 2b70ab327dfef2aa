// The game's data in the browser: a few packages (web/pack_assets.py) fetched as the game needs
// them. "core" comes before the game starts; a screen asks for the rest through
// GH.data.progress (its loading screen waits and shows how far they have come), and once the
// first screen is up the others follow one at a time, the first zone first. Pictures are
// WebP, decoded here by the browser and handed to the game as pixels when it loads them.
"use strict";

(function () {
  const {packages: PACKAGES, levels: LEVEL_ZONES} = __PACKAGES__;
  // The game's code, decoded (game.wasm's size).
  const CODE_BYTES = __CODE_BYTES__;
  const ROOT = "/assets/";
  // A failed fetch is tried again after this long, growing to a few seconds.
  const RETRY_MS = 500;
  const GH = window.GH;
  const params = new URLSearchParams(location.search);

  const byName = new Map();   // name -> package state
  const owner = new Map();    // relative path -> package name
  const pictures = new Map(); // relative path -> ImageBitmap
  for (const p of PACKAGES) {
    byName.set(p.name, {...p, got: 0, state: "waiting", blob: null, waiters: []});
    for (const [path] of p.files) owner.set(path, p.name);
  }

  let fsReady = false;
  const afterFs = [];
  function whenFsReady(fn) { if (fsReady) fn(); else afterFs.push(fn); }

  function status(p) {
    if (p.name === "core") Module.setStatus("Downloading data... (" + p.got + "/" + p.bytes + ")");
  }

  async function download(p) {
    for (let attempt = 0; ; attempt++) {
      try {
        const response = await fetch(p.file);
        if (!response.ok) throw new Error("HTTP " + response.status);
        const reader = response.body.getReader();
        const parts = [];
        p.got = 0;
        for (;;) {
          const {done, value} = await reader.read();
          if (done) break;
          parts.push(value);
          p.got += value.length;
          GH.data.trouble = false;
          status(p);
        }
        if (p.got !== p.bytes) throw new Error("got " + p.got + " of " + p.bytes + " bytes");
        return new Blob(parts);
      } catch (e) {
        console.log("data: " + p.file + " failed (" + e.message + "), trying again");
        // The loading screen says so until bytes come again.
        GH.data.trouble = true;
        p.got = 0;
        await new Promise((r) => setTimeout(r, Math.min(RETRY_MS * 2 ** attempt, 5000)));
      }
    }
  }

  // The package's files into the file system and its pictures decoded: only then has it landed.
  async function land(p, blob) {
    await new Promise((ok) => whenFsReady(ok));
    const bytes = new Uint8Array(await blob.arrayBuffer());
    const decoding = [];
    for (const [path, offset, size, picture] of p.files) {
      const full = ROOT + path;
      const dir = full.slice(0, full.lastIndexOf("/"));
      Module.FS_createPath("/", dir.slice(1), true, true);
      const data = bytes.subarray(offset, offset + size);
      FS.writeFile(full, data);
      if (picture) {
        decoding.push(createImageBitmap(new Blob([data], {type: "image/webp"}),
                                        {premultiplyAlpha: "none", colorSpaceConversion: "none"})
          .then((bitmap) => pictures.set(path, bitmap))
          .catch((e) => console.log("data: " + path + " does not decode: " + e)));
      }
    }
    await Promise.all(decoding);
  }

  function fetchPackage(p) {
    if (p.state !== "waiting") return p.done;
    p.state = "fetching";
    p.downloaded = download(p);
    p.done = p.downloaded.then((blob) => land(p, blob)).then(() => {
      p.state = "landed";
      p.got = p.bytes;
      if (fsReady && Module._gh_web_files_arrived) Module._gh_web_files_arrived();
      afterLanding();
    });
    return p.done;
  }

  // The rest, one at a time once the first screen's data is in, in the order a player needs
  // them: the fight's figures, the first zone (New game), the fight's sounds, the music, then
  // the other zones.
  const ORDER = ["core", "play", "zone1", "effects", "music"];
  let queueStarted = false;
  function startQueue() {
    if (queueStarted) return;
    queueStarted = true;
    const rank = (name) => (ORDER.includes(name) ? ORDER.indexOf(name) : ORDER.length) * 100 +
                           Number(name.replace(/\D/g, "") || 0);
    const order = [...byName.values()].sort((a, b) => rank(a.name) - rank(b.name));
    (async () => { for (const p of order) await fetchPackage(p); })();
  }

  function afterLanding() {
    const all = [...byName.values()].every((p) => p.state === "landed");
    if (all && !GH.state.zonesLoaded) {
      GH.state.zonesLoaded = true;
      // Everything is here: the service worker keeps it for offline starts.
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
      if ("serviceWorker" in navigator && !params.has("nosw")) {
        navigator.serviceWorker.register("sw.js").catch((e) => console.log("service worker: " + e));
      }
    }
  }

  let asked = false, waiting = false;
  GH.data = {
    // Set while the last fetch failed and no bytes have come since (no network); the loading
    // screen reads it.
    trouble: false,
    // How much of the files (paths as the game names them) is here, 0 to 1; with fetch (a
    // screen waits for them) starts fetching the packages that hold them at once. A path no
    // package holds counts as here.
    progress(paths, fetch = true) {
      let need = 0, have = 0;
      const seen = new Set();
      for (const path of paths) {
        const name = owner.get(path.replace(/^\.?\//, ""));
        if (!name || seen.has(name)) continue;
        seen.add(name);
        const p = byName.get(name);
        if (p.state === "waiting" && fetch) fetchPackage(p);
        need += p.bytes;
        have += p.state === "landed" ? p.bytes : Math.min(p.got, p.bytes - 1);
      }
      const fraction = need === 0 ? 1 : have / need;
      if (!fetch) return fraction;
      asked = true;
      waiting = fraction < 1;
      if (fraction >= 1) startQueue();
      return fraction;
    },
    // Whether the game has asked for its first screen's files and no screen waits for any.
    settled() { return asked && !waiting; },
    // The decoded picture at a path as the game's files resolve it ("assets/textures/..."),
    // or null.
    picture(full) { return pictures.get(full.replace(/^\.?\/*/, "").replace(/^assets\//, "")) || null; },
    packages: byName,
  };

  // Straight-alpha pixels of a decoded picture, rows top to bottom: through a WebGL texture
  // (exact), or a 2D canvas where WebGL is missing (its premultiplied store rounds the colour
  // of nearly clear pixels).
  let gl = null, glTried = false;
  GH.data.pixels = function (bitmap) {
    const w = bitmap.width, h = bitmap.height;
    const out = new Uint8Array(w * h * 4);
    if (!glTried) {
      glTried = true;
      const c = document.createElement("canvas");
      gl = c.getContext("webgl", {premultipliedAlpha: false, antialias: false, depth: false});
    }
    if (gl) {
      const tex = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, tex);
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
      gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
      gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
      const fb = gl.createFramebuffer();
      gl.bindFramebuffer(gl.FRAMEBUFFER, fb);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, tex, 0);
      const ok = gl.checkFramebufferStatus(gl.FRAMEBUFFER) === gl.FRAMEBUFFER_COMPLETE;
      if (ok) gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, out);
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      gl.deleteFramebuffer(fb);
      gl.deleteTexture(tex);
      if (ok) return out;
    }
    const c = document.createElement("canvas");
    c.width = w; c.height = h;
    const g = c.getContext("2d");
    g.drawImage(bitmap, 0, 0);
    out.set(g.getImageData(0, 0, w, h).data);
    return out;
  };

  // The core package before the game starts; its fetch begins at once, beside the game's own.
  const core = byName.get("core");
  fetchPackage(core);
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    fsReady = true;
    for (const fn of afterFs.splice(0)) fn();
    if (core.state !== "landed") {
      addRunDependency("gh-core");
      core.done.then(() => removeRunDependency("gh-core"));
    }
  });

  // A first visit's title shows the first level's zone: with no stored progress at all (no
  // storage of the game's yet), its fetch starts once the core package is in and the game's
  // code nearly so, rather than when the title asks for it. Not before: the three would share
  // the line, and the game could start only once all of it had come; this way it starts while
  // the zone comes. The code's last tenth is still coming as the zone is asked for, so the line
  // does not stand idle for the request's round trip. A returning player's title asks for the
  // zone reached.
  const CODE_NEARLY_IN = 0.9;
  const codeNearlyIn = new Promise((ok) => {
    GH.codeIn.then(ok);
    (function check() {
      if (GH.codeGot() >= CODE_NEARLY_IN * CODE_BYTES) ok();
      else setTimeout(check, 20);
    })();
  });
  if (indexedDB && indexedDB.databases) {
    const firstVisit = indexedDB.databases()
      .then((known) => !known.some((db) => db.name === "/data"), () => false);
    // The core package lands only once the game runs: its download is what counts here.
    Promise.all([firstVisit, codeNearlyIn, core.downloaded]).then(([first]) => {
      if (first) fetchPackage(byName.get(LEVEL_ZONES[0]));
    });
  }
})();
