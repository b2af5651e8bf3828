// The browser build's figures: the download (.wasm + .js gzipped, target 700 KB), the cost of
// one loop iteration at 640 x 480 in Chromium (target 4 ms), and a 20-second real-time run
// (target: 50 fps or more, no missed display frame). Prints one table; exits 1 on a miss.
//   node bench/web_bench.mjs [build-web/site]
import { resolve } from 'node:path';
import { Browser } from '../tests/web/chromium.mjs';
import { serveFolder } from '../scripts/web-serve.mjs';
import { budgetBytes, siteSize } from './web_size.mjs';

const site = resolve(process.argv[2] || 'build-web/site');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const rows = [];
let missed = false;
function row(what, value, target, ok) {
  rows.push([what, value, target, ok ? 'ok' : 'MISSED']);
  if (!ok) missed = true;
}

const { wasm, gzipped } = siteSize(site);
row('zemlo99.wasm', `${(wasm / 1024).toFixed(0)} KB`, '', true);
row('.wasm + .js gzipped', `${(gzipped / 1024).toFixed(0)} KB`, `<= ${budgetBytes / 1024} KB`, gzipped <= budgetBytes);

const server = await serveFolder(site);
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await Browser.launch();
try {
  const start = async (query) => {
    await browser.send('Page.navigate', { url: base + query });
    await browser.waitFor(`document.querySelector('.dialog [data-id="1"]') !== null`, 15000, 'the dialog');
    await browser.click('.dialog [data-id="1004"] input');
    await browser.click('.dialog button[data-id="1"]');
  };
  // Loop cost: updates 100 to 1000 on the virtual clock, where nothing waits for the display
  // (the first ones load the show).
  await start('?probe&virtual=50&hold=1000');
  await browser.waitFor('window.zemlo99.updates >= 100', 120000, 'the loop');
  const u = await browser.evaluate('window.zemlo99.timing');
  await browser.waitFor(`window.zemlo99.state === 'held'`, 120000, 'the hold');
  const v = await browser.evaluate('window.zemlo99.timing');
  const mean = (v.busyMs - u.busyMs) / (v.iterations - u.iterations);
  row('loop iteration, mean', `${mean.toFixed(2)} ms`, '<= 4 ms', mean <= 4);
  // Real time: 20 seconds of the show paced by the display, counted from the
  // 50th update on: the pause while the loading screen stands and the show's
  // files are read is start-up, not a missed frame.
  await start('?probe');
  await browser.waitFor(`window.zemlo99.state === 'running'`, 15000, 'the show');
  await browser.waitFor('window.zemlo99.updates >= 50', 30000, 'the show past its loading screen');
  await browser.evaluate('Object.assign(window.zemlo99.timing, { drops: 0, maxGapMs: 0, maxBusyMs: 0 }), 0');
  const before = await browser.evaluate('window.zemlo99.updates');
  await sleep(20000);
  const r = await browser.evaluate('window.zemlo99.timing');
  const fps = ((await browser.evaluate('window.zemlo99.updates')) - before) / 20;
  row('real-time updates a second', fps.toFixed(1), '>= 50', fps >= 50);
  row('missed display frames (gap > 25 ms)', String(r.drops), '0', r.drops === 0);
  row('longest gap between updates', `${r.maxGapMs.toFixed(1)} ms`, '', true);
  // A long gap with short iterations is the browser's; a long iteration is ours.
  row('longest loop iteration', `${r.maxBusyMs.toFixed(1)} ms`, '', true);
} finally {
  browser.close();
  server.close();
}
const widths = [0, 1, 2, 3].map((i) => Math.max(...rows.map((r) => r[i].length)));
for (const r of rows) console.log(r.map((c, i) => c.padEnd(widths[i])).join('  '));
process.exit(missed ? 1 : 0);
