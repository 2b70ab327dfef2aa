// The page's own boxes on a phone's short side: the rewarded video and the dialogs stay whole
// on the screen, and what closes or answers them is a fingertip's size.
import {test, before, after} from "node:test";
import assert from "node:assert/strict";
import {launch, openGame, PHONE} from "./browser.mjs";

let chrome;
before(async () => { chrome = await launch(); });
after(async () => { if (chrome) await chrome.close(); });

const phone = (width, height, deviceScaleFactor) => ({...PHONE, width, height, deviceScaleFactor});
const SCREENS = [
  ["740x360", phone(740, 360, 3)],
  ["844x390", phone(844, 390, 3)],
  ["915x412", PHONE],
  ["tablet 1024x768", phone(1024, 768, 2)],
];
const FINGER = 48;

test("the video and a dialog fit each screen, with fingertip-sized ways out", async () => {
  const {context, page, log} = await openGame(chrome);
  for (const [name, viewport] of SCREENS) {
    await page.setViewport(viewport);
    const video = await page.evaluate(() => {
      GH.ads.showRewardedVideo(0);
      const box = document.getElementById("video").getBoundingClientRect();
      const close = document.getElementById("video-close").getBoundingClientRect();
      return {top: box.top, bottom: box.bottom, left: box.left, right: box.right,
              close: [close.width, close.height]};
    });
    assert.ok(video.top >= 0 && video.bottom <= viewport.height && video.left >= 0 &&
              video.right <= viewport.width, `${name}: the video's box ${JSON.stringify(video)}`);
    assert.ok(video.close.every((side) => side >= FINGER), `${name}: close ${video.close}`);
    // Closed by its button: no video stays up, none pays.
    await page.click("#video-close");
    assert.equal(await page.evaluate(() => document.getElementById("modal").hidden), true, name);

    const dialog = await page.evaluate(() => {
      GH.helper.showDialogBox("Rate Gravel Havoc", "Do you like the game? Tell the others!", ["Later", "Rate it"]);
      const box = document.querySelector("#modal .box").getBoundingClientRect();
      const sizes = [...document.querySelectorAll("#modal button")].map((b) => b.getBoundingClientRect().height);
      return {top: box.top, bottom: box.bottom, sizes};
    });
    assert.ok(dialog.top >= 0 && dialog.bottom <= viewport.height, `${name}: ${JSON.stringify(dialog)}`);
    assert.ok(dialog.sizes.length === 2 && dialog.sizes.every((h) => h >= FINGER), `${name}: buttons ${dialog.sizes}`);
    await page.evaluate(() => { document.getElementById("modal").hidden = true; document.getElementById("modal").innerHTML = ""; });
  }
  assert.equal(await page.evaluate(() => GH.state.rewards), 0);
  assert.deepEqual(log.errors, []);
  await context.close();
});
