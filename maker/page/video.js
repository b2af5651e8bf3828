// video.js - the release video, made in the browser: one whole pass of the show from the
// intro's own frames on its virtual clock (the capture module, zemlo99-capture.wasm, in a
// worker), the module mixed offline by the same code, encoded with the browser's own
// encoders (WebCodecs, through mediabunny): H.264 and AAC in MP4 where the browser has
// both, else VP9 and Opus in WebM.
//
//   import { makeVideo, videoSupport } from './video.js';
//   const support = await videoSupport();   // {ok, container, video, audio} or {ok:false, reason}
//   const made = await makeVideo(archive, { name: 'party', onProgress, signal });
//   if (made.ok) download(made.blob, made.fileName);   // party.webm or party.mp4
//
// makeVideo rejects only with an AbortError when the signal aborts (the worker is ended at
// once); every other failure is {ok:false, reason}.

// The video as zemlo99-capture --video and mkshow's release make it.
export const VIDEO = { width: 640, height: 480, fps: 50, sampleRate: 44100, channels: 2 };

// The pairs tried, best first: what plays everywhere, then what every browser that encodes
// at all has.
const CHOICES = [
  { container: 'mp4', video: 'avc', audio: 'aac', names: ['H.264', 'AAC'], type: 'video/mp4' },
  { container: 'webm', video: 'vp9', audio: 'opus', names: ['VP9', 'Opus'], type: 'video/webm' },
];

let library;
const mediabunny = () => (library ??= import('./mediabunny.min.mjs'));

function abortError() {
  return new DOMException('The video was cancelled', 'AbortError');
}

// The first pair this browser encodes both halves of, with what it lacks when none fits.
async function choose() {
  const missing = [];
  if (typeof Worker === 'undefined') missing.push('Web Workers');
  if (typeof WebAssembly === 'undefined') missing.push('WebAssembly');
  if (typeof VideoEncoder === 'undefined') missing.push('video encoder (WebCodecs VideoEncoder)');
  if (typeof AudioEncoder === 'undefined') missing.push('audio encoder (WebCodecs AudioEncoder)');
  if (missing.length) return { missing };
  const { canEncodeVideo, canEncodeAudio, QUALITY_HIGH } = await mediabunny();
  const videoOk = [];
  const audioOk = [];
  for (const choice of CHOICES) {
    const [video, audio] = await Promise.all([
      canEncodeVideo(choice.video, { width: VIDEO.width, height: VIDEO.height, frameRate: VIDEO.fps, quality: QUALITY_HIGH })
        .catch(() => false),
      canEncodeAudio(choice.audio, { numberOfChannels: VIDEO.channels, sampleRate: VIDEO.sampleRate, quality: QUALITY_HIGH })
        .catch(() => false),
    ]);
    if (video && audio) return { choice };
    if (video) videoOk.push(choice.names[0]);
    if (audio) audioOk.push(choice.names[1]);
  }
  if (!videoOk.length) missing.push(`${CHOICES.map((c) => c.names[0]).join(' or ')} video encoder`);
  if (!audioOk.length) missing.push(`${CHOICES.map((c) => c.names[1]).join(' or ')} audio encoder`);
  if (!missing.length) {
    // Each half exists, but in no container together.
    missing.push(`pair of encoders for one file (it has ${videoOk.join(', ')} video and ${audioOk.join(', ')} audio)`);
  }
  return { missing };
}

export async function videoSupport() {
  const { choice, missing } = await choose();
  if (!choice) return { ok: false, reason: `This browser cannot make the video: it has no ${missing.join(' and no ')}.` };
  return { ok: true, container: choice.container, video: choice.video, audio: choice.audio };
}

// The video of one whole pass of the show in archive (a Uint8Array, zemlo99.ks as made).
// onProgress(fraction, text) hears how far it is; name (default "zemlo99") names the file.
export async function makeVideo(archive, { name = 'zemlo99', onProgress, signal } = {}) {
  if (signal?.aborted) throw abortError();
  const { choice, missing } = await choose();
  if (!choice) return { ok: false, reason: `This browser cannot make the video: it has no ${missing.join(' and no ')}.` };
  if (signal?.aborted) throw abortError();

  const worker = new Worker(new URL('./video_worker.js', import.meta.url), { type: 'module' });
  return new Promise((resolve, reject) => {
    const end = () => {
      worker.terminate();
      signal?.removeEventListener('abort', cancel);
    };
    const cancel = () => {
      end();
      reject(abortError());
    };
    signal?.addEventListener('abort', cancel, { once: true });
    worker.onerror = (event) => {
      end();
      resolve({ ok: false, reason: `The video worker failed: ${event.message || 'it could not start'}` });
    };
    worker.onmessage = ({ data }) => {
      if (data.type === 'progress') {
        onProgress?.(data.fraction, data.text);
        return;
      }
      end();
      if (data.type === 'failed') {
        resolve({ ok: false, reason: data.reason });
        return;
      }
      onProgress?.(1, 'done');
      resolve({
        ok: true,
        blob: new Blob([data.bytes], { type: choice.type }),
        fileName: `${name}.${choice.container}`,
        container: choice.container,
        codecs: { video: choice.video, audio: choice.audio },
        frames: data.frames,
        seconds: data.frames / VIDEO.fps,
        passFrames: data.passFrames, // the pass's loop; the loading screen's updates come on top
        captureMemory: data.memory, // the capture module's peak memory, bytes
      });
    };
    const bytes = archive.slice();
    worker.postMessage({ archive: bytes, choice: { container: choice.container, video: choice.video, audio: choice.audio }, video: VIDEO },
      [bytes.buffer]);
  });
}
