// The page as phones meet it: shared links with tracking tags and odd values, a returning
// player's progress, a phone opened upright and turned, and the page's own notes.
import {test, before, after} from "node:test";
import assert from "node:assert/strict";
import {launch, openPage, openGame, readStore, writeStore, reachedLevelStore, pictureDifference,
        waitForLine, PHONE, TITLE_PARTS, GAME_SHOWN} from "./browser.mjs";

let chrome;
before(async () => { chrome = await launch(); });
after(async () => { if (chrome) await chrome.close(); });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const UPRIGHT = {...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: false};
const started = (page) => page.waitForFunction(GAME_SHOWN, {timeout: 20000});

test("shared links and bad values reach the game, and no address moves a stored level 8", async () => {
  const {context, page, log} = await openGame(chrome);
  await writeStore(page, reachedLevelStore(8));
  const cases = [
    // address, the one line naming what the page left out (null: none), what the game then says
    ["fbclid=IwAR2xYz_1", /^page: ignored in the address: fbclid=IwAR2xYz_1 \(not an option/, null],
    ["utm_source=share&utm_medium=social", /utm_source=share \(.*\), utm_medium=social \(/, null],
    ["level=", /: level \(not a whole number\)$/, null],
    ["level=-1", /: level=-1 \(not a whole number\)$/, null],
    ["seed=abc", /: seed=abc \(not a whole number\)$/, null],
    ["constructor&__proto__=x", /: constructor \(not an option.*, __proto__=x \(not an option/, null],
    ["data-dir=/tmp&frames=30&screenshot=x.png", /data-dir=\/tmp .*frames=30 .*screenshot=x\.png/, null],
    ["level=0", null, /^host: level 0 asked for, but level 8 is the one reached; the title stays/],
    ["level=3&fbclid=x", /: fbclid=x \(/, /^host: level 3 asked for, but level 8 is the one reached/],
    ["level=8", null, /^host: starting level 8$/],
  ];
  for (const [address, ignored, said] of cases) {
    log.lines.length = 0;
    await page.goto(chrome.url + "?nosw&" + address);
    await started(page);
    const lines = log.lines.filter((l) => /^page: ignored/.test(l));
    if (ignored) {
      assert.equal(lines.length, 1, address + ": " + lines.join(" / "));
      assert.match(lines[0], ignored, address);
    } else {
      assert.deepEqual(lines, [], address);
    }
    if (said) {
      await waitForLine(log, said, 15000);
    } else {
      await sleep(1500);  // well past the 30 frames that would have stopped it
    }
    assert.equal(await page.evaluate(() => GH.state.ended), false, address + ": the game stopped");
    assert.equal((await readStore(page)).lastOpenedLevel, "8", address);
  }
  assert.deepEqual(log.errors, []);
  await context.close();
});

test("opened upright and then turned, the game fills the screen as one opened sideways", async () => {
  const context = await chrome.browser.createBrowserContext();
  const {page, log} = await openPage(context, UPRIGHT);
  await page.goto(chrome.url + "?nosw&seed=1");
  // Everything is loaded, and the game waits for the turn behind the prompt.
  await page.waitForFunction(() => /100%/.test(document.getElementById("loading-text").textContent), {timeout: 20000});
  await sleep(500);
  assert.equal(await page.evaluate(() => GH.state.started), false, "the game started upright");
  assert.notEqual(await page.evaluate(() => getComputedStyle(document.getElementById("rotate")).display), "none");
  await page.setViewport(PHONE);
  await started(page);
  await sleep(3000);  // the menu has slid in
  const shape = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return {x: r.x, y: r.y, width: r.width, height: r.height, pixels: c.width, ratio: GH.state.pixelRatio};
  });
  assert.ok(Math.abs(shape.width - PHONE.width) < 1 && Math.abs(shape.height - PHONE.height) < 1, JSON.stringify(shape));
  // At the pixels the page chose: the screen's own, fewer where frames ran late.
  assert.ok(Math.abs(shape.pixels - PHONE.width * shape.ratio) <= 2, JSON.stringify(shape));
  const turned = await page.screenshot({clip: shape});

  const sideways = await openGame(chrome, "seed=1");
  await sleep(3000);
  const reference = await sideways.page.screenshot({clip: shape});
  const diff = await pictureDifference(page, turned, reference, TITLE_PARTS);
  console.log("title turned from upright against one opened sideways (per channel): " + JSON.stringify(diff));
  // Both are laid out for the same screen: they draw the same picture.
  for (const [part, d] of Object.entries(diff)) assert.ok(d < 5, `${part} differs by ${d.toFixed(1)}`);
  assert.deepEqual(log.errors, []);
  await sideways.context.close();
  await context.close();
});

test("turned upright mid-fight, the game holds still with its sound off, and goes on turned back", async () => {
  const {context, page, log} = await openGame(chrome, "watch");
  await sleep(2500);  // the menu has slid in
  // "New game", tapped: the first touch also lets the sound start.
  await page.touchscreen.tap(PHONE.width * 0.70, PHONE.height * 0.40);
  const audio = () => page.evaluate(() => Module.SDL2.audioContext.state);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", {timeout: 5000});
  // The hero walks until the first enemy comes, then stands while it walks up to him.
  const controls = await waitForLine(log, /^watch: controls /, 20000);
  const [, rx, ry] = /right=([\d.]+),([\d.]+)/.exec(controls).map(Number);
  await page.touchscreen.touchStart(rx * PHONE.width, ry * PHONE.height);
  await waitForLine(log, /^watch: level=1 .* nearest=-?\d/, 20000);
  await page.touchscreen.touchEnd();
  // Where the hero, the enemies and the fight stand, from the latest watch line.
  const fight = () => {
    const line = [...log.lines].reverse().find((l) => /^watch: level=/.test(l));
    return line.replace(/^watch: /, "").replace(/ reach=.*/, "");
  };

  await page.setViewport(UPRIGHT);
  await page.waitForFunction(() => GH.state.paused, {timeout: 5000});
  await sleep(200);
  const held = fight();
  assert.equal(await audio(), "suspended");
  await sleep(1500);
  assert.equal(fight(), held, "the fight went on behind the prompt");
  assert.equal(await audio(), "suspended");

  await page.setViewport(PHONE);
  await page.waitForFunction(() => !GH.state.paused, {timeout: 5000});
  await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", {timeout: 5000});
  for (let i = 0; i < 50 && fight() === held; i++) await sleep(100);
  assert.notEqual(fight(), held, "the fight did not go on after the turn back");
  assert.deepEqual(log.errors, []);
  await context.close();
});

test("a damaged save is set aside with a line on the page that goes by itself; the copy is kept", async () => {
  const {context, page, log} = await openGame(chrome);
  const note = () => page.evaluate(() => {
    const n = document.getElementById("note");
    return n.hidden ? "" : n.textContent;
  });
  const setAside = () => page.evaluate(() => FS.readdir("/data").filter((f) => /\.damaged-/.test(f)));
  assert.equal(await note(), "");
  // A store cut short: its header promises more than follows.
  await writeStore(page, "GHKV 1 99 0badc0de\ni\tlastOpenedLevel\t4\n");
  await page.reload();
  await started(page);
  assert.match(await note(), /damaged.*starting over.*copy is kept/);
  assert.equal((await setAside()).length, 1);
  await waitForLine(log, /^UserDefault: .* is damaged; kept as /);
  await page.waitForFunction(() => document.getElementById("note").hidden, {timeout: 10000});
  await page.waitForFunction(() => GH.state.persisted > 0 && !GH._syncing, {timeout: 5000});

  // The next start finds the copy in the browser's storage and nothing more to say.
  await page.reload();
  await started(page);
  await sleep(500);
  assert.equal((await setAside()).length, 1);
  assert.equal(await note(), "");
  assert.equal((await readStore(page)).lastOpenedLevel, undefined);
  assert.deepEqual(log.errors, []);
  await context.close();
});
