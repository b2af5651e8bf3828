// The organisers' maker page (build-web/maker/) in Debian's headless Chromium, as an organiser
// uses it: the sample invitation's inputs given through the page's file inputs, the release
// downloaded and compared byte for byte with mkshow --release of the same inputs, then checked
// as visitors meet it (the video, the web zip served, the one-file page, the Windows zip's
// program under Wine); every bad
// input refused at its input with the page going on and making what it made before; the
// inputs kept over a reload and cleared by "Start again"; videos read in the browser at
// mkshow's 25 frames a second; the format table taken from README.md; no axe-core violation,
// and every control labelled and reached with Tab.
//
//   node --test tests/web/maker_page_test.mjs
//
// ZEMLO_MAKER_SITE (default build-web/maker) is the page's folder; ZEMLO_BIN (default
// build/bin) holds mkshow, mkmedia and anmtool, whose mkshow finds the players beside the
// build (make windows and make web leave them). ZEMLO_MAKER_SCREENSHOT=FILE saves the page
// holding the sample invitation's release as a PNG (docs/maker-screenshot.png).
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, symlinkSync, truncateSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, relative, resolve } from 'node:path';
import { Browser } from './chromium.mjs';
import { H, W, box, captureFrame, firstDifference, inside, readPpm } from './show_pictures.mjs';
import { serveFolder } from '../../scripts/web-serve.mjs';
import { formatTable } from '../../scripts/maker-format-table.mjs';

const site = resolve(process.env.ZEMLO_MAKER_SITE || 'build-web/maker');
const bin = resolve(process.env.ZEMLO_BIN || 'build/bin');
const readme = resolve('README.md');
const invitation = resolve('docs/examples/invitation.txt');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

let browser;
let server;
let scratch;
let url;
const problems = [];
const media = {};

// The organiser's media as tests/release/run.sh makes them, and a few more.
function makeMedia() {
  const dir = join(scratch, 'media');
  mkdirSync(dir);
  const ffmpeg = (...args) => execFileSync('ffmpeg', ['-v', 'error', ...args]);
  media.background = join(dir, 'party.png');
  ffmpeg('-f', 'lavfi', '-i', 'testsrc2=size=800x600', '-frames:v', '1', media.background);
  execFileSync(join(bin, 'mkmedia'), [dir]);
  media.music = join(dir, 'trellum.mod');
  media.clipMp4 = join(dir, 'clip.mp4');
  ffmpeg('-f', 'lavfi', '-i', 'testsrc=size=160x120:rate=25:d=2', '-pix_fmt', 'yuv420p', media.clipMp4);
  media.anm = join(dir, 'clip.anm');
  execFileSync(join(bin, 'anmtool'), ['encode', '--rle', '--size', '96x72', '-o', media.anm, media.clipMp4]);
  // 30 frames a second for 1.2 s: mkshow takes 30 frames of it at 25 a second.
  media.webm = join(dir, 'clip30.webm');
  // Its hue turns by a quarter every 25th of a second, so that each frame differs from the next.
  ffmpeg('-f', 'lavfi', '-i', 'testsrc=size=160x120:rate=30:d=1.2', '-vf', 'hue=h=2250*t', '-c:v', 'libvpx', '-b:v', '1M',
    media.webm);
  media.font = '/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf';
  // Bad input: words in a picture's and a module's clothing, a cut video, an animation past
  // the largest a file may be (sparse: never read).
  for (const [key, name] of [['badPicture', 'holiday.png'], ['badModule', 'tune.mod'], ['badAnm', 'broken.anm'],
    ['badFont', 'letters.ttf'], ['badVideo', 'broken.webm']]) {
    media[key] = join(dir, name);
    writeFileSync(media[key], 'this is not what its name says it is\n'.repeat(40));
  }
  media.hugeAnm = join(dir, 'huge.anm');
  writeFileSync(media.hugeAnm, '');
  truncateSync(media.hugeAnm, 65 << 20);
}

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), 'zemlo99-maker-page-'));
  makeMedia();
  server = await serveFolder(site);
  url = `http://127.0.0.1:${server.address().port}/index.html`;
  browser = await Browser.launch();
  browser.on((method, params) => {
    if (method === 'Runtime.exceptionThrown') problems.push(params.exceptionDetails.exception?.description || params.exceptionDetails.text);
    if (method === 'Runtime.consoleAPICalled' && params.type === 'error') problems.push(params.args.map((a) => a.value).join(' '));
  });
  await browser.send('Runtime.enable');
  await browser.send('Page.enable');
  await browser.send('DOM.enable');
  await browser.send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 1000, deviceScaleFactor: 1, mobile: false });
  await open();
});

after(() => {
  browser?.close();
  server?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

async function open(query = '') {
  await browser.send('Page.navigate', { url: url + query });
  await browser.waitFor(`document.readyState === 'complete' && window.zemlo99Maker && zemlo99Maker.state !== 'loading'`, 60000, 'the maker');
  assert.equal(await browser.evaluate('zemlo99Maker.state'), 'ready', await browser.evaluate(`document.getElementById('load-error').textContent`));
  await idle();
}

// Until the page has made what its inputs ask for (the preview's archive, videos read).
async function idle(timeout = 120000) {
  await sleep(150);
  await browser.waitFor('!zemlo99Maker.busy', timeout, 'the page to finish its work');
}

// Gives `files` to the file input `selector`, as the file picker would.
async function give(selector, ...files) {
  const { root } = await browser.send('DOM.getDocument', { depth: 0 });
  const { nodeId } = await browser.send('DOM.querySelector', { nodeId: root.nodeId, selector });
  assert.ok(nodeId, `no ${selector}`);
  await browser.send('DOM.setFileInputFiles', { nodeId, files });
  await idle();
}

// A real click on `selector`, scrolled into view first.
async function press(selector) {
  await browser.evaluate(`document.querySelector(${JSON.stringify(selector)}).scrollIntoView({ block: 'center' })`);
  await browser.click(selector);
}

const message = (input) => browser.evaluate(`(() => { const m = document.getElementById('${input}-message');
  return { text: m.textContent, bad: m.classList.contains('bad') }; })()`);
const shown = (input) => browser.evaluate(`document.getElementById('${input}-shown').textContent`);
const animations = () => browser.evaluate(`[...document.querySelectorAll('#animation-list li .what')].map((e) => e.textContent)`);
const archiveSum = () => browser.evaluate(`crypto.subtle.digest('SHA-256', zemlo99Maker.archive)
  .then((d) => [...new Uint8Array(d)].map((b) => b.toString(16).padStart(2, '0')).join(''))`);
const made = () => browser.evaluate('zemlo99Maker.made');
const archiveBytes = () => browser.bytes('zemlo99Maker.archive');

async function setText(text) {
  await browser.evaluate(`(() => { const t = document.getElementById('text'); t.value = ${JSON.stringify(text)};
    t.dispatchEvent(new Event('input')); })()`);
  await sleep(400);
  await idle();
}

// Saves what `href` (a download link of the page) holds as `path`.
async function saveLink(href, path) {
  const bytes = await browser.bytes(`fetch(${JSON.stringify(href)}).then((r) => r.arrayBuffer())`);
  mkdirSync(dirname(path), { recursive: true });
  writeFileSync(path, bytes);
}

// Every file the page offers, downloaded link by link into `dir` under the name it shows,
// and the one zip of them all as `zipPath`.
async function download(dir, zipPath) {
  const links = await browser.evaluate(`[...document.querySelectorAll('#release-list a[download]')]
    .map((a) => [a.href, a.textContent])`);
  for (const [href, path] of links) await saveLink(href, join(dir, path));
  await saveLink(await browser.evaluate(`document.getElementById('release-zip').href`), zipPath);
}

// The PSNR (dB) of each of `frames` frames of animation `a` against the same frame of `b`
// (same) and against the next one of `b` (next), over RGB, drawn by anmtool at their own size.
// The browser's decoder and colour conversion against ffmpeg's, each through the animation's
// 256 colours, give 23.5 to 26 dB on the hue-turning clip; its neighbouring frames 4.5 to 9.5.
const MIN_CLIP_PSNR = 20;
function framePsnrs(a, b, frames) {
  const draw = (file, tag) => {
    const dir = join(scratch, `frames-${tag}`);
    mkdirSync(dir, { recursive: true });
    const positions = Array.from({ length: frames }, (_, i) => String(i));
    execFileSync(join(bin, 'anmtool'), ['render', file, ...positions, '--out', join(dir, 'frame-%d.ppm')]);
    return positions.map((i) => readPpm(join(dir, `frame-${i}.ppm`)).rgba);
  };
  const [pa, pb] = [draw(a, 'a'), draw(b, 'b')];
  const psnr = (x, y) => {
    let sum = 0;
    let n = 0;
    for (let i = 0; i < x.length; i += 4) {
      for (let c = 0; c < 3; c++) sum += (x[i + c] - y[i + c]) ** 2;
      n += 3;
    }
    return sum === 0 ? 99 : 10 * Math.log10((255 * 255 * n) / sum);
  };
  return { same: pa.map((f, i) => psnr(f, pb[i])), next: pa.slice(0, -1).map((f, i) => psnr(f, pb[i + 1])) };
}

function filesUnder(dir) {
  const out = {};
  const walk = (d) => {
    for (const name of readdirSync(d)) {
      const p = join(d, name);
      if (statSync(p).isDirectory()) walk(p); else out[relative(dir, p)] = readFileSync(p);
    }
  };
  walk(dir);
  return out;
}

describe('the text', () => {
  it("holds the sample invitation beside README.md's format table", async () => {
    assert.equal(await browser.evaluate(`document.getElementById('text').value`), readFileSync(invitation, 'utf8'));
    const table = await browser.evaluate(`[...document.querySelectorAll('#format-table tr')].map((r) =>
      [...r.cells].map((c) => c.textContent.trim()))`);
    const fromReadme = formatTable(readFileSync(readme, 'utf8')).map((r) => r.map((c) => c.replace(/`/g, '')));
    assert.deepEqual(table, fromReadme);
  });
});

describe('the preview', () => {
  it("plays the intro with its log beside it, and sound from the first click on", async () => {
    await browser.waitFor(`zemlo99Maker.sound().length > 0 &&
      /Console open/.test(document.getElementById('debug-log').textContent)`, 30000, "the intro's log");
    assert.deepEqual(await browser.evaluate('zemlo99Maker.sound()'), ['suspended']);
    await press('#preview-heading');
    await browser.waitFor(`zemlo99Maker.sound().every((s) => s === 'running')`, 5000, 'the sound');
    const frame = await browser.evaluate(`(() => { const f = document.getElementById('preview').contentWindow.zemlo99;
      return { state: f.state, updates: f.updates }; })()`);
    assert.equal(frame.state, 'running');
    assert.ok(frame.updates > 0);
  });
});

describe("the preview's pictures", () => {
  it("are the desktop capture's of the same archive, update for update on the virtual clock", { timeout: 240000 }, async () => {
    // The page's query reaches the preview: the virtual clock at 50 updates a second, held
    // after update 200.
    await open('?virtual=50&hold=200');
    const preview = `document.getElementById('preview').contentWindow.zemlo99`;
    await browser.waitFor(`(${preview})?.state === 'held'`, 120000, 'the preview to hold');
    assert.equal(await browser.evaluate(`${preview}.updates`), 200);
    const frame = new Uint8Array(await browser.bytes(`${preview}.frame()`));
    assert.equal(frame.length, W * H * 4);

    const desktop = join(scratch, 'preview-desktop');
    mkdirSync(desktop);
    writeFileSync(join(desktop, 'zemlo99.ks'), await archiveBytes());
    execFileSync(join(bin, 'zemlo99-capture'), ['--fps', '50', '--seconds', '4.1', '--frame', '199', '--out', 'capture'],
      { cwd: desktop, stdio: 'ignore' });
    // Outside the animation box, whose picks are the C library's (musl's here, glibc's there).
    assert.equal(firstDifference(frame, captureFrame(join(desktop, 'capture'), 199, desktop), (x, y) => !inside(box, x, y)), null);
    await open();
  });
});

let madeBefore;
let pageRelease; // the release as downloaded from the page
let pageVideo;
describe('the sample invitation', () => {
  it("gives mkshow's release, byte for byte, for the same inputs", { timeout: 600000 }, async () => {
    await give('#background-file', media.background);
    await give('#music-file', media.music);
    await give('#animations-file', media.anm);
    await give('#font-file', media.font);
    assert.match(await shown('background'), /party\.png, .*800 × 600 pixels/);
    assert.match(await shown('font'), /DejaVuSerif\.ttf/);
    assert.deepEqual((await animations()).length, 1);
    assert.deepEqual(problems, []);
    madeBefore = await archiveSum();

    await press('#release');
    await browser.waitFor(`!document.getElementById('release-files').hidden ||
      document.getElementById('release-message').classList.contains('bad')`, 540000, 'the release');
    const said = await message('release');
    assert.equal(said.bad, false, said.text);
    console.log(`the release: ${said.text}`);
    // The preview rested while the release was made, and plays again.
    await browser.waitFor(`document.getElementById('preview').contentWindow.zemlo99?.state === 'running'`, 60000,
      'the preview to play again');
    pageRelease = join(scratch, 'page-release');
    const zipPath = join(scratch, 'page-release.zip');
    await download(pageRelease, zipPath);
    const page = filesUnder(pageRelease);

    const release = join(scratch, 'mkshow-release');
    execFileSync(join(bin, 'mkshow'), ['--background', media.background, '--music', media.music,
      '--animation', media.anm, '--font', media.font, '--no-video', '--release', release, invitation]);
    const desktop = filesUnder(release);
    const name = Object.keys(desktop).find((p) => p.endsWith('-windows.zip')).replace(/-windows\.zip$/, '');
    const video = Object.keys(page).filter((p) => /^[^/]+\.(mp4|webm)$/.test(p));
    assert.deepEqual(Object.keys(page).filter((p) => !video.includes(p)).sort(), Object.keys(desktop).sort(), 'the same files');
    for (const [path, bytes] of Object.entries(desktop)) {
      if (path === 'SHA256SUMS') continue;
      assert.ok(Buffer.compare(page[path], bytes) === 0, `${path} differs from mkshow's`);
    }
    assert.equal(sha256(page['zemlo99.ks']), madeBefore, "the preview's archive is the release's");
    // The sums as sha256sum writes them: mkshow's lines, and the video's where the page made one.
    const sums = page.SHA256SUMS.toString().split('\n').filter(Boolean);
    assert.deepEqual(sums.filter((l) => !video.some((v) => l.endsWith(`  ${v}`))), desktop.SHA256SUMS.toString().split('\n').filter(Boolean));
    for (const v of video) assert.ok(sums.includes(`${sha256(page[v])}  ${v}`), `the sum of ${v}`);
    assert.ok(name.length > 0);
    // The one zip holds the same files in a folder named for the release.
    const unzipped = join(scratch, 'page-release-zip');
    execFileSync('unzip', ['-q', zipPath, '-d', unzipped]);
    assert.deepEqual(readdirSync(unzipped), [name]);
    const zipped = filesUnder(join(unzipped, name));
    assert.deepEqual(Object.keys(zipped).sort(), Object.keys(page).sort(), "the zip's files");
    for (const [path, bytes] of Object.entries(zipped)) assert.ok(Buffer.compare(page[path], bytes) === 0, `${path} in the zip`);
    // Either a video, or a line saying why there is none.
    if (video.length) pageVideo = join(pageRelease, video[0]);
    else assert.match(said.text, /No video: /);
    assert.deepEqual(problems, []);
    // ZEMLO_MAKER_SCREENSHOT=FILE: the page as it stands now, for the README.
    if (process.env.ZEMLO_MAKER_SCREENSHOT) {
      await browser.evaluate('window.scrollTo(0, 0)');
      const shot = await browser.send('Page.captureScreenshot', { format: 'png' });
      writeFileSync(process.env.ZEMLO_MAKER_SCREENSHOT, Buffer.from(shot.data, 'base64'));
    }
  });
});

// What the page released, as visitors meet it: the checks tests/release/run.sh makes of mkshow's
// release, on the downloaded files, against the desktop capture of the downloaded archive. The
// two zips are unpacked as a visitor unpacks them, and what they hold is what runs.
describe('the downloaded release', () => {
  let capture;
  let name;
  before(() => {
    if (!pageRelease) return;
    name = readdirSync(pageRelease).find((f) => f.endsWith('-windows.zip')).replace(/-windows\.zip$/, '');
    const desktop = join(scratch, 'desktop');
    mkdirSync(desktop);
    symlinkSync(join(pageRelease, 'zemlo99.ks'), join(desktop, 'zemlo99.ks'));
    const frames = [59, 199, 200, 100, 105, 3000, 3005].flatMap((n) => ['--frame', String(n)]);
    execFileSync(join(bin, 'zemlo99-capture'), ['--fps', '50', '--seconds', '60.2', ...frames, '--out', 'capture'],
      { cwd: desktop, stdio: 'ignore' });
    capture = join(desktop, 'capture');
  });

  it('has a video of one whole pass with sound, its frames the capture\'s', { timeout: 300000 }, (t) => {
    if (!pageVideo) return t.skip('this browser made no video');
    const codecs = pageVideo.endsWith('.webm') ? 'vp9,opus' : 'h264,aac';
    const checked = spawnSync('python3', [resolve('tests/release/video_check.py'), pageVideo, capture,
      join(bin, 'anmtool'), join(bin, 'show_check'), join(pageRelease, 'zemlo99.ks'), join(scratch, 'video-check'),
      '--codecs', codecs, '--outside', [box.left, box.top, box.right, box.bottom].join(',')], { encoding: 'utf8' });
    assert.equal(checked.status, 0, checked.stdout + checked.stderr);
  });

  it('has a web zip, served, and a one-file page that play the show', { timeout: 300000 }, () => {
    assert.ok(capture, 'the release was downloaded');
    const unpacked = join(scratch, 'web-as-visitors');
    execFileSync('unzip', ['-q', join(pageRelease, `${name}-web.zip`), '-d', unpacked]);
    assert.deepEqual(readdirSync(unpacked), [`${name}-web`]);
    writeFileSync(join(unpacked, `${name}.html`), readFileSync(join(pageRelease, `${name}.html`)));
    const checked = spawnSync(process.execPath, ['--test', resolve('tests/release/pages_test.mjs')],
      { encoding: 'utf8', env: { ...process.env, ZEMLO_RELEASE: unpacked, ZEMLO_CAPTURE: capture } });
    assert.equal(checked.status, 0, checked.stdout + checked.stderr);
  });

  // As make test-release runs mkshow's: the dialog, Run, the capture's picture around the
  // moving parts, and a key ends it with exit code 0.
  it("has a Windows zip whose program plays the show under Wine", { timeout: 300000 }, () => {
    assert.ok(capture, 'the release was downloaded');
    const unpacked = join(scratch, 'windows-as-visitors');
    execFileSync('unzip', ['-q', join(pageRelease, `${name}-windows.zip`), '-d', unpacked]);
    const folder = join(unpacked, name);
    const checked = spawnSync(resolve('tests/support/with_xvfb.sh'), ['--size', '1024x768', resolve('tests/e2e/intro_show.sh'),
      '--wine', resolve('scripts/wine-run'), '--fullscreen', '--still', join(capture, 'frame-00200.png'),
      '--shots', join(scratch, 'windows-shots'), join(folder, `${name}.exe`), join(bin, 'anmtool'), join(bin, 'show_check'),
      folder], { encoding: 'utf8' });
    assert.equal(checked.status, 0, checked.stdout + checked.stderr);
  });
});

describe('bad input', () => {
  // Each refused file: one message at its input, the input keeps what it had.
  const cases = [
    ['background', 'badPicture', 'holiday.png', 'party.png'],
    ['loading', 'badPicture', 'holiday.png', 'Default'],
    ['music', 'badModule', 'tune.mod', 'trellum.mod'],
    ['font', 'badFont', 'letters.ttf', 'DejaVuSerif.ttf'],
  ];
  for (const [input, file, name, kept] of cases) {
    it(`refuses a broken ${input} at its input and keeps what it had`, async () => {
      const before = await made();
      await give(`#${input}-file`, media[file]);
      const said = await message(input);
      assert.equal(said.bad, true, `${input}: ${said.text}`);
      assert.match(said.text, new RegExp(name.replace('.', '\\.')));
      assert.match(await shown(input), new RegExp(kept.replace('.', '\\.')));
      assert.equal(await made(), before, 'nothing made');
      assert.equal(await archiveSum(), madeBefore);
    });
  }

  it('refuses broken animations, one past the largest file and a cut video, keeping the rest', async () => {
    for (const [file, why] of [['badAnm', /broken\.anm/], ['hugeAnm', /huge\.anm is larger than 65536 KiB/], ['badVideo', /broken\.webm/]]) {
      await give('#animations-file', media[file]);
      const said = await message('animations');
      assert.equal(said.bad, true, said.text);
      assert.match(said.text, why);
      assert.equal((await animations()).length, 1);
      assert.match((await animations())[0], /clip\.anm/);
    }
    assert.equal(await archiveSum(), madeBefore);
    assert.deepEqual(problems, []);
  });

  it('refuses a text the font cannot set or the window cannot hold, naming the line; nothing is made meanwhile', async () => {
    const good = readFileSync(invitation, 'utf8');
    const lines = good.split('\n');
    const before = await made();
    for (const [text, line, why] of [
      [[...lines.slice(0, 5), 'Sponsored by 漢字', ...lines.slice(5)].join('\n'), 6, /漢|U\+6F22/],
      [good + '\n' + Array.from({ length: 400 }, (_, i) => `Line ${i} of far too much running text`).join('\n'), 0,
        /needs \d+ rows, the scroller holds \d+/],
    ]) {
      await setText(text);
      const said = await message('text');
      assert.equal(said.bad, true, said.text);
      assert.match(said.text, why);
      if (line) assert.match(said.text, new RegExp(`\\b${line}\\b`), `names line ${line}: ${said.text}`);
      else assert.match(said.text, /\b\d+\b/, `names a line: ${said.text}`);
      assert.equal(await browser.evaluate(`document.getElementById('release').disabled`), true);
      assert.equal(await made(), before, 'nothing made while the text is refused');
    }
    await setText(good);
    assert.equal((await message('text')).bad, false);
    assert.ok(await made() > before, 'the preview made again after the edit');
    assert.equal(await archiveSum(), madeBefore, 'the same show once the text is mended');
    assert.deepEqual(problems, []);
  });
});

describe('videos', () => {
  it("reads a video in the browser at mkshow's 25 frames a second", { timeout: 180000 }, async () => {
    await give('#animations-file', media.webm);
    const said = await message('animations');
    assert.equal(said.bad, false, said.text);
    const mkshowFrames = (() => {
      const out = join(scratch, 'webm.anm');
      execFileSync(join(bin, 'anmtool'), ['encode', '--rle', '--size', '96x72', '-o', out, media.webm]);
      return Number(execFileSync(join(bin, 'anmtool'), ['info', out], { encoding: 'utf8' }).match(/(\d+) frames/)[1]);
    })();
    const list = await animations();
    assert.equal(list.length, 2);
    assert.match(list[1], new RegExp(`clip30\\.webm \\(video, .*\\): ${mkshowFrames} frames`));
    // Its frames are mkshow's within the tolerance of two decoders and colour conversions:
    // the page's animation (the show's 2.anm) against anmtool's of the same clip, frame by frame.
    const show = join(scratch, 'with-webm.ks');
    writeFileSync(show, await archiveBytes());
    const pageAnm = join(scratch, 'page-webm.anm');
    writeFileSync(pageAnm, execFileSync(join(bin, 'kistel'), ['cat', show, '2.anm']));
    const psnrs = framePsnrs(pageAnm, join(scratch, 'webm.anm'), mkshowFrames);
    const worst = Math.min(...psnrs.same);
    assert.ok(worst >= MIN_CLIP_PSNR, `frames of the page's clip against mkshow's: ${psnrs.same.map((p) => p.toFixed(1))}`);
    // The threshold tells a frame from its neighbour.
    assert.ok(Math.max(...psnrs.next) < MIN_CLIP_PSNR, `neighbouring frames pass: ${psnrs.next.map((p) => p.toFixed(1))}`);
    // H.264 where this browser decodes it; otherwise the refusal says what it decodes.
    const avc = await browser.evaluate(`typeof VideoDecoder !== 'undefined' &&
      VideoDecoder.isConfigSupported({ codec: 'avc1.42E01E' }).then((r) => r.supported, () => false)`);
    await give('#animations-file', media.clipMp4);
    const mp4 = await message('animations');
    if (avc) {
      assert.equal(mp4.bad, false, mp4.text);
      assert.match((await animations())[2], /clip\.mp4 \(video, .*\): 50 frames/);
    } else {
      assert.match(mp4.text, /clip\.mp4: this browser cannot decode its H\.264 video; it decodes .*(VP8|VP9)/);
    }
    assert.deepEqual(problems, []);
  });

  it('reorders and removes animations by keyboard', async () => {
    const names = async () => (await animations()).map((t) => t.split(' (')[0]);
    const start = await names();
    assert.ok(start.length >= 2);
    await browser.evaluate(`document.querySelector('#animation-list li:nth-child(2) button[data-do="up"]').focus()`);
    await browser.key(' ', 'Space', 32);
    await idle();
    assert.deepEqual(await names(), [start[1], start[0], ...start.slice(2)]);
    // The focus stays with the moved animation's button.
    assert.equal(await browser.evaluate(`document.activeElement.closest('li') === document.querySelector('#animation-list li:nth-child(1)')`), true);
    for (let i = start.length; i > 1; i--) {
      const last = `#animation-list li:nth-child(${i}) button:last-child`;
      await browser.evaluate(`document.querySelector('${last}').focus()`);
      await browser.key(' ', 'Space', 32);
      await idle();
    }
    assert.deepEqual(await names(), [start[1]]);
    assert.equal(await browser.evaluate(`document.querySelector('#animation-list li:nth-child(1) button[data-do="up"]').disabled`), true);
  });
});

describe('nothing is lost', () => {
  it('keeps every input over a reload, and "Start again" clears them', { timeout: 180000 }, async () => {
    // Back to the release's inputs: the clip alone among the animations.
    while ((await animations()).length) {
      await press('#animation-list li:nth-child(1) button:last-child');
      await idle();
    }
    await give('#animations-file', media.anm);
    assert.equal(await archiveSum(), madeBefore);
    await open();
    assert.match(await shown('background'), /party\.png/);
    assert.match(await shown('music'), /trellum\.mod/);
    assert.match(await shown('font'), /DejaVuSerif\.ttf/);
    assert.match((await animations())[0], /clip\.anm/);
    assert.equal(await archiveSum(), madeBefore, 'the same show after the reload');

    await press('#start-again');
    await idle();
    await open();
    for (const input of ['background', 'loading', 'music', 'font']) assert.match(await shown(input), /^Default: /);
    assert.deepEqual(await animations(), []);
    assert.equal(await browser.evaluate(`document.getElementById('text').value`), readFileSync(invitation, 'utf8'));
    assert.notEqual(await archiveSum(), madeBefore);
  });
});

describe('for everyone', () => {
  it('has no axe-core violation', async () => {
    await give('#background-file', media.background);
    await browser.evaluate(readFileSync(resolve('node_modules/axe-core/axe.min.js'), 'utf8'));
    const violations = await browser.evaluate(`axe.run(document, { iframes: false }).then((r) =>
      r.violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', ')))`);
    assert.deepEqual(violations, []);
  });

  it('labels every control and reaches each with Tab', async () => {
    const controls = await browser.evaluate(`[...document.querySelectorAll('main input, main button, main textarea, main a[href], main summary, main [tabindex]')]
      .filter((e) => !e.disabled && e.offsetParent !== null).map((e) => {
        const name = (e.labels && [...e.labels].map((l) => l.textContent).join(' ')) || e.getAttribute('aria-label') ||
          (e.getAttribute('aria-labelledby') || '').split(' ').map((id) => document.getElementById(id)?.textContent || '').join(' ') ||
          (e.tagName === 'BUTTON' || e.tagName === 'A' || e.tagName === 'SUMMARY' ? e.textContent : '');
        e.dataset.probe = Math.random().toString(36).slice(2);
        return { probe: e.dataset.probe, what: e.tagName + (e.id ? '#' + e.id : ''), name: name.trim() };
      })`);
    assert.ok(controls.length >= 8, JSON.stringify(controls));
    for (const c of controls) assert.ok(c.name, `${c.what} has no label`);
    await browser.evaluate(`document.activeElement.blur(); window.scrollTo(0, 0)`);
    const reached = new Set();
    for (let i = 0; i < controls.length * 2 + 10; i++) {
      await browser.key('Tab', 'Tab', 9);
      const probe = await browser.evaluate(`document.activeElement.dataset ? document.activeElement.dataset.probe || '' : ''`);
      if (probe) reached.add(probe);
    }
    assert.deepEqual(controls.filter((c) => !reached.has(c.probe)).map((c) => c.what), []);
  });
});
