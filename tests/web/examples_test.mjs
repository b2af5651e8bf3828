// examples/plasma on the web kit, in headless Chromium, as a visitor meets it: the kit of
// the browser build (what the web SDK zip holds) installed into a scratch prefix,
// examples/ built on it alone with emscripten (tests/examples/build_examples.sh, the
// packer running under Node), the page zemlo99_web_page writes opened: its set-up dialog,
// Start, then around the hole and the scroller exactly the picture the Linux headless
// capture shows, a moving plasma, music, the debug panel's lines, and a key ends it.
//   node --test tests/web/examples_test.mjs     # after make web and make test
// ZEMLO_WEB_BUILD (build-web) is the browser build, ZEMLO_EXAMPLES (examples) the
// examples' sources, ZEMLO_EXAMPLES_FRAME the Linux examples' headless frame (what make
// test leaves in build/tests/examples/built/).
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { Browser } from './chromium.mjs';
import { H, W, firstDifference, pageFrame, readPpm } from './show_pictures.mjs';
import { serveFolder } from '../../scripts/web-serve.mjs';

const webBuild = resolve(process.env.ZEMLO_WEB_BUILD || 'build-web');
const examples = resolve(process.env.ZEMLO_EXAMPLES || 'examples');
const still = resolve(process.env.ZEMLO_EXAMPLES_FRAME || 'build/tests/examples/built/plasma-frame.ppm');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The picture's parts that never change (plasma_layout.h): the sky beside the hole, the
// floor below it and below the scroller; and the hole itself.
const stillParts = [[0, 0, 150, 290], [490, 0, 640, 290], [0, 362, 640, 402], [0, 432, 640, 480]];
const inStill = (x, y) => stillParts.some(([l, t, r, b]) => x >= l && x < r && y >= t && y < b);
const inHole = (x, y) => (x - 320) ** 2 + (y - 200) ** 2 < 140 ** 2;

let browser;
let server;
let root;
const problems = [];

before(async () => {
  assert.ok(existsSync(still), `${still} is missing: make test leaves it (the test examples_plasma_frame)`);
  root = mkdtempSync(join(tmpdir(), 'zemlo99-examples-web-'));
  const emVersion = execFileSync('emcc', ['--version'], { encoding: 'utf8' }).match(/ (\d+\.\d+\.\d+)/)[1];
  const cache = process.env.ZEMLO_CACHE || join(process.env.HOME, '.cache/zemlo99');
  execFileSync('tests/examples/build_examples.sh',
    ['--only', 'plasma', '--configure-with', 'emcmake', '--kit-from', webBuild, join(root, 'kit'), examples, join(root, 'built')],
    { stdio: ['ignore', 'ignore', 'inherit'],
      env: { ...process.env, NODE_PATH: process.env.NODE_PATH || '/usr/share/nodejs', EM_CACHE: join(cache, `wasm32-emscripten-${emVersion}-cache`), EM_FROZEN_CACHE: '' } });
  server = await serveFolder(join(root, 'built/plasma'));
  browser = await Browser.launch();
  browser.on((method, params) => {
    if (method === 'Runtime.exceptionThrown') problems.push(params.exceptionDetails.exception?.description || params.exceptionDetails.text);
    if (method === 'Runtime.consoleAPICalled' && params.type === 'error') problems.push(params.args.map((a) => a.value).join(' '));
  });
  await browser.send('Runtime.enable');
});

after(() => {
  browser?.close();
  server?.close();
  if (root) rmSync(root, { recursive: true, force: true });
});

describe('plasma on the web kit', () => {
  it('shows its dialog, then its picture with a moving plasma and music, until a key', async () => {
    await browser.send('Page.navigate', { url: `http://127.0.0.1:${server.address().port}/index.html?probe` });
    await browser.waitFor(`document.readyState === 'complete' && window.zemlo99 &&
      document.querySelector('.dialog[data-template="101"]') !== null`, 15000, 'the set-up dialog');
    await browser.click('.dialog button[data-id="1"]');
    await browser.waitFor(`window.zemlo99.state === 'running' && window.zemlo99.updates > 10`, 10000, 'the intro');
    const first = await pageFrame(browser);
    await sleep(500);
    const second = await pageFrame(browser);
    const captured = readPpm(still);
    assert.equal(captured.w * captured.h, W * H);
    assert.equal(firstDifference(second, captured.rgba, inStill), null, 'the picture as the Linux capture shows it');
    assert.ok(firstDifference(first, second, inHole), 'the plasma moves');
    await browser.waitFor('window.zemlo99.audioPeak > 1000', 5000, 'music');
    await browser.key();
    await browser.waitFor(`window.zemlo99.state === 'ended'`, 1000, 'the end within a second');
    const panel = await browser.evaluate(`document.getElementById('debug').textContent`);
    assert.match(panel, /zemlo99\.ks opened\.\s+tune\.mod: \d+ bytes\.\s+Speed normal\.\s+Console open\./,
      'the debug panel tells what the intro did');
    assert.deepEqual(problems, []);
  });
});
