// maker.js - the maker page: the invitation text, the organiser's files, the preview and the
// release, all made in this browser by the wasm maker (maker-core.js). Inputs are kept in
// IndexedDB (store.js) so that nothing is lost; each refusal is one message at its input,
// in mkshow's words, and the refused file is not taken.
//
// For scripts and tests the page keeps window.zemlo99Maker: state ('loading', 'ready' or
// 'failed'), made (how many archives the preview made), archive (the last one's bytes),
// busy (true while an archive, a video or a release is being made) and sound() (the states of
// the preview's audio contexts: 'suspended' until the first click, then 'running').
import { loadMaker } from './maker-core.js';
import { openStore } from './store.js';
import { Preview } from './preview.js';
import { videoToAnm } from './video-import.js';
import { makeWholeRelease } from './release.js';
import { secondsText, sizeText, thumbnailImage } from './thumbnail.js';

const hooks = window.zemlo99Maker = { state: 'loading', made: 0, archive: null, busy: false,
                                      sound: () => (preview ? [...preview.contexts].map((c) => c.state) : []) };
const $ = (id) => document.getElementById(id);

const animationSlots = 10;

// The inputs that take one file each.
const singles = [
  { key: 'background', title: 'Background picture', kind: 'picture', accept: 'image/*,.tga,.bmp',
    check: (m, n, b) => m.checkPicture(n, b), describe: (i) => `${i.width} × ${i.height} pixels`,
    byDefault: "the default show's background" },
  { key: 'loading', title: 'Loading screen picture', kind: 'picture', accept: 'image/*,.tga,.bmp',
    check: (m, n, b) => m.checkPicture(n, b), describe: (i) => `${i.width} × ${i.height} pixels`,
    byDefault: 'made from the background: darkened, with “loading, please wait…”' },
  { key: 'music', title: 'Music module', kind: 'module', accept: '',
    check: (m, n, b) => m.checkModule(n, b),
    describe: (i) => [i.title ? `“${i.title}”` : '', i.seconds ? secondsText(i.seconds) : ''].filter(Boolean).join(', '),
    byDefault: "the default show's module" },
  { key: 'font', title: 'Font for the text', kind: 'font', accept: '.ttf,.otf,.ttc,font/*',
    check: (m, n, b) => m.checkFont(n, b), describe: (i) => i.family || '',
    byDefault: 'DejaVu Sans (bold for headings)' },
];

let maker = null;
let store = null;
let preview = null;
const state = { text: '', background: null, loading: null, music: null, font: null, animations: [], name: '' };
let textOk = false;

// --- messages ---------------------------------------------------------------------------

function say(id, text, bad) {
  const el = $(id);
  el.textContent = text || '';
  el.classList.toggle('bad', Boolean(bad && text));
  el.classList.toggle('good', Boolean(!bad && text));
}

// mkshow's refusal of a file larger than its kind may be, asked before the file is read.
const tooLarge = (file, kind) => maker.tooLarge(kind, file.name, file.size);

async function readBytes(file) {
  return new Uint8Array(await file.arrayBuffer());
}

// --- one-file inputs --------------------------------------------------------------------

function buildSingles() {
  const box = $('inputs');
  for (const s of singles) {
    const div = document.createElement('div');
    div.className = 'input';
    div.dataset.input = s.key;
    div.innerHTML = `<h3 id="${s.key}-heading"></h3>
      <div class="drop" data-drop="${s.key}">
        <label for="${s.key}-file"></label>
        <input type="file" id="${s.key}-file" aria-describedby="${s.key}-message">
      </div>
      <p id="${s.key}-message" class="message" role="status"></p>
      <div id="${s.key}-shown"></div>`;
    div.querySelector('h3').textContent = s.title;
    div.querySelector('label').textContent = `Choose the ${s.title.toLowerCase()}`;
    const input = div.querySelector('input');
    if (s.accept) input.accept = s.accept;
    input.addEventListener('change', () => {
      if (input.files.length) takeSingle(s, input.files[0]);
      input.value = '';
    });
    box.append(div);
    dropZone(div.querySelector('.drop'), (files) => takeSingle(s, files[0]));
  }
}

function showSingle(s) {
  const shown = $(`${s.key}-shown`);
  shown.replaceChildren();
  const f = state[s.key];
  if (!f) {
    const p = document.createElement('p');
    p.className = 'default';
    p.textContent = `Default: ${s.byDefault}.`;
    shown.append(p);
    return;
  }
  const row = document.createElement('div');
  row.className = 'accepted';
  const img = thumbnailImage(f.info?.thumbnail, `${s.title}: ${f.name}`);
  if (img) row.append(img);
  const what = document.createElement('div');
  what.className = 'what';
  const details = s.describe(f.info || {});
  what.textContent = `${f.name}, ${sizeText(f.size)}${details ? `: ${details}` : ''}`;
  const remove = document.createElement('button');
  remove.type = 'button';
  remove.textContent = 'Remove';
  remove.setAttribute('aria-label', `Remove ${s.title.toLowerCase()} ${f.name}`);
  remove.addEventListener('click', () => {
    state[s.key] = null;
    say(`${s.key}-message`, '');
    saveAndShow(s.key);
    if (s.key === 'font') checkText();
  });
  row.append(what, remove);
  shown.append(row);
}

async function takeSingle(s, file) {
  const message = `${s.key}-message`;
  if (!maker) return say(message, 'The maker has not loaded yet.', true);
  setBusy(+1);
  try {
    const big = await tooLarge(file, s.kind);
    if (big) return say(message, big, true);
    say(message, `Reading ${file.name}…`);
    const bytes = await readBytes(file);
    const r = await s.check(maker, file.name, bytes);
    if (!r.ok) return say(message, r.message, true);
    const info = { ...r };
    delete info.ok;
    delete info.message;
    state[s.key] = { name: file.name, size: file.size, bytes, info };
    say(message, `Taken: ${file.name}.`);
    saveAndShow(s.key);
    if (s.key === 'font') checkText();
  } catch (e) {
    say(message, `${file.name}: ${e?.message || e}`, true);
  } finally {
    setBusy(-1);
  }
}

function dropZone(zone, take) {
  zone.addEventListener('dragover', (e) => {
    e.preventDefault();
    zone.classList.add('over');
  });
  zone.addEventListener('dragleave', () => zone.classList.remove('over'));
  zone.addEventListener('drop', (e) => {
    e.preventDefault();
    zone.classList.remove('over');
    const files = [...(e.dataTransfer?.files || [])];
    if (files.length) take(files);
  });
}

// --- animations -------------------------------------------------------------------------

const pending = new Set();  // videos being read: {name, progress, controller}

async function takeAnimations(files) {
  const message = 'animations-message';
  if (!maker) return say(message, 'The maker has not loaded yet.', true);
  say(message, '');
  for (const file of files) {
    if (state.animations.length + pending.size >= animationSlots) {
      say(message, `${state.animations.length + pending.size + 1} animations; the show has ten slots`, true);
      return;
    }
    if (/\.anm$/i.test(file.name)) await takeAnm(file); else await takeVideo(file);
  }
}

async function takeAnm(file) {
  setBusy(+1);
  try {
    const big = await tooLarge(file, 'anm');
    if (big) return say('animations-message', big, true);
    const bytes = await readBytes(file);
    const r = await maker.checkAnm(file.name, bytes);
    if (!r.ok) return say('animations-message', r.message, true);
    addAnimation({ name: file.name, bytes, info: { frames: r.frames, seconds: r.seconds, thumbnail: r.thumbnail },
                   original: { name: file.name, size: file.size, kind: 'anm' } });
  } finally {
    setBusy(-1);
  }
}

async function takeVideo(file) {
  const job = { name: file.name, size: file.size, fraction: 0, controller: new AbortController(), started: performance.now() };
  pending.add(job);
  showAnimations();
  setBusy(+1);
  try {
    const made = await videoToAnm(maker, file, {
      signal: job.controller.signal,
      onProgress: (fraction) => {
        job.fraction = fraction;
        const li = document.querySelector(`[data-job="${CSS.escape(job.name)}"]`);
        if (!li) return;
        li.querySelector('progress').value = fraction;
        li.querySelector('.left').textContent = timeLeft(fraction, job.started);
      },
    });
    if (!made.ok) return say('animations-message', made.message, true);
    const r = await maker.checkAnm(file.name, made.anm);
    if (!r.ok) return say('animations-message', r.message, true);
    addAnimation({ name: file.name, bytes: made.anm, info: { frames: r.frames, seconds: r.seconds, thumbnail: r.thumbnail },
                   original: { name: file.name, size: file.size, kind: 'video' } });
  } catch (e) {
    if (e?.name === 'AbortError') say('animations-message', `${file.name}: not taken (cancelled)`);
    else say('animations-message', `${file.name}: ${e?.message || e}`, true);
  } finally {
    pending.delete(job);
    showAnimations();
    setBusy(-1);
  }
}

function addAnimation(a) {
  state.animations.push(a);
  say('animations-message', `Taken: ${a.original.name}.`);
  saveAndShow('animations');
}

function button(text, label, action, disabled = false) {
  const b = document.createElement('button');
  b.type = 'button';
  b.textContent = text;
  b.setAttribute('aria-label', label);
  b.disabled = disabled;
  b.addEventListener('click', action);
  return b;
}

function moveAnimation(from, to, focusWhich) {
  const [a] = state.animations.splice(from, 1);
  state.animations.splice(to, 0, a);
  saveAndShow('animations');
  // Keep the keyboard where it was: on the same button of the moved animation, or where that
  // one is disabled now (at the top or the bottom), on the animation's first enabled one.
  const li = document.querySelector(`#animation-list li:nth-child(${to + 1})`);
  const target = li?.querySelector(`button[data-do="${focusWhich}"]`);
  (target && !target.disabled ? target : li?.querySelector('button:not(:disabled)'))?.focus();
}

function showAnimations() {
  const list = $('animation-list');
  list.replaceChildren();
  const n = state.animations.length;
  state.animations.forEach((a, i) => {
    const li = document.createElement('li');
    const slot = document.createElement('div');
    slot.className = 'slot';
    slot.textContent = `Animation ${i + 1}`;
    const row = document.createElement('div');
    row.className = 'accepted';
    const img = thumbnailImage(a.info?.thumbnail, `Animation ${i + 1}: ${a.original.name}, first frame`);
    if (img) row.append(img);
    const what = document.createElement('div');
    what.className = 'what';
    const kind = a.original.kind === 'video' ? 'video' : '.anm';
    what.textContent = `${a.original.name} (${kind}, ${sizeText(a.original.size)}): ` +
      `${a.info?.frames ?? '?'} frames, ${secondsText(a.info?.seconds ?? (a.info?.frames || 0) / 25)}`;
    row.append(what);
    const buttons = document.createElement('div');
    buttons.className = 'buttons';
    const up = button('Up', `Move animation ${i + 1}, ${a.original.name}, up`, () => moveAnimation(i, i - 1, 'up'), i === 0);
    up.dataset.do = 'up';
    const down = button('Down', `Move animation ${i + 1}, ${a.original.name}, down`, () => moveAnimation(i, i + 1, 'down'), i === n - 1);
    down.dataset.do = 'down';
    const remove = button('Remove', `Remove animation ${i + 1}, ${a.original.name}`, () => {
      state.animations.splice(i, 1);
      say('animations-message', '');
      saveAndShow('animations');
      $('animations-file').focus();
    });
    buttons.append(up, down, remove);
    li.append(slot, row, buttons);
    list.append(li);
  });
  for (const job of pending) {
    const li = document.createElement('li');
    li.dataset.job = job.name;
    const label = document.createElement('label');
    const id = `job-${Math.random().toString(36).slice(2)}`;
    label.htmlFor = id;
    label.textContent = `Reading ${job.name}`;
    const bar = document.createElement('progress');
    bar.id = id;
    bar.max = 1;
    bar.value = job.fraction;
    const left = document.createElement('span');
    left.className = 'left';
    left.textContent = timeLeft(job.fraction, job.started);
    const cancel = button('Cancel', `Cancel reading ${job.name}`, () => job.controller.abort());
    const row = document.createElement('div');
    row.className = 'working';
    row.append(label, bar, left, cancel);
    li.append(row);
    list.append(li);
  }
  if (!n && !pending.size) {
    const li = document.createElement('li');
    li.className = 'default';
    li.textContent = "Default: the default show's ten animations.";
    list.append(li);
  }
}

// --- the text ---------------------------------------------------------------------------

let textTimer = 0;
let textRun = 0;
async function checkText() {
  const run = ++textRun;
  const bytes = new TextEncoder().encode(state.text);
  const area = $('text');
  const r = await maker.checkText(bytes, state.font?.bytes, 'invitation.txt', state.font?.name);
  if (run !== textRun) return;
  textOk = r.ok;
  area.setAttribute('aria-invalid', r.ok ? 'false' : 'true');
  if (r.ok) {
    say('text-message', r.title ? `Title: ${r.title}` : 'No heading: give the release a name below.');
    // The typing has paused already (onTextInput's wait): the preview follows at once.
    schedulePreview(0);
  } else {
    const where = r.line && !new RegExp(`\\b${r.line}\\b`).test(r.message) ? `line ${r.line}: ` : '';
    const stop = /[.!?]$/.test(r.message) ? '' : '.';
    say('text-message', `${where}${r.message}${stop} Nothing is made until the text is mended.`, true);
    $('preview-status').textContent = 'The text is refused: the preview waits until it is mended.';
    if (r.line) showLine(r.line);
  }
  updateReleaseButton();
}

// Marks a refused line in the editor without moving the caret of someone typing elsewhere.
function showLine(line) {
  const area = $('text');
  if (document.activeElement === area) return;
  const lines = area.value.split('\n');
  const start = lines.slice(0, line - 1).reduce((n, l) => n + l.length + 1, 0);
  area.setSelectionRange(start, start + (lines[line - 1] || '').length);
}

let textWaiting = false;
function onTextInput() {
  state.text = $('text').value;
  clearTimeout(textTimer);
  if (!textWaiting) {
    textWaiting = true;
    setBusy(+1);
  }
  textTimer = setTimeout(async () => {
    save('text');
    textWaiting = false;  // the wait's count goes to the check
    try {
      await checkText();
    } finally {
      setBusy(-1);
    }
  }, 150);  // a pause in the typing: short, as the preview follows it at once
}

// --- storing ----------------------------------------------------------------------------

function save(key) {
  store?.put(key, state[key]).catch((e) => {
    $('storage-note').hidden = false;
    $('storage-note').textContent = `Your inputs could not be kept in this browser: ${e?.message || e}`;
  });
}

function saveAndShow(key) {
  save(key);
  const s = singles.find((x) => x.key === key);
  if (s) showSingle(s); else if (key === 'animations') showAnimations();
  schedulePreview();
  updateReleaseButton();
}

// --- making -----------------------------------------------------------------------------

function archiveInputs() {
  const file = (f) => (f ? { name: f.name, bytes: f.bytes } : undefined);
  return {
    text: { name: 'invitation.txt', bytes: new TextEncoder().encode(state.text) },
    background: file(state.background), loading: file(state.loading), music: file(state.music),
    font: file(state.font),
    animations: state.animations.map((a) => ({ name: a.name, bytes: a.bytes })),
  };
}

// Which input a refusal of makeArchive names: by its key or by its file's name.
function inputKey(input) {
  if (!input) return null;
  if (input === 'text' || input === 'invitation.txt') return 'text';
  if (input === 'name' || input in state) return input;
  for (const s of singles) if (state[s.key]?.name === input) return s.key;
  return 'animations';
}

function sayAtInput(which, message) {
  const input = inputKey(which);
  const id = { text: 'text-message', name: 'release-message' }[input] ||
    (input && $(`${input}-message`) ? `${input}-message` : input ? 'animations-message' : 'release-message');
  say(id, message, true);
}

let busyCount = 0;
function setBusy(d) {
  busyCount += d;
  hooks.busy = busyCount > 0;
}

// One archive at a time: the preview's and the release's go through here.
let queue = Promise.resolve();
function exclusive(work) {
  const run = queue.then(work, work);
  queue = run.catch(() => {});
  return run;
}

let previewTimer = 0;
let previewWaiting = false;
// The preview is made again a moment after the last change (`delay` ms: files and
// reorderings come in bursts).
function schedulePreview(delay = 700) {
  if (!maker) return;
  clearTimeout(previewTimer);
  if (!previewWaiting) {
    previewWaiting = true;
    setBusy(+1);
  }
  previewTimer = setTimeout(() => {
    previewWaiting = false;
    setBusy(-1);
    runPreview();
  }, delay);
}

async function runPreview() {
  if (!textOk) return;
  setBusy(+1);
  try {
    // One archive at a time; the intro then starts outside the queue, so that a slow
    // start never holds up the next archive or a release.
    const archive = await exclusive(async () => {
      $('preview-status').textContent = 'Making the show…';
      const r = await maker.makeArchive(archiveInputs(), {});
      if (!r.ok) {
        sayAtInput(r.input, r.message);
        $('preview-status').textContent = 'Not made: see the message at its input.';
        return null;
      }
      hooks.archive = r.archive;
      hooks.made++;
      $('preview-status').textContent = `Playing ${r.title || 'the show'} (${sizeText(r.archive.length)}).`;
      return r.archive;
    });
    if (archive) await preview.play(archive);
  } catch (e) {
    $('preview-status').textContent = `The preview failed: ${e?.message || e}`;
  } finally {
    setBusy(-1);
  }
}

// --- the release ------------------------------------------------------------------------

let releasing = null;
function updateReleaseButton() {
  $('release').disabled = !maker || !textOk || Boolean(releasing);
}

// "about 12 s left", from how long the work so far took.
function timeLeft(fraction, started) {
  const elapsed = (performance.now() - started) / 1000;
  return fraction > 0.02 && fraction < 1 ? `about ${secondsText(Math.max(1, elapsed / fraction * (1 - fraction)))} left` : '';
}

function showProgress(label, fraction, started) {
  $('progress-box').hidden = false;
  $('progress-label').textContent = label;
  $('progress').value = fraction;
  $('progress-time').textContent = timeLeft(fraction, started);
}

let urls = [];
async function release() {
  if (releasing || !textOk) return;
  const name = $('release-name').value.trim();
  releasing = new AbortController();
  updateReleaseButton();
  $('cancel').hidden = false;
  $('release-files').hidden = true;
  say('release-message', '');
  const started = performance.now();
  setBusy(+1);
  // The preview rests meanwhile: its intro's memory and time go to the release.
  preview.stop('The preview rests while the release is made.');
  try {
    const made = await exclusive(() => makeWholeRelease(maker, archiveInputs(), {
      name, signal: releasing.signal,
      onProgress: (fraction, text) => showProgress(text, fraction, started),
    }));
    if (!made.ok) {
      sayAtInput(made.input, made.message);
      return;
    }
    offer(made);
    say('release-message', `The release of ${made.name}: ${made.files.length} files.` +
      (made.videoNote ? ` ${made.videoNote}` : ''));
  } catch (e) {
    if (e?.name === 'AbortError') say('release-message', 'Cancelled: nothing was made.');
    else say('release-message', `The release failed: ${e?.message || e}`, true);
  } finally {
    setBusy(-1);
    // The button is disabled while a release runs, so no other one can start meanwhile.
    // eslint-disable-next-line require-atomic-updates
    releasing = null;
    $('cancel').hidden = true;
    $('progress-box').hidden = true;
    updateReleaseButton();
    if (hooks.archive) {
      preview.play(hooks.archive).catch((e) => { $('preview-status').textContent = `The preview failed: ${e?.message || e}`; });
    }
    // The maker's worker rested before the video, and with it the default animations it had
    // drawn: they are drawn again now, in the background, so that the next edit's preview
    // follows as fast as before the release.
    if (textOk) exclusive(() => maker.makeArchive(archiveInputs(), {})).catch(() => {});
  }
}

function offer(made) {
  for (const u of urls) URL.revokeObjectURL(u);
  urls = [];
  const link = (blob, fileName) => {
    const a = document.createElement('a');
    const url = URL.createObjectURL(blob);
    urls.push(url);
    a.href = url;
    a.download = fileName;
    return a;
  };
  const list = $('release-list');
  list.replaceChildren();
  const inFolder = made.files.filter((f) => f.path.includes('/'));
  for (const f of made.files.filter((x) => !x.path.includes('/'))) {
    const li = document.createElement('li');
    const a = link(f.blob, f.path);
    a.textContent = f.path;
    const size = document.createElement('span');
    size.className = 'size';
    size.textContent = ` ${sizeText(f.blob.size)}`;
    li.append(a, size);
    list.append(li);
  }
  if (inFolder.length) {
    const li = document.createElement('li');
    const details = document.createElement('details');
    const summary = document.createElement('summary');
    summary.textContent = `${made.name}-web/, file by file (${inFolder.length} files)`;
    const inner = document.createElement('ul');
    for (const f of inFolder) {
      const item = document.createElement('li');
      const a = link(f.blob, f.path.split('/').pop());
      a.textContent = f.path;
      item.append(a);
      inner.append(item);
    }
    details.append(summary, inner);
    li.append(details);
    list.append(li);
  }
  const zip = $('release-zip');
  const url = URL.createObjectURL(made.zip);
  urls.push(url);
  zip.href = url;
  zip.download = `${made.name}-release.zip`;
  zip.textContent = `Everything in one zip: ${made.name}-release.zip (${sizeText(made.zip.size)})`;
  $('release-files').hidden = false;
}

// --- start ------------------------------------------------------------------------------

async function startAgain() {
  await store?.clear();
  Object.assign(state, { text: maker.defaultText, background: null, loading: null, music: null, font: null,
                         animations: [], name: '' });
  $('text').value = state.text;
  $('release-name').value = '';
  for (const s of singles) {
    say(`${s.key}-message`, '');
    showSingle(s);
  }
  say('animations-message', '');
  showAnimations();
  save('text');
  setBusy(+1);
  try {
    await checkText();
  } finally {
    setBusy(-1);
  }
  schedulePreview();
}

async function start() {
  buildSingles();
  for (const s of singles) showSingle(s);
  showAnimations();
  $('animations-file').addEventListener('change', (e) => {
    const files = [...e.target.files];
    e.target.value = '';
    takeAnimations(files);
  });
  dropZone(document.querySelector('[data-drop="animations"]'), takeAnimations);
  $('text').addEventListener('input', onTextInput);
  $('release').addEventListener('click', release);
  $('cancel').addEventListener('click', () => releasing?.abort());
  $('start-again').addEventListener('click', startAgain);
  $('release-name').addEventListener('input', () => {
    state.name = $('release-name').value;
    save('name');
  });
  // A file dropped beside a box would otherwise be opened by the browser, leaving the page.
  for (const type of ['dragover', 'drop']) window.addEventListener(type, (e) => e.preventDefault());
  updateReleaseButton();

  store = await openStore();
  if (!store.ok) {
    $('storage-note').hidden = false;
    $('storage-note').textContent = `Your inputs last only as long as this tab: ${store.why}.`;
  }
  const kept = await store.getAll().catch(() => ({}));
  try {
    maker = await loadMaker();
  } catch (e) {
    hooks.state = 'failed';
    $('load-error').hidden = false;
    $('load-error').textContent = `The maker could not load: ${e?.message || e}` +
      (location.protocol === 'file:' ? ' (a page opened from disk cannot load its program: serve the folder, e.g. with make serve)' : '');
    return;
  }
  preview = new Preview($('preview'), $('debug-log'), 'players/');
  for (const key of Object.keys(state)) if (kept[key] !== undefined && kept[key] !== null) state[key] = kept[key];
  if (typeof kept.text !== 'string') state.text = maker.defaultText;
  $('text').value = state.text;
  $('release-name').value = state.name || '';
  for (const s of singles) showSingle(s);
  showAnimations();
  setBusy(+1);
  hooks.state = 'ready';
  try {
    await checkText();
  } finally {
    setBusy(-1);
  }
  updateReleaseButton();
}

start();
