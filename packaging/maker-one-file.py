#!/usr/bin/env python3
"""Makes the maker page into one HTML file that works opened from disk (file://).

A page opened from disk can fetch nothing and import no module from a file, so every file
of the maker's folder goes into the page (text as text, the rest as base64), and a small
loader in the page serves them at run time: each ES module becomes a blob: URL (a data: URL
in a worker) with its relative imports pointed at those of their targets, made bottom-up,
and its import.meta.url made an address under a base that names no host
(https://zemlo99-maker.invalid/NAME); fetch() and new Worker() of the page's own files are
answered from the embedded copies, in the page and in every worker, and anything under that
base that is not embedded gets a 404, never a request. resources.js asks
window.zemlo99MakerFiles.url(NAME) for what must be a real address (the preview's script).

    packaging/maker-one-file.py build-web/maker build-web/zemlo99-maker.html
"""
import base64
import json
import os
import re
import subprocess
import sys

TEXT = {'.js': 'text/javascript', '.mjs': 'text/javascript', '.html': 'text/html',
        '.css': 'text/css', '.txt': 'text/plain'}
BINARY = {'.wasm': 'application/wasm', '.ttf': 'font/ttf', '.exe': 'application/octet-stream'}

# The loader. Chromium gives a worker started by a page opened from disk neither the page's
# blob: URLs nor a module worker from one, but it runs a module worker from a data: URL: so a
# worker starts from WORKER (a data: URL), is sent the page's files as Blobs, and imports its
# module (and the modules that one imports) as data: URLs, after its fetch() is answered
# from the Blobs. The page's own modules are blob: URLs.
START = r"""
(function(WORKER) {
  const embedded = window.zemlo99MakerEmbedded;
  delete window.zemlo99MakerEmbedded;
  const base = 'https://zemlo99-maker.invalid/';
  const pageDir = new URL('.', location.href).href;
  const blobs = {}, files = {}, modules = {};
  function bytes(text) {
    const s = atob(text), out = new Uint8Array(s.length);
    for (let i = 0; i < s.length; i++) out[i] = s.charCodeAt(i);
    return out;
  }
  for (const [name, f] of Object.entries(embedded)) {
    if (f.module) { modules[name] = f.text; continue; }
    blobs[name] = new Blob([f.text !== undefined ? f.text : bytes(f.base64)], { type: f.type });
    files[name] = URL.createObjectURL(blobs[name]);
  }
  // Relative specifiers of import, export ... from and import(): the module they name.
  const specifier = /(\bfrom\s*|\bimport\s*\(\s*|\bimport\s+)(['"])(\.\.?\/[^'"\n]+)\2/g;
  const resolve = (name, spec) => {
    const path = new URL(spec, base + name).href.slice(base.length);
    return Object.prototype.hasOwnProperty.call(modules, path) ? path : null;
  };
  // A module's text with its imports pointed at URL(target) and its own address under base.
  function linker(url) {
    const made = {}, visiting = new Set();
    return function link(name) {
      if (made[name]) return made[name];
      visiting.add(name);
      // A module on the way here is named in a comment (a usage example), or the modules
      // import each other, which no page module does: left as it is.
      const text = modules[name]
        .replace(specifier, (all, lead, quote, spec) => {
          const target = resolve(name, spec);
          return target && !visiting.has(target) ? lead + quote + link(target) + quote : all;
        })
        .replace(/\bimport\.meta\.url\b/g, JSON.stringify(base + name));
      visiting.delete(name);
      return (made[name] = url(text));
    };
  }
  const pageModule = linker((text) => URL.createObjectURL(new Blob([text], { type: 'text/javascript' })));
  const workerModule = linker((text) => 'data:text/javascript;base64,' + btoa(unescape(encodeURIComponent(text))));
  for (const name of Object.keys(modules)) files[name] = pageModule(name);

  const own = (input) => {
    let url;
    try { url = new URL(input, pageDir).href; } catch (e) { return null; }
    for (const dir of [base, pageDir]) {
      if (url.startsWith(dir)) return decodeURIComponent(url.slice(dir.length).replace(/[?#].*$/, ''));
    }
    return null;
  };
  window.zemlo99MakerFiles = {
    base,
    url: (name) => files[name] || null,
    start: (name) => import(files[name]),
  };
  const fetchOriginal = window.fetch.bind(window);
  window.fetch = (input, init) => {
    const name = own(typeof input === 'string' || input instanceof URL ? input : input.url);
    if (name === null) return fetchOriginal(input, init);
    if (!blobs[name]) return Promise.resolve(new Response(null, { status: 404, statusText: 'Not embedded' }));
    return Promise.resolve(new Response(blobs[name]));
  };
  const WorkerOriginal = window.Worker;
  const bootstrap = 'data:text/javascript;base64,' + btoa(WORKER);
  window.Worker = class extends WorkerOriginal {
    constructor(url, options) {
      const name = own(String(url));
      if (name === null || !modules[name]) {
        super(url, options);
        return;
      }
      super(bootstrap, { ...options, type: 'module' });
      super.postMessage({ zemlo99MakerSetup: { blobs, base, entry: workerModule(name) } });
    }
  };
})(%s);
"""

# A worker's start: answers fetch() of the page's files from the Blobs it is sent, then
# imports its module; messages that come before that module listens are handed on after.
WORKER = r"""
const held = [];
const hold = (event) => { event.stopImmediatePropagation(); held.push(event.data); };
self.addEventListener('message', async function setup(event) {
  self.removeEventListener('message', setup);
  self.addEventListener('message', hold);
  const { blobs, base, entry } = event.data.zemlo99MakerSetup;
  const fetchOriginal = self.fetch.bind(self);
  self.zemlo99MakerFiles = { base, url: () => null };
  self.fetch = (input, init) => {
    let url;
    try { url = new URL(typeof input === 'string' || input instanceof URL ? input : input.url, base).href; }
    catch (e) { return fetchOriginal(input, init); }
    if (!url.startsWith(base)) return fetchOriginal(input, init);
    const blob = blobs[decodeURIComponent(url.slice(base.length).replace(/[?#].*$/, ''))];
    return Promise.resolve(blob ? new Response(blob) : new Response(null, { status: 404, statusText: 'Not embedded' }));
  };
  try {
    await import(entry);
  } catch (e) {
    setTimeout(() => { throw e; });
    return;
  }
  self.removeEventListener('message', hold);
  for (const data of held) self.dispatchEvent(new MessageEvent('message', { data }));
});
"""


def embed(folder):
    out = {}
    for root, dirs, names in os.walk(folder):
        dirs.sort()
        for n in sorted(names):
            path = os.path.join(root, n)
            rel = os.path.relpath(path, folder).replace(os.sep, '/')
            if rel in ('index.html', 'LICENSES.txt'):
                continue
            ext = os.path.splitext(n)[1].lower()
            with open(path, 'rb') as f:
                data = f.read()
            if ext in TEXT:
                entry = {'type': TEXT[ext], 'text': data.decode('utf-8')}
                # The page's modules; the players' script is a classic one, left as it is.
                if ext in ('.js', '.mjs') and not rel.startswith('players/'):
                    entry['module'] = True
            else:
                entry = {'type': BINARY.get(ext, 'application/octet-stream'),
                         'base64': base64.b64encode(data).decode('ascii')}
            out[rel] = entry
    return out


def script_json(value):
    """JSON that can stand inside a <script> element."""
    return json.dumps(value, separators=(',', ':')).replace('<', '\\u003c')


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: maker-one-file.py MAKER-FOLDER OUT.html')
    folder, out = sys.argv[1], sys.argv[2]
    with open(os.path.join(folder, 'index.html'), encoding='utf-8') as f:
        page = f.read()
    files = embed(folder)
    # The page's style sheets inline.
    for match in re.findall(r'<link rel="stylesheet" href="([^"]+)">', page):
        css = files.pop(match)['text']
        page = page.replace('<link rel="stylesheet" href="%s">' % match, '<style>\n%s</style>' % css)
    entry = re.search(r'<script type="module" src="([^"]+)"></script>', page)
    if not entry:
        sys.exit('maker-one-file: %s/index.html has no module script' % folder)
    loader = ('<script>\nwindow.zemlo99MakerEmbedded = %s;\n%s</script>\n'
              % (script_json(files), START % script_json(WORKER)))
    # The loader first of all (the page's own scripts ask whether it is there).
    page = page.replace('</head>', loader + '</head>', 1)
    page = page.replace(entry.group(0), '<script>\nzemlo99MakerFiles.start(%s).catch(function(e) {\n'
                        '  var note = document.getElementById("load-error");\n'
                        '  note.hidden = false;\n  note.textContent = "The maker could not load: " + e;\n'
                        '});\n</script>' % json.dumps(entry.group(1)))
    # The licences of all it carries, as the intro's one-file pages end with theirs.
    notices = subprocess.run([os.path.join(os.path.dirname(os.path.abspath(__file__)), 'notices.py'),
                              'html', 'maker'], check=True, capture_output=True, text=True).stdout
    with open(out, 'w', encoding='utf-8') as f:
        f.write(page + notices)


if __name__ == '__main__':
    main()
