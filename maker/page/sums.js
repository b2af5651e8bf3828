// sums.js - SHA256SUMS as sha256sum writes it for the release (tools/mkshow/release.cpp):
// one line per file, "HASH  PATH", the paths relative to the release's folder sorted
// bytewise, folders left out.
//
//   const text = await sha256sums([{path: 'zemlo99.ks', bytes}, ...]);

const hex = (buffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');

// Bytewise order of the UTF-8 paths, as std::sort on std::string gives.
function compareBytes(a, b) {
  const x = new TextEncoder().encode(a), y = new TextEncoder().encode(b);
  for (let i = 0; i < Math.min(x.length, y.length); i++) if (x[i] !== y[i]) return x[i] - y[i];
  return x.length - y.length;
}

export async function sha256sums(files) {
  const regular = files.filter((f) => !f.path.endsWith('/')).sort((a, b) => compareBytes(a.path, b.path));
  let out = '';
  for (const f of regular) {
    const data = f.bytes instanceof Blob ? await f.bytes.arrayBuffer() : f.bytes;
    out += `${hex(await crypto.subtle.digest('SHA-256', data))}  ${f.path}\n`;
  }
  return out;
}
