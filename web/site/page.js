'use strict';
// The page around the programs: loads the module, hands it the reader's files,
// draws its screen, feeds it the keyboard and mouse, and writes every
// completed save back to where the files came from.

// The reader's folder lies as a DOS emulator's drive would hold it: named as
// its support path C:\KW\ names it, so that the programs find the reader's
// drive C: (/dos) from its own place, as they do on a desktop.
const READER_DIR = '/dos/KW';
const HELP_DIR = '/help';
// The files of a reader installation that the installation program reads or
// writes: these are read in from a folder, and the file chooser asks for them.
const READER_FILES = ['KW.EXE', 'KW.HLP', 'KWMAIN.CFG', 'KWCOLORS.LIB', 'KWEXTED.CFG'];

const $ = (id) => document.getElementById(id);
const screenEl = $('screen');
const screen = new TextScreen(screenEl);

const page = {
  module: null,
  running: false,
  mouse: false,
  firstDraw: null,       // ms from page load to the first drawn screen
  finishedRuns: 0,
  source: null,          // where the files came from: {kind, handle?}
  synced: new Map(),     // name -> bytes last read from or written to the source
  savedNotes: [],
  unwritten: new Set(),  // files the folder refused in this run, offered as downloads
};

function notice(text) { $('notice').textContent = text; }
function log(text) { $('log').textContent += text; }

function fit() {
  const stage = $('stage');
  screen.fit(stage.clientWidth - 16, stage.clientHeight - 16);
}
// The space changes with the window and with the lines under the screen.
new ResizeObserver(fit).observe($('stage'));
fit();

// ---- Files -------------------------------------------------------------

function fs() { return page.module.FS; }

function clearReaderDir() {
  const FS = fs();
  try {
    for (const name of FS.readdir(READER_DIR)) {
      if (name !== '.' && name !== '..') FS.unlink(READER_DIR + '/' + name);
    }
  } catch (e) {
    FS.mkdirTree(READER_DIR);
  }
  page.synced.clear();
}

function readerFiles() {
  const FS = fs();
  const files = new Map();
  for (const name of FS.readdir(READER_DIR)) {
    // The temporary files of a save in progress are no files of the user's.
    if (name.startsWith('.')) continue;
    const path = READER_DIR + '/' + name;
    if (!FS.isFile(FS.stat(path).mode)) continue;
    files.set(name, FS.readFile(path));
  }
  return files;
}

function sameBytes(a, b) {
  if (!a || !b || a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

function timeOfDay() { return new Date().toLocaleTimeString(); }

// A download link for a changed file, replacing an older one of the name.
function offerDownload(name, bytes) {
  const list = $('downloads');
  for (const li of [...list.children]) if (li.dataset.name === name) li.remove();
  const li = document.createElement('li');
  li.dataset.name = name;
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  a.download = name;
  a.textContent = 'Download ' + name;
  li.append(a, ' (changed at ' + timeOfDay() + ')');
  list.appendChild(li);
}

// Writes back every file the program changed since the last look: into the
// user's folder through a writable stream (which keeps the old file until the
// new one is complete), else as a download.
async function syncBack() {
  if (!page.module || !page.source) return;
  const changed = [];
  for (const [name, bytes] of readerFiles()) {
    if (sameBytes(page.synced.get(name), bytes)) continue;
    changed.push([name, bytes]);
  }
  for (const [name, bytes] of changed) {
    if (page.source.kind === 'folder') {
      let stream = null;
      try {
        const file = await page.source.handle.getFileHandle(name, { create: true });
        stream = await file.createWritable();
        await stream.write(bytes);
        await stream.close();
        stream = null;
        page.synced.set(name, bytes);
        page.savedNotes.push(name);
        page.unwritten.delete(name);
        notice('Saved ' + name + ' to your folder at ' + timeOfDay() + '.');
      } catch (e) {
        // A stream that failed is dropped with its swap file, so that nothing
        // of it stays in the folder or keeps the file locked.
        if (stream) await stream.abort().catch(() => {});
        notice('Could not write ' + name + ' to your folder: ' + e.message +
               '. Your copy there is unchanged; it is offered as a download below.');
        offerDownload(name, bytes);
        page.synced.set(name, bytes);
        page.unwritten.add(name);
      }
    } else {
      page.synced.set(name, bytes);
      page.savedNotes.push(name);
      offerDownload(name, bytes);
      notice('Changed ' + name + ' at ' + timeOfDay() + ': download it below and put it in ' +
             'your reader folder.');
    }
  }
}

async function loadFolder(handle) {
  clearReaderDir();
  const FS = fs();
  for await (const [name, entry] of handle.entries()) {
    // Only the installation's own files: a reader folder also holds mail
    // packets, which the program never reads.
    if (entry.kind !== 'file' || !READER_FILES.includes(name.toUpperCase())) continue;
    const bytes = new Uint8Array(await (await entry.getFile()).arrayBuffer());
    FS.writeFile(READER_DIR + '/' + name, bytes);
    page.synced.set(name, bytes);
  }
  page.source = { kind: 'folder', handle };
}

async function loadChosenFiles(fileList) {
  clearReaderDir();
  const FS = fs();
  for (const file of fileList) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    FS.writeFile(READER_DIR + '/' + file.name, bytes);
    page.synced.set(file.name, bytes);
  }
  page.source = { kind: 'files' };
}

function makeSample() {
  clearReaderDir();
  const status = call('qp_kwsample', READER_DIR);
  if (status !== 0) throw new Error(lastMessage() || 'the sample could not be made');
  for (const [name, bytes] of readerFiles()) page.synced.set(name, bytes);
  page.source = { kind: 'sample' };
}

// The entry points other than kwqinst's run at once, also while kwqinst
// waits for a key (when ccall would hand back a promise), so they are called
// directly.
function call(name, ...strings) {
  const m = page.module;
  const pointers = strings.map((s) => {
    const size = m.lengthBytesUTF8(s) + 1;
    const p = m._malloc(size);
    m.stringToUTF8(s, p, size);
    return p;
  });
  try {
    return m['_' + name](...pointers);
  } finally {
    pointers.forEach((p) => m._free(p));
  }
}

function lastMessage() { return page.module.UTF8ToString(page.module._qp_last_message()); }

// ---- The installation program -----------------------------------------

async function runInstaller(what) {
  if (page.running) {
    notice('The installation program is running: leave it with Quit first.');
    return;
  }
  page.running = true;
  page.savedNotes = [];
  page.unwritten.clear();
  $('downloads').textContent = '';
  $('log').textContent = '';
  $('show-info').disabled = false;
  notice(what + ': the installation program is running. Click its screen if keys do not reach it.');
  page.module.qpClearEvents();
  screenEl.focus();
  let status = 1;
  try {
    status = await page.module.ccall('qp_kwqinst', 'number', ['string', 'string'],
                                     [READER_DIR, HELP_DIR], { async: true });
    await syncBack();
  } finally {
    page.running = false;
    page.finishedRuns++;
  }
  const said = lastMessage();
  if (said) log(said);
  let saved = page.savedNotes.length
    ? ' Saved: ' + [...new Set(page.savedNotes)].join(', ') + '.'
    : page.unwritten.size ? '' : ' Nothing was saved.';
  if (page.unwritten.size) {
    saved += ' Not written to your folder (download below): ' + [...page.unwritten].join(', ') + '.';
  }
  notice('The installation program has ended' + (status ? ' (status ' + status + ')' : '') +
         '.' + saved);
  return status;
}

// ---- kwansi and kwinfo --------------------------------------------------

async function showMessage(file) {
  const FS = fs();
  try { FS.mkdir('/message'); } catch (e) { /* there already */ }
  const path = '/message/' + file.name.toUpperCase();
  FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
  const status = call('qp_kwansi', path, '/message/copy');
  const copy = FS.readFile('/message/copy');
  const driver = new AnsiConsole((b) => page.module._qp_glyph(b));
  driver.write(copy);
  const before = page.running ? screen.cells.slice() : null;
  const cursor = screen.cursorAt;
  screen.draw(driver.cells, driver.row, driver.col, 1, true);
  notice(status === 0 ? 'The message ' + file.name + ' as kwansi shows it. Press a key to go on.'
                      : 'kwansi could not show ' + file.name + ' (status ' + status + ').');
  page.showingMessage = () => {
    page.showingMessage = null;
    if (before) {
      screen.draw(before, cursor.row, cursor.col, cursor.shape, true);
    } else {
      const blank = new AnsiConsole((b) => page.module._qp_glyph(b));
      screen.draw(blank.cells, 1, 1, 0, true);
    }
    notice(page.running ? 'The installation program is running.' : 'Ready.');
  };
}

function showInfo() {
  if (!page.source) return;
  const status = call('qp_kwinfo', READER_DIR + '/KW.EXE', '/kwinfo.txt');
  let text = status === 0 ? new TextDecoder().decode(fs().readFile('/kwinfo.txt'))
                          : 'kwinfo: ' + lastMessage();
  $('info-text').textContent = text;
  const link = $('info-download');
  if (link.href) URL.revokeObjectURL(link.href);
  link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
  $('info').hidden = false;
}

// ---- Keyboard and mouse -------------------------------------------------

const MODIFIER_KEYS = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'CapsLock',
                               'NumLock', 'Dead', 'Unidentified', 'Process']);

screenEl.addEventListener('keydown', (event) => {
  if (page.showingMessage) {
    event.preventDefault();
    if (!MODIFIER_KEYS.has(event.key)) page.showingMessage();
    return;
  }
  if (!page.running) return;
  // The program has the keyboard: the browser's own shortcuts on PC keys
  // (F1 help, F5 reload, F11 full screen, Ctrl+S, Alt+letter menus) do not
  // act while it has focus.
  event.preventDefault();
  event.stopPropagation();
  if (event.code !== 'ScrollLock' && MODIFIER_KEYS.has(event.key)) return;
  const mods = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
               (event.getModifierState && event.getModifierState('AltGraph') ? 8 : 0);
  page.module.qpPostEvent({ kind: 1, code: event.code, key: event.key, mods });
});

screenEl.addEventListener('mousedown', (event) => {
  screenEl.focus();
  if (event.button !== 0) return;
  if (page.showingMessage) { page.showingMessage(); return; }
  if (!page.running || !page.mouse) return;
  const cell = screen.cellAt(event.clientX, event.clientY);
  if (cell) page.module.qpPostEvent({ kind: 2, row: cell.row, col: cell.col, mods: 0 });
  event.preventDefault();
});

// ---- Buttons and dropping -----------------------------------------------

const quillpost = {
  // The folder of a reader installation, as a directory handle (a picked
  // folder, or the origin's private file system).
  async openFolder(handle) {
    await loadFolder(handle);
    return runInstaller('Folder ' + handle.name);
  },
  async openFiles(files) {
    await loadChosenFiles(files);
    return runInstaller('Chosen files');
  },
  tryIt() {
    makeSample();
    return runInstaller('Sample installation');
  },
  snapshot: () => screen.snapshot(),
  firstDraw: () => page.firstDraw,
  running: () => page.running,
  finishedRuns: () => page.finishedRuns,
  savedNotes: () => page.savedNotes.slice(),
};
window.quillpost = quillpost;

$('open-folder').addEventListener('click', async () => {
  try {
    const handle = await window.showDirectoryPicker({ id: 'reader', mode: 'readwrite' });
    await quillpost.openFolder(handle);
  } catch (e) {
    if (e.name !== 'AbortError') notice('The folder could not be opened: ' + e.message);
  }
});
$('choose-files').addEventListener('click', () => $('file-input').click());
$('file-input').addEventListener('change', (event) => {
  const files = [...event.target.files];
  event.target.value = '';
  if (files.length) quillpost.openFiles(files);
});
$('try-it').addEventListener('click', () => quillpost.tryIt());
$('show-info').addEventListener('click', showInfo);
$('info-close').addEventListener('click', () => { $('info').hidden = true; screenEl.focus(); });
$('show-message').addEventListener('click', () => $('message-input').click());
$('message-input').addEventListener('change', (event) => {
  const file = event.target.files[0];
  event.target.value = '';
  if (file) showMessage(file);
});
document.addEventListener('dragover', (event) => {
  event.preventDefault();
  document.body.classList.add('dragging');
});
document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
document.addEventListener('drop', (event) => {
  event.preventDefault();
  document.body.classList.remove('dragging');
  const file = event.dataTransfer.files[0];
  if (file) showMessage(file);
});

if (!window.showDirectoryPicker) {
  // Firefox and Safari: no folder access, the files are chosen and the
  // changed ones downloaded.
  $('open-folder').hidden = true;
  $('choose-files').title = 'Choose ' + READER_FILES.join(', ');
} else {
  $('choose-files').title = 'Without folder access: choose the files, download the changed ones';
}

// ---- Start --------------------------------------------------------------

QpModule({
  qpHost: {
    draw(cells, row, col, shape, blink) {
      screen.draw(cells, row, col, shape, blink);
      if (page.firstDraw === null) page.firstDraw = performance.now();
    },
    idle: syncBack,
    beep(hz, ms) {
      try {
        const audio = page.audio || (page.audio = new AudioContext());
        const osc = audio.createOscillator();
        osc.frequency.value = hz;
        osc.connect(audio.destination);
        osc.start();
        osc.stop(audio.currentTime + ms / 1000);
      } catch (e) { /* no sound */ }
    },
    plain(text) { log(text.replace(/\r\n/g, '\n')); },
    mouse(on) { page.mouse = on; },
  },
  print: (text) => log(text + '\n'),
  printErr: (text) => log(text + '\n'),
}).then(async (module) => {
  page.module = module;
  const help = await fetch('KWQINST.HLP');
  if (!help.ok) throw new Error('the help file KWQINST.HLP is missing from the site');
  module.FS.mkdir(HELP_DIR);
  module.FS.writeFile(HELP_DIR + '/KWQINST.HLP', new Uint8Array(await help.arrayBuffer()));
  module.FS.mkdirTree(READER_DIR);
  document.body.dataset.ready = 'yes';
  if (new URLSearchParams(location.search).has('try')) quillpost.tryIt();
}).catch((e) => notice('The page could not start: ' + e.message));
