// The organisers' page's maker (build-web/maker/maker-core.js and its worker) in headless
// Chromium, against mkshow: the same inputs and date give the same archive and the same
// release files, byte for byte, and every refusal is mkshow's own line.
//   node --test tests/web/maker_core_test.mjs     (make web first; make check-web runs it)
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { deflateSync } from 'node:zlib';
import { Browser } from './chromium.mjs';
import { serveFolder } from '../../scripts/web-serve.mjs';

const top = join(dirname(fileURLToPath(import.meta.url)), '../..');
const bin = join(top, 'build/bin');
const makerDir = join(top, 'build-web/maker');
const date = '2027-03-01';
const epoch = String(Date.UTC(2027, 2, 1) / 1000);

const sha = (bytes) => createHash('sha256').update(bytes).digest('hex');

// A PNG of width x height, one bit a pixel, all black: a few kilobytes that decode to
// width x height pixels; or, with no image data, only the header's claim.
function png(width, height, withData = true) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (buf) => {
    let c = 0xFFFFFFFF;
    for (const b of buf) c = crcTable[(c ^ b) & 0xFF] ^ (c >>> 8);
    return (c ^ 0xFFFFFFFF) >>> 0;
  };
  const chunk = (type, data) => {
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    out.write(type, 4, 'latin1');
    data.copy(out, 8);
    out.writeUInt32BE(crc(out.subarray(4, 8 + data.length)), 8 + data.length);
    return out;
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr[8] = 1; // bit depth; colour type 0 (grey)
  const parts = [Buffer.from([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]), chunk('IHDR', ihdr)];
  if (withData) {
    const row = 1 + Math.ceil(width / 8);
    parts.push(chunk('IDAT', deflateSync(Buffer.alloc(row * height), { level: 9 })));
    parts.push(chunk('IEND', Buffer.alloc(0)));
  }
  return Buffer.concat(parts);
}

// mkshow's one line for ARGS in the fixtures' folder, without "mkshow: " and a usage
// error's pointer to --help. The default fonts are named by their place on this system,
// where the page has them beside itself: only the file names are compared.
function mkshowRefusal(args) {
  const r = spawnSync(join(bin, 'mkshow'), args, { cwd: fixtures, encoding: 'utf8' });
  assert.notEqual(r.status, 0, `mkshow ${args.join(' ')} should refuse`);
  const line = r.stderr.split('\n')[0];
  assert.match(line, /^mkshow: /);
  return line.slice('mkshow: '.length).replace(/ \(see mkshow --help\)$/, '')
    .replace(/\/\S*\/(DejaVuSans[-A-Za-z]*\.ttf)/, '$1');
}

let browser;
let server;
let root;
let fixtures;

const page = (expression) => browser.evaluate(`(async () => { ${expression} })()`);

before(async () => {
  for (const f of ['maker-core.js', 'maker-worker.js', 'zemlo99-maker.wasm', 'players/zemlo99.exe'])
    assert.ok(existsSync(join(makerDir, f)), `no build-web/maker/${f}: make web first`);
  root = mkdtempSync(join(tmpdir(), 'zemlo99-maker-'));
  cpSync(makerDir, join(root, 'maker'), { recursive: true });
  fixtures = join(root, 'fixtures');
  // The release test's media: a picture larger than the screen, the default show's
  // module, and one of its animations (a video's frames come through the browser's
  // decoder, so a coded .anm stands for one here).
  execFileSync(join(bin, 'mkmedia'), [fixtures]);
  execFileSync('ffmpeg', ['-v', 'error', '-f', 'lavfi', '-i', 'testsrc2=size=800x600', '-frames:v', '1',
    join(fixtures, 'party.png')]);
  // A photo's JPEG, decoded scaled down by libjpeg-turbo on both sides.
  execFileSync('ffmpeg', ['-v', 'error', '-f', 'lavfi', '-i', 'testsrc2=size=2000x1500', '-frames:v', '1',
    join(fixtures, 'photo.jpg')]);
  cpSync(join(top, 'docs/examples/invitation.txt'), join(fixtures, 'invitation.txt'));
  cpSync('/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf', join(fixtures, 'serif.ttf'));
  // The refused inputs.
  writeFileSync(join(fixtures, 'big.txt'), Buffer.alloc(300 * 1024, 'a\n'));
  writeFileSync(join(fixtures, 'long.txt'), '# Party\n\n' + 'Come along, all of you\n'.repeat(400));
  writeFileSync(join(fixtures, 'bad.txt'), Buffer.concat([Buffer.from('# Party\n\nfine\nbad \xff here\n', 'latin1')]));
  writeFileSync(join(fixtures, 'glyph.txt'), '# Party\n\nSee you there\nat the 日 hall\n');
  writeFileSync(join(fixtures, 'huge.png'), png(20000, 20000, false));
  writeFileSync(join(fixtures, 'bomb.png'), png(12000, 10000));
  writeFileSync(join(fixtures, 'notmod.mod'), Buffer.from('this is not a module, only words'.repeat(40)));
  writeFileSync(join(fixtures, 'bad.ttf'), Buffer.from('not a font at all'));
  writeFileSync(join(root, 'test.html'), '<!doctype html><meta charset="utf-8"><title>maker test</title>');

  server = await serveFolder(root);
  browser = await Browser.launch();
  await browser.send('Runtime.enable');
  await browser.send('Page.navigate', { url: `http://127.0.0.1:${server.address().port}/test.html` });
  await browser.waitFor(`document.readyState === 'complete'`, 15000, 'the test page');
  await page(`
    const { loadMaker } = await import('./maker/maker-core.js');
    window.maker = await loadMaker();
    window.get = async (n) => new Uint8Array(await (await fetch('fixtures/' + n)).arrayBuffer());
    window.file = async (n) => new File([await (await fetch('fixtures/' + n)).blob()], n);
    window.hex = async (bytes) => [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))]
      .map((b) => b.toString(16).padStart(2, '0')).join('');
    window.inputs = async (background = 'party.png') => ({
      text: { name: 'invitation.txt', bytes: await get('invitation.txt') },
      background: { name: background, bytes: await get(background) },
      music: { name: 'trellum.mod', bytes: await get('trellum.mod') },
      animations: [{ name: '1.anm', bytes: await get('1.anm') }],
    });`);
});

after(() => {
  browser?.close();
  server?.close();
  if (root) rmSync(root, { recursive: true, force: true });
});

describe('the maker page makes what mkshow makes', () => {
  // [what is given, mkshow's arguments before the text, the page's inputs as an expression]
  const cases = [
    ['a picture (PNG), a module and an animation', ['--background', 'party.png', '--music', 'trellum.mod',
      '--animation', '1.anm'], `await inputs('party.png')`],
    ['a photo (JPEG), a module and an animation', ['--background', 'photo.jpg', '--music', 'trellum.mod',
      '--animation', '1.anm'], `await inputs('photo.jpg')`],
    // The letters' edges are where two rasterisers would part.
    ['an organiser\'s own font', ['--background', 'party.png', '--music', 'trellum.mod', '--animation', '1.anm',
      '--font', 'serif.ttf'], `{ ...await inputs('party.png'), font: { name: 'serif.ttf', bytes: await get('serif.ttf') } }`],
    // The default show's pictures, with their logo, and its ten animations, drawn on each side.
    ['the text alone', [], `({ text: (await inputs()).text, animations: [] })`],
  ];
  for (const [what, args, given] of cases) {
    it(`the same archive for the same inputs and date: ${what}`, async () => {
      rmSync(join(fixtures, 'show.ks'), { force: true });
      execFileSync(join(bin, 'mkshow'), [...args, '-o', 'show.ks', 'invitation.txt'], { cwd: fixtures,
        env: { ...process.env, SOURCE_DATE_EPOCH: epoch } });
      const made = await page(`
        const seen = [];
        const r = await maker.makeArchive(${given}, { date: '${date}', onProgress: (f) => seen.push(f) });
        return { ok: r.ok, message: r.message, title: r.title, sha: r.ok ? await hex(r.archive) : '', seen };`);
      assert.equal(made.message, '');
      assert.equal(made.sha, sha(readFileSync(join(fixtures, 'show.ks'))));
      assert.equal(made.title, 'BLÅBÆR 2027');
      assert.equal(made.seen.at(-1), 1);
    });
  }

  it('the same release files, paths and bytes', async () => {
    const dir = join(fixtures, 'release');
    execFileSync(join(bin, 'mkshow'), ['--background', 'party.png', '--music', 'trellum.mod', '--animation', '1.anm',
      '--no-video', '--release', dir, 'invitation.txt'], { cwd: fixtures, env: { ...process.env, SOURCE_DATE_EPOCH: epoch } });
    const walk = (d) => readdirSync(d).flatMap((n) => {
      const p = join(d, n);
      return statSync(p).isDirectory() ? [relative(dir, p) + '/', ...walk(p)] : [relative(dir, p)];
    });
    const want = walk(dir).filter((p) => p !== 'SHA256SUMS').sort();
    const got = await page(`
      const made = await maker.makeArchive(await inputs(), { date: '${date}' });
      const name = await maker.releaseName(made.title, '');
      const players = async (n) => new Uint8Array(await (await fetch('maker/players/' + n)).arrayBuffer());
      const text = async (n) => (await fetch('maker/players/' + n)).text();
      const r = await maker.makeRelease({ archive: made.archive, name, title: made.title,
        windowsExe: await players('zemlo99.exe'), page: await text('index.html'),
        script: await text('zemlo99.js'), wasm: await players('zemlo99.wasm') });
      const files = [];
      for (const f of r.files) files.push({ path: f.path, sha: f.path.endsWith('/') ? '' : await hex(f.bytes) });
      return { ok: r.ok, message: r.message, name, files };`);
    assert.equal(got.message, '');
    assert.equal(got.name, 'blabaer-2027');
    assert.deepEqual(got.files.map((f) => f.path).sort(), want);
    for (const f of got.files)
      if (f.sha) assert.equal(f.sha, sha(readFileSync(join(dir, f.path))), f.path);
  });
});

describe('refusals, in mkshow words', () => {
  // [what, the page's call, mkshow's arguments]
  const cases = [
    ['a text over 256 KiB, from its size', `maker.checkText(await file('big.txt'))`, ['-o', 'a.ks', 'big.txt']],
    ['a text too long for the scroller', `maker.checkText(await get('long.txt'), null, 'long.txt')`,
      ['-o', 'a.ks', 'long.txt']],
    ['a text that is not UTF-8', `maker.checkText(await get('bad.txt'), null, 'bad.txt')`, ['-o', 'a.ks', 'bad.txt']],
    ['a letter the font lacks', `maker.checkText(await get('glyph.txt'), null, 'glyph.txt')`, ['-o', 'a.ks', 'glyph.txt']],
    ['a picture over 100 megapixels, from its header alone', `maker.checkPicture('huge.png', await get('huge.png'))`,
      ['--background', 'huge.png', '-o', 'a.ks', 'invitation.txt']],
    ['a PNG bomb (a few KiB of 120 megapixels)', `maker.checkPicture('bomb.png', await get('bomb.png'))`,
      ['--background', 'bomb.png', '-o', 'a.ks', 'invitation.txt']],
    ['not a module', `maker.checkModule('notmod.mod', await get('notmod.mod'))`,
      ['--music', 'notmod.mod', '-o', 'a.ks', 'invitation.txt']],
    ['not a font', `maker.checkFont('bad.ttf', await get('bad.ttf'))`, ['--font', 'bad.ttf', '-o', 'a.ks', 'invitation.txt']],
    ['more than ten animations', `(async () => { const i = await inputs();
        i.animations = Array.from({ length: 11 }, () => i.animations[0]);
        return maker.makeArchive(i, { date: '${date}' }); })()`,
      [...Array.from({ length: 11 }, () => ['--animation', '1.anm']).flat(), '-o', 'a.ks', 'invitation.txt']],
  ];
  for (const [what, call, args] of cases) {
    it(what, async () => {
      const r = await page(`const r = await ${call}; return { ok: r.ok, message: r.message, line: r.line };`);
      assert.equal(r.ok, false);
      assert.equal(r.message, mkshowRefusal(args));
    });
  }

  it('names the line of a letter the font lacks, and the letter', async () => {
    const r = await page(`const r = await maker.checkText(await get('glyph.txt'), null, 'glyph.txt'); return r;`);
    assert.equal(r.line, 4);
    assert.match(r.message, /U\+65E5 '日'/);
  });

  it('a refusal in makeArchive names the input', async () => {
    const r = await page(`const i = await inputs(); i.music = { name: 'notmod.mod', bytes: await get('notmod.mod') };
      const r = await maker.makeArchive(i, { date: '${date}' }); return { ok: r.ok, input: r.input, archive: r.archive };`);
    assert.deepEqual(r, { ok: false, input: 'notmod.mod', archive: null });
  });
});

describe('the video encoder', () => {
  it('scales frames of any size to the box and codes them as an animation', async () => {
    const r = await page(`
      const enc = await maker.videoEncoder('clip.mp4');
      for (let i = 0; i < 10; i++) {
        const rgba = new Uint8Array(160 * 90 * 4).map((_, k) => (k * 7 + i * 16) & 255);
        const added = await enc.addFrame(rgba, 160, 90);
        if (!added.ok) return added;
      }
      const done = await enc.finish();
      const check = await maker.checkAnm('clip.anm', done.anm);
      return { ok: done.ok, frames: done.frames, checked: check.ok, checkedFrames: check.frames };`);
    assert.deepEqual(r, { ok: true, frames: 10, checked: true, checkedFrames: 10 });
  });

  it('refuses a video past two minutes', async () => {
    const r = await page(`
      const enc = await maker.videoEncoder('long.mp4');
      const rgba = new Uint8Array(8 * 6 * 4);
      let refused = null;
      for (let i = 0; i <= 3000 && !refused; i++) {
        const added = await enc.addFrame(rgba, 8, 6);
        if (!added.ok) refused = { at: i, message: added.message };
      }
      const done = await enc.finish();
      return { refused, finished: done.ok, message: done.message };`);
    const words = 'long.mp4: longer than 3000 frames at 25 fps (at 96x72); cut it shorter';
    assert.deepEqual(r, { refused: { at: 3000, message: words }, finished: false, message: words });
  });
});

describe('cancelling', () => {
  it('rejects with an AbortError, and the maker works on afterwards', async () => {
    const r = await page(`
      const controller = new AbortController();
      const pending = maker.makeArchive(await inputs(), { date: '${date}', signal: controller.signal });
      controller.abort();
      let name = '';
      try { await pending; } catch (e) { name = e.name; }
      const again = await maker.checkFont('bad.ttf', await get('bad.ttf'));
      return { name, again: again.message };`);
    assert.deepEqual(r, { name: 'AbortError', again: 'cannot open the font bad.ttf' });
  });
});
