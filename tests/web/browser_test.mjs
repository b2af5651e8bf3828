// The browser build in Debian's headless Chromium: the dialog form, the running show (moving
// scroller and box, still background, music), key presses, the debug panel, frames on the
// virtual clock against the desktop capture, and start-up errors in the in-page box.
//
//   node --experimental-websocket --test tests/web/browser_test.mjs
//
// ZEMLO_WEB_SITE (default build-web/site) is the site; ZEMLO_BIN (default build/bin) holds
// the desktop tools (kistel, anmtool, zemlo99-capture) that give the expected pictures.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { Browser } from './chromium.mjs';
import { serveFolder } from '../../scripts/web-serve.mjs';

const site = resolve(process.env.ZEMLO_WEB_SITE || 'build-web/site');
const bin = resolve(process.env.ZEMLO_BIN || 'build/bin');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const W = 640;
const H = 480;
const scroller = { left: 20, top: 98, right: 620, bottom: 288 };
const box = { left: 413, top: 324, right: 605, bottom: 452 };
const inside = (r, x, y) => x >= r.left && x < r.right && y >= r.top && y < r.bottom;

// P6 PPM to RGBA bytes.
function readPpm(file) {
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

// The first pixel (x, y) where the two pictures differ and `where` holds, or null.
function firstDifference(a, b, where) {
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

let browser;
let server;
let root;
let base;
const problems = [];

async function open(query = '') {
  problems.length = 0;
  await browser.send('Page.navigate', { url: `${base}index.html${query}` });
  await browser.waitFor(`document.readyState === 'complete' && window.zemlo99 &&
    document.querySelector('.dialog[data-template="101"]') !== null`, 15000, 'the dialog');
}

async function frame() {
  const b64 = await browser.evaluate(`(() => { const f = window.zemlo99.frame(); let s = '';
    for (let i = 0; i < f.length; i += 0x8000) s += String.fromCharCode.apply(null, f.subarray(i, i + 0x8000));
    return btoa(s); })()`);
  const bytes = new Uint8Array(Buffer.from(b64, 'base64'));
  assert.equal(bytes.length, W * H * 4, 'frame() is 640 x 480 RGBA');
  return bytes;
}

const state = () => browser.evaluate('window.zemlo99.state');

async function run({ untickFullscreen = true, debug = false } = {}) {
  if (untickFullscreen) await browser.click('.dialog [data-id="1004"] input');
  if (debug) await browser.click('.dialog [data-id="1006"] input');
  await browser.click('.dialog button[data-id="1"]');
}

before(async () => {
  // A copy of the site with the damaged archives beside the good one.
  root = mkdtempSync(join(tmpdir(), 'zemlo99-web-'));
  cpSync(site, root, { recursive: true });
  const archive = readFileSync(join(site, 'zemlo99.ks'));
  const cut = join(root, 'cut');
  cpSync(site, cut, { recursive: true });
  writeFileSync(join(cut, 'zemlo99.ks'), archive.subarray(0, archive.length >> 1));
  const noInfo = join(root, 'noinfo');
  cpSync(site, noInfo, { recursive: true });
  execFileSync(join(bin, 'kistel'), ['delete', join(noInfo, 'zemlo99.ks'), 'info.tga']);
  server = await serveFolder(root);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await Browser.launch();
  browser.on((method, params) => {
    if (method === 'Runtime.exceptionThrown') problems.push(params.exceptionDetails.exception?.description || params.exceptionDetails.text);
    if (method === 'Runtime.consoleAPICalled' && params.type === 'error') problems.push(params.args.map((a) => a.value).join(' '));
    if (method === 'Log.entryAdded' && params.entry.level === 'error') problems.push(params.entry.text);
  });
  await browser.send('Runtime.enable');
  await browser.send('Log.enable');
});

after(() => {
  browser?.close();
  server?.close();
  if (root) rmSync(root, { recursive: true, force: true });
});

describe('the dialog', () => {
  it('shows every control with its default, and no console errors', async () => {
    await open();
    assert.equal(await state(), 'dialog');
    const controls = await browser.evaluate(`[...document.querySelectorAll('.dialog[data-template="101"] [data-id]')].map((e) => {
      const input = e.tagName === 'LABEL' ? e.querySelector('input') : e;
      return { id: +e.dataset.id, text: e.tagName === 'SELECT' ? [...e.options].map((o) => o.text) : e.textContent.trim(),
               checked: input.indeterminate ? 2 : input.checked ? 1 : 0, disabled: input.disabled,
               selected: e.tagName === 'SELECT' ? e.selectedIndex : null };
    })`);
    const expected = [
      { id: 1, text: 'Run', disabled: false },
      { id: 1004, text: 'Fullscreen', checked: 1, disabled: false },
      { id: 1005, text: 'Double pixels', checked: 0, disabled: true },
      { id: 1008, text: 'Widescreen monitor (Jorv-mode)', checked: 0, disabled: true },
      { id: 1006, text: 'Debug', checked: 0, disabled: false },
      { id: 1007, text: 'Loop demo', checked: 0, disabled: false },
      { id: 1000, text: ['Direct Sound', 'Windows Multimedia WaveOut', 'No sound'], selected: 0, disabled: false },
      { id: 1001, text: ['Default device'], selected: 0, disabled: false },
      { id: 1002, text: ['Autodetect', 'Standard Blend Mode Mixer', 'Pentium Optimized MMX Mixer',
                         'PPro/P2 Optimized MMX Mixer'], selected: 0, disabled: false },
      { id: 1003, text: ['44100 Hz', '22050 Hz', '11025 Hz', '8000 Hz'], selected: 0, disabled: false },
      { id: 2, text: 'Quit', disabled: false },
      { id: 3, text: 'About', disabled: false },
      { id: 1011, text: 'Hardware 3D', checked: 0, disabled: true },
    ];
    assert.deepEqual(controls.map((c) => c.id), expected.map((c) => c.id));
    for (const [i, e] of expected.entries()) {
      for (const key of Object.keys(e)) assert.deepEqual(controls[i][key], e[key], `control ${e.id}: ${key}`);
    }
    const texts = await browser.evaluate(`[...document.querySelectorAll('.dialog legend, .dialog .label')].map((e) => e.textContent)`);
    assert.deepEqual(texts, ['Video options', 'Sound options', 'Output driver', 'Sound device', 'Mixing driver', 'Frequency']);
    assert.deepEqual(problems, []);
  });

  it('opens and closes the About box, and Quit leaves a quiet page', async () => {
    await open();
    await browser.click('.dialog button[data-id="3"]');
    await browser.waitFor(`document.querySelector('.dialog[data-template="102"]') !== null`, 3000, 'the About box');
    assert.equal(await browser.evaluate(`document.querySelector('.dialog[data-template="102"] .label').textContent`),
                 'Zemlo 99 Invitation Intro');
    await browser.click('.dialog[data-template="102"] button[data-id="1"]');
    await browser.waitFor(`document.querySelector('.dialog[data-template="102"]') === null`, 3000, 'the About box to close');
    await browser.click('.dialog button[data-id="2"]');
    await browser.waitFor(`window.zemlo99.state === 'ended'`, 3000, 'the end');
    assert.equal(await browser.evaluate(`document.querySelectorAll('.dialog').length`), 0);
    assert.equal(await browser.evaluate(`document.getElementById('message').hidden`), true);
    assert.equal(await browser.evaluate('window.zemlo99.updates'), 0);
    assert.deepEqual(problems, []);
  });
});

describe('the show', () => {
  it('moves the scroller and the box over a still background, with music, until a key', async () => {
    await open();
    await run();
    await browser.waitFor(`window.zemlo99.state === 'running' && window.zemlo99.updates > 10`, 10000, 'the show');
    await sleep(500);
    const first = await frame();
    await sleep(1000);
    const second = await frame();
    assert.ok(firstDifference(first, second, (x, y) => inside(scroller, x, y)), 'the scroller moves');
    assert.ok(firstDifference(first, second, (x, y) => inside(box, x, y)), 'the box moves');

    const bgFile = join(root, 'bg.ppm');
    execFileSync(join(bin, 'anmtool'), ['tga', '--archive', join(site, 'zemlo99.ks'), 'bg.tga', '-o', bgFile]);
    const bg = readPpm(bgFile);
    assert.equal(bg.w * bg.h, W * H);
    const outside = (x, y) => !inside(scroller, x, y) && !inside(box, x, y);
    assert.equal(firstDifference(second, bg.rgba, outside), null, 'the background is bg.tga');

    await browser.waitFor('window.zemlo99.audioPeak > 1000', 5000, 'music');
    const updates = await browser.evaluate('window.zemlo99.updates');
    await browser.key();
    const pressed = Date.now();
    await browser.waitFor(`window.zemlo99.state === 'ended'`, 1000, 'the end within a second');
    assert.ok(Date.now() - pressed <= 1000);
    assert.ok(updates > 40, `${updates} updates in about two seconds`);
    assert.deepEqual(problems, []);
  });

  it('ends on Escape', async () => {
    await open();
    await run();
    await browser.waitFor(`window.zemlo99.state === 'running'`, 10000, 'the show');
    await browser.key('Escape', 'Escape', 27);
    await browser.waitFor(`window.zemlo99.state === 'ended'`, 1000, 'the end');
    assert.equal(await browser.evaluate(`document.getElementById('message').hidden`), true, 'no message box');
  });
});

describe('errors at start-up', () => {
  for (const [folder, text] of [['cut', 'Error initializing Kistel file system'], ['noinfo', 'error loading info.tga']]) {
    it(`show the desktop's message for ${folder}/zemlo99.ks and end`, async () => {
      await browser.send('Page.navigate', { url: `${base}${folder}/index.html` });
      await browser.waitFor(`document.querySelector('.dialog[data-template="101"]') !== null`, 15000, 'the dialog');
      await run();
      await browser.waitFor(`window.zemlo99.state === 'ended'`, 10000, 'the end');
      const shown = await browser.evaluate(`document.getElementById('message').hidden ? null :
        document.getElementById('message-text').textContent`);
      assert.ok(shown, 'a message box is shown');
      if (text) assert.equal(shown, text);
    });
  }
});

// musl's rand(), which this build's C library has: the first few animations the show picks.
function muslPicks(count) {
  let seed = 0n;
  const picks = [];
  for (let i = 0; i < count; i++) {
    seed = (6364136223846793005n * seed + 1n) & 0xFFFFFFFFFFFFFFFFn;
    picks.push(Number(seed >> 33n) % 10);
  }
  return picks;
}

describe('the virtual clock', () => {
  let capture;
  let renders;
  before(() => {
    // The desktop capture of the same run, and every frame of the animations this build picks,
    // drawn doubled by anmtool and squeezed to the box's 128 rows as the show copies them.
    capture = join(root, 'capture');
    execFileSync(join(bin, 'zemlo99-capture'), ['--fps', '50', '--seconds', '4.2', '--windowed', '--out', capture],
                 { cwd: site, stdio: 'ignore' });
    renders = [];
    const anims = join(root, 'anims');
    execFileSync(join(bin, 'kistel'), ['extract', '-C', root, join(site, 'zemlo99.ks')]);
    for (const pick of new Set(muslPicks(3))) {
      const name = `${(pick + 1).toString(16)}.anm`;
      const info = execFileSync(join(bin, 'anmtool'), ['info', join(root, name)]).toString();
      const frames = Number(info.match(/(\d+) frames?/)[1]);
      const positions = [...Array(frames).keys()].map(String);
      execFileSync(join(bin, 'anmtool'), ['render', '--size', '192x144', '--out', `${anims}-${pick}-%d.ppm`,
                                          join(root, name), ...positions]);
      for (const p of positions) {
        const picture = readPpm(`${anims}-${pick}-${p}.ppm`);
        const box128 = new Uint8Array(192 * 128 * 4);
        for (let y = 0; y < 128; y++) {
          const sy = Math.floor(y * 144 / 128);
          box128.set(picture.rgba.subarray(sy * 192 * 4, (sy + 1) * 192 * 4), y * 192 * 4);
        }
        renders.push({ name, position: Number(p), box: box128 });
      }
    }
  });

  for (const n of [10, 60, 200]) {
    it(`gives the capture's frame ${n - 1} for update ${n}`, async () => {
      await open(`?virtual=50&hold=${n}`);
      await run();
      await browser.waitFor(`window.zemlo99.state === 'held'`, 20000, 'the hold');
      assert.equal(await browser.evaluate('window.zemlo99.updates'), n);
      const web = await frame();
      const png = join(capture, `frame-${String(n - 1).padStart(5, '0')}.png`);
      const ppm = join(root, `capture-${n}.ppm`);
      execFileSync('convert', [png, '-depth', '8', `ppm:${ppm}`]);
      const desktop = readPpm(ppm).rgba;
      assert.equal(firstDifference(web, desktop, (x, y) => !inside(box, x, y)), null, 'outside the box');
      if (n <= 10) return;  // the box is still the background during the loading updates
      const webBox = new Uint8Array(192 * 128 * 4);
      for (let y = 0; y < 128; y++) {
        webBox.set(web.subarray(((box.top + y) * W + box.left) * 4, ((box.top + y) * W + box.right) * 4), y * 192 * 4);
      }
      const match = renders.find((r) => Buffer.compare(Buffer.from(r.box), Buffer.from(webBox)) === 0);
      assert.ok(match, 'the box is a frame of an animation this build picks');
    });
  }
});

describe('the debug panel', () => {
  it('shows the lines of a desktop capture', async () => {
    const capture = join(root, 'capture-debug');
    execFileSync(join(bin, 'zemlo99-capture'), ['--fps', '50', '--seconds', '1', '--windowed', '--debug', '--out', capture],
                 { cwd: site, stdio: 'ignore' });
    await open();
    await run({ debug: true });
    await browser.waitFor(`window.zemlo99.state === 'running' && window.zemlo99.updates > 20`, 10000, 'the show');
    await browser.key();
    await browser.waitFor(`window.zemlo99.state === 'ended'`, 1000, 'the end');
    const panel = await browser.evaluate(`document.getElementById('debug').textContent`);
    const lines = (text) => text.split('\n').map((l) => l.trimEnd()).join('\n').trimEnd();
    assert.equal(lines(panel), lines(readFileSync(join(capture, 'debug.txt'), 'utf8')));
  });
});
