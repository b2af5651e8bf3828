// maker-worker.js - the show maker (zemlo99-maker.wasm) in a Web Worker, so the page never
// waits on it: maker-core.js posts {id, op, args} and gets {id, result} back, or
// {id, progress: [fraction, text]} on the way, or {id, error} when something broke that
// is not a refusal (refusals are results: {ok: false, message}). An operation reports
// progress through this.progress(fraction, text).
//
//   const worker = new Worker(new URL('./maker-worker.js', import.meta.url), { type: 'module' });
//   worker.postMessage({ id: 1, op: 'init', args: [regularFont, boldFont] });
import createMaker from './zemlo99-maker.js';

let maker = null;
const encoders = new Map(); // id -> the maker's VideoEncoder
let nextEncoder = 1;

const ops = {
  async init(regular, bold) {
    maker = await createMaker();
    maker.setFonts(regular, bold);
    return { ok: true, message: '' };
  },
  tooLarge: (kind, name, size) => maker.inputTooLarge(kind, name, size),
  checkText: (name, bytes, fontName, font) => maker.checkText(name, bytes, fontName || '', font || null),
  checkPicture: (name, bytes) => maker.checkPicture(name, bytes),
  checkModule: (name, bytes) => maker.checkModule(name, bytes),
  checkAnm: (name, bytes) => maker.checkAnm(name, bytes),
  checkFont: (name, bytes) => maker.checkFont(name, bytes),
  videoEncoder(name) {
    const id = nextEncoder++;
    encoders.set(id, new maker.VideoEncoder(name));
    return id;
  },
  addFrame(id, rgba, width, height) {
    const encoder = encoders.get(id);
    if (!encoder) return { ok: false, message: 'the video encoder has been closed' };
    return encoder.addFrame(rgba, width, height);
  },
  finish(id) {
    const encoder = encoders.get(id);
    if (!encoder) return { ok: false, message: 'the video encoder has been closed', anm: null, frames: 0 };
    encoders.delete(id);
    const result = encoder.finish();
    encoder.delete();
    return result;
  },
  makeArchive(inputs, date) {
    this.progress(0, 'making the show');
    const result = maker.makeArchive(inputs, date || '');
    this.progress(1, result.ok ? 'packed' : 'refused');
    return result;
  },
  releaseName: (title, override) => maker.releaseName(title || '', override || ''),
  makeRelease(release) {
    this.progress(0, 'packing the release');
    const result = maker.makeRelease(release);
    this.progress(1, result.ok ? 'packed' : 'refused');
    return result;
  },
};

// The bytes of a result go back moved, not copied.
function transfers(value, list = []) {
  if (value instanceof Uint8Array) list.push(value.buffer);
  else if (Array.isArray(value)) value.forEach((v) => transfers(v, list));
  else if (value && typeof value === 'object') Object.values(value).forEach((v) => transfers(v, list));
  return list;
}

self.onmessage = async ({ data: { id, op, args } }) => {
  try {
    if (!ops[op]) throw new Error(`no operation ${op}`);
    if (op !== 'init' && !maker) throw new Error('the maker is not loaded');
    const progress = (fraction, text) => self.postMessage({ id, progress: [fraction, text] });
    const result = await ops[op].apply({ progress }, args);
    self.postMessage({ id, result }, [...new Set(transfers(result))]);
  } catch (e) {
    self.postMessage({ id, error: String((e && e.stack) || e) });
  }
};
