// Pictures of the browser build on a phone's screen (915x412 CSS pixels at DPR 2.625), for the
// README: node tests/web/screenshots.mjs [DIR]   (default docs/screenshots; make web-screenshots)
// Each is saved at half the phone's pixels to keep the files small.
import {join} from "node:path";
import {writeFileSync} from "node:fs";
import {launch, openPage, waitForLine, PHONE, repo, GAME_SHOWN} from "./browser.mjs";

const dir = process.argv[2] || join(repo, "docs/screenshots");
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const chrome = await launch();

async function save(page, name) {
  const shot = await page.screenshot();
  const half = await page.evaluate(async (data) => {
    const img = new Image();
    await new Promise((ok) => { img.onload = ok; img.src = "data:image/png;base64," + data; });
    const c = document.createElement("canvas");
    c.width = Math.round(img.width / 2); c.height = Math.round(img.height / 2);
    const g = c.getContext("2d");
    g.imageSmoothingQuality = "high";
    g.drawImage(img, 0, 0, c.width, c.height);
    return c.toDataURL("image/png").split(",")[1];
  }, shot.toString("base64"));
  writeFileSync(join(dir, name), Buffer.from(half, "base64"));
  console.log(join(dir, name));
}

async function fresh(options, viewport = PHONE) {
  const ctx = await chrome.browser.createBrowserContext();
  const {page, log} = await openPage(ctx, viewport);
  await page.goto(chrome.url + "?nosw" + (options ? "&" + options : ""));
  await page.waitForFunction(GAME_SHOWN, {timeout: 20000});
  return {ctx, page, log};
}

async function tapAt(page, fx, fy) {
  const r = await page.evaluate(() => { const b = document.getElementById("canvas").getBoundingClientRect(); return {x: b.x, y: b.y, w: b.width, h: b.height}; });
  await page.touchscreen.tap(r.x + fx * r.w, r.y + fy * r.h);
}

try {
  {
    const {ctx, page} = await fresh("");
    await sleep(3000);
    await save(page, "web-title.png");
    await tapAt(page, 0.70, 0.525);  // Shop
    await sleep(2000);
    await save(page, "web-shop.png");
    await tapAt(page, 0.86, 0.58);  // free coins
    await sleep(2200);
    await save(page, "web-free-coins.png");
    await ctx.close();
  }
  {
    const {ctx, page, log} = await fresh("autoplay");
    await waitForLine(log, /^autoplay: level_entered level=1/, 20000);
    await waitForLine(log, /^autoplay: coin level=1/, 60000);
    await sleep(300);
    await save(page, "web-fight.png");
    await ctx.close();
  }
  {
    // Turned upright once playing (opened upright, the game waits for the turn).
    const {ctx, page} = await fresh("");
    await page.setViewport({...PHONE, width: 412, height: 915, isLandscape: false});
    await sleep(1500);
    await save(page, "web-portrait.png");
    await ctx.close();
  }
} finally {
  await chrome.close();
}
