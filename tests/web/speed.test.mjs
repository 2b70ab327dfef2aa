// The game's speed in the browser does not follow the screen: the hero walks as far in a second
// whether the page's animation frames come 30 or 144 times a second, or a slow phone's CPU
// makes them late.
import {test, before, after} from "node:test";
import assert from "node:assert/strict";
import {launch, openPage, waitForLine} from "./browser.mjs";

let chrome;
before(async () => { chrome = await launch(); });
after(async () => { if (chrome) await chrome.close(); });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Runs before the page's own scripts: keeps each "watch: level=" line with the moment it was
// written, counts the animation frames the game gets, and with a rate set, hands them out at that
// rate instead of the screen's (a 30 Hz or 144 Hz phone) on a steady grid of times, as a display
// would, callbacks late by whatever the page's timers are late by.
function instrument(rate) {
  window.__gh = {watch: [], frames: 0};
  const log = console.log.bind(console);
  console.log = (...args) => {
    const text = String(args[0]);
    if (text.startsWith("watch: level=")) __gh.watch.push([performance.now(), text]);
    log(...args);
  };
  const screens = window.requestAnimationFrame.bind(window);
  if (!rate) {
    window.requestAnimationFrame = (cb) => screens((t) => { __gh.frames++; cb(t); });
    return;
  }
  const interval = 1000 / rate;
  let queue = [];
  let next = 0;
  const fire = () => {
    const callbacks = queue;
    queue = [];
    __gh.frames++;
    const t = performance.now();
    for (const cb of callbacks) cb(t);
  };
  window.requestAnimationFrame = (cb) => {
    queue.push(cb);
    if (queue.length === 1) {
      const now = performance.now();
      // A frame that missed its slot waits for the next one, as on a display.
      next = next === 0 ? now + interval : next + interval;
      while (next < now) next += interval;
      setTimeout(fire, next - now);
    }
    return queue.length;
  };
}

// A wide screen at one pixel per point: drawing through the page's software GL at a phone's
// pixels would hold every rate under 40 frames a second on a busy machine, and the width is
// the room the hero has to walk before the road starts to scroll (from a twentieth of it to
// half of it).
const SCREEN = {width: 1280, height: 240, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true};

const heroX = (line) => Number(/hero_x=(-?\d+)/.exec(line)[1]);

// Holds a key until the hero stands still on the screen (he has reached the edge he walks to, or
// where the road starts to scroll).
async function walkUntilStopped(page, key) {
  await page.keyboard.down(key);
  let last = null;
  for (let i = 0; i < 60; i++) {
    await sleep(250);
    const x = await page.evaluate(() => __gh.watch.length ? __gh.watch[__gh.watch.length - 1][1] : "")
      .then((line) => line && heroX(line));
    if (last !== null && x === last) break;
    last = x;
  }
  await page.keyboard.up(key);
  await sleep(300);
}

// Units a second of the hero's walk over the middle of a stretch: the slope of a least-squares
// line through (seconds, x). Lines come in bursts when a frame runs several steps, so the ends
// alone would be off by up to a frame.
function slope(samples) {
  const n = samples.length;
  const mt = samples.reduce((s, [t]) => s + t, 0) / n;
  const mx = samples.reduce((s, [, x]) => s + x, 0) / n;
  let stt = 0, stx = 0;
  for (const [t, x] of samples) { stt += (t - mt) ** 2; stx += (t - mt) * (x - mx); }
  return stx / stt;
}

// How fast the hero walks (units a second, the mean of four walks across the screen's free part)
// and the animation frames a second the game got meanwhile.
async function walkingSpeed({rate = 0, throttle = 1, screen = SCREEN} = {}) {
  const context = await chrome.browser.createBrowserContext();
  const {page, log} = await openPage(context, screen);
  await page.evaluateOnNewDocument(instrument, rate);
  const cdp = await page.createCDPSession();
  await page.goto(chrome.url + "?nosw&watch&level=0&seed=1");
  await waitForLine(log, /^watch: level=1 /, 30000);
  await sleep(1000);  // the level has settled in
  if (throttle > 1) await cdp.send("Emulation.setCPUThrottlingRate", {rate: throttle});
  await walkUntilStopped(page, "ArrowLeft");
  const from = await page.evaluate(() => ({i: __gh.watch.length, frames: __gh.frames, t: performance.now()}));
  // Across and back, twice.
  const turns = [from.i];
  for (const key of ["ArrowRight", "ArrowLeft", "ArrowRight", "ArrowLeft"]) {
    await walkUntilStopped(page, key);
    turns.push(await page.evaluate(() => __gh.watch.length));
  }
  const to = await page.evaluate(() => ({i: __gh.watch.length, frames: __gh.frames, t: performance.now()}));
  if (throttle > 1) await cdp.send("Emulation.setCPUThrottlingRate", {rate: 1});
  const watch = await page.evaluate(() => __gh.watch);
  const leg = (a, b) => {
    const points = watch.slice(a, b).map(([t, line]) => [t / 1000, heroX(line)]);
    const xs = points.map(([, x]) => x);
    const [lo, hi] = [Math.min(...xs), Math.max(...xs)];
    // The middle of the stretch: no start, no stop.
    const inner = points.filter(([, x]) => x > lo + (hi - lo) * 0.1 && x < hi - (hi - lo) * 0.1);
    assert.ok(hi - lo > screen.width * 0.3 && inner.length >= 6,
              `the hero hardly walked: from ${lo} to ${hi} in ${inner.length} lines:\n` +
              watch.slice(a, b).map(([t, line]) => `${t.toFixed(0)} ${line}`).join("\n"));
    return Math.abs(slope(inner));
  };
  let speed = 0;
  for (let k = 1; k < turns.length; k++) speed += leg(turns[k - 1], turns[k]) / (turns.length - 1);
  const fps = (to.frames - from.frames) / ((to.t - from.t) / 1000);
  assert.deepEqual(log.errors, []);
  await context.close();
  return {speed, fps};
}

test("the hero walks as fast at 30, 60, 120 and 144 frames a second and on a slow CPU", async () => {
  const runs = [];
  for (const rate of [60, 30, 120, 144]) runs.push({name: `${rate} Hz`, ...(await walkingSpeed({rate}))});
  runs.push({name: "CPU slowed 4x", ...(await walkingSpeed({throttle: 4}))});
  for (const r of runs) console.log(`${r.name}: ${r.fps.toFixed(1)} frames/s, hero ${r.speed.toFixed(1)} units/s`);
  const base = runs[0].speed;
  for (const r of runs) {
    assert.ok(Math.abs(r.speed / base - 1) < 0.03,
              `${r.name}: ${r.speed.toFixed(1)} units/s against ${base.toFixed(1)} at 60 Hz`);
  }
  // The page got its frames at the rates asked for, or fewer where a busy machine could not
  // draw that many (the speed holds all the same).
  for (const r of runs.slice(0, 4)) {
    const asked = Number.parseInt(r.name, 10);
    assert.ok(r.fps < asked * 1.05, `${r.name} gave ${r.fps.toFixed(1)} frames/s`);
  }
  assert.ok(Math.abs(runs[1].fps / 30 - 1) < 0.1, `30 Hz gave ${runs[1].fps.toFixed(1)} frames/s`);
});
