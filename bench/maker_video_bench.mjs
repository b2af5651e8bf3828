// The maker page's release video in Chromium: one whole pass of the default show made into a
// video (the capture module in its worker, the browser's encoders), as a multiple of real time
// (target 1.5x or faster), and the memory it takes at its peak: the page's JavaScript heap
// (DevTools Performance.getMetrics), the capture module's wasm memory, and the resident size of
// this Chromium's renderer processes (bench/chromium_memory.mjs: the page and its worker). Prints one
// table; exits 1 on a miss.
//   node bench/maker_video_bench.mjs [build-web/maker] [build-web/site]
import { cpSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { Browser } from '../tests/web/chromium.mjs';
import { serveFolder } from '../scripts/web-serve.mjs';
import { chromiumMemory } from './chromium_memory.mjs';

const maker = resolve(process.argv[2] || 'build-web/maker');
const site = resolve(process.argv[3] || 'build-web/site');
const TARGET = 1.5;
const MiB = 1024 * 1024;

const root = mkdtempSync(join(tmpdir(), 'zemlo99-video-bench-'));
cpSync(maker, root, { recursive: true });
cpSync(join(site, 'zemlo99.ks'), join(root, 'zemlo99.ks'));
writeFileSync(join(root, 'blank.html'), '<!doctype html><title>video bench</title>');
const server = await serveFolder(root);
const browser = await Browser.launch();
let missed = false;
try {
  await browser.send('Performance.enable');
  await browser.send('Page.navigate', { url: `http://127.0.0.1:${server.address().port}/blank.html` });
  await browser.waitFor("document.readyState === 'complete'", 15000, 'the page');
  let heap = 0;
  let resident = 0;
  const sample = async () => {
    const { metrics } = await browser.send('Performance.getMetrics');
    heap = Math.max(heap, metrics.find((m) => m.name === 'JSHeapUsedSize').value);
    resident = Math.max(resident, chromiumMemory(browser.process.pid).rendererResident);
  };
  await sample();
  const idle = resident;
  let sampling = true;
  const sampler = (async () => {
    while (sampling) {
      await sample();
      await new Promise((r) => setTimeout(r, 250));
    }
  })();
  const made = await browser.evaluate(`(async () => {
    const { makeVideo } = await import('./video.js');
    const archive = new Uint8Array(await (await fetch('zemlo99.ks')).arrayBuffer());
    const start = performance.now();
    const made = await makeVideo(archive);
    const seconds = (performance.now() - start) / 1000;
    return { ok: made.ok, reason: made.reason, took: seconds, shown: made.seconds, size: made.blob?.size,
      container: made.container, codecs: made.codecs, captureMemory: made.captureMemory };
  })()`);
  sampling = false;
  await sampler;
  if (!made.ok) throw new Error(made.reason);
  const speed = made.shown / made.took;
  missed = speed < TARGET;
  const rows = [
    ['video', `${made.shown.toFixed(2)} s, ${made.container} (${made.codecs.video}, ${made.codecs.audio}), ${(made.size / MiB).toFixed(1)} MiB`, '', ''],
    ['made in', `${made.took.toFixed(1)} s`, '', ''],
    ['speed', `${speed.toFixed(2)}x real time`, `>= ${TARGET}x`, speed >= TARGET ? 'ok' : 'MISSED'],
    ['page JS heap, peak', `${(heap / MiB).toFixed(1)} MiB`, '', ''],
    ['capture wasm memory, peak', `${(made.captureMemory / MiB).toFixed(1)} MiB`, '', ''],
    ['renderer processes resident, peak', `${(resident / MiB).toFixed(0)} MiB (idle ${(idle / MiB).toFixed(0)} MiB)`, '', ''],
  ];
  const widths = [0, 1, 2].map((i) => Math.max(...rows.map((r) => r[i].length)));
  for (const r of rows) console.log(`${r[0].padEnd(widths[0])}  ${r[1].padEnd(widths[1])}  ${r[2].padEnd(widths[2])}  ${r[3]}`);
} finally {
  browser.close();
  server.close();
  rmSync(root, { recursive: true, force: true });
}
process.exit(missed ? 1 : 0);
