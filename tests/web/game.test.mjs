// The browser build played in Chromium: the title, real touches, the bot's nine levels,
// lasting saves and the web side of the ads bridge.
import {test, before, after} from "node:test";
import assert from "node:assert/strict";
import {spawnSync} from "node:child_process";
import {existsSync, mkdtempSync, readFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {launch, openPage, openGame, readStore as store, pictureDifference, waitForLine, PHONE, TITLE_PARTS, repo, GAME_SHOWN} from "./browser.mjs";

let chrome;
before(async () => { chrome = await launch(); });
after(async () => { if (chrome) await chrome.close(); });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const freshPage = (options, viewport) => openGame(chrome, options, viewport);


async function canvasRect(page) {
  return page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return {x: r.x, y: r.y, width: r.width, height: r.height};
  });
}

// Fingers on the canvas through the DevTools protocol, as a phone's touch screen sends them:
// a new finger comes with every finger already down, a lifted one alone.
async function touchscreen(page) {
  const cdp = await page.createCDPSession();
  const rect = await canvasRect(page);
  const down = new Map();
  const at = ([fx, fy]) => ({x: rect.x + fx * rect.width, y: rect.y + fy * rect.height});
  const points = () => [...down.entries()].map(([id, p]) => ({...p, id}));
  return {
    async press(id, where) {
      down.set(id, at(where));
      await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: points()});
    },
    async lift(id) {
      const point = {...down.get(id), id};
      down.delete(id);
      await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: [point]});
    },
    async tap(id, where) {
      await this.press(id, where);
      await sleep(60);
      await this.lift(id);
    },
  };
}


// Where the title's menu puts its items, as fractions of the picture.
const TITLE = {newGame: [0.70, 0.40], shop: [0.70, 0.525]};
// The shop seen from the title: the free coins offer and the second kick tier.
const SHOP = {freeCoins: [0.86, 0.58], kickTier2: [0.388, 0.59]};



test("the page loads without a console error and draws the title as the desktop does", async () => {
  // The seed the desktop takes with --fast, so both show the same scenery behind the logo.
  const {context, page, log} = await freshPage("seed=1");
  await sleep(3000);  // the menu has slid in
  const rect = await canvasRect(page);
  const state = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return {pixels: [c.width, c.height], storage: GH.state.storage, ratio: GH.state.pixelRatio};
  });
  // The whole screen, drawn at the pixels the page chose (the screen's own, fewer where frames
  // ran late, never fewer than the CSS pixels).
  assert.ok(Math.abs(rect.width - PHONE.width) < 1 && Math.abs(rect.height - PHONE.height) < 1,
            JSON.stringify(rect));
  assert.ok(state.ratio >= 1 && state.ratio <= PHONE.deviceScaleFactor, JSON.stringify(state));
  assert.ok(Math.abs(state.pixels[0] - rect.width * state.ratio) <= 2, JSON.stringify(state));
  assert.equal(state.storage, "ok");
  const shot = await page.screenshot({clip: rect});

  const desktop = join(repo, "build/release/desktop/gravel-havoc");
  assert.ok(existsSync(desktop), "the desktop build is needed for the reference picture: " + desktop);
  const dir = mkdtempSync(join(tmpdir(), "gh-title-"));
  const ref = join(dir, "title.png");
  // The desktop's picture at the same shape: both lay the title out for the screen they have.
  const run = spawnSync(desktop, ["--headless", "--fast", "--frames", "180", "--data-dir", dir, "--no-java",
                                  "--size", `${Math.round(rect.width)}x${Math.round(rect.height)}`,
                                  "--screenshot", ref], {encoding: "utf8"});
  assert.equal(run.status, 0, run.stderr);
  const diff = await pictureDifference(page, shot, readFileSync(ref), TITLE_PARTS);
  console.log("title parts' difference from the desktop's (per channel): " + JSON.stringify(diff));
  for (const [part, d] of Object.entries(diff)) assert.ok(d < 15, `${part} differs by ${d.toFixed(1)}`);
  // The same parts moved by a twentieth of the width do not pass.
  const moved = await page.screenshot({clip: {...rect, x: rect.x + rect.width / 20}});
  const off = await pictureDifference(page, moved, readFileSync(ref), TITLE_PARTS);
  console.log("moved: " + JSON.stringify(off));
  for (const [part, d] of Object.entries(off)) assert.ok(d > 25, `${part} moved still matches (${d.toFixed(1)})`);
  // Resized to another shape, the picture keeps the shape it was laid out for, as large as
  // fits, still at the screen's pixels.
  await page.setViewport({...PHONE, width: 740, height: 360});
  await sleep(500);
  const turned = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return {w: r.width, h: r.height, pixels: c.width, ratio: GH.state.pixelRatio};
  });
  assert.ok(Math.abs(turned.w - 740) < 1 && Math.abs(turned.w / turned.h - PHONE.width / PHONE.height) < 0.01,
            JSON.stringify(turned));
  assert.ok(Math.abs(turned.pixels - turned.w * turned.ratio) <= 2, JSON.stringify(turned));
  assert.deepEqual(log.errors, []);
  await context.close();
});

test("where the browser keeps no storage, the page says so in one line and the game plays on", async () => {
  const context = await chrome.browser.createBrowserContext();
  const {page, log} = await openPage(context);
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, "indexedDB", {configurable: true, get: () => undefined});
  });
  await page.goto(chrome.url + "?nosw");
  await page.waitForFunction(GAME_SHOWN, {timeout: 20000});
  await sleep(2500);
  const state = await page.evaluate(() => ({storage: GH.state.storage, note: document.getElementById("note").hidden ? "" : document.getElementById("note").textContent}));
  assert.equal(state.storage, "blocked");
  assert.match(state.note, /without saves/);
  // The line goes by itself; it does not stay over the game.
  await page.waitForFunction(() => document.getElementById("note").hidden, {timeout: 10000});
  const fingers = await touchscreen(page);
  await fingers.tap(1, TITLE.newGame);
  await waitForLine(log, /SWLevelUp: Started level/, 10000);  // it plays on
  assert.deepEqual(log.errors, []);
  await context.close();
});

test("two fingers at once: hold walk, tap punch, start a game, move the hero, kill an enemy", async () => {
  const {context, page, log} = await freshPage("watch&debug-log");
  await sleep(2500);
  const fingers = await touchscreen(page);
  await fingers.tap(1, TITLE.newGame);
  const line = await waitForLine(log, /^watch: controls /, 20000);
  const where = Object.fromEntries([...line.matchAll(/(\w+)=([\d.]+),([\d.]+)/g)].map((m) => [m[1], [+m[2], +m[3]]]));
  const startLine = await waitForLine(log, /^watch: level=1 /);
  const startX = Number(/hero_x=(-?\d+)/.exec(startLine)[1]);
  // One finger holds "right" while the other punches: the hero walks on.
  await fingers.press(1, where.right);
  for (let i = 0; i < 8 && !log.lines.some((l) => /^play anim: attack/.test(l)); i++) {
    await fingers.tap(2, where.punch);
    await sleep(250);
  }
  const heroX = () => Number(/hero_x=(-?\d+)/.exec([...log.lines].reverse().find((l) => /^watch: level=1 /.test(l)))[1]);
  for (let i = 0; i < 30 && heroX() <= startX + 40; i++) await sleep(100);
  const walked = heroX();
  assert.ok(walked > startX + 40, `the hero walked from ${startX} to ${walked} while punching`);
  assert.ok(log.lines.some((l) => /^play anim: attack/.test(l)), "no punch while walking");
  // Then as a player fights: walk towards the nearest enemy, and once it is within reach let
  // the walking button go and hit it (kicks for the low ones).
  let held = "right";
  const deadline = Date.now() + 40000;
  let killed = 0;
  while (Date.now() < deadline && killed < 1) {
    const last = [...log.lines].reverse().find((l) => /^watch: level=1 /.test(l));
    killed = Number(/killed=(\d+)/.exec(last)[1]);
    const m = /nearest=(-?\d+) reach=(\d+) low=(\d)/.exec(last);
    if (!m) { await sleep(100); continue; }
    const [dx, reach, low] = [Number(m[1]), Number(m[2]), m[3] === "1"];
    const want = Math.abs(dx) <= reach ? null : dx < 0 ? "left" : "right";
    if (want !== held) {
      if (held) await fingers.lift(1);
      if (want) await fingers.press(1, where[want]);
      held = want;
    }
    if (!want) await fingers.tap(2, low ? where.kick : where.punch);
    await sleep(150);
  }
  if (held) await fingers.lift(1);
  assert.ok(killed >= 1, "no enemy died; last lines:\n" + log.lines.slice(-8).join("\n"));
  assert.deepEqual(log.errors, []);
  await context.close();
});

test("the autoplay bot wins all nine levels in the browser", async () => {
  const {context, page, log} = await freshPage("autoplay&fast");
  const end = await waitForLine(log, /^autoplay: (won|gave_up) /, 240000);
  assert.match(end, /^autoplay: won .*levels=9/);
  await page.waitForFunction(() => GH.state.ended, {timeout: 5000});
  assert.equal(await page.evaluate(() => GH.state.exitStatus), 0);
  const levels = log.lines.filter((l) => /^autoplay: level_entered/.test(l)).map((l) => Number(/level=(\d+)/.exec(l)[1]));
  assert.deepEqual([...new Set(levels)], [1, 2, 3, 4, 5, 6, 7, 8, 9]);
  // Every zone's pictures were there when its levels came, the later ones fetched meanwhile.
  const missing = /not found|cannot (load|decode|render)|empty picture|has no (skin|slot|attachment|animation)|no skeleton|couldn't load/i;
  assert.deepEqual(log.lines.filter((l) => missing.test(l)), []);
  assert.ok(await page.evaluate(() => GH.state.zonesLoaded));
  assert.deepEqual(log.errors, []);
  await context.close();
});

test("free coins pay once through the ads bridge; a purchase survives a reload made right after it", async () => {
  const {context, page, log} = await freshPage();
  await sleep(2500);
  const fingers = await touchscreen(page);
  await fingers.tap(1, TITLE.shop);
  await sleep(1500);
  await fingers.tap(1, SHOP.freeCoins);
  await page.waitForSelector("#video", {timeout: 5000});
  // A second request while the video plays shows no second one.
  await fingers.tap(1, SHOP.freeCoins);
  assert.equal(await page.evaluate(() => document.querySelectorAll("#video").length), 1);
  await page.waitForFunction(() => /earned/.test(document.querySelector("#video .count").textContent), {timeout: 10000});
  await sleep(500);
  await page.waitForFunction(() => GH.state.persisted > 0 && !GH._syncing, {timeout: 5000});
  await page.click("#video-close");
  await sleep(1500);
  assert.equal(await page.evaluate(() => GH.state.rewards), 1);
  const paid = await store(page);
  assert.equal(Number(paid.coins || 0) + Number(paid.boughtCoins || 0), 25, JSON.stringify(paid));

  // Buy the second kick tier (5 coins) and reload as soon as the page has stored it.
  const before = await page.evaluate(() => GH.state.persisted);
  await fingers.tap(1, SHOP.kickTier2);
  await page.waitForFunction((n) => GH.state.persisted > n && !GH._syncing, {timeout: 5000}, before);
  const bought = await store(page);
  await page.reload();
  await page.waitForFunction(GAME_SHOWN, {timeout: 20000});
  const kept = await store(page);
  assert.deepEqual(kept, bought);
  assert.equal(Number(kept.coins || 0) + Number(kept.boughtCoins || 0), 20, JSON.stringify(kept));
  assert.deepEqual(log.errors, []);
  await context.close();
});

test("sound starts with the first touch; a hidden page pauses the game and coming back resumes it", async () => {
  const {context, page, log} = await freshPage("watch");
  await sleep(2500);
  const audio = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none");
  // A phone's browser holds sound back until a gesture (this headless one may not): hold it
  // back as a phone would, and the first touch must bring it.
  assert.notEqual(await audio(), "none");
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  assert.equal(await audio(), "suspended");
  const fingers = await touchscreen(page);
  await fingers.tap(1, TITLE.newGame);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", {timeout: 5000});
  const line = await waitForLine(log, /^watch: controls /, 20000);
  const where = Object.fromEntries([...line.matchAll(/(\w+)=([\d.]+),([\d.]+)/g)].map((m) => [m[1], [+m[2], +m[3]]]));
  const heroX = () => Number(/hero_x=(-?\d+)/.exec([...log.lines].reverse().find((l) => /^watch: level=1 /.test(l)))[1]);
  await fingers.press(1, where.right);
  await sleep(500);
  // The page is hidden (the tab switched away): the browser says so through visibilitychange.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", {configurable: true, get: () => h});
    Object.defineProperty(document, "visibilityState", {configurable: true, get: () => (h ? "hidden" : "visible")});
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  await sleep(300);
  const pausedAt = heroX();
  await sleep(1000);
  assert.equal(heroX(), pausedAt, "the hero walked on in a hidden page");
  await setHidden(false);
  await sleep(1000);
  await fingers.lift(1);
  // Back the way he came: walking on, he may already stand where the road starts to scroll.
  await fingers.press(1, where.left);
  for (let i = 0; i < 30 && heroX() >= pausedAt - 40; i++) await sleep(100);
  await fingers.lift(1);
  assert.ok(heroX() < pausedAt - 40, `the hero stayed at ${heroX()} after coming back`);
  assert.deepEqual(log.errors, []);
  await context.close();
});

test("after the first visit the game starts offline, from the service worker's copy", async () => {
  const context = await chrome.browser.createBrowserContext();
  const {page, log} = await openPage(context);
  await page.goto(chrome.url);
  await page.waitForFunction(GAME_SHOWN, {timeout: 20000});
  const fingers = await touchscreen(page);
  await fingers.tap(1, [0.5, 0.1]);  // the player plays: the later zones and the worker follow
  await page.waitForFunction(() => GH.state.zonesLoaded, {timeout: 30000});
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 30000});
  await page.setOfflineMode(true);
  const served = chrome.server.bytesSent;
  await page.reload();
  await page.waitForFunction(GAME_SHOWN, {timeout: 20000});
  await fingers.tap(1, [0.5, 0.1]);
  await page.waitForFunction(() => GH.state.zonesLoaded, {timeout: 20000});
  assert.equal(chrome.server.bytesSent, served, "the offline start fetched from the server");
  await page.setOfflineMode(false);
  assert.deepEqual(log.errors.filter((e) => !/ERR_INTERNET_DISCONNECTED/.test(e)), []);
  await context.close();
});
