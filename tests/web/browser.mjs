// What the browser tests share: the built page served on 127.0.0.1, Debian's Chromium driven
// through the DevTools protocol, and the page's console collected line by line.
import {existsSync, mkdtempSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join, dirname, resolve} from "node:path";
import {fileURLToPath} from "node:url";
import puppeteer from "puppeteer-core";
import {startServer} from "../../web/serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
export const repo = resolve(here, "../..");
export const site = process.env.GH_WEB_SITE || join(repo, "build/web");
export const CHROMIUM = process.env.GH_CHROMIUM || "/usr/bin/chromium";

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
