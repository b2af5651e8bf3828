// A release's pages in Debian's headless Chromium, against the desktop capture of the same
// archive: the web folder served over HTTP on 127.0.0.1, and the one-file page opened from
// disk (file://), where nothing can be fetched. On the virtual clock, update n shows the
// capture's frame n - 1 outside the animation box.
//
//   ZEMLO_RELEASE=DIR ZEMLO_CAPTURE=DIR node --test tests/release/pages_test.mjs
//
// ZEMLO_RELEASE is a folder mkshow --release wrote (NAME-web/ and NAME.html); ZEMLO_CAPTURE is
// zemlo99-capture --fps 50 of its zemlo99.ks, at least 200 frames.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { Browser } from '../web/chromium.mjs';
import { box, captureFrame, firstDifference, inside, pageFrame, runFromDialog } from '../web/show_pictures.mjs';
import { serveFolder } from '../../scripts/web-serve.mjs';

const release = resolve(process.env.ZEMLO_RELEASE || 'build/test-release/release');
const capture = resolve(process.env.ZEMLO_CAPTURE || 'build/test-release/desktop/capture');
const name = readdirSync(release).find((f) => f.endsWith('-web')).replace(/-web$/, '');

let browser;
let server;
let scratch;
const problems = [];

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), 'zemlo99-release-'));
  server = await serveFolder(join(release, `${name}-web`));
  browser = await Browser.launch();
  browser.on((method, params) => {
    if (method === 'Runtime.exceptionThrown') problems.push(params.exceptionDetails.exception?.description || params.exceptionDetails.text);
    if (method === 'Log.entryAdded' && params.entry.level === 'error') problems.push(params.entry.text);
  });
  await browser.send('Runtime.enable');
  await browser.send('Log.enable');
  await browser.send('Page.enable');
});

after(() => {
  browser?.close();
  server?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// Opens `url` (with ?virtual=50&hold=n), runs the show from the dialog and waits until the
// page holds after update n. Returns the states the page went through and its picture then.
async function heldFrame(url, n) {
  problems.length = 0;
  // The page's states, every few milliseconds from its first script on.
  const { identifier } = await browser.send('Page.addScriptToEvaluateOnNewDocument', { source: `
    window.seenStates = [];
    (function look() {
      const z = window.zemlo99;
      if (z && window.seenStates[window.seenStates.length - 1] !== z.state) window.seenStates.push(z.state);
      if (!z || (z.state !== 'held' && z.state !== 'ended')) setTimeout(look, 2);
    })();` });
  try {
    await browser.send('Page.navigate', { url: `${url}?virtual=50&hold=${n}` });
    await browser.waitFor(`document.readyState === 'complete' && window.zemlo99 &&
      document.querySelector('.dialog[data-template="101"]') !== null`, 30000, 'the dialog');
    await runFromDialog(browser);
    await browser.waitFor(`window.zemlo99.state === 'held'`, 30000, 'the hold');
    assert.equal(await browser.evaluate('window.zemlo99.updates'), n);
    return { states: await browser.evaluate('window.seenStates'), frame: await pageFrame(browser) };
  } finally {
    await browser.send('Page.removeScriptToEvaluateOnNewDocument', { identifier });
  }
}

const outsideBox = (x, y) => !inside(box, x, y);

describe('the web folder over HTTP', () => {
  for (const n of [60, 200]) {
    it(`gives the capture's frame ${n - 1} for update ${n} outside the box`, async () => {
      const { frame } = await heldFrame(`http://127.0.0.1:${server.address().port}/index.html`, n);
      assert.equal(firstDifference(frame, captureFrame(capture, n - 1, scratch), outsideBox), null);
      assert.deepEqual(problems, []);
    });
  }
});

describe('the one-file page from disk', () => {
  it("reaches 'running' and gives the capture's frame 199 for update 200 outside the box", async () => {
    const { states, frame } = await heldFrame(pathToFileURL(join(release, `${name}.html`)).href, 200);
    assert.ok(states.includes('running'), `states: ${states.join(', ')}`);
    assert.equal(firstDifference(frame, captureFrame(capture, 199, scratch), outsideBox), null);
    assert.deepEqual(problems, []);
  });
});
