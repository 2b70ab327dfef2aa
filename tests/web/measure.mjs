// The browser build's performance figures, measured in Debian's Chromium, headless, served
// locally (make web-bench): node tests/web/measure.mjs
//   - everything a first visit downloads, compressed as served (the page, the game, both data
//     packages and the service worker's copy of every file), and what the title needs of it;
//   - from navigation to a title that takes touches (median of 5 cold starts), and the same
//     cold start under Chromium's network emulation of mobile data ("slow" 1.6 Mbit/s down,
//     0.75 up, 150 ms round trip; "fast" 9 Mbit/s, 40 ms): the time, the bytes that came
//     before the title, and, on slow, when the first level's data is in and how long New game
//     tapped 3 s after the title waits;
//   - the game's own work per frame (logic, skeletons, draw list; not the renderer) while the
//     bot plays the first and the last level in real time, median and p99;
//   - frames a second at 1280x720 during a fight.
import {launch, openPage, waitForLine, writeStore, reachedLevelStore, PHONE, GAME_SHOWN} from "./browser.mjs";

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const NETWORKS = {
  slow: {downMbit: 1.6, upMbit: 0.75, rttMs: 150},
  fast: {downMbit: 9, upMbit: 9, rttMs: 40},
};
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const chrome = await launch();
const rows = [];

async function context(viewport = PHONE) {
  const ctx = await chrome.browser.createBrowserContext();
  return {ctx, ...(await openPage(ctx, viewport))};
}

try {
  // First visit, service worker and all.
  {
    const {ctx, page, log} = await context();
    chrome.server.bytesSent = 0;
    await page.goto(chrome.url);
    await waitForLine(log, /./, 1).catch(() => {});
    await page.waitForFunction(GAME_SHOWN, {timeout: 20000});
    await sleep(3000);
    const atTitle = chrome.server.bytesSent;
    // The rest comes in the background, then the service worker keeps a copy.
    await page.waitForFunction(() => GH.state.zonesLoaded, {timeout: 30000});
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 30000}).catch(() => {});
    await sleep(2000);
    const all = chrome.server.bytesSent;
    // Offline after the first visit: the worker answers from its cache.
    const before = chrome.server.bytesSent;
    await page.reload();
    await page.waitForFunction(GAME_SHOWN, {timeout: 20000});
    const second = chrome.server.bytesSent - before;
    rows.push(["Everything a first visit that plays downloads, compressed (page, game, all zones, service worker's copy)",
               (all / 1e6).toFixed(2) + " MB", "≤ 3.5 MB"]);
    rows.push(["  of which the server had sent by 3 s after the title (the title, then the rest in the background)", (atTitle / 1e6).toFixed(2) + " MB", ""]);
    rows.push(["  a second visit downloads", (second / 1e3).toFixed(1) + " kB", ""]);
    await ctx.close();
  }

  // Navigation to a title that takes touches (the bot says when), cold.
  {
    const times = [];
    for (let i = 0; i < 5; i++) {
      const {ctx, page, log} = await context();
      const start = Date.now();
      await page.goto(chrome.url + "?nosw&autoplay");
      await waitForLine(log, /^autoplay: title_ready/, 20000);
      times.push((Date.now() - start) / 1000);
      await ctx.close();
    }
    rows.push(["Navigation to a title that takes touches, cold, local (median of 5)",
               median(times).toFixed(2) + " s", "≤ 1.5 s"]);
  }

  // Mobile data, cold cache: to the title, what came before it (compressed bodies as the
  // browser received them), and on slow when New game tapped 3 s after the title can start.
  for (const [name, net] of Object.entries(NETWORKS)) {
    const runs = [];
    for (let i = 0; i < 3; i++) {
      const {ctx, page, log} = await context();
      const cdp = await page.createCDPSession();
      await cdp.send("Network.enable");
      await cdp.send("Network.emulateNetworkConditions", {
        offline: false, latency: net.rttMs,
        downloadThroughput: net.downMbit * 1e6 / 8, uploadThroughput: net.upMbit * 1e6 / 8,
      });
      const start = Date.now();
      await page.goto(chrome.url + "?nosw&watch", {waitUntil: "domcontentloaded"});
      // The title takes touches from its first frame (its menu is enabled as it is built, on
      // the frame its data is in).
      await page.waitForFunction(GAME_SHOWN, {timeout: 120000, polling: 50});
      const shownAt = await page.evaluate(() => performance.now());
      const seconds = (Date.now() - start) / 1000;
      const bytesBy = (t) => page.evaluate((t) => {
        let n = 0;
        for (const e of performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource"))) {
          if (e.responseEnd <= t) n += e.encodedBodySize;
        }
        return n;
      }, t);
      const run = {seconds, title: await bytesBy(shownAt)};
      if (name === "slow") {
        // New game, 3 s after the title: the level waits only for what has not come yet.
        await sleep(3000);
        const ready = await page.evaluate(() => ["play", "zone1"].map((n) => GH.data.packages.get(n).state));
        const rect = await page.evaluate(() => { const r = document.getElementById("canvas").getBoundingClientRect(); return {x: r.x, y: r.y, w: r.width, h: r.height}; });
        const tapAt = Date.now();
        for (const type of ["touchStart", "touchEnd"]) {
          await cdp.send("Input.dispatchTouchEvent", {type, touchPoints: type === "touchEnd" ? [] : [{x: rect.x + 0.70 * rect.w, y: rect.y + 0.40 * rect.h, id: 1}]});
          await sleep(60);
        }
        await waitForLine(log, /^watch: controls /, 60000);
        run.newGame = (Date.now() - tapAt) / 1000;
        run.readyAtTap = ready.every((s) => s === "landed");
        await page.waitForFunction(() => GH.state.zonesLoaded, {timeout: 120000});
        run.all = await bytesBy(Infinity);
      }
      runs.push(run);
      await ctx.close();
    }
    const mid = (k) => median(runs.map((r) => r[k]));
    const label = `${net.downMbit} Mbit/s, ${net.rttMs} ms`;
    rows.push([`Title takes touches, cold, "${name}" mobile data (${label}), median of 3`,
               mid("seconds").toFixed(2) + " s", name === "slow" ? "≤ 6 s" : "≤ 2 s"]);
    rows.push([`  bytes before the title, compressed ("${name}")`, (mid("title") / 1e6).toFixed(2) + " MB", "≤ 1.0 MB"]);
    if (name === "slow") {
      rows.push(["  the whole game, compressed (every package)", (mid("all") / 1e6).toFixed(2) + " MB", "≤ 3.5 MB"]);
      rows.push(["  New game tapped 3 s after the title: to the level's controls (first level's data in at the tap: " +
                 runs.filter((r) => r.readyAtTap).length + " of 3)", mid("newGame").toFixed(2) + " s", "no wait"]);
    }
    for (const r of runs) console.error(`${name}: ${JSON.stringify(r)}`);
  }

  // The game's own work per frame: the bot plays the first and the last level in real time
  // (every frame drawn) for 600 drawn frames each; the busier one counts.
  {
    const levels = [];
    for (const level of [0, 8]) {
      const {ctx, page, log} = await context({width: 1280, height: 720, deviceScaleFactor: 1});
      // The address starts only the level a player has reached: store it first.
      await page.goto(chrome.url + "?nosw");
      await page.waitForFunction(GAME_SHOWN, {timeout: 20000});
      await writeStore(page, reachedLevelStore(level));
      await page.goto(chrome.url + `?nosw&autoplay&watch&level=${level}`);
      const l = await waitForLine(log, /^watch: frame_times level=/, 60000);
      const f = (k) => Number(new RegExp(k + "=([\\d.]+)").exec(l)[1]);
      levels.push({level: f("level"), frames: f("frames"), median: f("game_us_median"), p99: f("game_us_p99"), render: f("render_us_median")});
      await ctx.close();
    }
    const busiest = levels.reduce((a, b) => (b.median > a.median ? b : a));
    rows.push([`Game's own work per frame at 1280x720, busier of the first and last level (${busiest.level}; ${busiest.frames} frames), median / p99`,
               (busiest.median / 1000).toFixed(3) + " ms / " + (busiest.p99 / 1000).toFixed(3) + " ms", "≤ 1 ms median"]);
    rows.push(["  renderer's part of the same frames (WebGL through SwiftShader), median",
               (busiest.render / 1000).toFixed(2) + " ms", ""]);
    for (const l of levels) console.error(`level ${l.level}: ${l.frames} frames, game ${l.median} us median, p99 ${l.p99} us, render ${l.render} us`);
  }

  // Frames a second in a fight (the bot plays in real time): 1280x720, and a phone's screen,
  // at the pixels the page chooses and at the screen's own (the page kept from changing them).
  for (const [name, viewport, fixed] of [["1280x720", {width: 1280, height: 720, deviceScaleFactor: 1}, false],
                                         ["a phone's 915x412 at DPR 2.625, pixels as the page chooses them", PHONE, false],
                                         ["a phone's 915x412 at DPR 2.625, all 2402x1081 pixels", PHONE, true]]) {
    const {ctx, page, log} = await context(viewport);
    if (fixed) {
      await page.evaluateOnNewDocument(() => {
        Object.defineProperty(window, "devicePixelRatio", {value: window.devicePixelRatio, configurable: false});
      });
    }
    await page.goto(chrome.url + "?nosw&autoplay");
    await waitForLine(log, /^autoplay: level_entered level=1/, 20000);
    // Time for the page to settle on its pixels.
    await sleep(viewport === PHONE ? 12000 : 4000);
    const fps = await page.evaluate(() => new Promise((done) => {
      let n = 0;
      const start = performance.now();
      const tick = () => { n++; if (performance.now() - start < 5000) requestAnimationFrame(tick); else done(n / ((performance.now() - start) / 1000)); };
      requestAnimationFrame(tick);
    }));
    const renderer = await page.evaluate(() => {
      const gl = document.createElement("canvas").getContext("webgl");
      const ext = gl && gl.getExtension("WEBGL_debug_renderer_info");
      return ext ? gl.getParameter(ext.UNMASKED_RENDERER_WEBGL) : "unknown";
    });
    console.error("WebGL renderer: " + renderer);
    const ratio = await page.evaluate(() => ({ratio: GH.state.pixelRatio || window.devicePixelRatio, width: document.getElementById("canvas").width, height: document.getElementById("canvas").height}));
    rows.push([`Frames a second in a fight at ${name}, headless (drawn at ${ratio.width}x${ratio.height})`, fps.toFixed(1), viewport === PHONE && !fixed ? "55" : "60"]);
    await ctx.close();
  }
} finally {
  await chrome.close();
}

const w = Math.max(...rows.map((r) => r[0].length));
console.log("| " + "Measure".padEnd(w) + " | Value | Target |");
console.log("|" + "-".repeat(w + 2) + "|-------|--------|");
for (const [a, b, c] of rows) console.log(`| ${a.padEnd(w)} | ${b} | ${c} |`);
