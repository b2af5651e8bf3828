// preview.js - the real web intro (players/index.html, zemlo99.js, zemlo99.wasm) in an
// iframe, playing an archive made in the page: the player's page gets the program and the
// show through window.zemlo99Embedded, as the one-file page does, and is started from its
// dialog (windowed, Debug and Loop demo ticked). The debug screen's lines are copied into
// a panel of the maker page; sound starts with the first click, as browsers allow.
//
//   const preview = new Preview(iframe, debugPanel, 'players/');
//   await preview.play(archiveBytes);
import { resourceUrl } from './resources.js';

// Control ids of the player's set-up dialog (the intro's dialog template).
const fullscreenBox = '1004', debugBox = '1006', loopBox = '1007', runButton = '1';

export class Preview {
  constructor(iframe, debugPanel, players) {
    this.iframe = iframe;
    this.debugPanel = debugPanel;
    this.players = players;
    this.page = null;
    this.wasm = null;
    this.contexts = new Set();
    this.generation = 0;
    // Browsers start sound only after a click or key in the page; the intro's audio is
    // resumed on the first one, whether in the maker page or in the preview.
    const resume = () => { for (const c of this.contexts) if (c.state === 'suspended') c.resume().catch(() => {}); };
    for (const type of ['pointerdown', 'keydown']) window.addEventListener(type, resume, true);
    this.resume = resume;
  }

  async load() {
    if (this.page) return;
    const [page, wasm] = await Promise.all([
      fetch(this.players + 'index.html').then((r) => { if (!r.ok) throw new Error(`players/index.html: ${r.status}`); return r.text(); }),
      fetch(this.players + 'zemlo99.wasm').then((r) => { if (!r.ok) throw new Error(`players/zemlo99.wasm: ${r.status}`); return r.arrayBuffer(); }),
    ]);
    this.wasm = new Uint8Array(wasm);
    // The player's page, reading its files beside it and the program and show from the maker.
    const head = `<base href="${new URL(this.players, location.href).href}">
<style>#debug { display: none !important; } #stage { width: min(100vw, calc(100vh * 4 / 3)) !important; }
body { overflow: hidden; }</style>
<script>window.zemlo99Embedded = parent.zemlo99Preview;
// Tab leaves the preview as from any other part of the page (the intro would take it as a
// key that ends the show): registered first, so it runs before the intro's own handler.
document.addEventListener('keydown', function(event) {
  if (event.key !== 'Tab') return;
  event.stopImmediatePropagation();
  event.preventDefault();
  parent.zemlo99PreviewTab(event.shiftKey);
}, true);
(function() {
  // Every audio context the intro opens, so that the maker page can resume it.
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  var Counted = function(options) { var c = new Context(options); parent.zemlo99PreviewAudio(c); return c; };
  Counted.prototype = Context.prototype;
  window.AudioContext = window.webkitAudioContext = Counted;
})();</script>`;
    if (!page.includes('<head>')) throw new Error('players/index.html has no <head>');
    // The program by its full address (a blob: URL in the one-file page).
    this.page = page.replace('<head>', '<head>\n' + head)
      .replace('<script src="zemlo99.js">', `<script src="${resourceUrl(this.players + 'zemlo99.js')}">`);
    window.zemlo99PreviewTab = (backwards) => this.leave(backwards);
    window.zemlo99PreviewAudio = (c) => {
      this.contexts.add(c);
      if (navigator.userActivation?.hasBeenActive) c.resume().catch(() => {});
    };
  }

  // Plays `archive` from its start, replacing whatever played.
  async play(archive) {
    await this.load();
    const generation = ++this.generation;
    // The old show's sound ends with its document.
    this.contexts.clear();
    // The bytes themselves, not base64 as in a one-file page (the intro copies the show into
    // its own files), and the maker page's query (?virtual=F&hold=N: the virtual clock, held
    // after update N, as the player's page takes them).
    window.zemlo99Preview = { wasm: this.wasm, show: archive, search: location.search };
    this.observer?.disconnect();
    this.debugPanel.textContent = '';
    this.loaded?.();  // a start still waiting for its page gives way to this one
    await new Promise((loaded) => {
      this.loaded = loaded;
      this.iframe.onload = () => loaded();
      this.iframe.srcdoc = this.page;
    });
    if (generation !== this.generation) return false;
    const win = this.iframe.contentWindow, doc = this.iframe.contentDocument;
    // The dialog, then windowed with the debug screen and looping, then Run.
    const dialog = await this.waitFor(() => doc.querySelector('.dialog[data-template="101"]'), generation);
    if (!dialog) return false;
    const box = (id) => dialog.querySelector(`[data-id="${id}"] input`);
    if (box(fullscreenBox)?.checked) box(fullscreenBox).click();
    if (box(debugBox) && !box(debugBox).checked) box(debugBox).click();
    if (box(loopBox) && !box(loopBox).checked) box(loopBox).click();
    dialog.querySelector(`button[data-id="${runButton}"]`).click();
    const panel = doc.getElementById('debug');
    if (panel) {
      const copy = () => { this.debugPanel.textContent = panel.textContent.replace(/\s+$/gm, '').replace(/\n+$/, ''); };
      this.observer = new win.MutationObserver(copy);
      this.observer.observe(panel, { childList: true, subtree: true, characterData: true });
    }
    return true;
  }

  // Ends the show that plays (its memory and sound with its document), and shows `note`
  // in its place, until the next play().
  stop(note) {
    ++this.generation;
    this.observer?.disconnect();
    this.loaded?.();
    this.contexts.clear();
    this.iframe.onload = null;
    const p = document.createElement('p');
    p.textContent = note;
    this.iframe.srcdoc = `<!doctype html><meta charset="utf-8"><style>body { font: 1rem sans-serif;
      color: #ccc; background: #000; display: grid; place-items: center; height: 90vh; }</style>${p.outerHTML}`;
  }

  // Focus to the control before or after the preview, as Tab would move it.
  leave(backwards) {
    const all = [...document.querySelectorAll('a[href], button, input, textarea, select, summary, iframe, [tabindex]')]
      .filter((e) => !e.disabled && e.tabIndex >= 0 && e.offsetParent !== null);
    const at = all.indexOf(this.iframe);
    const next = all[backwards ? at - 1 : at + 1];
    if (next) next.focus(); else this.iframe.blur();
  }

  waitFor(find, generation) {
    return new Promise((done) => {
      const until = performance.now() + 120000;  // an intro that never shows its dialog
      const look = () => {
        if (generation !== this.generation || performance.now() > until) return done(null);
        const found = find();
        if (found) done(found); else setTimeout(look, 50);
      };
      look();
    });
  }
}
