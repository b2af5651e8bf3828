// A small DevTools-protocol client for Debian's headless Chromium: starts the browser with a
// fresh profile, opens one page and sends commands to it, over Debian's node-ws.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createServer } from 'node:net';
import { createRequire } from 'node:module';

// Debian's node-ws (scripts/install-deps web). Not node 20's own WebSocket (behind
// --experimental-websocket): it never delivers a message of 4 MiB or more, so a page's
// bytes of that size (an archive, a release's files) would wait for ever.
const Socket = createRequire(import.meta.url)('/usr/share/nodejs/ws');

function freePort() {
  return new Promise((done) => {
    const s = createServer();
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => done(port));
    });
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export class Browser {
  static async launch() {
    const profile = mkdtempSync(join(tmpdir(), 'zemlo99-chromium-'));
    const port = await freePort();
    const args = [
      '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--mute-audio', '--window-size=1100,800', `--user-data-dir=${profile}`,
      `--remote-debugging-port=${port}`, '--remote-debugging-address=127.0.0.1', 'about:blank',
    ];
    const process = spawn(process_binary(), args, { stdio: ['ignore', 'ignore', 'pipe'] });
    let log = '';
    process.stderr.on('data', (d) => { log += d; });
    const browser = new Browser(process, profile);
    for (let i = 0; i < 150; i++) {
      try {
        const list = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
        const page = list.find((t) => t.type === 'page');
        if (page) {
          await browser.connect(page.webSocketDebuggerUrl);
          return browser;
        }
      } catch { /* not up yet */ }
      await sleep(100);
    }
    browser.close();
    throw new Error('Chromium did not start:\n' + log.slice(-2000));
  }

  constructor(process, profile) {
    this.process = process;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
  }

  connect(url) {
    return new Promise((done, fail) => {
      this.socket = new Socket(url);
      this.socket.onopen = () => done();
      this.socket.onerror = (e) => fail(new Error('DevTools connection failed: ' + e.message));
      this.socket.onmessage = (m) => {
        const message = JSON.parse(m.data);
        if (message.id && this.pending.has(message.id)) {
          const { resolve, reject } = this.pending.get(message.id);
          this.pending.delete(message.id);
          if (message.error) reject(new Error(message.error.message)); else resolve(message.result);
        } else if (message.method) {
          for (const l of this.listeners) l(message.method, message.params);
        }
      };
    });
  }

  send(method, params = {}) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }

  on(listener) { this.listeners.push(listener); }

  // The value of a page expression (awaited when it is a promise).
  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error('page: ' + (r.exceptionDetails.exception?.description || r.exceptionDetails.text));
    return r.result.value;
  }

  // The bytes of the page's `expression` (a typed array, an ArrayBuffer or a Blob, awaited
  // when it is a promise) as a Buffer. They come over as base64 in 4 MiB slices: a release is
  // tens of megabytes, more than one DevTools message should carry.
  async bytes(expression) {
    const slice = 4 << 20;
    const size = await this.evaluate(`(async () => { let v = await (${expression});
      if (v instanceof Blob) v = await v.arrayBuffer();
      window.testBytes = ArrayBuffer.isView(v) ? new Uint8Array(v.buffer, v.byteOffset, v.byteLength) : new Uint8Array(v);
      return window.testBytes.length; })()`);
    const parts = [];
    for (let at = 0; at < size; at += slice) {
      parts.push(Buffer.from(await this.evaluate(`(() => { const bytes = window.testBytes.subarray(${at}, ${at + slice});
        let s = '';
        for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(s); })()`), 'base64'));
    }
    await this.evaluate('delete window.testBytes');
    return Buffer.concat(parts);
  }

  async waitFor(expression, timeoutMs, what) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const value = await this.evaluate(expression);
      if (value) return value;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what || expression}`);
      await sleep(50);
    }
  }

  // A real mouse click (a user gesture) at the centre of the element `selector`.
  async click(selector) {
    const box = await this.evaluate(`(() => { const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
      return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
    for (const type of ['mousePressed', 'mouseReleased']) {
      await this.send('Input.dispatchMouseEvent', { type, x: box[0], y: box[1], button: 'left', clickCount: 1 });
    }
  }

  // A key pressed and let go; `modifiers` as DevTools counts them (Alt 1, Ctrl 2, Meta 4, Shift 8).
  async key(key = 'a', code = 'KeyA', keyCode = 65, modifiers = 0) {
    for (const type of ['keyDown', 'keyUp']) {
      const event = { type, key, code, windowsVirtualKeyCode: keyCode, modifiers };
      if (type === 'keyDown' && key.length === 1) event.text = key;
      await this.send('Input.dispatchKeyEvent', event);
    }
  }

  close() {
    try { this.socket?.close(); } catch { /* gone */ }
    this.process.kill('SIGKILL');
    try { rmSync(this.profile, { recursive: true, force: true }); } catch { /* busy */ }
  }
}

function process_binary() { return globalThis.process.env.CHROMIUM || 'chromium'; }
