// What the browser tests share: the built page served on 127.0.0.1, Debian's Chromium driven
// through the DevTools protocol, and the page's console collected line by line.
import {spawnSync} from "node:child_process";
import {existsSync, mkdtempSync, readFileSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join, dirname, resolve} from "node:path";
import {fileURLToPath} from "node:url";
import puppeteer from "puppeteer-core";
import {startServer} from "../../web/serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
export const repo = resolve(here, "../..");
export const site = process.env.GH_WEB_SITE || join(repo, "build/web");
export const CHROMIUM = process.env.GH_CHROMIUM || "/usr/bin/chromium";

// The game is up and no screen waits for data (the title's scenery comes after the start).
export const GAME_SHOWN = () => window.GH && GH.state.started && GH.data && GH.data.settled();

// A phone on its side: CSS pixels and pixel ratio of a common large Android phone.
export const PHONE = {width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true};

export async function launch() {
  if (!existsSync(CHROMIUM)) {
    throw new Error(`no browser at ${CHROMIUM}: install Debian's chromium (scripts/install-deps.sh)`);
  }
  if (!existsSync(join(site, "index.html"))) throw new Error(`no page in ${site}: run make web`);
  const {server, url} = await startServer(site, 0);
  const profile = mkdtempSync(join(tmpdir(), "gh-chromium-"));
  const args = ["--headless=new", "--disable-gpu-sandbox", "--mute-audio", "--no-first-run",
                "--no-default-browser-check", "--disable-background-timer-throttling",
                "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows"];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({executablePath: CHROMIUM, headless: true, args, userDataDir: profile});
  return {
    browser, url, server,
    async close() {
      await browser.close().catch(() => {});
      server.close();
      rmSync(profile, {recursive: true, force: true});
    },
  };
}

// A page with its console kept: lines (every text) and errors (console errors, page errors,
// failed requests).
export async function openPage(browser, viewport = PHONE) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const log = {lines: [], errors: []};
  page.on("console", (m) => {
    log.lines.push(m.text());
    if (m.type() === "error") log.errors.push(m.text());
  });
  page.on("pageerror", (e) => log.errors.push(String(e)));
  page.on("requestfailed", (r) => log.errors.push("request failed: " + r.url()));
  return {page, log};
}

// Waits until a console line matches; returns it.
export async function waitForLine(log, pattern, timeoutMs = 20000) {
  const start = Date.now();
  for (;;) {
    const line = log.lines.find((l) => pattern.test(l));
    if (line) return line;
    if (Date.now() - start > timeoutMs) {
      throw new Error(`no console line like ${pattern} within ${timeoutMs} ms; last lines:\n` + log.lines.slice(-15).join("\n"));
    }
    await new Promise((r) => setTimeout(r, 25));
  }
}

// The game in a fresh profile's worth of storage, once it has started (reloads and other
// pages of the context keep that storage). options: the address's, "seed=1&watch".
export async function openGame(chrome, options = "", viewport = PHONE) {
  const context = await chrome.browser.createBrowserContext();
  const {page, log} = await openPage(context, viewport);
  await page.goto(chrome.url + "?nosw" + (options ? "&" + options : ""));
  await page.waitForFunction(GAME_SHOWN, {timeout: 20000});
  return {context, page, log};
}

// The store file as the page holds it: {key: value}.
export async function readStore(page) {
  const text = await page.evaluate(() => {
    try { return FS.readFile("/data/UserDefault.ghkv", {encoding: "utf8"}); } catch (e) { return ""; }
  });
  const out = {};
  for (const m of text.matchAll(/^[bis]\t([^\t\n]+)\t([^\n]*)$/gm)) out[m[1]] = m[2];
  return out;
}

// Writes a store file into the page's storage (as IndexedDB keeps it for the next start).
export async function writeStore(page, bytes) {
  await page.evaluate((data) => new Promise((ok, fail) => {
    FS.writeFile("/data/UserDefault.ghkv", Uint8Array.from(atob(data), (c) => c.charCodeAt(0)));
    FS.syncfs(false, (err) => (err ? fail(err) : ok()));
  }), Buffer.from(bytes).toString("base64"));
}

// A store file of a player who has reached catalogue level `level` (0-based), written by the
// desktop build as its --level does.
export function reachedLevelStore(level) {
  const desktop = join(repo, "build/release/desktop/gravel-havoc");
  if (!existsSync(desktop)) throw new Error("the desktop build writes the store: " + desktop);
  const dir = mkdtempSync(join(tmpdir(), "gh-store-"));
  try {
    const run = spawnSync(desktop, ["--headless", "--fast", "--renderer", "null", "--frames", "200",
                                    "--data-dir", dir, "--no-java", "--level", String(level)], {encoding: "utf8"});
    if (run.status !== 0) throw new Error("the desktop build failed: " + run.stderr);
    return readFileSync(join(dir, "UserDefault.ghkv"));
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

// Parts of the title that stand still and do not depend on the scenery drawn behind them
// (that changes from start to start), as fractions of the picture: x0, y0, x1, y1.
export const TITLE_PARTS = {switches: [0.83, 0.02, 0.99, 0.15], share: [0.02, 0.80, 0.27, 0.97], logo: [0.10, 0.25, 0.52, 0.52]};

// Mean difference per channel (0-255) of each part of two PNGs, both scaled to 640x360 in the
// page: {part: difference}.
export async function pictureDifference(page, pngA, pngB, parts) {
  return page.evaluate(async (a, b, parts) => {
    const load = (data) => new Promise((ok, fail) => {
      const img = new Image();
      img.onload = () => ok(img);
      img.onerror = fail;
      img.src = "data:image/png;base64," + data;
    });
    const W = 640, H = 360;
    const pixels = (img) => {
      const c = document.createElement("canvas");
      c.width = W; c.height = H;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0, W, H);
      return g.getImageData(0, 0, W, H).data;
    };
    const [pa, pb] = [pixels(await load(a)), pixels(await load(b))];
    const out = {};
    for (const [name, [x0, y0, x1, y1]] of Object.entries(parts)) {
      let sum = 0, n = 0;
      for (let y = Math.floor(y0 * H); y < Math.floor(y1 * H); y++) {
        for (let x = Math.floor(x0 * W); x < Math.floor(x1 * W); x++) {
          const i = (y * W + x) * 4;
          sum += Math.abs(pa[i] - pb[i]) + Math.abs(pa[i + 1] - pb[i + 1]) + Math.abs(pa[i + 2] - pb[i + 2]);
          n += 3;
        }
      }
      out[name] = sum / n;
    }
    return out;
  }, pngA.toString("base64"), pngB.toString("base64"), parts);
}
