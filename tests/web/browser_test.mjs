// The browser build in Debian's headless Chromium: the page's states, the dialog form and its
// layout, the running show (moving scroller and box, still background, music), key presses,
// a refused full screen, Loop demo, the debug panel, frames on the virtual clock against the
// desktop capture and, update by update, the animations the page reports as picked, and
// start-up errors in the in-page box.
//
//   node --test tests/web/browser_test.mjs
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
import {
  H, W, box, captureFrame, firstDifference, inside, pageFrame, readPpm, runFromDialog, scroller,
} from './show_pictures.mjs';
import { serveFolder } from '../../scripts/web-serve.mjs';

const site = resolve(process.env.ZEMLO_WEB_SITE || 'build-web/site');
const bin = resolve(process.env.ZEMLO_BIN || 'build/bin');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The box's 192 x 128 RGBA pixels out of a 640 x 480 RGBA picture.
function boxOf(picture) {
  const out = new Uint8Array(192 * 128 * 4);
  for (let y = 0; y < 128; y++) {
    out.set(picture.subarray(((box.top + y) * W + box.left) * 4, ((box.top + y) * W + box.right) * 4), y * 192 * 4);
  }
  return out;
}

const same = (a, b) => Buffer.compare(Buffer.from(a), Buffer.from(b)) === 0;

// A picture of the show's archive (anmtool tga), as 640 x 480 RGBA.
function archivePicture(name) {
  const file = join(root, name.replace(/\.tga$/, '.ppm'));
  execFileSync(join(bin, 'anmtool'), ['tga', '--archive', join(site, 'zemlo99.ks'), name, '-o', file]);
  const picture = readPpm(file);
  assert.equal(picture.w * picture.h, W * H);
  return picture.rgba;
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

const frame = () => pageFrame(browser);

const state = () => browser.evaluate('window.zemlo99.state');

const run = (options) => runFromDialog(browser, options);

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
  await browser.send('Page.enable');  // for scripts that run before the page's own
});

after(() => {
  browser?.close();
  server?.close();
  if (root) rmSync(root, { recursive: true, force: true });
});

describe('the page', () => {
  it("says 'loading' until the form is on the page, then 'dialog'", async () => {
    // Every few milliseconds from the page's first script on: the state, and whether the form is there.
    const { identifier } = await browser.send('Page.addScriptToEvaluateOnNewDocument', { source: `
      window.seenStates = [];
      (function look() {
        const z = window.zemlo99;
        if (z) window.seenStates.push([z.state, document.querySelector('.dialog[data-template="101"]') !== null]);
        if (window.seenStates.length < 2000) setTimeout(look, 2);
      })();` });
    try {
      await open();
      await sleep(100);
      const seen = await browser.evaluate('window.seenStates');
      assert.ok(seen.some(([state, form]) => state === 'loading' && !form), 'loading before the form');
      assert.deepEqual(seen.filter(([state, form]) => state === 'dialog' && !form), [], "no 'dialog' without the form");
      assert.deepEqual(seen.filter(([state, form]) => state === 'loading' && form), [], "no 'loading' with the form");
      assert.equal(await state(), 'dialog');
    } finally {
      await browser.send('Page.removeScriptToEvaluateOnNewDocument', { identifier });
    }
  });
});

// In the page: what is wrong with the layout of dialog `template`. A control's ink is its box
// and the box of its text (check box, text, legend); every ink stays inside its own box and
// clear of every other control, and every control whose centre is in a group box stays inside it.
const layoutProblems = (template) => `(() => {
  const form = document.querySelector('.dialog[data-template="${template}"]');
  const body = form.querySelector('.body').getBoundingClientRect();
  const eps = 0.5;
  const textBox = (node) => { const r = document.createRange(); r.selectNodeContents(node); return r.getBoundingClientRect(); };
  const controls = [...form.querySelectorAll('.body > *')].map((el) => {
    const box = el.getBoundingClientRect();
    const text = el.tagName === 'SELECT' ? box : textBox(el.tagName === 'FIELDSET' ? el.querySelector('legend') : el);
    const name = (el.tagName === 'SELECT' ? 'list ' + el.dataset.id : '"' + el.textContent.trim() + '"');
    return { el, name, group: el.tagName === 'FIELDSET', box, text };
  });
  const within = (a, b) => a.left >= b.left - eps && a.right <= b.right + eps && a.top >= b.top - eps && a.bottom <= b.bottom + eps;
  const overlap = (a, b) => a.left < b.right - eps && b.left < a.right - eps && a.top < b.bottom - eps && b.top < a.bottom - eps;
  const problems = [];
  for (const c of controls) {
    if (!within(c.text, c.box)) problems.push(c.name + ': its text runs out of its box');
    if (!within(c.box, body) || !within(c.text, body)) problems.push(c.name + ': outside the dialog');
    for (const o of controls) {
      if (o === c || o.group) continue;
      if (!c.group && (overlap(c.box, o.box) || overlap(c.text, o.box))) problems.push(c.name + ' overlaps ' + o.name);
      if (c.group && overlap(c.text, o.box)) problems.push(c.name + ': its caption overlaps ' + o.name);
    }
    if (c.group) continue;
    for (const g of controls.filter((o) => o.group)) {
      const x = (c.box.left + c.box.right) / 2, y = (c.box.top + c.box.bottom) / 2;
      const inGroup = x >= g.box.left && x <= g.box.right && y >= g.box.top && y <= g.box.bottom;
      if (inGroup && (!within(c.box, g.box) || !within(c.text, g.box))) problems.push(c.name + ' sticks out of ' + g.name);
    }
  }
  return problems;
})()`;

describe('the dialog', () => {
  it('lays the form out at 1024 x 768 with no label overlapping another control, each inside its group', async () => {
    await browser.send('Emulation.setDeviceMetricsOverride', { width: 1024, height: 768, deviceScaleFactor: 1, mobile: false });
    try {
      await open();
      assert.deepEqual(await browser.evaluate(layoutProblems(101)), [], 'the configuration dialog');
      await browser.click('.dialog button[data-id="3"]');
      await browser.waitFor(`document.querySelector('.dialog[data-template="102"]') !== null`, 3000, 'the About box');
      assert.deepEqual(await browser.evaluate(layoutProblems(102)), [], 'the About box');
    } finally {
      await browser.send('Emulation.clearDeviceMetricsOverride');
    }
  });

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

  it('keeps a choice made in a list when it redraws the form, and Escape quits', async () => {
    await open();
    await browser.evaluate(`(() => {
      const form = document.querySelector('.dialog[data-template="101"]');
      form.dataset.before = '1';
      const list = form.querySelector('select[data-id="1003"]');
      list.selectedIndex = 2;
      list.dispatchEvent(new Event('change'));
      return true;
    })()`);
    await browser.waitFor(`document.querySelector('.dialog[data-template="101"]:not([data-before])') !== null`, 3000,
      'the form redrawn after the choice');
    assert.equal(await browser.evaluate(`document.querySelector('.dialog select[data-id="1003"]').selectedIndex`), 2);
    await browser.key('Escape', 'Escape', 27);
    await browser.waitFor(`window.zemlo99.state === 'ended'`, 3000, 'the end');
    assert.equal(await browser.evaluate(`document.querySelectorAll('.dialog').length`), 0);
    assert.equal(await browser.evaluate('window.zemlo99.updates'), 0);
    assert.deepEqual(problems, []);
  });
});

describe('the show', () => {
  it('moves the scroller and the box over a still background, with music, until a key', async () => {
    await open('?probe');
    await run();
    await browser.waitFor(`window.zemlo99.state === 'running' && window.zemlo99.updates > 10`, 10000, 'the show');
    await sleep(500);
    const first = await frame();
    await sleep(1000);
    const second = await frame();
    assert.ok(firstDifference(first, second, (x, y) => inside(scroller, x, y)), 'the scroller moves');
    assert.ok(firstDifference(first, second, (x, y) => inside(box, x, y)), 'the box moves');

    const outside = (x, y) => !inside(scroller, x, y) && !inside(box, x, y);
    assert.equal(firstDifference(second, archivePicture('bg.tga'), outside), null, 'the background is bg.tga');

    await browser.waitFor('window.zemlo99.audioPeak > 1000', 5000, 'music');
    const updates = await browser.evaluate('window.zemlo99.updates');
    await browser.key();
    const pressed = Date.now();
    await browser.waitFor(`window.zemlo99.state === 'ended'`, 1000, 'the end within a second');
    assert.ok(Date.now() - pressed <= 1000);
    assert.ok(updates > 40, `${updates} updates in about two seconds`);
    assert.deepEqual(problems, []);
  });

  it('goes on through Shift, Ctrl, Alt, Meta and Caps Lock alone, and a letter ends it', async () => {
    await open();
    await run();
    await browser.waitFor(`window.zemlo99.state === 'running' && window.zemlo99.updates > 10`, 10000, 'the show');
    for (const [key, code, keyCode, modifiers] of [['Shift', 'ShiftLeft', 16, 8], ['Control', 'ControlLeft', 17, 2],
      ['Alt', 'AltLeft', 18, 1], ['Meta', 'MetaLeft', 91, 4], ['CapsLock', 'CapsLock', 20, 0], ['Shift', 'ShiftRight', 16, 8]]) {
      await browser.key(key, code, keyCode, modifiers);
    }
    const updates = await browser.evaluate('window.zemlo99.updates');
    await sleep(500);
    assert.equal(await state(), 'running', 'a modifier or lock key alone does not end the show');
    assert.ok(await browser.evaluate('window.zemlo99.updates') > updates + 10, 'the show goes on');
    assert.equal(await browser.evaluate(`'audioPeak' in window.zemlo99 || 'timing' in window.zemlo99`), false,
      'a page without ?probe measures nothing');
    await browser.key('b', 'KeyB', 66);
    await browser.waitFor(`window.zemlo99.state === 'ended'`, 1000, 'the end on a letter');
    assert.deepEqual(problems, []);
  });

  it('tells the visitor in one line when full screen is refused, and goes on in the page', async () => {
    await open();
    // This browser refuses, as one does without a user's gesture or with full screen forbidden.
    await browser.evaluate(`Element.prototype.requestFullscreen = function() {
      return Promise.reject(new TypeError('Permissions check failed')); }; true`);
    await run({ untickFullscreen: false });
    await browser.waitFor(`window.zemlo99.state === 'running' && window.zemlo99.updates > 20`, 10000, 'the show');
    const notice = await browser.evaluate(`(() => {
      const n = document.getElementById('notice');
      if (n.hidden || n.getBoundingClientRect().height === 0) return null;
      const r = document.createRange();
      r.selectNodeContents(n);
      const lines = new Set([...r.getClientRects()].map((q) => Math.round(q.top))).size;
      return { text: n.textContent, lines };
    })()`);
    assert.ok(notice, 'a notice on the page');
    assert.match(notice.text, /full screen/);
    assert.equal(notice.lines, 1, 'one line');
    assert.equal(await browser.evaluate('document.fullscreenElement'), null);
    await browser.key();
    await browser.waitFor(`window.zemlo99.state === 'ended'`, 1000, 'the end');
    assert.deepEqual(problems, []);
  });

  it('with Loop demo, starts pass 2 with the loading screen on a key, and Escape ends the run', async () => {
    const loading = Buffer.from(archivePicture('loading.tga')).toString('base64');
    await open();
    // Counts the updates that show the loading screen, exactly.
    await browser.evaluate(`(() => {
      const loading = Uint8Array.from(atob('${loading}'), (c) => c.charCodeAt(0));
      window.loadingShown = 0;
      window.zemlo99.onUpdate = (picture) => {
        for (let i = 0; i < loading.length; i++) if (picture[i] !== loading[i]) return;
        window.loadingShown++;
      };
      return true;
    })()`);
    await browser.click('.dialog [data-id="1007"] input');
    await run();
    await browser.waitFor(`window.zemlo99.state === 'running' && window.zemlo99.updates > 20`, 10000, 'pass 1');
    assert.equal(await browser.evaluate('window.loadingShown'), 1, 'pass 1 began with the loading screen');
    await browser.key();
    await browser.waitFor('window.loadingShown === 2', 5000, 'the loading screen of pass 2');
    const updates = await browser.evaluate('window.zemlo99.updates');
    await browser.waitFor(`window.zemlo99.updates > ${updates + 20}`, 10000, 'pass 2');
    assert.equal(await state(), 'running');
    await browser.key('Escape', 'Escape', 27);
    await browser.waitFor(`window.zemlo99.state === 'ended'`, 1000, 'the end of the run');
    assert.equal(await browser.evaluate(`document.getElementById('message').hidden`), true, 'no message box');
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

// Each C library's rand(), never seeded, gives its own order; this build's is musl's
// (emscripten's), whose first picks are 0, 6, 5, 5, 8 (1.anm, 7.anm, 6.anm, 6.anm, 9.anm).
// A change of that order, in the C library or in the show, shows here.
const MUSL_FIRST_PICKS = ['1.anm', '7.anm', '6.anm', '6.anm', '9.anm'];

describe('the virtual clock', () => {
  let capture;
  before(() => {
    // The desktop capture of the same run.
    capture = join(root, 'capture');
    execFileSync(join(bin, 'zemlo99-capture'), ['--fps', '50', '--seconds', '4.2', '--windowed', '--out', capture],
                 { cwd: site, stdio: 'ignore' });
    execFileSync(join(bin, 'kistel'), ['extract', '-C', root, join(site, 'zemlo99.ks')]);
  });

  // Every frame of animation `name` as the show draws it in the box: drawn doubled by anmtool
  // and squeezed from 144 to the box's 128 rows as the console copy does.
  const rendered = new Map();
  function renderedBoxes(name) {
    if (rendered.has(name)) return rendered.get(name);
    const info = execFileSync(join(bin, 'anmtool'), ['info', join(root, name)]).toString();
    const frames = Number(info.match(/(\d+) frames?/)[1]);
    const positions = [...Array(frames).keys()].map(String);
    const out = join(root, `render-${name}`);
    execFileSync(join(bin, 'anmtool'), ['render', '--size', '192x144', '--out', `${out}-%d.ppm`, join(root, name), ...positions]);
    const boxes = positions.map((p) => {
      const picture = readPpm(`${out}-${p}.ppm`);
      const box128 = new Uint8Array(192 * 128 * 4);
      for (let y = 0; y < 128; y++) {
        const sy = Math.floor(y * 144 / 128);
        box128.set(picture.rgba.subarray(sy * 192 * 4, (sy + 1) * 192 * 4), y * 192 * 4);
      }
      return box128;
    });
    rendered.set(name, boxes);
    return boxes;
  }

  const desktopFrame = (index) => captureFrame(capture, index, root);

  for (const n of [10, 60, 200]) {
    it(`gives the capture's frame ${n - 1} for update ${n} outside the box`, async () => {
      await open(`?virtual=50&hold=${n}`);
      await run();
      await browser.waitFor(`window.zemlo99.state === 'held'`, 20000, 'the hold');
      assert.equal(await browser.evaluate('window.zemlo99.updates'), n);
      const web = await frame();
      assert.equal(firstDifference(web, desktopFrame(n - 1), (x, y) => !inside(box, x, y)), null, 'outside the box');
    });
  }

  it('shows in the box, update by update, the animations it reports as picked', async () => {
    const updates = 260;  // 5.2 s: 1.anm's 4 seconds, then the next pick
    await open(`?virtual=50&hold=${updates}`);
    // The box of every update, kept in the page.
    await browser.evaluate(`(() => {
      window.boxes = [];
      window.zemlo99.onUpdate = (picture) => {
        const b = new Uint8Array(192 * 128 * 4);
        for (let y = 0; y < 128; y++) b.set(picture.subarray(((${box.top} + y) * 640 + ${box.left}) * 4, ((${box.top} + y) * 640 + ${box.right}) * 4), y * 192 * 4);
        window.boxes.push(b);
      };
      return true;
    })()`);
    await run();
    await browser.waitFor(`window.zemlo99.state === 'held'`, 30000, 'the hold');
    const picks = await browser.evaluate('window.zemlo99.picks');
    assert.ok(picks.length >= 2, `${picks.length} picks`);
    assert.deepEqual(picks, MUSL_FIRST_PICKS.slice(0, picks.length), "musl's order");
    const boxes = [];
    const all = await browser.bytes(`(() => { const out = new Uint8Array(window.boxes.reduce((n, b) => n + b.length, 0));
      let at = 0;
      for (const b of window.boxes) { out.set(b, at); at += b.length; }
      return out; })()`);
    for (let j = 0; j < all.length; j += 192 * 128 * 4) boxes.push(new Uint8Array(all.subarray(j, j + 192 * 128 * 4)));
    assert.equal(boxes.length, updates);

    // The walk: before the loop the box is the desktop's (loading screen, background); then
    // each update shows the frame it showed or the next one, and when an animation has
    // shown its last frame the next pick's first frame follows.
    let pick = 0;
    let position = 0;
    let loopStart = null;
    for (const [i, b] of boxes.entries()) {
      if (loopStart === null) {
        if (!same(b, renderedBoxes(picks[0])[0])) {
          assert.ok(same(b, boxOf(desktopFrame(i))), `update ${i + 1}, before the loop: the box differs from the desktop's`);
          continue;
        }
        loopStart = i;
      }
      const frames = renderedBoxes(picks[pick]);
      if (same(b, frames[position])) continue;
      if (position + 1 < frames.length && same(b, frames[position + 1])) {
        position++;
        continue;
      }
      assert.equal(position + 1, frames.length, `update ${i + 1}: the box is not frame ${position} of ${picks[pick]} or the one after`);
      pick++;
      position = 0;
      assert.ok(pick < picks.length, `update ${i + 1}: a new animation the page did not report`);
      assert.ok(same(b, renderedBoxes(picks[pick])[0]), `update ${i + 1}: the box is not the first frame of ${picks[pick]}`);
    }
    assert.notEqual(loopStart, null, 'the box shows the first frame of the first pick');
    assert.equal(pick + 1, picks.length, 'every pick reported was shown');
  });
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
    // The desktop's look: the banner black on green (inverse video), the log lines green
    // on black.
    const looks = JSON.parse(await browser.evaluate(`JSON.stringify(
      [...document.querySelectorAll('#debug span')].filter((s) => s.textContent.trim())
        .map((s) => { const c = getComputedStyle(s); return [s.textContent.trim(), c.color, c.backgroundColor]; }))`));
    const green = 'rgb(51, 221, 85)', black = 'rgb(0, 0, 0)';
    assert.deepEqual(looks[0], ['Quorvath Demo System', black, green]);
    assert.ok(looks.length > 1, 'log lines under the banner');
    for (const [text, color, background] of looks.slice(1)) {
      assert.deepEqual([color, background], [green, black], `the look of "${text}"`);
    }
  });
});
