// The memory of one headless Chromium started by tests/web/chromium.mjs, read from /proc:
// its renderer processes (the pages, their iframes and workers), each resident in all
// (RSS, the browser's shared code included) and privately (RssAnon: the heaps, wasm
// memories and buffers the pages themselves hold), and the browser process's private
// memory (where a page's large Blobs are kept).
//
//   const m = chromiumMemory(browser.process.pid);
//   // { rendererResident, rendererPrivate, browserPrivate } in bytes
import { readdirSync, readFileSync } from 'node:fs';

function field(status, name) {
  const m = new RegExp(`${name}:\\s+(\\d+) kB`).exec(status);
  return m ? Number(m[1]) * 1024 : 0;
}

export function chromiumMemory(browserPid) {
  const parents = new Map();
  const pids = readdirSync('/proc').filter((name) => /^\d+$/.test(name));
  for (const pid of pids) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      parents.set(pid, stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
    } catch { /* gone meanwhile */ }
  }
  const ours = (pid) => {
    for (let p = pid, depth = 0; p && p !== '0' && depth < 16; p = parents.get(p), depth++) {
      if (p === String(browserPid)) return true;
    }
    return false;
  };
  const out = { rendererResident: 0, rendererPrivate: 0, browserPrivate: 0 };
  try {
    out.browserPrivate = field(readFileSync(`/proc/${browserPid}/status`, 'utf8'), 'RssAnon');
  } catch { /* gone */ }
  for (const pid of pids) {
    try {
      if (!ours(pid) || !readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) continue;
      const status = readFileSync(`/proc/${pid}/status`, 'utf8');
      out.rendererResident += field(status, 'VmRSS');
      out.rendererPrivate += field(status, 'RssAnon');
    } catch { /* gone meanwhile */ }
  }
  return out;
}
