// Draws fewer pixels where the device cannot draw all of them in time: when frames run late
// the canvas's backing store shrinks (the browser scales it up to the page), and it grows
// back when there is room again, never below one pixel per CSS pixel nor above the screen's
// own. A weak GPU at a phone's pixel ratio of 2.6 draws 2.5 million pixels a frame; at 1.6 it
// is under a million, and a fast one keeps the screen's full sharpness.
"use strict";

(function () {
  const GH = window.GH;
  const native = window.devicePixelRatio || 1;
  // Frames a second below which the picture gets smaller, and above which it may grow again.
  const LATE_FPS = 55, ROOM_FPS = 59;
  // Each step changes the ratio by this factor; a window of frames decides.
  const STEP = 0.8, WINDOW_FRAMES = 45;
  // After a step up that had to be undone, trying again waits this many windows, doubling.
  let patience = 4, waitWindows = 0;
  let ratio = native, lastUp = false;

  if (native <= 1) return;  // one pixel per CSS pixel already: nothing to give up
  GH.state.pixelRatio = ratio;
  // SDL sizes the backing store from the page's pixel ratio on each resize of the window; a
  // browser that does not let the page change it draws at the screen's pixels.
  try {
    Object.defineProperty(window, "devicePixelRatio", {configurable: true, get: () => ratio});
  } catch (e) {
    return;
  }

  function apply(next) {
    next = Math.max(1, Math.min(native, next));
    if (Math.abs(next - ratio) < 0.01) return false;
    ratio = next;
    GH.state.pixelRatio = ratio;
    window.dispatchEvent(new Event("resize"));
    return true;
  }

  let times = [];
  let last = 0;
  function frame(now) {
    requestAnimationFrame(frame);
    // A hidden or paused page says nothing about the GPU.
    if (document.hidden || !GH.state.started || GH.state.ended || GH.state.paused) {
      last = 0;
      times = [];
      return;
    }
    if (last) times.push(now - last);
    last = now;
    if (times.length < WINDOW_FRAMES) return;
    const sorted = times.slice().sort((a, b) => a - b);
    times = [];
    const fps = 1000 / sorted[Math.floor(sorted.length / 2)];
    if (fps < LATE_FPS) {
      if (apply(ratio * STEP) && lastUp) {
        // The step up did not hold: stay here longer before trying again.
        patience *= 2;
      }
      lastUp = false;
      waitWindows = patience;
    } else if (fps >= ROOM_FPS && ratio < native) {
      if (waitWindows > 0) { waitWindows--; return; }
      lastUp = apply(ratio / STEP);
      waitWindows = 1;
    } else {
      lastUp = false;
    }
  }
  requestAnimationFrame(frame);
})();
