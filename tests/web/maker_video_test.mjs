// The maker page's release video (build-web/maker/video.js) in Debian's headless Chromium:
// the video of a show (mkshow's, of the sample invitation's first twelve lines: a pass of
// 54 s) is one whole pass with sound whose frames are the desktop capture's (the release video's own check, tests/release/video_check.py, with the
// codecs this browser encodes); with the encoders hidden the page says what is missing and
// makes nothing; a cancelled run stops and its worker is ended.
//
//   node --test tests/web/maker_video_test.mjs
//
// ZEMLO_WEB_MAKER (default build-web/maker) is the page's folder, ZEMLO_BIN (default
// build/bin) the desktop tools (mkshow, zemlo99-capture, anmtool, show_check).
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Browser } from './chromium.mjs';
import { box } from './show_pictures.mjs';
import { serveFolder } from '../../scripts/web-serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const maker = resolve(process.env.ZEMLO_WEB_MAKER || 'build-web/maker');
const bin = resolve(process.env.ZEMLO_BIN || 'build/bin');

let browser;
let server;
let root;
let base;

// A fresh empty page of the maker's folder; `prelude` runs in it before anything is loaded.
async function blankPage(prelude = '') {
  await browser.send('Page.navigate', { url: `${base}blank.html` });
  await browser.waitFor("document.readyState === 'complete'", 15000, 'the blank page');
  if (prelude) await browser.evaluate(prelude);
}

// Every Worker the page starts, and whether it was ended.
const countWorkers = `window.workers = [];
  window.Worker = class extends Worker {
    constructor(...args) {
      super(...args);
      const record = { terminated: false };
      window.workers.push(record);
      const terminate = this.terminate.bind(this);
      this.terminate = () => { record.terminated = true; terminate(); };
    }
  };`;

const blobBytes = (expression) => browser.bytes(expression);

before(async () => {
  root = mkdtempSync(join(tmpdir(), 'zemlo99-maker-video-'));
  const page = join(root, 'page');
  cpSync(maker, page, { recursive: true });
  // A short pass, so that the whole of it is made in seconds.
  const text = join(root, 'short.txt');
  writeFileSync(text, readFileSync(join(here, '../../docs/examples/invitation.txt'), 'utf8').split('\n').slice(0, 12).join('\n') + '\n');
  execFileSync(join(bin, 'mkshow'), ['-o', join(page, 'zemlo99.ks'), text]);
  writeFileSync(join(page, 'blank.html'), '<!doctype html><title>video</title>');
  server = await serveFolder(page);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await Browser.launch();
  await browser.send('Runtime.enable');
});

after(() => {
  browser?.close();
  server?.close();
  if (root) rmSync(root, { recursive: true, force: true });
});

describe('the release video', () => {
  it('is one whole pass with sound, its frames the desktop capture\'s', async () => {
    await blankPage(countWorkers);
    const support = await browser.evaluate("import('./video.js').then((m) => m.videoSupport())");
    assert.equal(support.ok, true, support.reason);
    // Debian's Chromium has no AAC encoder: it makes WebM.
    assert.deepEqual([support.container, support.video, support.audio], ['webm', 'vp9', 'opus']);

    const made = await browser.evaluate(`(async () => {
      const { makeVideo } = await import('./video.js');
      const archive = new Uint8Array(await (await fetch('zemlo99.ks')).arrayBuffer());
      const progress = [];
      const made = await makeVideo(archive, { name: 'party', onProgress: (f) => progress.push(f) });
      window.made = made;
      const { blob, ...rest } = made;
      return { ...rest, size: blob?.size, type: blob?.type, progress, workers: window.workers };
    })()`);
    assert.equal(made.ok, true, made.reason);
    assert.equal(made.fileName, 'party.webm');
    assert.equal(made.type, 'video/webm');
    assert.deepEqual(made.codecs, { video: 'vp9', audio: 'opus' });
    assert.ok(made.progress.length > 10, 'progress heard along the way');
    assert.ok(made.progress.every((f, i) => f >= 0 && f <= 1 && (i === 0 || f >= made.progress[i - 1])),
      'progress only moves forward, within 0..1');
    assert.equal(made.progress.at(-1), 1);
    assert.deepEqual(made.workers, [{ terminated: true }], 'the one worker is ended once done');
    // The pass's loop, the loading screen's few updates on top.
    assert.ok(made.frames > made.passFrames && made.frames < made.passFrames + 50,
      `${made.frames} frames for a loop of ${made.passFrames}`);

    const work = join(root, 'check');
    mkdirSync(work);
    const video = join(work, made.fileName);
    writeFileSync(video, await blobBytes('window.made.blob'));

    // The desktop capture of the same archive, the frames video_check.py compares: outside
    // the animation box, whose picks are the C library's (musl's here, glibc's there).
    const desktop = join(root, 'desktop');
    mkdirSync(desktop);
    const archive = join(root, 'page', 'zemlo99.ks');
    symlinkSync(archive, join(desktop, 'zemlo99.ks'));
    // At 2 s and at 30 s, while the text scrolls (video_check.py --at).
    const frames = [100, 105, 1500, 1505].flatMap((n) => ['--frame', String(n)]);
    execFileSync(join(bin, 'zemlo99-capture'), ['--fps', '50', '--seconds', '30.2', ...frames, '--out', 'capture'],
      { cwd: desktop, stdio: 'ignore' });
    const checked = spawnSync('python3', [join(here, '../release/video_check.py'), video, join(desktop, 'capture'),
      join(bin, 'anmtool'), join(bin, 'show_check'), archive, join(work, 'video'),
      '--codecs', 'vp9,opus', '--outside', [box.left, box.top, box.right, box.bottom].join(','), '--at', '2,30'],
    { encoding: 'utf8' });
    console.log(checked.stdout.trim());
    assert.equal(checked.status, 0, checked.stdout + checked.stderr);
  });

  // Each missing half named, and no worker started.
  for (const [what, hide, named] of [
    ['video encoders', 'VideoEncoder.isConfigSupported = async (config) => ({ supported: false, config });', /no H\.264 or VP9 video encoder/],
    ['audio encoder', 'delete window.AudioEncoder;', /no audio encoder \(WebCodecs AudioEncoder\)/],
    ['AAC and Opus', 'AudioEncoder.isConfigSupported = async (config) => ({ supported: false, config });', /no AAC or Opus audio encoder/],
  ]) {
    it(`with the ${what} hidden says what is missing and makes no video`, async () => {
      await blankPage(`${countWorkers} ${hide}`);
      const seen = await browser.evaluate(`(async () => {
        const { makeVideo, videoSupport } = await import('./video.js');
        const support = await videoSupport();
        const made = await makeVideo(new Uint8Array(await (await fetch('zemlo99.ks')).arrayBuffer()));
        return { support, made: { ok: made.ok, reason: made.reason, blob: 'blob' in made }, workers: window.workers.length };
      })()`);
      assert.equal(seen.support.ok, false);
      assert.match(seen.support.reason, named);
      assert.deepEqual(seen.made, { ok: false, reason: seen.support.reason, blob: false });
      assert.equal(seen.workers, 0);
    });
  }

  it('stops when cancelled: an AbortError, its worker ended, no progress after', async () => {
    await blankPage(countWorkers);
    const seen = await browser.evaluate(`(async () => {
      const { makeVideo } = await import('./video.js');
      const archive = new Uint8Array(await (await fetch('zemlo99.ks')).arrayBuffer());
      const control = new AbortController();
      const progress = [];
      const run = makeVideo(archive, { signal: control.signal, onProgress: (f) => {
        progress.push(f);
        if (progress.length === 3) control.abort();
      } });
      let error;
      try { await run; } catch (e) { error = e.name; }
      const heard = progress.length;
      await new Promise((r) => setTimeout(r, 1500));
      let before;
      try { await makeVideo(archive, { signal: control.signal }); } catch (e) { before = e.name; }
      return { error, heard, after: progress.length, before, workers: window.workers };
    })()`);
    assert.equal(seen.error, 'AbortError');
    assert.equal(seen.heard, 3);
    assert.equal(seen.after, 3, 'no progress once cancelled');
    assert.equal(seen.before, 'AbortError', 'an aborted signal starts nothing');
    assert.deepEqual(seen.workers, [{ terminated: true }]);
  });
});
