// maker-core.js - the show maker for the organisers' page: the same C++ as mkshow
// (zemlo99-maker.wasm), run in a Web Worker (maker-worker.js) so the page never freezes.
//
//   import { loadMaker } from './maker-core.js';
//   const maker = await loadMaker();
//   const text = await maker.checkText(bytes);          // {ok, message, line, title}
//   const made = await maker.makeArchive({ text: { name: 'invitation.txt', bytes } },
//     { date: '2027-03-01', onProgress: (f, what) => {}, signal });
//   if (!made.ok) show(made.message);                   // mkshow's own words
//
// Every call returns a Promise. Refusals are results ({ok: false, message}), never thrown;
// a call rejects only when cancelled (an AbortError: the worker is ended and started
// again, so open video encoders are lost) or when the worker itself broke. Bytes are
// Uint8Arrays; an input may also be given as a Blob (a File), whose size is checked
// against its kind's limit before it is read.

const here = new URL('.', import.meta.url);

function abortError() {
  return new DOMException('The operation was cancelled.', 'AbortError');
}

// One worker and its pending calls; started again after a cancel or a failure.
class WorkerLink {
  constructor(fonts) {
    this.fonts = fonts;
    this.worker = null;
    this.pending = new Map();
    this.nextId = 1;
    this.ready = null;
  }

  start() {
    this.worker = new Worker(new URL('maker-worker.js', here), { type: 'module' });
    this.worker.onmessage = ({ data }) => {
      const call = this.pending.get(data.id);
      if (!call) return;
      if (data.progress) {
        if (call.onProgress) call.onProgress(...data.progress);
        return;
      }
      this.pending.delete(data.id);
      if (call.signal) call.signal.removeEventListener('abort', call.abort);
      if ('error' in data) {
        call.reject(new Error(`maker: ${data.error}`));
        this.restart(); // the wasm instance may be left in any state
      } else {
        call.resolve(data.result);
      }
    };
    this.worker.onerror = (event) => {
      event.preventDefault();
      this.failAll(new Error(`maker: the worker failed: ${event.message || 'unknown error'}`));
    };
    const [regular, bold] = this.fonts;
    this.ready = this.post('init', [regular.slice(), bold.slice()]);
  }

  restart() {
    if (this.worker) this.worker.terminate();
    this.worker = null;
    this.ready = null;
  }

  failAll(error) {
    const calls = [...this.pending.values()];
    this.pending.clear();
    this.restart();
    for (const call of calls) call.reject(error);
  }

  post(op, args, { onProgress, signal } = {}) {
    return new Promise((resolve, reject) => {
      if (signal && signal.aborted) {
        reject(abortError());
        return;
      }
      const id = this.nextId++;
      const call = { resolve, reject, onProgress, signal };
      if (signal) {
        call.abort = () => {
          // The only way to stop a call in the middle: end the worker, start another.
          this.pending.delete(id);
          const others = [...this.pending.values()];
          this.pending.clear();
          this.restart();
          reject(abortError());
          for (const other of others) other.reject(abortError());
        };
        signal.addEventListener('abort', call.abort, { once: true });
      }
      this.pending.set(id, call);
      this.worker.postMessage({ id, op, args });
    });
  }

  async call(op, args, options) {
    if (!this.worker) this.start();
    await this.ready;
    return this.post(op, args, options);
  }
}

async function fetchBytes(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`maker: cannot load ${url}: ${response.status}`);
  return new Uint8Array(await response.arrayBuffer());
}

// Reads a Blob after its kind's limit is checked, or passes bytes through:
// {bytes} or {refusal: {ok: false, message}}.
async function readInput(link, kind, name, input) {
  if (input instanceof Uint8Array) return { bytes: input };
  if (input instanceof ArrayBuffer) return { bytes: new Uint8Array(input) };
  if (typeof Blob !== 'undefined' && input instanceof Blob) {
    const message = await link.call('tooLarge', [kind, name, input.size]);
    if (message) return { refusal: { ok: false, message } };
    return { bytes: new Uint8Array(await input.arrayBuffer()) };
  }
  throw new TypeError(`maker: ${name}: bytes must be a Uint8Array or a Blob`);
}

export async function loadMaker() {
  const [regular, bold, defaultText] = await Promise.all([
    fetchBytes(new URL('fonts/DejaVuSans.ttf', here)),
    fetchBytes(new URL('fonts/DejaVuSans-Bold.ttf', here)),
    fetch(new URL('invitation.txt', here)).then((r) => (r.ok ? r.text() : '')),
  ]);
  const link = new WorkerLink([regular, bold]);
  await link.call('releaseName', ['', '']); // starts the worker and loads the wasm

  const checked = (kind, op) => async (name, input) => {
    const read = await readInput(link, kind, name, input);
    return read.refusal || link.call(op, [name, read.bytes]);
  };
  const readAll = async (kind, file) => {
    if (!file) return { file: null };
    const read = await readInput(link, kind, file.name, file.bytes);
    return read.refusal ? read : { file: { name: file.name, bytes: read.bytes } };
  };

  return {
    defaultText,

    // The refusal of a file of `size` bytes of kind 'text', 'picture', 'module', 'anm' or
    // 'font' before it is read, or '' when it is within its limit.
    tooLarge: (kind, name, size) => link.call('tooLarge', [kind, name, size]),

    // fontBytes: the organiser's own font (fontName names it in messages), else DejaVu Sans.
    // name: the text's name in messages (a File's own name by default).
    async checkText(bytes, fontBytes, name = bytes?.name || 'invitation.txt', fontName = fontBytes?.name || 'font.ttf') {
      const read = await readInput(link, 'text', name, bytes);
      if (read.refusal) return { ...read.refusal, line: 0, title: '' };
      let font = null;
      if (fontBytes) {
        const readFont = await readInput(link, 'font', fontName, fontBytes);
        if (readFont.refusal) return { ...readFont.refusal, line: 0, title: '' };
        font = readFont.bytes;
      }
      return link.call('checkText', [name, read.bytes, font ? fontName : '', font]);
    },
    checkPicture: checked('picture', 'checkPicture'),
    checkModule: checked('module', 'checkModule'),
    checkAnm: checked('anm', 'checkAnm'),
    checkFont: checked('font', 'checkFont'),

    // A video's frames in, an .anm out: frames of any size are scaled to cover 96 x 72.
    async videoEncoder(name) {
      const id = await link.call('videoEncoder', [name]);
      return {
        addFrame: (rgba, width, height) => link.call('addFrame', [id, rgba, width, height]),
        finish: () => link.call('finish', [id]),
      };
    },

    // inputs: {text, background?, loading?, music?, font?, animations: [...]}, each {name, bytes}
    // (bytes a Uint8Array or a Blob); opts: {date: 'YYYY-MM-DD', onProgress, signal}.
    async makeArchive(inputs, { date = '', onProgress, signal } = {}) {
      const plain = { animations: [] };
      const kinds = { text: 'text', background: 'picture', loading: 'picture', music: 'module', font: 'font' };
      for (const [key, kind] of Object.entries(kinds)) {
        const read = await readAll(kind, inputs[key]);
        if (read.refusal) return { ...read.refusal, input: inputs[key].name, archive: null, title: '' };
        if (read.file) plain[key] = read.file;
      }
      for (const animation of inputs.animations || []) {
        const read = await readAll('anm', animation);
        if (read.refusal) return { ...read.refusal, input: animation.name, archive: null, title: '' };
        plain.animations.push(read.file);
      }
      return link.call('makeArchive', [plain, date], { onProgress, signal });
    },

    releaseName: async (title, override) => {
      const r = await link.call('releaseName', [title || '', override || '']);
      return r.ok ? r.name : '';
    },
    // The name with its refusal: {ok, message, name}.
    checkReleaseName: (title, override) => link.call('releaseName', [title || '', override || '']),

    // {archive, name, title, windowsExe?, page?, script?, wasm?} to MakeReleaseFiles' files.
    makeRelease(release, { onProgress, signal } = {}) {
      return link.call('makeRelease', [release], { onProgress, signal });
    },

    // Ends the worker between calls, giving back the memory its largest call grew it to (a
    // wasm memory never shrinks); the next call starts another. Open video encoders are lost.
    rest() {
      if (!link.pending.size) link.restart();
    },
  };
}
