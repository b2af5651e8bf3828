// The browser build's download: zemlo99.wasm and zemlo99.js gzipped, against its budget of
// 700 KiB. The benchmark reports it in its table; `make check-web-size` (a step of
// `make check-web`) runs this file on the built site and exits 1 when it is over.
//   node bench/web_size.mjs [build-web/site]
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

export const budgetBytes = 700 * 1024;

export function siteSize(site) {
  const gz = (f) => gzipSync(readFileSync(join(site, f)), { level: 9 }).length;
  return { wasm: readFileSync(join(site, 'zemlo99.wasm')).length, gzipped: gz('zemlo99.wasm') + gz('zemlo99.js') };
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const site = resolve(process.argv[2] || 'build-web/site');
  let gzipped;
  try {
    ({ gzipped } = siteSize(site));
  } catch (e) {
    console.log(`web size: cannot read the site in ${site} (make web builds it): ${e.message}`);
    process.exit(1);
  }
  const within = gzipped <= budgetBytes;
  console.log(`web size: .wasm + .js gzipped ${gzipped} bytes, budget ${budgetBytes}: ${within ? 'ok' : 'OVER'}`);
  process.exit(within ? 0 : 1);
}
