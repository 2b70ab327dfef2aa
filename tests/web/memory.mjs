// The browser build's memory, measured in Debian's Chromium, headless, served locally (make
// web-bench runs it after measure.mjs): node tests/web/memory.mjs
//   - the size of the game's WebAssembly memory at the title and after the bot (?autoplay&fast)
//     has played all nine levels. That memory grows as the game asks for more and never gives
//     any back, so its size at the end is what the game's busiest moment needed (rounded up by
//     the growth steps), and what the tab holds for as long as it is open.
import {launch, openGame, waitForLine} from "./browser.mjs";

const MB = (bytes) => (bytes / 1e6).toFixed(1) + " MB";
const chrome = await launch();
try {
  const {context, page, log} = await openGame(chrome, "autoplay&fast");
  const heap = () => page.evaluate(() => Module.HEAP8.length);
  const atTitle = await heap();
  const end = await waitForLine(log, /^autoplay: (won|gave_up) /, 600000);
  const atEnd = await heap();
  await context.close();
  console.log("| Measure | Value |");
  console.log("|---|---|");
  console.log(`| WebAssembly memory at the title | ${MB(atTitle)} |`);
  console.log(`| WebAssembly memory after the nine levels (${end.split(" ")[1]}) | ${MB(atEnd)} |`);
} finally {
  await chrome.close();
}
