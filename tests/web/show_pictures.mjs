// The show's pictures as the browser tests compare them: the 640 x 480 screen and its two
// moving regions, P6 pictures and desktop capture frames as RGBA, the page's own frame, and
// where two pictures differ.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

export const W = 640;
export const H = 480;
export const scroller = { left: 20, top: 98, right: 620, bottom: 288 };
export const box = { left: 413, top: 324, right: 605, bottom: 452 };
export const inside = (r, x, y) => x >= r.left && x < r.right && y >= r.top && y < r.bottom;

// P6 PPM to RGBA bytes.
export function readPpm(file) {
  const data = readFileSync(file);
  const header = data.toString('latin1', 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+(\d+)\s/);
  assert.ok(header, `${file} is not a P6 picture`);
  const [w, h] = [Number(header[1]), Number(header[2])];
  const pixels = data.subarray(header[0].length);
  const out = new Uint8Array(w * h * 4);
  for (let i = 0; i < w * h; i++) {
    out.set(pixels.subarray(3 * i, 3 * i + 3), 4 * i);
    out[4 * i + 3] = 255;
  }
  return { w, h, rgba: out };
}

// Frame `index` of a desktop capture folder (frame-NNNNN.png) as RGBA, converted through
// a P6 picture in `scratch`.
export function captureFrame(capture, index, scratch) {
  const name = `frame-${String(index).padStart(5, '0')}`;
  const ppm = join(scratch, `${name}.ppm`);
  execFileSync('convert', [join(capture, `${name}.png`), '-depth', '8', `ppm:${ppm}`]);
  return readPpm(ppm).rgba;
}

// The first pixel (x, y) where the two pictures differ and `where` holds, or null.
export function firstDifference(a, b, where) {
  for (let y = 0; y < H; y++) {
    for (let x = 0; x < W; x++) {
      if (!where(x, y)) continue;
      const i = 4 * (y * W + x);
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) {
        return `(${x}, ${y}): ${a.slice(i, i + 3)} vs ${b.slice(i, i + 3)}`;
      }
    }
  }
  return null;
}

// The picture the page shows now (window.zemlo99.frame()), as 640 x 480 RGBA.
export async function pageFrame(browser) {
  const bytes = new Uint8Array(await browser.bytes('window.zemlo99.frame()'));
  assert.equal(bytes.length, W * H * 4, 'frame() is 640 x 480 RGBA');
  return bytes;
}

// Runs the show from the configuration dialog: full screen unticked (a headless browser
// refuses it), Debug ticked if asked, then Run.
export async function runFromDialog(browser, { untickFullscreen = true, debug = false } = {}) {
  if (untickFullscreen) await browser.click('.dialog [data-id="1004"] input');
  if (debug) await browser.click('.dialog [data-id="1006"] input');
  await browser.click('.dialog button[data-id="1"]');
}
