// resources.js - the address of one of the page's own files, for what needs a real address
// (a <script src> in the preview's frame): beside this module when the page is served, a
// blob: URL of the embedded copy in the one-file page (zemlo99-maker.html), whose loader
// sets window.zemlo99MakerFiles.
//
//   import { resourceUrl } from './resources.js';
//   script.src = resourceUrl('players/zemlo99.js');

export function resourceUrl(name) {
  const embedded = globalThis.zemlo99MakerFiles;
  return (embedded && embedded.url(name)) || new URL(name, import.meta.url).href;
}
