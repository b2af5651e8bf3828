// store.js - the organiser's inputs kept in this browser (IndexedDB), so that a reload or a
// closed tab loses nothing. One record per input ('text', 'background', 'animations', ...);
// values are whatever structured cloning keeps (strings, Uint8Arrays, plain objects).
//
//   const store = await openStore();       // store.ok false: no storage here, store.why says why
//   await store.put('text', text);
//   const all = await store.getAll();      // {text: ..., background: ...}
//   await store.clear();

const dbName = 'zemlo99-maker';
const table = 'inputs';

function request(r) {
  return new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
}

// A store that keeps nothing, for a browser that gives this page no storage.
function noStore(why) {
  return { ok: false, why, put: async () => {}, getAll: async () => ({}), clear: async () => {} };
}

export async function openStore() {
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    return noStore('this browser gives the page no storage (no IndexedDB)');
  }
  let db;
  try {
    const open = indexedDB.open(dbName, 1);
    open.onupgradeneeded = () => open.result.createObjectStore(table);
    db = await request(open);
  } catch (e) {
    const where = location.protocol === 'file:' ? 'a page opened from disk' : 'this page';
    return noStore(`this browser gives ${where} no storage (${e?.message || e})`);
  }
  const run = (mode, work) => new Promise((resolve, reject) => {
    const t = db.transaction(table, mode);
    const result = work(t.objectStore(table));
    t.oncomplete = () => resolve(result && 'result' in result ? result.result : undefined);
    t.onerror = () => reject(t.error);
    t.onabort = () => reject(t.error || new Error('storage transaction aborted'));
  });
  return {
    ok: true,
    why: '',
    put: (key, value) => run('readwrite', (s) => (value === undefined || value === null ? s.delete(key) : s.put(value, key))),
    async getAll() {
      const out = {};
      await run('readonly', (s) => {
        const cursor = s.openCursor();
        cursor.onsuccess = () => {
          const c = cursor.result;
          if (c) {
            out[c.key] = c.value;
            c.continue();
          }
        };
      });
      return out;
    },
    clear: () => run('readwrite', (s) => s.clear()),
  };
}
