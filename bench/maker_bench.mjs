// The organisers' page's maker against mkshow: its download (zemlo99-maker.wasm and .js
// gzipped), and the time to make a show from a 4000 x 3000 JPEG, a module and a 10 s clip.
// The page's maker runs here under node, as its worker runs it (the same wasm, one call
// after another); the clip's frames are decoded by ffmpeg for both, the page's at the
// clip's own size (as the browser's decoder gives them), mkshow's through its own ffmpeg
// run. Prints one table; exits 1 when the page's maker takes more than twice mkshow's time.
//   node bench/maker_bench.mjs [build-web/maker] [build]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const makerDir = resolve(process.argv[2] || 'build-web/maker');
const build = resolve(process.argv[3] || 'build');
const work = mkdtempSync(join(tmpdir(), 'zemlo99-maker-bench-'));
const ffmpeg = (...args) => execFileSync('ffmpeg', ['-v', 'error', '-y', ...args], { maxBuffer: 1 << 30 });
const best = (runs, f) => {
  let t = Infinity;
  for (let i = 0; i < runs; i++) {
    const start = process.hrtime.bigint();
    f();
    t = Math.min(t, Number(process.hrtime.bigint() - start) / 1e6);
  }
  return t;
};

try {
  const gz = (f) => gzipSync(readFileSync(join(makerDir, f)), { level: 9 }).length;
  const size = { wasm: gz('zemlo99-maker.wasm'), js: gz('zemlo99-maker.js') };

  // The inputs: a camera-sized photo, the default show's module, a 10 s clip.
  const [w, h] = [320, 180];
  ffmpeg('-f', 'lavfi', '-i', 'testsrc2=size=4000x3000', '-frames:v', '1', '-q:v', '3', join(work, 'photo.jpg'));
  execFileSync(join(build, 'bin/mkmedia'), [join(work, 'media')]);
  ffmpeg('-f', 'lavfi', '-i', `testsrc=size=${w}x${h}:rate=25:d=10`, '-pix_fmt', 'yuv420p', join(work, 'clip.mp4'));
  const rgba = ffmpeg('-i', join(work, 'clip.mp4'), '-f', 'rawvideo', '-pix_fmt', 'rgba', '-');
  const frameBytes = w * h * 4;
  const text = join(process.cwd(), 'docs/examples/invitation.txt');

  // mkshow, whole: reading, the clip through ffmpeg, the archive written.
  const mkshow = best(3, () => {
    rmSync(join(work, 'show.ks'), { force: true });
    execFileSync(join(build, 'bin/mkshow'), ['--background', join(work, 'photo.jpg'), '--music',
      join(work, 'media/trellum.mod'), '--animation', join(work, 'clip.mp4'), '-o', join(work, 'show.ks'), text]);
  });

  // The page's maker: the clip's frames coded, then the archive made.
  globalThis.require = createRequire(import.meta.url);
  globalThis.__dirname = makerDir;
  const { default: createMaker } = await import(pathToFileURL(join(makerDir, 'zemlo99-maker.js')).href);
  const maker = await createMaker({ wasmBinary: readFileSync(join(makerDir, 'zemlo99-maker.wasm')) });
  maker.setFonts(readFileSync(join(makerDir, 'fonts/DejaVuSans.ttf')), readFileSync(join(makerDir, 'fonts/DejaVuSans-Bold.ttf')));
  const inputs = {
    text: { name: 'invitation.txt', bytes: readFileSync(text) },
    background: { name: 'photo.jpg', bytes: readFileSync(join(work, 'photo.jpg')) },
    music: { name: 'trellum.mod', bytes: readFileSync(join(work, 'media/trellum.mod')) },
    animations: [],
  };
  let frames = 0;
  const page = best(3, () => {
    const enc = new maker.VideoEncoder('clip.mp4');
    for (let at = 0; at + frameBytes <= rgba.length; at += frameBytes) enc.addFrame(rgba.subarray(at, at + frameBytes), w, h);
    const anm = enc.finish();
    enc.delete();
    frames = anm.frames;
    const made = maker.makeArchive({ ...inputs, animations: [{ name: 'clip.anm', bytes: anm.anm }] }, '');
    if (!made.ok) throw new Error(made.message);
  });

  console.log('maker page against mkshow');
  console.log(`  download: zemlo99-maker.wasm ${size.wasm} + .js ${size.js} = ${size.wasm + size.js} bytes gzipped`);
  console.log(`  a show from a 4000x3000 JPEG, a module and a 10 s clip (${frames} frames of ${w}x${h}), best of 3:`);
  const ok = page <= 2 * mkshow;
  console.log(`    mkshow ${mkshow.toFixed(0)} ms, the page's maker ${page.toFixed(0)} ms (x${(page / mkshow).toFixed(2)}; target <= x2: ${ok ? 'ok' : 'MISSED'})`);
  if (!ok) process.exitCode = 1;
} finally {
  rmSync(work, { recursive: true, force: true });
}
