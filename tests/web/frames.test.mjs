// Late frames make the page draw fewer pixels, down to one per CSS pixel and no further, and
// more again once frames keep time.
import {test, before, after} from "node:test";
import assert from "node:assert/strict";
import {launch, openPage, PHONE, GAME_SHOWN} from "./browser.mjs";

let chrome;
before(async () => { chrome = await launch(); });
after(async () => { if (chrome) await chrome.close(); });

test("frames that run late shrink the canvas's backing store to the CSS size at the least, and it grows back", async () => {
  const context = await chrome.browser.createBrowserContext();
  const {page, log} = await openPage(context);
  await page.goto(chrome.url + "?nosw");
  await page.waitForFunction(GAME_SHOWN, {timeout: 20000});
  const state = () => page.evaluate(() => {
    const c = document.getElementById("canvas");
    return {ratio: GH.state.pixelRatio, pixels: c.width, css: c.getBoundingClientRect().width};
  });
  // A GPU that needs 30 ms a frame: every animation frame busy-waits that long.
  await page.evaluate(() => {
    window.slowFrames = true;
    const burn = () => {
      if (!window.slowFrames) return;
      const until = performance.now() + 30;
      while (performance.now() < until) { /* the frame's drawing */ }
      requestAnimationFrame(burn);
    };
    requestAnimationFrame(burn);
  });
  await page.waitForFunction(() => GH.state.pixelRatio <= 1.0001, {timeout: 60000, polling: 200});
  await new Promise((r) => setTimeout(r, 3000));  // and stays there: nothing below the CSS pixels
  const low = await state();
  assert.equal(low.ratio, 1);
  assert.ok(Math.abs(low.pixels - low.css) <= 2, JSON.stringify(low));

  // Frames keep time again: the picture grows back (as far as this machine's software GPU
  // keeps time at; a real one goes back to the screen's own pixels).
  await page.evaluate(() => { window.slowFrames = false; });
  await page.waitForFunction(() => GH.state.pixelRatio > 1.2, {timeout: 60000, polling: 200});
  const high = await state();
  assert.ok(high.ratio <= PHONE.deviceScaleFactor, JSON.stringify(high));
  assert.ok(Math.abs(high.pixels - high.css * high.ratio) <= 2, JSON.stringify(high));
  assert.deepEqual(log.errors, []);
  await context.close();
});
