// The maker page as an organiser uses it, in Debian's headless Chromium, with the default
// inputs: the time from a text edit to the preview playing the edited show (target 1 s; also
// for the first edit after a release, whose maker had rested),
// and the page's memory over one whole release (the archive, the Windows and web zips, the
// one-file page, the video, the sums and the one zip; target 512 MB). The memory that
// counts is the page's own, at its largest moment: the private memory of its renderer
// processes (the page, the preview's iframe, the workers; bench/chromium_memory.mjs) and
// what the browser process took on for it since the release began (large Blobs live
// there), with the peak of each stage the progress bar names. Resident sizes are printed
// beside it; they hold Chromium's shared code too. Prints one table; exits 1 on a miss.
//   node bench/maker_page_bench.mjs [build-web/maker]
import { resolve } from 'node:path';
import { Browser } from '../tests/web/chromium.mjs';
import { serveFolder } from '../scripts/web-serve.mjs';
import { chromiumMemory } from './chromium_memory.mjs';

const site = resolve(process.argv[2] || 'build-web/maker');
const EDIT_TARGET_MS = 1000;
const MEMORY_TARGET = 512 * 1000 * 1000;
const MiB = 1024 * 1024;
const EDITS = 7;

const server = await serveFolder(site);
const browser = await Browser.launch();
let missed = false;
try {
  await browser.send('Page.navigate', { url: `http://127.0.0.1:${server.address().port}/index.html` });
  await browser.waitFor(`document.readyState === 'complete' && window.zemlo99Maker &&
    zemlo99Maker.state !== 'loading'`, 120000, 'the maker');
  if (await browser.evaluate('zemlo99Maker.state') !== 'ready') throw new Error('the maker did not load');
  await browser.waitFor(`!zemlo99Maker.busy && zemlo99Maker.made > 0 &&
    document.getElementById('preview').contentWindow.zemlo99?.state === 'running'`, 120000, 'the first preview');

  // An edit as typing ends: a line added to the text, or taken away again. The time runs
  // until the preview's new intro has drawn its first update of the edited show.
  const edit = async () => {
    const ms = await browser.evaluate(`(async () => {
      const frame = document.getElementById('preview');
      const before = frame.contentWindow.zemlo99;
      const text = document.getElementById('text');
      const line = '\\nSee you at the party!';
      const start = performance.now();
      text.value = text.value.endsWith(line) ? text.value.slice(0, -line.length) : text.value + line;
      text.dispatchEvent(new Event('input'));
      for (;;) {
        const z = frame.contentWindow.zemlo99;
        if (z && z !== before && z.state === 'running' && z.updates > 0) return performance.now() - start;
        if (performance.now() - start > 30000) throw new Error('the preview did not restart');
        await new Promise((r) => setTimeout(r, 4));
      }
    })()`);
    await browser.waitFor('!zemlo99Maker.busy', 30000, 'the page to settle');
    return ms;
  };
  const times = [];
  for (let i = 0; i < EDITS; i++) times.push(await edit());
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  const worst = times.at(-1);

  // The whole release, memory sampled throughout: the page's at each moment (its renderers'
  // private memory and the browser process's growth since before the release), and the
  // peak of each stage the progress bar names.
  const pid = browser.process.pid;
  const idle = chromiumMemory(pid);
  const pageNow = (m) => m.rendererPrivate + Math.max(0, m.browserPrivate - idle.browserPrivate);
  let peak = { ...idle, page: pageNow(idle) };
  const stages = new Map();
  const started = Date.now();
  await browser.evaluate(`document.getElementById('release').click()`);
  for (;;) {
    const m = chromiumMemory(pid);
    const page = pageNow(m);
    if (page > peak.page) peak = { ...m, page };
    const now = await browser.evaluate(`({ label: document.getElementById('progress-label').textContent,
      done: !document.getElementById('release-files').hidden ||
        document.getElementById('release-message').classList.contains('bad') })`);
    const stage = now.label.replace(/[\d.]+/g, '#').replace(/[:,(].*/, '').trim() || '(starting)';
    stages.set(stage, Math.max(stages.get(stage) || 0, page));
    if (now.done) break;
    if (Date.now() - started > 900000) throw new Error('the release did not end');
    await new Promise((r) => setTimeout(r, 150));
  }
  const took = (Date.now() - started) / 1000;
  const said = await browser.evaluate(`document.getElementById('release-message').textContent`);
  if (await browser.evaluate(`document.getElementById('release-message').classList.contains('bad')`)) {
    throw new Error(`the release failed: ${said}`);
  }
  // The first edit after the release, a few seconds on, as the organiser looks at its files.
  await new Promise((r) => setTimeout(r, 3000));
  const afterRelease = await edit();
  const pageMemory = peak.page;
  const editOk = worst <= EDIT_TARGET_MS && afterRelease <= EDIT_TARGET_MS;
  const memoryOk = pageMemory <= MEMORY_TARGET;
  missed = !editOk || !memoryOk;
  const mib = (b) => `${(b / MiB).toFixed(0)} MiB`;
  const rows = [
    ['text edit to preview playing', `median ${median.toFixed(0)} ms, worst ${worst.toFixed(0)} ms of ${EDITS}`,
      `<= ${EDIT_TARGET_MS} ms`, editOk ? 'ok' : 'MISSED'],
    ['  the first edit 3 s after the release', `${afterRelease.toFixed(0)} ms`, `<= ${EDIT_TARGET_MS} ms`,
      afterRelease <= EDIT_TARGET_MS ? 'ok' : 'MISSED'],
    ['whole release made in', `${took.toFixed(1)} s (${said.trim()})`, '', ''],
    ["the page's memory, peak", `${mib(pageMemory)} (${(pageMemory / 1e6).toFixed(0)} MB)`, '<= 512 MB',
      memoryOk ? 'ok' : 'MISSED'],
    ['  renderers, private', `${mib(peak.rendererPrivate)} (idle ${mib(idle.rendererPrivate)})`, '', ''],
    ['  browser process, private', `${mib(peak.browserPrivate)} (idle ${mib(idle.browserPrivate)})`, '', ''],
    ['renderers resident then', `${mib(peak.rendererResident)} (idle ${mib(idle.rendererResident)})`, '', ''],
    ...[...stages].map(([stage, bytes]) => [`  peak while ${stage}`, mib(bytes), '', '']),
  ];
  const widths = [0, 1, 2].map((i) => Math.max(...rows.map((r) => r[i].length)));
  console.log('maker page');
  for (const r of rows) console.log(`  ${r[0].padEnd(widths[0])}  ${r[1].padEnd(widths[1])}  ${r[2].padEnd(widths[2])}  ${r[3]}`);
} finally {
  browser.close();
  server.close();
}
process.exit(missed ? 1 : 0);
