// Returning players past the first zone: the title and the level Continue opens show their
// zone's whole scenery on the first frame they are visible, whether the data comes from the
// network or from the service worker's copy, and nothing is ever missing.
import {test, before, after} from "node:test";
import assert from "node:assert/strict";
import {spawnSync} from "node:child_process";
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {launch, openPage, waitForLine, pictureDifference, writeStore, reachedLevelStore, PHONE, repo} from "./browser.mjs";

let chrome;
before(async () => { chrome = await launch(); });
after(async () => { if (chrome) await chrome.close(); });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const desktop = join(repo, "build/release/desktop/gravel-havoc");
const MISSING = /not found|cannot (load|decode|render)|empty picture|does not decode|no skeleton|couldn't load/i;

// The store of a player who reached level index `reached`, and the desktop's title for that
// player at the page's shape (both run with seed 1, so the scenery is placed alike).
function desktopPlayer(reached, size) {
  const store = reachedLevelStore(reached);
  const dir = mkdtempSync(join(tmpdir(), "gh-zone-"));
  try {
    writeFileSync(join(dir, "UserDefault.ghkv"), store);
    const title = join(dir, "title.png");
    const shot = spawnSync(desktop, ["--headless", "--fast", "--no-java", "--data-dir", dir,
                                     "--size", `${size.width}x${size.height}`, "--frames", "180",
                                     "--screenshot", title], {encoding: "utf8"});
    assert.equal(shot.status, 0, shot.stderr);
    return {store, title: readFileSync(title)};
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

// Parts of the title as fractions of the picture: the backdrop above the logo, the road and
// the scenery under the menu, and the logo itself (over the hero when the scenery is missing).
const PARTS = {sky: [0.0, 0.0, 0.8, 0.2], road: [0.3, 0.8, 1.0, 1.0], logo: [0.10, 0.25, 0.52, 0.52]};

// The loading screen is black with one white line; the title is neither.
async function firstTitleFrame(page) {
  return page.evaluate(() => new Promise((done) => {
    const c = document.getElementById("canvas");
    const probe = document.createElement("canvas");
    probe.width = 64; probe.height = 36;
    const g = probe.getContext("2d");
    const started = performance.now();
    const look = () => {
      g.drawImage(c, 0, 0, 64, 36);
      const d = g.getImageData(0, 0, 64, 36).data;
      let lit = 0;
      for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] > 60) lit++;
      if (lit > 64 * 36 * 0.5) done(performance.now() - started);
      else if (performance.now() - started > 20000) done(-1);
      else requestAnimationFrame(look);
    };
    look();
  }));
}

const CASES = [
  {name: "level 4, from the network", reached: 3, zone: "zone2", worker: false},
  {name: "level 8, from the service worker's copy", reached: 7, zone: "zone3", worker: true},
];

for (const c of CASES) {
  test(`a returning player at ${c.name} sees the zone's whole scenery on the title and after Continue`, async () => {
    const context = await chrome.browser.createBrowserContext();
    const {page, log} = await openPage(context);
    const ref = desktopPlayer(c.reached, PHONE);
    const query = "?seed=1&watch" + (c.worker ? "" : "&nosw");
    await page.goto(chrome.url + query);
    await page.waitForFunction(() => window.GH && GH.state.started, {timeout: 20000});
    if (c.worker) {
      // A first visit that stays until everything is in: the worker then holds every file.
      await page.waitForFunction(() => GH.state.zonesLoaded, {timeout: 60000});
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 30000});
    }
    // The player's progress, as the desktop stored it, into the page's storage.
    await writeStore(page, ref.store);
    const cdp = await page.createCDPSession();
    // Nothing from the browser's own cache: the data comes from the server or the worker.
    await cdp.send("Network.setCacheDisabled", {cacheDisabled: true});
    const served = chrome.server.bytesSent;
    await page.reload();
    await page.waitForFunction(() => window.GH && GH.state.started, {timeout: 20000});
    const shown = await firstTitleFrame(page);
    assert.ok(shown >= 0, "the title never came");
    // On the frame the title is first visible its zone has landed, not the others yet, or
    // it waited for nothing.
    const zone = await page.evaluate((z) => GH.data.packages.get(z).state, c.zone);
    assert.equal(zone, "landed");
    if (c.worker) assert.equal(chrome.server.bytesSent, served, "the worker's copy was not used");
    await sleep(3000);  // the menu has slid in
    const rect = await page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return {x: r.x, y: r.y, width: r.width, height: r.height};
    });
    const shot = await page.screenshot({clip: rect});
    const diff = await pictureDifference(page, shot, ref.title, PARTS);
    console.log(`${c.name}: title parts' difference from the desktop's: ${JSON.stringify(diff)}`);
    for (const [part, d] of Object.entries(diff)) assert.ok(d < 15, `${part} differs by ${d.toFixed(1)}`);

    // Continue, tapped at once: the level of the player's zone, whole.
    const cdpTouch = (type, x, y) => cdp.send("Input.dispatchTouchEvent", {type, touchPoints: type === "touchEnd" ? [] : [{x, y, id: 1}]});
    const [cx, cy] = [rect.x + 0.70 * rect.width, rect.y + 0.40 * rect.height];
    await cdpTouch("touchStart", cx, cy);
    await sleep(60);
    await cdpTouch("touchEnd", cx, cy);
    // Once the start screen's shade has gone and the controls take touches.
    await waitForLine(log, /^watch: controls /, 20000);
    await sleep(500);
    const level = await page.screenshot({clip: rect});
    const lit = await page.evaluate(async (data) => {
      const img = new Image();
      img.src = "data:image/png;base64," + data;
      await img.decode();
      const g = Object.assign(document.createElement("canvas"), {width: 64, height: 36}).getContext("2d");
      g.drawImage(img, 0, 0, 64, 36);
      const d = g.getImageData(0, 0, 64, 36).data;
      let n = 0;
      for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] > 60) n++;
      return n / (64 * 36);
    }, level.toString("base64"));
    assert.ok(lit > 0.5, `the level is mostly black (${(lit * 100).toFixed(0)} % lit)`);
    assert.deepEqual(log.lines.filter((l) => MISSING.test(l)), []);
    assert.deepEqual(log.errors, []);
    await cdp.send("Network.setCacheDisabled", {cacheDisabled: false});
    await context.close();
  });
}
