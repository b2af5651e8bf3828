// The maker page in one file (build-web/zemlo99-maker.html) opened from disk in Debian's
// headless Chromium with every request but file:, blob: and data: ones blocked and counted:
// the page loads with no word about a page opened from disk, the sample invitation is in the
// editor, its archive is mkshow's byte for byte for the same text, background, animation and
// date, the archive the page made for its preview opens with kistel, and the preview plays.
// Without storage, the page says its inputs last only as long as the tab.
//
//   node --test tests/web/maker_one_file_test.mjs
//
// ZEMLO_MAKER_ONE_FILE (default build-web/zemlo99-maker.html) is the page; ZEMLO_BIN
// (default build/bin) holds mkshow, anmtool and kistel.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { Browser } from './chromium.mjs';

const page = resolve(process.env.ZEMLO_MAKER_ONE_FILE || 'build-web/zemlo99-maker.html');
const bin = resolve(process.env.ZEMLO_BIN || 'build/bin');
const invitation = resolve('docs/examples/invitation.txt');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

let browser;
let scratch;
const requests = []; // every request that is not for a file:, blob: or data: URL
const problems = [];

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), 'zemlo99-maker-one-file-'));
  browser = await Browser.launch();
  browser.on((method, params) => {
    if (method === 'Network.requestWillBeSent' && !/^(file|blob|data):/.test(params.request.url)) requests.push(params.request.url);
    if (method === 'Runtime.exceptionThrown') problems.push(params.exceptionDetails.exception?.description || params.exceptionDetails.text);
    if (method === 'Runtime.consoleAPICalled' && params.type === 'error') problems.push(params.args.map((a) => a.value).join(' '));
  });
  await browser.send('Runtime.enable');
  await browser.send('Page.enable');
  await browser.send('Network.enable');
  await browser.send('Network.setBlockedURLs', { urls: ['http://*', 'https://*', 'ws://*', 'wss://*', 'ftp://*'] });
});

after(() => {
  browser?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

async function open() {
  await browser.send('Page.navigate', { url: pathToFileURL(page).href });
  await browser.waitFor(`document.readyState === 'complete' && window.zemlo99Maker && zemlo99Maker.state !== 'loading'`, 90000, 'the maker');
  assert.equal(await browser.evaluate('zemlo99Maker.state'), 'ready', await browser.evaluate(`document.getElementById('load-error').textContent`));
  await sleep(150);
  await browser.waitFor('!zemlo99Maker.busy && zemlo99Maker.made > 0', 120000, 'the preview archive');
}

const bytesOf = (expression) => browser.bytes(expression);

describe('the maker in one file, opened from disk', () => {
  before(open);

  it('loads with the sample invitation and no word about a page opened from disk', async () => {
    assert.equal(await browser.evaluate(`document.getElementById('load-error').hidden`), true,
      await browser.evaluate(`document.getElementById('load-error').textContent`));
    assert.equal(await browser.evaluate(`document.getElementById('text').value`), readFileSync(invitation, 'utf8'));
    assert.equal(await browser.evaluate(`location.protocol`), 'file:');
  });

  // The text alone: the default show's pictures, logo and ten animations are drawn in the
  // page, as mkshow draws them.
  it("makes mkshow's archive, byte for byte, for the same text and date", { timeout: 400000 }, async () => {
    const text = readFileSync(invitation);
    const archive = await bytesOf(`import(zemlo99MakerFiles.url('maker-core.js')).then((m) => m.loadMaker())
      .then((maker) => maker.makeArchive({ text: { name: 'invitation.txt',
        bytes: Uint8Array.from(atob(${JSON.stringify(text.toString('base64'))}), (c) => c.charCodeAt(0)) },
        animations: [] }, { date: '2027-03-01' }))
      .then((r) => { if (!r.ok) throw new Error(r.message); return r.archive; })`);
    const desktop = join(scratch, 'desktop.ks');
    execFileSync(join(bin, 'mkshow'), ['-o', desktop, invitation],
      { env: { ...process.env, SOURCE_DATE_EPOCH: String(Date.UTC(2027, 2, 1, 12) / 1000) } });
    assert.ok(Buffer.compare(archive, readFileSync(desktop)) === 0, "the page's archive differs from mkshow's");
  });

  it("made the preview's archive, which kistel lists", async () => {
    const file = join(scratch, 'preview.ks');
    writeFileSync(file, await bytesOf('Promise.resolve(zemlo99Maker.archive)'));
    const list = execFileSync(join(bin, 'kistel'), ['list', file], { encoding: 'utf8' });
    assert.match(list, /\.txt|\.tga|\.mod/i, list);
  });

  it('plays the preview', async () => {
    await browser.waitFor(`(() => { const f = document.getElementById('preview').contentWindow.zemlo99;
      return f && f.state === 'running' && f.updates > 0; })()`, 60000, 'the preview to play');
    await browser.waitFor(`/Console open/.test(document.getElementById('debug-log').textContent)`, 30000, "the intro's log");
  });

  it('asked for nothing but its own embedded files, and nothing failed', () => {
    assert.deepEqual(requests, []);
    assert.deepEqual(problems, []);
  });
});

describe('the maker in one file, where the browser gives it no storage', () => {
  it('says the inputs last only as long as the tab', { timeout: 180000 }, async () => {
    const { identifier } = await browser.send('Page.addScriptToEvaluateOnNewDocument',
      { source: `Object.defineProperty(window, 'indexedDB', { value: undefined });` });
    try {
      await open();
      assert.equal(await browser.evaluate(`document.getElementById('storage-note').hidden`), false);
      assert.match(await browser.evaluate(`document.getElementById('storage-note').textContent`), /last only as long as this tab/);
    } finally {
      await browser.send('Page.removeScriptToEvaluateOnNewDocument', { identifier });
    }
  });
});
