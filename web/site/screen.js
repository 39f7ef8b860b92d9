'use strict';
// The PC text screen in the page: 80 x 25 cells of a glyph and an attribute
// (bits 0-3 foreground, 4-6 background, 7 blink or, with blinking off,
// bright background), drawn as one span per cell, and a console driver that
// shows a message's ANSI picture on it as a DOS console driver did.

const COLUMNS = 80;
const ROWS = 25;
const CURSOR_SHAPES = ['hidden', 'normal', 'insert', 'block'];

class TextScreen {
  constructor(element) {
    this.element = element;
    this.spans = [];
    this.drawn = new Array(COLUMNS * ROWS).fill(-1);
    element.textContent = '';
    for (let r = 0; r < ROWS; r++) {
      const row = document.createElement('div');
      row.className = 'row';
      for (let c = 0; c < COLUMNS; c++) {
        const span = document.createElement('span');
        row.appendChild(span);
        this.spans.push(span);
      }
      element.appendChild(row);
    }
    this.cursor = document.createElement('div');
    this.cursor.className = 'cursor hidden';
    element.appendChild(this.cursor);
    this.cursorAt = { row: 1, col: 1, shape: 0 };
    this.cells = new Uint32Array(COLUMNS * ROWS * 2);
  }

  // cells: glyph and attribute per cell, row by row.
  draw(cells, cursorRow, cursorCol, cursorShape, blink) {
    this.cells.set(cells.subarray(0, this.cells.length));
    for (let i = 0; i < COLUMNS * ROWS; i++) {
      const glyph = cells[2 * i];
      const attr = cells[2 * i + 1] & 0xff;
      const key = glyph * 512 + attr * 2 + (blink ? 1 : 0);
      if (this.drawn[i] === key) continue;
      this.drawn[i] = key;
      const span = this.spans[i];
      span.textContent = String.fromCodePoint(glyph === 0 ? 0x20 : glyph);
      const fg = attr & 0x0f;
      let bg = (attr >> 4) & 0x07;
      let blinking = false;
      if (attr & 0x80) {
        if (blink) blinking = true;
        else bg += 8;
      }
      span.className = 'f' + fg + ' b' + bg + (blinking ? ' blink' : '');
    }
    this.cursorAt = { row: cursorRow, col: cursorCol, shape: cursorShape };
    this.placeCursor();
  }

  placeCursor() {
    const { row, col, shape } = this.cursorAt;
    const name = CURSOR_SHAPES[shape] || 'normal';
    const inside = row >= 1 && row <= ROWS && col >= 1 && col <= COLUMNS;
    this.cursor.className = 'cursor ' + (inside ? name : 'hidden');
    if (!inside) return;
    const span = this.spans[(row - 1) * COLUMNS + (col - 1)];
    this.cursor.style.left = span.offsetLeft + 'px';
    const h = span.offsetHeight;
    const own = name === 'normal' ? h * 0.14 : name === 'insert' ? h * 0.5 : h;
    this.cursor.style.top = span.offsetTop + (h - own) + 'px';
  }

  // The cell (1-based) under a point of the page, or null.
  cellAt(clientX, clientY) {
    const first = this.spans[0].getBoundingClientRect();
    const col = Math.floor((clientX - first.left) / first.width) + 1;
    const row = Math.floor((clientY - first.top) / first.height) + 1;
    if (row < 1 || row > ROWS || col < 1 || col > COLUMNS) return null;
    return { row, col };
  }

  // The font's own cell: the advance of a full block and the height of its
  // line, so that the box-drawing and shade glyphs join up across cells.
  measureFont() {
    const probe = document.createElement('span');
    probe.textContent = '\u2588'.repeat(10);
    probe.style.fontSize = '100px';
    probe.style.lineHeight = 'normal';
    probe.style.position = 'absolute';
    probe.style.visibility = 'hidden';
    this.element.appendChild(probe);
    const box = probe.getBoundingClientRect();
    probe.remove();
    return { width: box.width / 10 / 100, height: box.height / 100 };
  }

  // The largest whole-pixel font size whose 80 x 25 cells fit the space.
  fit(width, height) {
    const font = this.measureFont();
    // Whole pixels, so that no seam shows between the cells of a shade or a
    // block; a glyph loses at most a pixel's fraction.
    const cellOf = (size) => ({ w: Math.floor(size * font.width), h: Math.floor(size * font.height) });
    const fits = (size) => cellOf(size).w * COLUMNS <= width && cellOf(size).h * ROWS <= height;
    // The font's own proportions give a size that fits; its cells, made whole
    // pixels, may leave room for a size more.
    let size = Math.floor(Math.min(width / (COLUMNS * font.width), height / (ROWS * font.height)));
    size = Math.max(6, size);
    while (fits(size + 1)) size++;
    const { w: cellW, h: cellH } = cellOf(size);
    this.element.style.setProperty('--cell-h', cellH + 'px');
    this.element.style.setProperty('--cell-w', cellW + 'px');
    this.element.style.fontSize = size + 'px';
    this.element.style.lineHeight = cellH + 'px';
    this.placeCursor();
  }

  // The grid as the user sees it: each row's text, and each cell's colours
  // and blink as drawn.
  snapshot() {
    const rows = [];
    const looks = [];
    for (let r = 0; r < ROWS; r++) {
      let text = '';
      const row = [];
      for (let c = 0; c < COLUMNS; c++) {
        const span = this.spans[r * COLUMNS + c];
        text += span.textContent;
        const m = /f(\d+) b(\d+)( blink)?/.exec(span.className) || [];
        row.push({ fg: Number(m[1]), bg: Number(m[2]), blink: Boolean(m[3]) });
      }
      rows.push(text);
      looks.push(row);
    }
    return { rows, looks, cursor: this.cursorAt };
  }
}

// A DOS console driver's view of a byte stream: code page 437 text at the
// cursor, wrapping and scrolling, and the ANSI sequences of colour, cursor
// and erasing.
class AnsiConsole {
  constructor(glyphOf) {
    this.glyphOf = glyphOf;
    this.cells = new Uint32Array(COLUMNS * ROWS * 2);
    this.attr = 0x07;
    this.row = 1;
    this.col = 1;
    this.saved = { row: 1, col: 1 };
    this.clear();
  }

  clear() {
    for (let i = 0; i < COLUMNS * ROWS; i++) {
      this.cells[2 * i] = 0x20;
      this.cells[2 * i + 1] = this.attr;
    }
    this.row = 1;
    this.col = 1;
  }

  scroll() {
    this.cells.copyWithin(0, COLUMNS * 2);
    for (let i = (ROWS - 1) * COLUMNS; i < ROWS * COLUMNS; i++) {
      this.cells[2 * i] = 0x20;
      this.cells[2 * i + 1] = this.attr;
    }
  }

  newLine() {
    if (this.row === ROWS) this.scroll();
    else this.row++;
  }

  put(byte) {
    const i = (this.row - 1) * COLUMNS + (this.col - 1);
    this.cells[2 * i] = this.glyphOf(byte);
    this.cells[2 * i + 1] = this.attr;
    if (++this.col > COLUMNS) {
      this.col = 1;
      this.newLine();
    }
  }

  eraseLine() {
    for (let c = this.col; c <= COLUMNS; c++) {
      const i = (this.row - 1) * COLUMNS + (c - 1);
      this.cells[2 * i] = 0x20;
      this.cells[2 * i + 1] = this.attr;
    }
  }

  // Select Graphic Rendition, as ANSI.SYS had it; ANSI counts red as 1,
  // the PC as 4.
  rendition(params) {
    const pc = [0, 4, 2, 6, 1, 5, 3, 7];
    if (params.length === 0) params = [0];
    for (const p of params) {
      if (p === 0) this.attr = 0x07;
      else if (p === 1) this.attr |= 0x08;
      else if (p === 5) this.attr |= 0x80;
      else if (p === 7) this.attr = (this.attr & 0x88) | ((this.attr & 0x07) << 4) | ((this.attr >> 4) & 0x07);
      else if (p === 8) this.attr = (this.attr & 0xf0) | ((this.attr >> 4) & 0x07);
      else if (p >= 30 && p <= 37) this.attr = (this.attr & 0xf8) | pc[p - 30];
      else if (p >= 40 && p <= 47) this.attr = (this.attr & 0x8f) | (pc[p - 40] << 4);
    }
  }

  sequence(params, final) {
    const n = (k, d) => (params[k] === undefined || params[k] === 0 ? d : params[k]);
    const clamp = () => {
      this.row = Math.min(Math.max(this.row, 1), ROWS);
      this.col = Math.min(Math.max(this.col, 1), COLUMNS);
    };
    switch (final) {
      case 'H': case 'f': this.row = n(0, 1); this.col = n(1, 1); clamp(); break;
      case 'A': this.row -= n(0, 1); clamp(); break;
      case 'B': this.row += n(0, 1); clamp(); break;
      case 'C': this.col += n(0, 1); clamp(); break;
      case 'D': this.col -= n(0, 1); clamp(); break;
      case 's': this.saved = { row: this.row, col: this.col }; break;
      case 'u': this.row = this.saved.row; this.col = this.saved.col; break;
      case 'J': if ((params[0] || 0) === 2) this.clear(); break;
      case 'K': this.eraseLine(); break;
      case 'm': this.rendition(params); break;
      default: break;
    }
  }

  write(bytes) {
    let i = 0;
    while (i < bytes.length) {
      const b = bytes[i++];
      if (b === 0x1b && bytes[i] === 0x5b) {
        let j = i + 1;
        let text = '';
        while (j < bytes.length && (bytes[j] < 0x40 || bytes[j] > 0x7e)) text += String.fromCharCode(bytes[j++]);
        if (j >= bytes.length) break;
        const params = text.replace(/[?=]/g, '').split(';').filter((s) => s !== '').map(Number);
        this.sequence(params, String.fromCharCode(bytes[j]));
        i = j + 1;
        continue;
      }
      switch (b) {
        case 0x0d: this.col = 1; break;
        case 0x0a: this.newLine(); break;
        case 0x08: if (this.col > 1) this.col--; break;
        case 0x09: do { this.put(0x20); } while ((this.col - 1) % 8 !== 0); break;
        case 0x07: break;
        default: this.put(b);
      }
    }
  }
}
