// The page in headless Chromium (Debian's chromium, driven by playwright-core)
// against the site served here on 127.0.0.1, held against the native build:
// the same keys must draw the same cells and write the same bytes.
//
// Settings (./dev web sets them): QP_SITE the site folder, QP_REFERENCE the
// native qp_web_reference, QP_HELP_DIR the native KWQINST.HLP's folder,
// QP_KWINFO the native kwinfo, QP_CHROMIUM the browser (else chromium on
// PATH), QP_SCREENSHOT the README's picture of the page, QP_UPDATE_SCREENS=1
// to write it anew.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync,
         writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';
import { serveSite } from './site_server.mjs';

const SITE = process.env.QP_SITE;
const REFERENCE = process.env.QP_REFERENCE;
const HELP_DIR = process.env.QP_HELP_DIR;
const KWINFO = process.env.QP_KWINFO;
const SCREENSHOT = process.env.QP_SCREENSHOT;

function findChromium() {
  if (process.env.QP_CHROMIUM) return process.env.QP_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (existsSync(join(dir, name))) return join(dir, name);
    }
  }
  throw new Error('chromium is not on PATH; set QP_CHROMIUM');
}

const scratch = mkdtempSync(join(tmpdir(), 'qp-web-'));
let site;
let context;

// The native run of kwqinst on a fresh sample with `keys`: its last screen
// and the folder with the files it wrote.
function native(keys) {
  const dir = mkdtempSync(join(scratch, 'native-'));
  const screenFile = join(dir, '..', dir.split('/').pop() + '.json');
  execFileSync(REFERENCE, [dir, HELP_DIR, screenFile, ...keys], { stdio: ['ignore', 'ignore', 'inherit'] });
  return { dir, screen: JSON.parse(readFileSync(screenFile, 'utf8')) };
}

// A fresh sample installation, untouched, as the native build makes it.
function sampleFiles() {
  const { dir } = native([]);
  return { dir, names: readdirSync(dir).filter((n) => !n.startsWith('.')) };
}

// What the page's grid should show for a native screen: each cell's
// glyph, colours and blink as the PC would draw them.
function expectedLooks(screen) {
  return screen.attrs.map((row) => row.map((attr) => {
    let bg = (attr >> 4) & 7;
    const high = (attr & 0x80) !== 0;
    if (high && !screen.blink) bg += 8;
    return { fg: attr & 15, bg, blink: high && screen.blink };
  }));
}

// Where the cursor shows: its shape, and the cell it is drawn on, as a user
// sees it (the row whose bottom it sits on, the column it starts in).
function expectedCursor(screen) {
  const { shape, row, col } = screen.cursor;
  return shape === 'hidden' ? { shape } : { shape, row, col };
}

// The grid's text and colours (screen.js), and the cursor as drawn: its shape
// and its place and size in cells, measured on the page.
async function snapshot(page) {
  return page.evaluate(() => {
    const shot = window.quillpost.snapshot();
    const cursor = document.querySelector('#screen .cursor');
    const shape = [...cursor.classList].find((c) => c !== 'cursor');
    shot.cursor = { shape };
    if (shape !== 'hidden') {
      const cell = document.querySelector('#screen .row span').getBoundingClientRect();
      const box = cursor.getBoundingClientRect();
      shot.cursor.row = Math.round((box.bottom - cell.top) / cell.height);
      shot.cursor.col = Math.round((box.left - cell.left) / cell.width) + 1;
      shot.cursorSize = { width: box.width / cell.width, height: box.height / cell.height };
    }
    return shot;
  });
}

// Waits until the page shows what the native run showed, cell for cell, the
// cursor included; fails with the difference when it does not come.
async function expectScreen(page, screen, what) {
  const looks = expectedLooks(screen);
  const cursor = expectedCursor(screen);
  let last;
  for (let i = 0; i < 100; i++) {
    last = await snapshot(page);
    if (JSON.stringify(last.rows) === JSON.stringify(screen.rows) &&
        JSON.stringify(last.looks) === JSON.stringify(looks) &&
        JSON.stringify(last.cursor) === JSON.stringify(cursor)) return last;
    await page.waitForTimeout(50);
  }
  assert.deepEqual(last.rows, screen.rows, what + ': the text of the grid');
  assert.deepEqual(last.looks, looks, what + ': the colours of the grid');
  assert.deepEqual(last.cursor, cursor, what + ': the cursor');
  return last;
}

async function waitForRow(page, pattern, what) {
  for (let i = 0; i < 100; i++) {
    const { rows } = await snapshot(page);
    if (rows.some((r) => pattern.test(r))) return rows;
    await page.waitForTimeout(50);
  }
  assert.fail(what + ': no row matches ' + pattern + '\n' + (await snapshot(page)).rows.join('\n'));
}

async function press(page, keys) {
  await page.focus('#screen');
  for (const key of keys) {
    const click = /^Click:(\d+):(\d+)$/.exec(key);
    if (click) {
      await page.locator('#screen .row').nth(click[1] - 1).locator('span').nth(click[2] - 1).click();
    } else {
      await page.keyboard.press(key);
    }
  }
}

// Waits until the page's first run of the installation program has ended.
async function waitForEnd(page) {
  await page.waitForFunction(() => window.quillpost.finishedRuns() > 0, null, { timeout: 10000 });
}

// The page, ready for files; `before` (given `arg`) runs in it ahead of its
// own scripts (a browser without some API, a folder that refuses writes).
async function openPage(query = '', before = null, arg = undefined) {
  const page = await context.newPage();
  if (before) await page.addInitScript(before, arg);
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.on('request', (r) => { if (!r.url().startsWith(site.url)) problems.push('request to ' + r.url()); });
  await page.goto(site.url + query);
  await page.waitForFunction(() => document.body.dataset.ready === 'yes', null, { timeout: 20000 });
  page.problems = problems;
  return page;
}

// Puts a sample installation into the origin's private file system and opens
// that folder in the page, as a folder picked by the user would be.
async function openPrivateFolder(page, files) {
  const contents = files.names.map((n) => [n, readFileSync(join(files.dir, n)).toString('base64')]);
  await page.evaluate(async (entries) => {
    const root = await navigator.storage.getDirectory();
    try {
      await root.removeEntry('reader', { recursive: true });
    } catch (e) {
      if (e.name !== 'NotFoundError') throw e;
    }
    const dir = await root.getDirectoryHandle('reader', { create: true });
    for (const [name, base64] of entries) {
      const stream = await (await dir.getFileHandle(name, { create: true })).createWritable();
      await stream.write(Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)));
      await stream.close();
    }
    window.quillpost.openFolder(dir);
  }, contents);
}

// Opens the files of a sample installation with the page's file chooser.
async function chooseFiles(page, files) {
  const chooser = page.waitForEvent('filechooser');
  await page.click('#choose-files');
  await (await chooser).setFiles(files.names.map((n) => join(files.dir, n)));
  await waitForRow(page, /Read configuration from KWMAIN\.CFG/, 'main menu');
}

// The bytes the page offers as a download of `name`, once it offers them.
async function offeredDownload(page, name) {
  const link = page.locator('#downloads a', { hasText: 'Download ' + name });
  await link.waitFor({ timeout: 10000 });
  const download = page.waitForEvent('download');
  await link.click();
  return readFileSync(await (await download).path());
}

// A file of the private folder (as base64 on the way: a long list of numbers
// is slow to pass).
async function privateFile(page, name) {
  const base64 = await page.evaluate(async (n) => {
    const dir = await (await navigator.storage.getDirectory()).getDirectoryHandle('reader');
    const bytes = new Uint8Array(await (await (await dir.getFileHandle(n)).getFile()).arrayBuffer());
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }, name);
  return Buffer.from(base64, 'base64');
}

// The PC's 16 colours, as CSS computes them.
const PC_COLOURS = [
  [0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170], [170, 85, 0],
  [170, 170, 170], [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255], [255, 85, 85],
  [255, 85, 255], [255, 255, 85], [255, 255, 255],
].map((rgb) => `rgb(${rgb.join(', ')})`);

// The cursor's height in cells, by shape: a line at the foot of the cell, its
// lower half, all of it.
const CURSOR_HEIGHTS = { normal: [0.05, 0.25], insert: [0.4, 0.6], block: [0.95, 1] };

// Checks what the browser paints for a native screen: each cell's colours as
// the PC's (a blinking cell's own colour comes and goes, so only its
// animation and background are checked), and the cursor one cell wide at the
// height of its shape.
async function expectPainted(page, screen, what) {
  const painted = await page.evaluate(() => {
    const spans = [...document.querySelectorAll('#screen .row span')];
    return spans.map((span) => {
      const { color, backgroundColor, animationName } = getComputedStyle(span);
      return { color, background: backgroundColor, animation: animationName };
    });
  });
  const looks = expectedLooks(screen).flat();
  const wrong = [];
  looks.forEach((look, i) => {
    const want = {
      color: look.blink ? painted[i].color : PC_COLOURS[look.fg],
      background: PC_COLOURS[look.bg],
      animation: look.blink ? 'qp-text-blink' : 'none',
    };
    if (JSON.stringify(painted[i]) !== JSON.stringify(want)) {
      wrong.push(`row ${Math.floor(i / 80) + 1} col ${i % 80 + 1}: ${JSON.stringify(painted[i])}, ` +
                 `not ${JSON.stringify(want)}`);
    }
  });
  assert.deepEqual(wrong.slice(0, 5), [], what + `: ${wrong.length} cells painted wrongly`);
  const { shape } = screen.cursor;
  if (shape === 'hidden') return;
  const { cursorSize } = await snapshot(page);
  const [low, high] = CURSOR_HEIGHTS[shape];
  assert.ok(Math.abs(cursorSize.width - 1) < 0.01, what + ': the cursor is one cell wide');
  assert.ok(cursorSize.height >= low && cursorSize.height <= high,
            `${what}: the ${shape} cursor is ${cursorSize.height.toFixed(2)} of a cell high`);
}

const bit7Cells = (screen) => screen.attrs.flat().filter((a) => a & 0x80).length;

// The grid as laid out in the window: the space the page gives it (the stage
// less a margin of 8 px), its size, its cells (all of one size, in 25 rows of
// 80, else `irregular` counts the cells out of place) and its font: the size
// set, and the font's cell at 1 px, measured at 100 px as the page measures it.
async function gridLayout(page) {
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  return page.evaluate(() => {
    const stage = document.getElementById('stage');
    const screen = document.getElementById('screen');
    const spans = [...screen.querySelectorAll('.row span')];
    const first = spans[0].getBoundingClientRect();
    const near = (a, b) => Math.abs(a - b) < 0.01;
    const irregular = spans.filter((span, i) => {
      const r = span.getBoundingClientRect();
      return !near(r.width, first.width) || !near(r.height, first.height) ||
             !near(r.left, first.left + (i % 80) * first.width) ||
             !near(r.top, first.top + Math.floor(i / 80) * first.height);
    }).length;
    const probe = document.createElement('span');
    probe.textContent = '\u2588'.repeat(10);
    Object.assign(probe.style, {
      position: 'absolute', visibility: 'hidden', whiteSpace: 'pre', fontSize: '100px', lineHeight: 'normal',
      fontFamily: getComputedStyle(screen).fontFamily,
    });
    document.body.append(probe);
    const font = probe.getBoundingClientRect();
    probe.remove();
    const grid = screen.getBoundingClientRect();
    return {
      space: { width: stage.clientWidth - 16, height: stage.clientHeight - 16 },
      grid: { width: grid.width, height: grid.height },
      cell: { width: first.width, height: first.height },
      cells: spans.length,
      irregular,
      size: parseFloat(screen.style.fontSize),
      font: { width: font.width / 1000, height: font.height / 100 },
    };
  });
}

// Options: "Include KWKs in saved QWKs" clicked from Ask to Yes, then Store,
// Y: KWMAIN.CFG saved while the program goes on in its main menu.
const STORE_A_CHOICE = ['o', 'Click:15:38', 'Escape', 's', 'Y'];

// Options: the right margin (the 53rd option) set to 72.
const RIGHT_MARGIN_72 = ['o', ...Array(52).fill('ArrowDown'), '7', '2', 'ArrowDown', 'Escape'];

before(async () => {
  site = await serveSite(SITE);
  context = await chromium.launchPersistentContext(mkdtempSync(join(scratch, 'profile-')), {
    executablePath: findChromium(),
    headless: true,
    acceptDownloads: true,
    viewport: { width: 1024, height: 680 },
    // The closed network here refuses whatever the browser would fetch for itself.
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
});

after(async () => {
  await context?.close();
  site?.server.close();
  rmSync(scratch, { recursive: true, force: true });
});

describe('the installation program in the page', () => {
  test('the main menu, F1 help and back are drawn as natively, colours included', async () => {
    const page = await openPage('?try');
    await expectScreen(page, native([]).screen, 'main menu');
    const firstDraw = await page.evaluate(() => window.quillpost.firstDraw());
    assert.ok(firstDraw > 0, 'the first screen was drawn');
    console.log(`# first screen drawn ${Math.round(firstDraw)} ms after the page began loading`);
    await press(page, ['F1']);
    await expectScreen(page, native(['F1']).screen, 'help on Load');
    await press(page, ['Escape']);
    await expectScreen(page, native(['F1', 'Escape']).screen, 'main menu after help');
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('Options, right margin 72, Quit, Y: KW.EXE written back to the folder as natively', async () => {
    const keys = [...RIGHT_MARGIN_72, 'q', 'Y'];
    const want = native(keys);
    const page = await openPage();
    await openPrivateFolder(page, sampleFiles());
    await waitForRow(page, /Read configuration from KWMAIN\.CFG/, 'main menu');
    await press(page, keys);
    await waitForEnd(page);
    assert.ok((await privateFile(page, 'KW.EXE')).equals(readFileSync(join(want.dir, 'KW.EXE'))),
              'KW.EXE in the folder equals the native one');
    assert.deepEqual(await page.evaluate(() => window.quillpost.savedNotes()), ['KW.EXE']);
    assert.match(await page.textContent('#notice'), /Saved: KW\.EXE\./);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('the keyboard editor: a key changed and written, KW.EXE and KW.HLP as natively', async () => {
    // Fast entry skipped, "Character right" given F11, written with W.
    const keys = ['k', 'Enter', 'ArrowDown', 'Enter', 'C', 'F11', 'Enter', 'Escape', 'w', 'q'];
    const want = native(keys);
    const page = await openPage();
    const files = sampleFiles();
    await openPrivateFolder(page, files);
    await waitForRow(page, /Read configuration from KWMAIN\.CFG/, 'main menu');
    await press(page, keys);
    await waitForEnd(page);
    for (const name of ['KW.EXE', 'KW.HLP']) {
      const mine = await privateFile(page, name);
      assert.ok(!mine.equals(readFileSync(join(files.dir, name))), name + ' changed');
      assert.ok(mine.equals(readFileSync(join(want.dir, name))), name + ' equals the native one');
    }
    await page.close();
  });

  test('Scroll Lock and Ctrl+Enter reach the key capture as real keys', async () => {
    // In the capture, Scroll Lock on takes every key literally: Ctrl+Enter
    // becomes part of the sequence; off again, Enter accepts it.
    const keys = ['k', 'Enter', 'ArrowDown', 'Enter', 'ScrollLock', 'Control+Enter', 'F12',
                  'ScrollLock', 'Enter'];
    const page = await openPage('?try');
    await waitForRow(page, /Read configuration from KWMAIN\.CFG/, 'main menu');
    await press(page, keys.slice(0, 5));
    await waitForRow(page, /Installing: TESTKW\.EXE ═+Literal═+$/, 'capture in literal mode');
    await press(page, keys.slice(5));
    const shown = await expectScreen(page, native(keys).screen, 'the captured keys accepted');
    assert.ok(shown.rows.some((r) => r.includes('<F12>')), 'the sequence is shown in the list');
    await page.close();
  });

  test('a save written back to the folder at once, while the program goes on', async () => {
    const want = native(STORE_A_CHOICE);
    const files = sampleFiles();
    const page = await openPage();
    await openPrivateFolder(page, files);
    await waitForRow(page, /Read configuration from KWMAIN\.CFG/, 'main menu');
    await press(page, STORE_A_CHOICE);
    await page.waitForFunction(() => window.quillpost.savedNotes().includes('KWMAIN.CFG'), null,
                               { timeout: 10000 });
    assert.equal(await page.evaluate(() => window.quillpost.running()), true, 'the program still runs');
    assert.ok((await privateFile(page, 'KWMAIN.CFG')).equals(readFileSync(join(want.dir, 'KWMAIN.CFG'))),
              'KWMAIN.CFG in the folder equals the native one');
    assert.ok((await privateFile(page, 'KW.EXE')).equals(readFileSync(join(files.dir, 'KW.EXE'))),
              'KW.EXE is left as it was');
    assert.match(await page.textContent('#notice'), /^Saved KWMAIN\.CFG to your folder at .+\.$/);
    // Quit, and no to the changed KW.EXE.
    await press(page, ['q', 'N']);
    await waitForEnd(page);
    assert.match(await page.textContent('#notice'), /ended\. Saved: KWMAIN\.CFG\.$/);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  // The folder refuses the write: when the stream is asked for (the
  // permission taken back), or when the bytes go in (the disk full), in which
  // case the stream must not be closed, as that would put the part written in
  // place of the file.
  for (const refusal of [
    { what: 'a stream', at: 'open', error: 'NotAllowedError', message: 'Permission was taken back' },
    { what: 'the bytes', at: 'write', error: 'QuotaExceededError', message: 'The disk is full' },
  ]) {
    test(`a folder that refuses ${refusal.what}: the notice says so, the file is downloaded`, async () => {
      const want = native(STORE_A_CHOICE);
      const files = sampleFiles();
      const page = await openPage('', (r) => {
        const open = FileSystemFileHandle.prototype.createWritable;
        FileSystemFileHandle.prototype.createWritable = async function (...args) {
          const refuse = () => Promise.reject(new DOMException(r.message, r.error));
          if (!window.refuseWrites) return open.apply(this, args);
          if (r.at === 'open') return refuse();
          const stream = await open.apply(this, args);
          stream.write = refuse;
          return stream;
        };
      }, refusal);
      await openPrivateFolder(page, files);
      await waitForRow(page, /Read configuration from KWMAIN\.CFG/, 'main menu');
      await page.evaluate(() => { window.refuseWrites = true; });
      await press(page, STORE_A_CHOICE);
      const offered = await offeredDownload(page, 'KWMAIN.CFG');
      assert.ok(offered.equals(readFileSync(join(want.dir, 'KWMAIN.CFG'))), 'the download is native');
      assert.match(await page.textContent('#notice'),
                   new RegExp(`^Could not write KWMAIN\\.CFG to your folder: ${refusal.message}\\. ` +
                              'Your copy there is unchanged; it is offered as a download below\\.$'));
      assert.equal(await page.evaluate(() => window.quillpost.running()), true, 'the program still runs');
      assert.ok((await privateFile(page, 'KWMAIN.CFG')).equals(readFileSync(join(files.dir, 'KWMAIN.CFG'))),
                'KWMAIN.CFG in the folder is left as it was');
      await press(page, ['q', 'N']);
      await waitForEnd(page);
      assert.match(await page.textContent('#notice'),
                   /ended\. Not written to your folder \(download below\): KWMAIN\.CFG\.$/);
      // Nothing of the failed write holds the file: it can be taken away.
      await page.evaluate(async () => {
        const dir = await (await navigator.storage.getDirectory()).getDirectoryHandle('reader');
        await dir.removeEntry('KWMAIN.CFG');
      });
      assert.deepEqual(page.problems, []);
      await page.close();
    });
  }

  test('a folder without KW.EXE: the program\'s own message is shown, nothing written', async () => {
    const page = await openPage();
    await openPrivateFolder(page, { dir: '', names: [] });
    await waitForEnd(page);
    assert.match(await page.textContent('#log'), /Locating KW\.EXE\.\.\.\nKW\.EXE not found/);
    assert.match(await page.textContent('#notice'), /ended \(status 1\)\. Nothing was saved\./);
    await page.close();
  });

  test('the browser\'s own shortcuts on PC keys go to the program while it runs, only then', async () => {
    const page = await openPage('', () => {
      window.keysSeen = [];
      window.addEventListener('keydown', (e) => window.keysSeen.push(e), true);
    });
    // Every keydown since the last look, as the browser dispatched it: whether
    // the page kept the browser's own action from it.
    const held = () =>
      page.evaluate(() => window.keysSeen.splice(0).map((e) => [e.key, e.defaultPrevented]));
    const browsers = [['F1', false], ['Alt', false], ['f', false]];
    const idleKeys = ['F1', 'Alt+f'];
    await press(page, idleKeys);
    assert.deepEqual(await held(), browsers, 'no program: the keys are the browser\'s');
    await page.click('#try-it');
    await waitForRow(page, /Read configuration from KWMAIN\.CFG/, 'main menu');
    // Help, reload, full screen, save page, the File menu.
    const keys = ['F1', 'F5', 'F11', 'Control+s', 'Alt+f'];
    await press(page, keys);
    await expectScreen(page, native(keys).screen, 'the keys reached the program');
    assert.deepEqual(await held(), [['F1', true], ['F5', true], ['F11', true], ['Control', true],
                                    ['s', true], ['Alt', true], ['f', true]], 'the program runs: its keys');
    await press(page, ['Escape', 'q']);
    await waitForEnd(page);
    await held();
    await press(page, idleKeys);
    assert.deepEqual(await held(), browsers, 'the program ended: the keys are the browser\'s again');
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('a click on a choice in the option screen changes it, as natively', async () => {
    // "Include KWKs in saved QWKs" (row 15) is a choice of Ask, Yes and No.
    const keys = ['o', 'Click:15:38'];
    const page = await openPage('?try');
    await waitForRow(page, /Read configuration from KWMAIN\.CFG/, 'main menu');
    await press(page, ['o']);
    const before = await waitForRow(page, /Include KWKs in saved QWKs +Ask/, 'the option screen');
    await press(page, keys.slice(1));
    const after = await expectScreen(page, native(keys).screen, 'the choice clicked');
    assert.notEqual(after.rows[14], before[14], 'the choice changed');
    await page.close();
  });

  test('the colour editor through chosen files: a colour saved, KW.EXE downloaded as natively', async () => {
    const keys = ['c', 'Control+e', 'Enter', 'ArrowRight', 'Enter', 'Escape', 'Enter', 'Y', 'q', 'Y'];
    const want = native(keys);
    const files = sampleFiles();
    const page = await openPage();
    await chooseFiles(page, files);
    await press(page, keys);
    await waitForEnd(page);
    const saved = await offeredDownload(page, 'KW.EXE');
    assert.ok(saved.equals(readFileSync(join(want.dir, 'KW.EXE'))), 'the downloaded KW.EXE equals native');
    assert.ok(!saved.equals(readFileSync(join(files.dir, 'KW.EXE'))), 'the colour changed');
    await page.close();
  });

  test('a browser without folder access: no folder button; a save downloaded at once', async () => {
    const want = native(STORE_A_CHOICE);
    const files = sampleFiles();
    const page = await openPage('', () => { delete window.showDirectoryPicker; });
    assert.equal(await page.evaluate(() => 'showDirectoryPicker' in window), false, 'no folder access');
    assert.equal(await page.isHidden('#open-folder'), true, 'no folder button');
    assert.equal(await page.getAttribute('#choose-files', 'title'),
                 'Choose KW.EXE, KW.HLP, KWMAIN.CFG, KWCOLORS.LIB, KWEXTED.CFG');
    await chooseFiles(page, files);
    await press(page, STORE_A_CHOICE);
    const offered = await offeredDownload(page, 'KWMAIN.CFG');
    assert.ok(offered.equals(readFileSync(join(want.dir, 'KWMAIN.CFG'))), 'the download is the native one');
    assert.match(await page.textContent('#notice'),
                 /^Changed KWMAIN\.CFG at .+: download it below and put it in your reader folder\.$/);
    assert.equal(await page.evaluate(() => window.quillpost.running()), true, 'the program still runs');
    assert.deepEqual(page.problems, []);
    await page.close();
  });
});

describe('the screen as the PC draws it', () => {
  // Each walk goes on in one page: a step's keys follow the keys before it,
  // and its native screen must show what the step is about.
  const walks = [
    {
      what: 'bit 7 as bright background, then as blink after Ctrl+B (the colour picker)',
      steps: [
        { keys: ['c', 'Control+e', 'Enter'], about: (s) => !s.blink && bit7Cells(s) > 0 },
        { keys: ['Escape', 'Escape', 'Control+b', 'Control+e', 'Enter'],
          about: (s) => s.blink && bit7Cells(s) > 0 },
      ],
    },
    {
      what: 'the insert cursor, then the overtype cursor after Insert (the option screen)',
      steps: [
        { keys: ['o'], about: (s) => s.cursor.shape === 'insert' },
        { keys: ['Insert'], about: (s) => s.cursor.shape === 'normal' },
        // Moved to another field and along it, the cursor keeps its shape.
        { keys: ['ArrowDown', 'End'],
          about: (s) => s.cursor.shape === 'normal' && s.cursor.row === 8 && s.cursor.col > 37 },
      ],
    },
  ];
  for (const walk of walks) {
    test(walk.what + ', as natively', async () => {
      const page = await openPage('?try');
      await waitForRow(page, /Read configuration from KWMAIN\.CFG/, 'main menu');
      const keys = [];
      for (const step of walk.steps) {
        keys.push(...step.keys);
        const want = native(keys).screen;
        assert.ok(step.about(want), keys.join(' ') + ': the native screen shows what the step is about');
        await press(page, step.keys);
        await expectScreen(page, want, keys.join(' '));
        await expectPainted(page, want, keys.join(' '));
      }
      await page.close();
    });
  }

  test('a small and a large window: the same 80 x 25 cells, as large as whole pixels allow', async () => {
    const page = await openPage('?try');
    await waitForRow(page, /Read configuration from KWMAIN\.CFG/, 'main menu');
    // The option screen, for a cursor that must stay on its cell.
    await press(page, ['o']);
    const want = native(['o']).screen;
    const cells = [];
    for (const viewport of [{ width: 640, height: 420 }, { width: 1800, height: 1100 }]) {
      const what = `${viewport.width} x ${viewport.height}`;
      await page.setViewportSize(viewport);
      const grid = await gridLayout(page);
      assert.equal(grid.cells, 80 * 25, what);
      assert.equal(grid.irregular, 0, what + ': every cell of one size, in 25 rows of 80');
      assert.ok(Math.abs(grid.grid.width - 80 * grid.cell.width) < 0.01 &&
                Math.abs(grid.grid.height - 25 * grid.cell.height) < 0.01, what + ': the grid is its cells');
      assert.ok(grid.grid.width <= grid.space.width && grid.grid.height <= grid.space.height,
                `${what}: the grid ${JSON.stringify(grid.grid)} fits ${JSON.stringify(grid.space)}`);
      // Cells are whole pixels of the font's cell at its size; the next
      // size's would not fit.
      const next = { width: Math.floor((grid.size + 1) * grid.font.width),
                     height: Math.floor((grid.size + 1) * grid.font.height) };
      assert.ok(80 * next.width > grid.space.width || 25 * next.height > grid.space.height,
                `${what}: cells of ${JSON.stringify(next)} (${grid.size + 1} px) would fit ` +
                `${JSON.stringify(grid.space)} too, but they are ${JSON.stringify(grid.cell)}`);
      await expectScreen(page, want, what);
      cells.push(grid.cell);
    }
    assert.ok(cells[1].width > cells[0].width && cells[1].height > cells[0].height,
              'larger cells in the larger window: ' + JSON.stringify(cells));
    await page.close();
  });
});

describe('the rest of the page', () => {
  test('"try it" runs on a sample made in the page; its configuration as text is kwinfo\'s', async () => {
    const page = await openPage();
    await page.click('#try-it');
    await expectScreen(page, native([]).screen, 'main menu of the sample');
    await page.click('#show-info');
    // Natively, on the sample laid out as the page lays it out (a folder KW
    // in the one that stands for drive C:), with no drive named elsewhere.
    const files = sampleFiles();
    const dos = mkdtempSync(join(scratch, 'dos-'));
    mkdirSync(join(dos, 'KW'));
    for (const name of files.names) copyFileSync(join(files.dir, name), join(dos, 'KW', name));
    const env = { ...process.env, LC_ALL: 'C.UTF-8', HOME: dos, XDG_CONFIG_HOME: '', QP_DRIVES: '' };
    const report = execFileSync(KWINFO, [join(dos, 'KW', 'KW.EXE')], { env })
      .toString('utf8').replaceAll(dos, '/dos');
    assert.match(report, /^ Support path +C:\\KW\\ -> \/dos\/KW: found$/m);
    assert.equal(await page.textContent('#info-text'), report);
    const download = page.waitForEvent('download');
    await page.click('#info-download');
    assert.equal(readFileSync(await (await download).path(), 'utf8'), report);
    // The page's policy refuses any address but its own, before a request is made.
    const refused = await page.evaluate(() => new Promise((done) => {
      document.addEventListener('securitypolicyviolation', (e) => done(e.violatedDirective));
      fetch('http://127.0.0.2:9/x').catch(() => {});
      setTimeout(() => done('no violation'), 2000);
    }));
    assert.equal(refused, 'connect-src');
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('the Editor looks for the editor on the drive C: the reader\'s own place makes', async () => {
    const page = await openPage();
    await page.click('#try-it');
    await waitForRow(page, /Read configuration from KWMAIN\.CFG/, 'main menu');
    await press(page, ['e', 'Space', 'y', 'ArrowDown', ...'c:\\kw\\kw.exe', 'ArrowDown']);
    const rows = await waitForRow(page, /File spec to use for referenced message/, 'the next field');
    assert.ok(rows.some((r) => r.includes('Ed. spec : C:\\KW\\KW.EXE ')), rows.join('\n'));
    assert.ok(!rows.some((r) => r.includes('not found')), 'KW.EXE is there\n' + rows.join('\n'));
    await press(page, ['ArrowUp', 'Control+y', ...'c:\\kw\\none.exe', 'ArrowDown']);
    await waitForRow(page, /C:\\KW\\NONE\.EXE not found\.\. Press any key\.\.\./, 'the notice');
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('kwansi shows SAMPLE.MSG: the box in yellow on blue, then a key goes back', async () => {
    const files = sampleFiles();
    const page = await openPage();
    const chooser = page.waitForEvent('filechooser');
    await page.click('#show-message');
    await (await chooser).setFiles(join(files.dir, 'SAMPLE.MSG'));
    const rows = await waitForRow(page, /Welcome aboard!/, 'the message');
    assert.equal(rows[0].trimEnd(), ' ╔' + '═'.repeat(19) + '╗');
    assert.equal(rows[1].trimEnd(), ' ║  Welcome aboard!  ║');
    assert.equal(rows[2].trimEnd(), ' ╚' + '═'.repeat(19) + '╝');
    assert.match(rows[3], /^New files this week: 42  ░▒▓█/);
    const { looks } = await snapshot(page);
    assert.deepEqual(looks[0][1], { fg: 14, bg: 1, blink: false }, 'bright yellow on blue');
    assert.deepEqual(looks[3][21], { fg: 10, bg: 0, blink: false }, '"42" in bright green');
    assert.ok(!rows.some((r) => r.includes('PCRelay')), 'nothing past the tear line');
    await page.focus('#screen');
    await page.keyboard.press('Space');
    assert.match(await page.textContent('#notice'), /Ready\./);
    assert.ok((await snapshot(page)).rows.every((r) => r.trim() === ''), 'the screen cleared');
    // The same message dropped on the page.
    const bytes = [...readFileSync(join(files.dir, 'SAMPLE.MSG'))];
    const drop = await page.evaluateHandle((b) => {
      const data = new DataTransfer();
      data.items.add(new File([new Uint8Array(b)], 'sample.msg'));
      return data;
    }, bytes);
    await page.dispatchEvent('#stage', 'drop', { dataTransfer: drop });
    const dropped = await waitForRow(page, /Welcome aboard!/, 'the dropped message');
    assert.deepEqual(dropped, rows);
    await page.close();
  });

  test('the README\'s picture of the page is current', async () => {
    const page = await openPage('?try');
    await expectScreen(page, native([]).screen, 'main menu');
    await page.mouse.move(0, 0);
    const picture = await page.screenshot({ animations: 'disabled', caret: 'hide' });
    if (process.env.QP_UPDATE_SCREENS === '1') {
      writeFileSync(SCREENSHOT, picture);
    } else {
      assert.ok(existsSync(SCREENSHOT) && readFileSync(SCREENSHOT).equals(picture),
                SCREENSHOT + ' is out of date: QP_UPDATE_SCREENS=1 ./dev web makes it again');
    }
    await page.close();
  });
});
