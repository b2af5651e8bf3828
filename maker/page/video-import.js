// video-import.js - a video file made into the show's animation (.anm) in the browser: read as
// a stream by mediabunny (MP4, WebM, ...), decoded by WebCodecs, sampled at the show's 25
// frames a second as mkshow samples a video (frame-picker.js), each frame handed to the
// maker's encoder, which scales it to the box and writes the .anm.
//
//   const made = await videoToAnm(maker, file, {onProgress, signal});
//   // {ok: true, anm, frames} or {ok: false, message}

import { FramePicker } from './frame-picker.js';

const fps = 25;
// Past this many output frames the encoder refuses the video (two minutes); one more is fed so
// that the refusal is the maker's own.
const frameLimit = 2 * 60 * fps;

let library = null;
function mediabunny() {
  if (!library) library = import('./mediabunny.min.mjs');
  return library;
}

const codecNames = { avc: 'H.264', hevc: 'H.265', vp8: 'VP8', vp9: 'VP9', av1: 'AV1' };

// What this browser decodes, in words: "H.264, VP8, VP9 and AV1 in MP4 or WebM".
export async function decodableFormats() {
  if (typeof VideoDecoder === 'undefined') return '';
  const { getDecodableVideoCodecs } = await mediabunny();
  const codecs = (await getDecodableVideoCodecs()).filter((c) => codecNames[c]).map((c) => codecNames[c]);
  if (!codecs.length) return '';
  const list = codecs.length > 1 ? `${codecs.slice(0, -1).join(', ')} and ${codecs[codecs.length - 1]}` : codecs[0];
  return `${list} in MP4, WebM or Matroska`;
}

// A refusal that names what this browser can read instead.
async function refusal(name, what) {
  const formats = await decodableFormats().catch(() => '');
  const can = formats ? `it decodes ${formats}` : 'it has no video decoder (WebCodecs)';
  return { ok: false, message: `${name}: ${what}; ${can}. An .anm file made with anmtool works everywhere.` };
}

function aborted(signal) {
  if (signal?.aborted) throw signal.reason instanceof Error ? signal.reason : new DOMException('cancelled', 'AbortError');
}

export async function videoToAnm(maker, file, { onProgress = () => {}, signal } = {}) {
  if (typeof VideoDecoder === 'undefined') return refusal(file.name, 'this browser cannot decode videos');
  const mb = await mediabunny();
  const input = new mb.Input({ source: new mb.BlobSource(file), formats: mb.ALL_FORMATS });
  try {
    let track;
    try {
      track = await input.getPrimaryVideoTrack();
    } catch {
      return refusal(file.name, 'not a video this browser can read');
    }
    if (!track) return { ok: false, message: `${file.name}: no video frames` };
    if (!(await track.canDecode())) return refusal(file.name, `this browser cannot decode its ${codecNames[track.codec] || track.codec || 'unknown'} video`);
    const start = await track.getFirstTimestamp();
    const duration = Math.max(0.001, (await track.computeDuration()) - start);
    const encoder = await maker.videoEncoder(file.name);
    const sink = new mb.VideoSampleSink(track);
    const picker = new FramePicker(fps);
    const canvas = new OffscreenCanvas(1, 1);
    const context = canvas.getContext('2d', { willReadFrequently: true });
    // The previous frame's pixels, how many frames the encoder has had, and its refusal.
    const fed = { previous: null, given: 0, refusal: '' };
    const give = async (times) => {
      for (let i = 0; i < times && fed.given <= frameLimit && !fed.refusal; i++) {
        aborted(signal);
        const { rgba, width, height } = fed.previous;
        const r = await encoder.addFrame(rgba, width, height);
        fed.given++;
        // One feeder at a time: nothing else writes fed meanwhile.
        // eslint-disable-next-line require-atomic-updates
        if (r && r.ok === false) fed.refusal = r.message;
      }
    };
    for await (const sample of sink.samples()) {
      try {
        aborted(signal);
        const times = picker.add(sample.timestamp, sample.duration);
        if (fed.previous) await give(times);
        const width = sample.displayWidth, height = sample.displayHeight;
        if (canvas.width !== width || canvas.height !== height) {
          canvas.width = width;
          canvas.height = height;
        }
        sample.draw(context, 0, 0, width, height);
        // eslint-disable-next-line require-atomic-updates
        fed.previous = { rgba: new Uint8Array(context.getImageData(0, 0, width, height).data.buffer), width, height };
        onProgress(Math.min(1, (sample.timestamp - start) / duration), `${fed.given} frames`);
      } finally {
        sample.close();
      }
      if (fed.given > frameLimit || fed.refusal) break;
    }
    if (!fed.previous) return { ok: false, message: `${file.name}: no video frames` };
    if (fed.given <= frameLimit && !fed.refusal) await give(picker.finish());
    if (fed.refusal) return { ok: false, message: fed.refusal };
    onProgress(1, `${fed.given} frames`);
    return await encoder.finish();
  } catch (e) {
    if (e?.name === 'AbortError') throw e;
    return refusal(file.name, `this browser cannot read it (${e?.message || e})`);
  } finally {
    input.dispose?.();
  }
}
