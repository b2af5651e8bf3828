// video_worker.js - the release video's long work, off the page's thread (video.js starts
// it): the capture module plays one pass of the show on its virtual clock, and each
// frame with the sound mixed for it goes to the browser's encoders as it comes. The
// capture waits for the encoders (their backpressure), so memory stays flat however long
// the pass. One message in ({archive, choice, video}); progress messages, then one
// {type:'done', bytes} or {type:'failed', reason} out.
import Zemlo99Capture from './zemlo99-capture.js';
import {
  AudioSample, AudioSampleSource, BufferTarget, Mp4OutputFormat, Output, QUALITY_HIGH,
  VideoSample, VideoSampleSource, WebMOutputFormat,
} from './mediabunny.min.mjs';

const PROGRESS_EVERY = 25; // frames between progress messages (half a second of video)

async function make({ archive, choice, video }) {
  let capture = null;
  let output = null;
  let frames = null;
  let sound = null;
  let passFrames = 0;
  let fps = 0;
  const run = { frame: 0, soundFrames: 0, memory: 0, failure: null };

  // One frame and the sound mixed for it into the encoders; the capture waits for this.
  async function encode(pixels, width, height, samples, count, rate, frame, soundAt) {
    // 0x00RRGGBB words, little-endian: blue, green, red, unused. VideoFrame copies them.
    const picture = new VideoFrame(capture.HEAPU8.subarray(pixels, pixels + width * height * 4), {
      format: 'BGRX', codedWidth: width, codedHeight: height,
      timestamp: Math.round(frame * 1e6 / fps), duration: Math.round(1e6 / fps),
    });
    const pcm = count > 0 ? capture.HEAP16.slice(samples >> 1, (samples >> 1) + count * video.channels) : null;
    const sample = new VideoSample(picture);
    await frames.add(sample);
    sample.close();
    if (!pcm) return;
    const piece = new AudioSample({
      data: pcm, format: 's16', numberOfChannels: video.channels, sampleRate: rate, timestamp: soundAt / rate,
    });
    await sound.add(piece);
    piece.close();
  }

  const takeFrame = (pixels, width, height, samples, count, rate) => {
    if (run.failure) return undefined;
    const frame = run.frame;
    const soundAt = run.soundFrames;
    run.frame += 1;
    run.soundFrames += count;
    run.memory = Math.max(run.memory, capture.HEAPU8.length);
    if (run.frame % PROGRESS_EVERY === 0) {
      postMessage({
        type: 'progress', fraction: Math.min(0.99, run.frame / passFrames),
        text: `frame ${run.frame} of about ${passFrames}`,
      });
    }
    return encode(pixels, width, height, samples, count, rate, frame, soundAt)
      .catch((error) => { run.failure = error; });
  };

  capture = await Zemlo99Capture({ takeFrame });
  const at = capture._malloc(archive.length);
  capture.HEAPU8.set(archive, at);
  passFrames = capture._zc_open(at, archive.length);
  capture._free(at);
  if (!passFrames) return { type: 'failed', reason: capture.UTF8ToString(capture._zc_error()) };
  fps = capture._zc_fps();

  output = new Output({
    format: choice.container === 'mp4' ? new Mp4OutputFormat({ fastStart: 'in-memory' }) : new WebMOutputFormat(),
    target: new BufferTarget(),
  });
  frames = new VideoSampleSource({ codec: choice.video, quality: QUALITY_HIGH, keyFrameInterval: 2 });
  sound = new AudioSampleSource({ codec: choice.audio, quality: QUALITY_HIGH });
  output.addVideoTrack(frames, { frameRate: fps });
  output.addAudioTrack(sound);
  await output.start();

  const ran = await capture.ccall('zc_run', 'number', [], [], { async: true });
  if (run.failure) throw run.failure;
  if (!ran) return { type: 'failed', reason: capture.UTF8ToString(capture._zc_error()) };
  if (!run.frame) return { type: 'failed', reason: 'the show gave no frames' };
  postMessage({ type: 'progress', fraction: 0.99, text: 'finishing the file' });
  await output.finalize();
  return {
    type: 'done', bytes: output.target.buffer, frames: run.frame, passFrames, soundFrames: run.soundFrames,
    memory: run.memory,
  };
}

onmessage = async ({ data }) => {
  let result;
  try {
    result = await make(data);
  } catch (error) {
    result = { type: 'failed', reason: `the video could not be made: ${error?.message || error}` };
  }
  postMessage(result, result.bytes ? [result.bytes] : []);
};
