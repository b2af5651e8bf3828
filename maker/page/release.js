// release.js - the whole release in the browser, as mkshow --release makes it: the archive
// (maker.makeArchive), the release's files (maker.makeRelease: zemlo99.ks, NAME-windows.zip,
// NAME-web/, NAME-web.zip, NAME.html), the video (video.js, where the browser can encode one),
// SHA256SUMS (sums.js), and all of them in one zip (fflate).
//
//   const made = await makeWholeRelease(maker, inputs, {name, signal, onProgress});
//   // {ok: true, name, files: [{path, blob}], zip, videoNote} or {ok: false, input, message}
import { sha256sums } from './sums.js';

// The players the release packs, beside the page.
const players = { windowsExe: 'players/zemlo99.exe', page: 'players/index.html', script: 'players/zemlo99.js',
                  wasm: 'players/zemlo99.wasm' };

// Shares of the progress bar: the archive, the release's files, the video, the sums and zip.
const shares = [['archive', 0.1], ['files', 0.15], ['video', 0.65], ['zip', 0.1]];
function stage(onProgress, which) {
  let from = 0;
  for (const [n, share] of shares) {
    if (n === which) return (fraction, text) => onProgress(from + share * Math.min(1, Math.max(0, fraction)), text);
    from += share;
  }
  return onProgress;
}

async function fetchFile(url, signal, asText) {
  const r = await fetch(url, { signal });
  if (!r.ok) throw new Error(`${url} is missing beside the page (${r.status})`);
  return asText ? r.text() : new Uint8Array(await r.arrayBuffer());
}

function check(signal) {
  if (signal?.aborted) throw new DOMException('cancelled', 'AbortError');
}

// The video, or why there is none.
async function video(archive, signal, onProgress) {
  let module;
  try {
    module = await import('./video.js');
  } catch {
    return { note: 'No video: this page has no video maker (video.js).' };
  }
  const support = await module.videoSupport();
  if (!support.ok) return { note: `No video: ${support.reason}` };
  const made = await module.makeVideo(archive, { signal, onProgress });
  if (!made.ok) return { note: `No video: ${made.reason}` };
  return { file: { path: made.fileName, blob: made.blob } };
}

export async function makeWholeRelease(maker, inputs, { name = '', signal, onProgress = () => {} } = {}) {
  const progress = (which) => stage(onProgress, which);
  progress('archive')(0, 'Making the show');
  const show = await maker.makeArchive(inputs, { signal, onProgress: progress('archive') });
  if (!show.ok) return { ok: false, input: show.input, message: show.message };
  // mkshow's rule and words: the name given, or the first heading folded to ASCII.
  const named = await maker.checkReleaseName(show.title, name);
  if (!named.ok) return { ok: false, input: 'name', message: named.message };
  const releaseName = named.name;
  check(signal);
  progress('files')(0, 'Making the Windows zip, the web folder and the one-file page');
  // The page and the program as text, the others as bytes.
  const [windowsExe, page, script, wasm] = await Promise.all([
    fetchFile(players.windowsExe, signal), fetchFile(players.page, signal, true),
    fetchFile(players.script, signal, true), fetchFile(players.wasm, signal)]);
  const made = await maker.makeRelease({ archive: show.archive, name: releaseName, title: show.title,
                                         windowsExe, page, script, wasm },
                                       { signal, onProgress: progress('files') });
  if (!made.ok) return { ok: false, input: null, message: made.message };
  const files = made.files.filter((f) => !f.path.endsWith('/')).map((f) => ({ path: f.path, bytes: f.bytes }));
  // The zips grew the maker's memory; the video needs memory of its own.
  maker.rest();
  check(signal);
  progress('video')(0, 'Recording the video');
  const v = await video(show.archive, signal, (f, text) => progress('video')(f, text || 'Recording the video'));
  check(signal);
  if (v.file) files.push({ path: v.file.path, bytes: v.file.blob });
  progress('zip')(0, 'Summing and zipping');
  files.push({ path: 'SHA256SUMS', bytes: new TextEncoder().encode(await sha256sums(files)) });
  const { zipSync } = await import('./fflate.js');
  // The release's folder, as mkshow writes it, in one zip; what is packed already is stored.
  const entries = {};
  for (const f of files) {
    const bytes = f.bytes instanceof Blob ? new Uint8Array(await f.bytes.arrayBuffer()) : f.bytes;
    entries[`${releaseName}/${f.path}`] = [bytes, { level: /\.(zip|mp4|webm|wasm|ks)$/.test(f.path) ? 0 : 6 }];
  }
  check(signal);
  const zip = new Blob([zipSync(entries)], { type: 'application/zip' });
  progress('zip')(1, 'Done');
  return {
    ok: true, name: releaseName, zip, videoNote: v.note || '',
    files: files.map((f) => ({ path: f.path, blob: f.bytes instanceof Blob ? f.bytes : new Blob([f.bytes]) })),
  };
}
