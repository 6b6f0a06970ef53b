// The stage editor page: the board is the stage file's 300 bytes, painted
// with the game's own sheet pictures; every change is checked by the server
// (the same check as `tessolvane-cli stage check`), and the server opens,
// saves, plays, measures and tunes it. Plain standard JavaScript: no build
// step, nothing loaded from elsewhere.
'use strict';

const TOKEN = document.body.dataset.token;

// Where each part of a stage file lives (rows stored bottom first, 9 bytes a row).
const OFF = {
  exits: 0, cells: 9, entries: 90, overlays: 99, params: 180, moves: 261, goalKind: 262, goalCount: 263,
  initial: 270, refill: 276, characters: 282, rate: 290, most: 291, star1: 292, star2: 293, target: 294,
};
const Q = 81, R = 82, S = 83, BLOCK = 28, DICE_W = 21, CAN = 14, DENTED = 13;
const CELL = 76, MARGIN = 18;
const COLOURS = ['red', 'blue', 'yellow', 'green', 'purple', 'orange'];
const DICE_LETTERS = ['r', 'b', 'y', 'g', 'p', 'o'];
const CHARACTERS = ['bill', 'girl', 'jack', 'kong', 'pet', 'son'];
// Warp letters G..J in the colours of the game's portals.
const WARPS = { 71: '#3d8bff', 72: '#3cc65a', 73: '#b05cff', 74: '#ff4d4d' };

const cellAt = (block, x, y) => block + 9 * (y - 1) + x;
const signed = (b) => (b > 127 ? b - 256 : b);
const unsigned = (v) => ((v % 256) + 256) % 256;
const $ = (id) => document.getElementById(id);

let bytes = new Uint8Array(300);
let findings = [];
const undoStack = [];
const redoStack = [];
let sheetFrames = {};
const pages = {};
let tool = null;
let stroke = null; // the stroke in progress: its snapshot and cells
let hoverCell = null;
let flashCell = null;

// ---- talking to the server ----

async function api(path, body) {
  const options = { method: body === undefined ? 'GET' : 'POST', headers: { 'X-Editor-Token': TOKEN } };
  if (body !== undefined) {
    options.headers['Content-Type'] = 'application/json';
    options.body = JSON.stringify(body);
  }
  const response = await fetch(path, options);
  const type = response.headers.get('Content-Type') || '';
  const data = type.startsWith('application/json') ? await response.json() : await response.blob();
  if (!response.ok) {
    const error = new Error((data && data.error) || response.statusText);
    error.data = data;
    throw error;
  }
  return data;
}

function status(text, bad) {
  const el = $('status');
  el.textContent = text;
  el.className = bad ? 'bad' : '';
}

// ---- the sheets ----

async function loadFrames() {
  sheetFrames = (await api('api/frames')).frames;
  const names = new Set(Object.values(sheetFrames).map((f) => f.page));
  await Promise.all([...names].map((name) => new Promise((resolve) => {
    const img = new Image();
    img.onload = () => { pages[name] = img; resolve(); };
    img.onerror = () => resolve();
    img.src = 'sheet/' + encodeURIComponent(name) + '?t=' + TOKEN;
  })));
}

// Draws a sheet frame with its centre at (cx, cy), scaled to w x h.
function drawFrame(ctx, name, cx, cy, w, h, alpha) {
  const f = sheetFrames[name];
  const img = f && pages[f.page];
  if (!img) return false;
  const sx = w / f.ow, sy = h / f.oh;
  const dw = f.w * sx, dh = f.h * sy;
  ctx.save();
  if (alpha !== undefined) ctx.globalAlpha = alpha;
  ctx.translate(cx + f.ox * sx, cy - f.oy * sy);
  if (f.rotated) {
    // A rotated frame lies turned a quarter clockwise in its page.
    ctx.rotate(-Math.PI / 2);
    ctx.drawImage(img, f.x, f.y, f.h, f.w, -dh / 2, -dw / 2, dh, dw);
  } else {
    ctx.drawImage(img, f.x, f.y, f.w, f.h, -dw / 2, -dh / 2, dw, dh);
  }
  ctx.restore();
  return true;
}

// ---- what each code looks like ----

function face(x, y) {
  const f = bytes[cellAt(OFF.params, x, y)];
  return f >= 1 && f <= 5 ? f : 1;
}

function pieceFrame(code, faceValue) {
  if (code >= 1 && code <= 6) return 'jewelry_' + COLOURS[code - 1] + '.webp';
  if (code >= 7 && code <= 12) return 'block_zom' + CHARACTERS[code - 7] + '.webp';
  if (code === DENTED) return 'can_02.webp';
  if (code === CAN) return 'can_01.webp';
  if (code === DICE_W) return 'dice_w_0' + faceValue + '.webp';
  if (code >= 22 && code <= 27) return 'dice_' + DICE_LETTERS[code - 22] + '_0' + faceValue + '.webp';
  if (code === BLOCK) return 'ring_09.webp';
  if (code === 31) return 'ice.webp';
  if (code === 41) return 'missile_w.webp';
  if (code === 42) return 'missile_h.webp';
  if (code === 43) return 'bomb.webp';
  if (code >= 44 && code <= 49) return 'marble_' + COLOURS[code - 44] + '.webp';
  return null;
}

const OVERLAY_FRAMES = { 61: 'spider1.webp', 62: 'spider0.webp', 63: 'bubble.webp' };

// ---- the palette ----

const GROUPS = [
  ['Jewels', [1, 2, 3, 4, 5, 6].map((c) => ({ layer: 'cell', code: c, name: COLOURS[c - 1] + ' jewel' }))
    .concat([{ layer: 'cell', code: S, name: 'random jewel (initial weights)' }])],
  ['Specials', [{ layer: 'cell', code: 41, name: 'missile (direction drawn at random)' },
    { layer: 'cell', code: 43, name: 'bomb' }]
    .concat([0, 1, 2, 3, 4, 5].map((i) => ({ layer: 'cell', code: 44 + i, name: COLOURS[i] + ' marble' })))],
  ['Obstacles', [{ layer: 'cell', code: 31, name: 'ice' },
    { layer: 'block', code: BLOCK, name: '2x2 ring block (lower-left corner here)' },
    { layer: 'cell', code: DICE_W, dice: true, name: 'white dice (any colour hits it)' }]
    .concat([0, 1, 2, 3, 4, 5].map((i) => ({ layer: 'cell', code: 22 + i, dice: true, name: COLOURS[i] + ' dice' })))
    .concat([{ layer: 'cell', code: CAN, name: 'can (two special hits)' },
      { layer: 'cell', code: DENTED, name: 'dented can (one hit left)' }])],
  ['Characters', [7, 8, 9, 10, 11, 12].map((c) => ({ layer: 'cell', code: c, name: 'character ' + CHARACTERS[c - 7] }))],
  ['Overlays', [{ layer: 'overlay', code: 61, name: 'spider web (on the piece)' },
    { layer: 'overlay', code: 62, name: 'spider (on the piece, leaves a web)' },
    { layer: 'overlay', code: 63, name: 'bubble (covers the cell)' },
    { layer: 'overlay', code: 0, name: 'no overlay' }]],
  ['Cells', [{ layer: 'cell', code: 0, name: 'empty cell' }, { layer: 'cell', code: Q, name: 'no cell (Q)' },
    { layer: 'cell', code: R, name: 'invisible cell (R): objects fall through' }]],
  ['Edges (rows 10 and 0)', [71, 72, 73, 74].map((c) => ({ layer: 'edge', code: c,
    name: 'warp ' + String.fromCharCode(c) + ': a bottom exit feeds the top entry of the same letter' }))
    .concat([{ layer: 'edge', code: Q, name: 'Q: refilled from above (top), no exit (bottom)' },
      { layer: 'edge', code: 88, name: 'closed top: no refill from above' }])],
];

function drawToolIcon(canvas, t) {
  const ctx = canvas.getContext('2d');
  ctx.clearRect(0, 0, canvas.width, canvas.height);
  const c = canvas.width / 2;
  if (t.layer === 'edge') return drawEdgeMarker(ctx, t.code, c, c, canvas.width);
  if (t.layer === 'overlay') {
    if (t.code === 0) return drawLabel(ctx, '—', c, c, '#ccc', 22);
    drawFrame(ctx, 'jewelry_' + COLOURS[0] + '.webp', c, c, canvas.width, canvas.height, 0.35);
    return drawFrame(ctx, OVERLAY_FRAMES[t.code], c, c, canvas.width, canvas.height);
  }
  drawCellContent(ctx, t.code, t.dice ? Number($('dice-face').value) : 1, c, c, canvas.width);
}

function buildPalette() {
  const root = $('palette-groups');
  root.textContent = '';
  for (const [title, tools] of GROUPS) {
    const group = document.createElement('div');
    group.className = 'group';
    const h = document.createElement('h3');
    h.textContent = title;
    group.appendChild(h);
    const list = document.createElement('div');
    list.className = 'tools';
    for (const t of tools) {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'tool';
      button.title = t.name;
      button.dataset.layer = t.layer;
      button.dataset.code = String(t.code);
      button.setAttribute('aria-label', t.name);
      const canvas = document.createElement('canvas');
      canvas.width = 76;
      canvas.height = 76;
      button.appendChild(canvas);
      t.button = button;
      t.canvas = canvas;
      drawToolIcon(canvas, t);
      button.addEventListener('click', () => chooseTool(t));
      list.appendChild(button);
    }
    group.appendChild(list);
    root.appendChild(group);
  }
  chooseTool(GROUPS[0][1][0]);
}

function chooseTool(t) {
  if (tool && tool.button) tool.button.classList.remove('chosen');
  tool = t;
  t.button.classList.add('chosen');
  $('tool-name').textContent = t.name + (t.dice ? ', face ' + $('dice-face').value : '');
}

// ---- drawing the board ----

function cellOrigin(x, y) {
  return [MARGIN + CELL * x, MARGIN + CELL * (10 - y)];
}

function drawLabel(ctx, text, cx, cy, colour, size) {
  ctx.save();
  ctx.fillStyle = colour;
  ctx.font = 'bold ' + size + 'px sans-serif';
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  ctx.fillText(text, cx, cy);
  ctx.restore();
}

// The game's warp marker: the ring and arrow of the portal skeleton of its
// colour and edge, where its set-up pose puts them.
function drawPortal(ctx, code, top, cx, cy, size) {
  const name = 'portal_' + 'bgpr'[code - 71] + '_' + (top ? 'top' : 'bottom');
  const s = size / 76;
  let drawn = false;
  for (const part of ['ring', 'arrow']) {
    const f = sheetFrames[name + '.' + part];
    if (!f) continue;
    drawn = drawFrame(ctx, name + '.' + part, cx + f.bx * s, cy - f.by * s, f.ow * s, f.oh * s) || drawn;
  }
  return drawn;
}

function drawEdgeMarker(ctx, code, cx, cy, size, top) {
  const s = size / 76;
  if (WARPS[code] && top !== undefined && drawPortal(ctx, code, top, cx, cy, size)) {
    // The letter pairs an exit with its entry without telling colours apart.
    drawLabel(ctx, String.fromCharCode(code), cx, cy + (top ? -12 : 12) * s, WARPS[code], 20 * s);
  } else if (WARPS[code]) {
    ctx.save();
    ctx.fillStyle = WARPS[code];
    ctx.globalAlpha = 0.85;
    ctx.beginPath();
    ctx.ellipse(cx, cy, 30 * s, 16 * s, 0, 0, Math.PI * 2);
    ctx.fill();
    ctx.restore();
    drawLabel(ctx, String.fromCharCode(code), cx, cy, '#fff', 22 * s);
  } else if (code === Q) {
    drawLabel(ctx, 'Q', cx, cy, '#666c7c', 18 * s);
  } else {
    ctx.save();
    ctx.strokeStyle = '#c9a227';
    ctx.lineWidth = 5 * s;
    ctx.beginPath();
    ctx.moveTo(cx - 26 * s, cy);
    ctx.lineTo(cx + 26 * s, cy);
    ctx.stroke();
    ctx.restore();
    drawLabel(ctx, code >= 65 && code <= 90 ? String.fromCharCode(code) : String(code), cx, cy - 14 * s, '#c9a227', 14 * s);
  }
}

function drawCellContent(ctx, code, faceValue, cx, cy, size) {
  const s = size / 76;
  if (code === BLOCK) return drawFrame(ctx, 'ring_09.webp', cx, cy, size, size);
  const name = pieceFrame(code, faceValue);
  if (name) return drawFrame(ctx, name, cx, cy, size, size);
  if (code === S) {
    ctx.save();
    ctx.globalAlpha = 0.5;
    ctx.fillStyle = '#e8e8f0';
    ctx.beginPath();
    ctx.arc(cx, cy, 24 * s, 0, Math.PI * 2);
    ctx.fill();
    ctx.restore();
    return drawLabel(ctx, '?', cx, cy + 1, '#23262e', 30 * s);
  }
  if (code === R) {
    ctx.save();
    ctx.strokeStyle = '#7d8599';
    ctx.setLineDash([6 * s, 5 * s]);
    ctx.lineWidth = 2 * s;
    ctx.strokeRect(cx - 32 * s, cy - 32 * s, 64 * s, 64 * s);
    ctx.restore();
    return drawLabel(ctx, 'R', cx, cy, '#7d8599', 22 * s);
  }
  if (code === Q) {
    ctx.save();
    ctx.strokeStyle = '#555b6b';
    ctx.lineWidth = 3 * s;
    ctx.beginPath();
    ctx.moveTo(cx - 20 * s, cy - 20 * s);
    ctx.lineTo(cx + 20 * s, cy + 20 * s);
    ctx.moveTo(cx + 20 * s, cy - 20 * s);
    ctx.lineTo(cx - 20 * s, cy + 20 * s);
    ctx.stroke();
    ctx.restore();
    return true;
  }
  if (code === 0) return drawLabel(ctx, '_', cx, cy, '#8d94a5', 22 * s);
  return drawLabel(ctx, String(code), cx, cy, '#ff8a80', 20 * s);
}

const isNormal = (x, y) => x >= 0 && x <= 8 && y >= 1 && y <= 9 &&
  bytes[cellAt(OFF.cells, x, y)] !== Q && bytes[cellAt(OFF.cells, x, y)] !== R;

// The cells the set-up turns into 2x2 blocks, walked in file order as the game does.
function blockCells() {
  const anchors = [];
  const taken = new Set();
  for (let y = 1; y <= 9; y++) {
    for (let x = 0; x < 9; x++) {
      if (taken.has(x * 10 + y) || bytes[cellAt(OFF.cells, x, y)] !== BLOCK || x > 7 || y > 8) continue;
      const partner = (px, py) => bytes[cellAt(OFF.cells, px, py)] === BLOCK && !taken.has(px * 10 + py);
      if (partner(x + 1, y) && partner(x, y + 1) && partner(x + 1, y + 1)) {
        anchors.push([x, y]);
        for (const [dx, dy] of [[0, 0], [1, 0], [0, 1], [1, 1]]) taken.add((x + dx) * 10 + y + dy);
      }
    }
  }
  return { anchors, taken };
}

function drawBoard() {
  const canvas = $('board');
  const ctx = canvas.getContext('2d');
  ctx.clearRect(0, 0, canvas.width, canvas.height);
  // The edge rows.
  ctx.fillStyle = '#14161b';
  for (const y of [10, 0]) {
    const [, py] = cellOrigin(0, y);
    ctx.fillRect(MARGIN, py + 6, CELL * 9, CELL - 12);
  }
  // The board's own frame: a mask and a border piece on every corner of the lattice.
  for (let i = 0; i <= 9; i++) {
    for (let j = 0; j <= 9; j++) {
      let value = 0;
      if (isNormal(i - 1, j + 1)) value |= 1;
      if (isNormal(i, j + 1)) value |= 2;
      if (isNormal(i - 1, j)) value |= 4;
      if (isNormal(i, j)) value |= 8;
      if (value === 0) continue;
      const cx = MARGIN + CELL * i, cy = MARGIN + CELL * (10 - j);
      drawFrame(ctx, 'mask' + value + '.webp', cx, cy, CELL, CELL);
      if (value !== 15) drawFrame(ctx, 'frame' + String(value).padStart(2, '0') + '.webp', cx, cy, CELL, CELL);
    }
  }
  const blocks = blockCells();
  for (let y = 1; y <= 9; y++) {
    for (let x = 0; x < 9; x++) {
      const code = bytes[cellAt(OFF.cells, x, y)];
      const [px, py] = cellOrigin(x, y);
      if (blocks.taken.has(x * 10 + y)) continue;
      if (code === BLOCK) {
        // A corner without its partners: drawn small, the check says why.
        drawFrame(ctx, 'ring_09.webp', px + CELL / 2, py + CELL / 2, CELL * 0.7, CELL * 0.7, 0.6);
        continue;
      }
      drawCellContent(ctx, code, face(x, y), px + CELL / 2, py + CELL / 2, CELL);
    }
  }
  for (const [x, y] of blocks.anchors) {
    const [px, py] = cellOrigin(x, y + 1);
    drawFrame(ctx, 'ring_09.webp', px + CELL, py + CELL, 2 * CELL, 2 * CELL);
  }
  for (let y = 1; y <= 9; y++) {
    for (let x = 0; x < 9; x++) {
      const o = bytes[cellAt(OFF.overlays, x, y)];
      const [px, py] = cellOrigin(x, y);
      if (OVERLAY_FRAMES[o]) drawFrame(ctx, OVERLAY_FRAMES[o], px + CELL / 2, py + CELL / 2, CELL, CELL);
      else if (o !== 0) drawLabel(ctx, 'o' + o, px + CELL / 2, py + 12, '#ff8a80', 13);
    }
  }
  for (let x = 0; x < 9; x++) {
    for (const [y, off] of [[10, OFF.entries], [0, OFF.exits]]) {
      const [px, py] = cellOrigin(x, y);
      drawEdgeMarker(ctx, bytes[off + x], px + CELL / 2, py + CELL / 2, CELL, y === 10);
    }
  }
  // Findings on their cells, numbered as in the list.
  findings.forEach((f, i) => {
    if (f.x < 0 || f.y < 0) return;
    const [px, py] = cellOrigin(f.x, f.y);
    ctx.save();
    ctx.strokeStyle = '#ff3b30';
    ctx.lineWidth = 4;
    ctx.strokeRect(px + 3, py + 3, CELL - 6, CELL - 6);
    ctx.fillStyle = '#ff3b30';
    ctx.beginPath();
    ctx.arc(px + CELL - 12, py + 12, 11, 0, Math.PI * 2);
    ctx.fill();
    ctx.restore();
    drawLabel(ctx, String(i + 1), px + CELL - 12, py + 12.5, '#fff', 13);
  });
  if (stroke && stroke.rect) {
    const [a, b] = stroke.rect;
    const [x0, x1] = [Math.min(a[0], b[0]), Math.max(a[0], b[0])];
    const [y0, y1] = [Math.min(a[1], b[1]), Math.max(a[1], b[1])];
    const [px, py] = cellOrigin(x0, y1);
    ctx.save();
    ctx.strokeStyle = '#ffd66b';
    ctx.setLineDash([8, 6]);
    ctx.lineWidth = 3;
    ctx.strokeRect(px + 1, py + 1, CELL * (x1 - x0 + 1) - 2, CELL * (y1 - y0 + 1) - 2);
    ctx.restore();
  }
  for (const [cell, colour] of [[hoverCell, 'rgba(255,255,255,0.7)'], [flashCell, '#ffd66b']]) {
    if (!cell) continue;
    const [px, py] = cellOrigin(cell[0], cell[1]);
    ctx.save();
    ctx.strokeStyle = colour;
    ctx.lineWidth = 2;
    ctx.strokeRect(px + 1, py + 1, CELL - 2, CELL - 2);
    ctx.restore();
  }
}

// ---- painting ----

function cellFromEvent(event) {
  const canvas = $('board');
  const r = canvas.getBoundingClientRect();
  const px = (event.clientX - r.left) * canvas.width / r.width;
  const py = (event.clientY - r.top) * canvas.height / r.height;
  const x = Math.floor((px - MARGIN) / CELL);
  const y = 10 - Math.floor((py - MARGIN) / CELL);
  if (x < 0 || x > 8 || y < 0 || y > 10) return null;
  return [x, y];
}

// Applies the tool to one cell; false when it does not apply there.
function paintCell(x, y) {
  if (tool.layer === 'edge') {
    if (y !== 0 && y !== 10) return false;
    bytes[(y === 0 ? OFF.exits : OFF.entries) + x] = tool.code;
    return true;
  }
  if (y < 1 || y > 9) return false;
  if (tool.layer === 'overlay') {
    bytes[cellAt(OFF.overlays, x, y)] = tool.code;
    return true;
  }
  if (tool.layer === 'block' && !(stroke && stroke.rect)) {
    if (x > 7 || y > 8) {
      status('a 2x2 block needs the cells to the right and above: pick its lower-left corner', true);
      return false;
    }
    for (const [dx, dy] of [[0, 0], [1, 0], [0, 1], [1, 1]]) {
      bytes[cellAt(OFF.cells, x + dx, y + dy)] = BLOCK;
      bytes[cellAt(OFF.params, x + dx, y + dy)] = 0;
      bytes[cellAt(OFF.overlays, x + dx, y + dy)] = 0;
    }
    return true;
  }
  bytes[cellAt(OFF.cells, x, y)] = tool.code;
  // Only a dice reads the parameter block: other cells keep it clear.
  bytes[cellAt(OFF.params, x, y)] = tool.dice ? Number($('dice-face').value) : 0;
  return true;
}

function sameBytes(a, b) {
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

function beginStroke(event) {
  const cell = cellFromEvent(event);
  if (!cell || !tool) return;
  event.preventDefault();
  // The stroke goes on when the pointer leaves the board; a pointer the browser
  // does not track (a synthetic one) just paints without the capture.
  try {
    $('board').setPointerCapture(event.pointerId);
  } catch (e) { /* painting works without it */ }
  stroke = { before: bytes.slice(), last: null };
  if ($('mode-rect').checked) {
    stroke.rect = [cell, cell];
    drawBoard();
  } else {
    strokeTo(cell);
  }
}

// Paints every cell on the way from the last one: a quick drag skips cells between its events.
function strokeTo(cell) {
  const last = stroke.last;
  if (last && last[0] === cell[0] && last[1] === cell[1]) return;
  stroke.last = cell;
  const steps = last ? Math.max(Math.abs(cell[0] - last[0]), Math.abs(cell[1] - last[1])) : 0;
  let any = false;
  for (let i = last ? 1 : 0; i <= steps; i++) {
    const t = steps ? i / steps : 1;
    const x = last ? Math.round(last[0] + (cell[0] - last[0]) * t) : cell[0];
    const y = last ? Math.round(last[1] + (cell[1] - last[1]) * t) : cell[1];
    any = paintCell(x, y) || any;
  }
  if (any) changed(false);
}

function moveStroke(event) {
  const cell = cellFromEvent(event);
  hoverCell = cell;
  showHover(cell);
  if (!stroke) return drawBoard();
  if (!cell) return;
  if (stroke.rect) {
    stroke.rect[1] = cell;
    drawBoard();
  } else {
    strokeTo(cell);
  }
}

function endStroke() {
  if (!stroke) return;
  if (stroke.rect) {
    const [a, b] = stroke.rect;
    for (let y = Math.min(a[1], b[1]); y <= Math.max(a[1], b[1]); y++)
      for (let x = Math.min(a[0], b[0]); x <= Math.max(a[0], b[0]); x++) paintCell(x, y);
  }
  const before = stroke.before;
  stroke = null;
  if (!sameBytes(before, bytes)) {
    undoStack.push(before);
    redoStack.length = 0;
  }
  changed(true);
}

function describeCell(x, y) {
  if (y === 0) return 'row 0 under column ' + x + ': bottom exit ' + edgeName(bytes[OFF.exits + x]);
  if (y === 10) return 'row 10 over column ' + x + ': top entry ' + edgeName(bytes[OFF.entries + x]);
  const code = bytes[cellAt(OFF.cells, x, y)];
  const overlay = bytes[cellAt(OFF.overlays, x, y)];
  let text = '(' + x + ', ' + y + '): code ' + code;
  if (code >= 21 && code <= 27) text += ', face ' + bytes[cellAt(OFF.params, x, y)];
  if (overlay) text += ', overlay ' + overlay;
  return text;
}

function edgeName(code) {
  if (code === Q) return 'Q';
  if (WARPS[code]) return 'warp ' + String.fromCharCode(code);
  return 'closed (' + code + ')';
}

function showHover(cell) {
  $('hover').textContent = cell ? describeCell(cell[0], cell[1]) : '\u00a0';
}

// ---- undo, redo and every change ----

function restore(from, to) {
  if (!from.length) return;
  to.push(bytes.slice());
  bytes = from.pop();
  changed(true);
}

function remember() {
  undoStack.push(bytes.slice());
  redoStack.length = 0;
}

let checking = false;
let checkAgain = false;
let checkedVersion = 0;
let textEdited = false;
let version = 0;

function changed(formToo) {
  version++;
  drawBoard();
  if (hoverCell) showHover(hoverCell);
  if (formToo) fillForm();
  $('undo').disabled = undoStack.length === 0;
  $('redo').disabled = redoStack.length === 0;
  check();
}

// The server's check of the bytes as they are now; one request at a time,
// the latest board always checked last.
async function check() {
  if (checking) {
    checkAgain = true;
    return;
  }
  checking = true;
  const asked = version;
  try {
    const answer = await api('api/check', { bytes: Array.from(bytes) });
    // While painting goes on the list may trail by a stroke; the last check catches up.
    findings = answer.findings;
    checkedVersion = asked;
    showFindings();
    // The text follows the board, unless the designer is editing it.
    if (!textEdited) $('text').value = answer.text;
    drawBoard();
  } catch (e) {
    status('check failed: ' + e.message, true);
  }
  checking = false;
  if (checkAgain) {
    checkAgain = false;
    check();
  }
}

function showFindings() {
  const list = $('findings');
  list.textContent = '';
  findings.forEach((f) => {
    const li = document.createElement('li');
    li.textContent = f.message;
    if (f.x < 0) li.className = 'general';
    else li.addEventListener('click', () => { flashCell = [f.x, f.y]; drawBoard(); setTimeout(() => { flashCell = null; drawBoard(); }, 900); });
    list.appendChild(li);
  });
  $('finding-count').textContent = String(findings.length);
  document.body.dataset.checked = String(checkedVersion);
}

// ---- the header form ----

const GOALS = [
  [1, 'red jewels'], [2, 'blue jewels'], [3, 'yellow jewels'], [4, 'green jewels'], [5, 'purple jewels'],
  [6, 'orange jewels'], [41, 'missiles'], [43, 'bombs'], [44, 'marbles'], [31, 'ice'], [21, 'white dice'],
  [22, 'red dice'], [23, 'blue dice'], [24, 'yellow dice'], [25, 'green dice'], [26, 'purple dice'],
  [27, 'orange dice'], [28, '2x2 blocks'], [13, 'cans'], [61, 'webs'], [63, 'bubbles'],
  [7, 'character bill'], [8, 'character girl'], [9, 'character jack'], [10, 'character kong'],
  [11, 'character pet'], [12, 'character son'],
];
const CHARACTER_KINDS = [[0, 'none'], [7, 'bill'], [8, 'girl'], [9, 'jack'], [10, 'kong'], [11, 'pet'], [12, 'son'],
  [14, 'can'], [13, 'dented can']];

function options(select, list) {
  for (const [value, label] of list) {
    const o = document.createElement('option');
    o.value = String(value);
    o.textContent = label;
    select.appendChild(o);
  }
}

function numberInput(id, min, max, label) {
  const input = document.createElement('input');
  input.type = 'number';
  input.id = id;
  input.min = String(min);
  input.max = String(max);
  input.setAttribute('aria-label', label);
  return input;
}

function buildForm() {
  options($('f-goal-kind'), GOALS);
  for (const [which, off] of [['initial', OFF.initial], ['refill', OFF.refill]]) {
    const box = $('w-' + which);
    for (let i = 0; i < 5; i++) {
      const input = numberInput('f-' + which + '-' + i, 0, 100, which + ' weight of ' + COLOURS[i]);
      input.title = COLOURS[i] + ' %';
      bindNumber(input, off + i, 0, 100, false);
      box.appendChild(input);
    }
  }
  const chars = $('characters');
  for (let k = 0; k < 4; k++) {
    const pair = document.createElement('span');
    pair.className = 'pair';
    const select = document.createElement('select');
    select.id = 'f-char-' + k;
    select.setAttribute('aria-label', 'character ' + (k + 1));
    options(select, CHARACTER_KINDS);
    select.addEventListener('change', () => {
      remember();
      bytes[OFF.characters + 2 * k] = Number(select.value);
      if (select.value === '0') bytes[OFF.characters + 2 * k + 1] = 0;
      changed(true);
    });
    const chance = numberInput('f-chance-' + k, 0, 100, 'drop chance of character ' + (k + 1));
    bindNumber(chance, OFF.characters + 2 * k + 1, 0, 100, false);
    const hint = document.createElement('span');
    hint.className = 'hint';
    hint.textContent = '% drop chance';
    pair.append(select, chance, hint);
    chars.appendChild(pair);
  }
  bindNumber($('f-moves'), OFF.moves, 1, 99, true);
  bindNumber($('f-goal-count'), OFF.goalCount, 1, 127, true);
  bindNumber($('f-star1'), OFF.star1, 1, 98, true);
  bindNumber($('f-star2'), OFF.star2, 2, 99, true);
  bindNumber($('f-rate'), OFF.rate, 0, 99, false);
  bindNumber($('f-max'), OFF.most, 0, 81, true);
  $('f-goal-kind').addEventListener('change', () => {
    remember();
    bytes[OFF.goalKind] = Number($('f-goal-kind').value);
    changed(true);
  });
  $('f-target').addEventListener('change', () => {
    const v = clampInput($('f-target'), 1, 999999);
    if (v === null) return;
    remember();
    const digits = String(v).padStart(6, '0');
    for (let i = 0; i < 6; i++) bytes[OFF.target + i] = digits.charCodeAt(i);
    changed(true);
  });
  $('header-form').addEventListener('submit', (e) => e.preventDefault());
}

// The value within its range, written back into the box; null when not a number.
function clampInput(input, min, max) {
  const v = Math.round(Number(input.value));
  if (input.value === '' || !Number.isFinite(v)) {
    fillForm();
    return null;
  }
  const c = Math.min(max, Math.max(min, v));
  input.value = String(c);
  return c;
}

function bindNumber(input, at, min, max, isSigned) {
  input.addEventListener('change', () => {
    const v = clampInput(input, min, max);
    if (v === null) return;
    if ((isSigned ? signed(bytes[at]) : bytes[at]) === v) return;
    remember();
    bytes[at] = unsigned(v);
    changed(true);
  });
}

function fillForm() {
  const set = (id, value) => {
    const el = $(id);
    if (document.activeElement !== el || el.tagName === 'SELECT') el.value = String(value);
  };
  set('f-moves', signed(bytes[OFF.moves]));
  const goal = bytes[OFF.goalKind];
  const select = $('f-goal-kind');
  if (![...select.options].some((o) => o.value === String(goal))) options(select, [[goal, 'code ' + goal]]);
  set('f-goal-kind', goal);
  set('f-goal-count', signed(bytes[OFF.goalCount]));
  const target = String.fromCharCode(...bytes.slice(OFF.target, OFF.target + 6));
  set('f-target', /^[0-9]{6}$/.test(target) ? Number(target) : '');
  set('f-star1', signed(bytes[OFF.star1]));
  set('f-star2', signed(bytes[OFF.star2]));
  for (const [which, off] of [['initial', OFF.initial], ['refill', OFF.refill]]) {
    let sum = 0;
    for (let i = 0; i < 5; i++) {
      set('f-' + which + '-' + i, signed(bytes[off + i]));
      sum += signed(bytes[off + i]);
    }
    $('w-' + which + '-rest').textContent = sum <= 100 ? 'orange ' + (100 - sum) + ' %' : 'over 100 %';
  }
  for (let k = 0; k < 4; k++) {
    const kind = bytes[OFF.characters + 2 * k];
    const s = $('f-char-' + k);
    if (![...s.options].some((o) => o.value === String(kind))) options(s, [[kind, 'code ' + kind]]);
    set('f-char-' + k, kind);
    set('f-chance-' + k, bytes[OFF.characters + 2 * k + 1]);
  }
  set('f-rate', bytes[OFF.rate]);
  set('f-max', signed(bytes[OFF.most]));
}

// ---- files ----

function showFormat() {
  const name = $('file-name').value;
  $('file-format').textContent = name.endsWith('.txt') ? 'text form' : name ? 'binary the game reads' : '';
}

async function refreshFiles() {
  try {
    const answer = await api('api/files');
    const list = $('file-list');
    list.textContent = '';
    for (const name of answer.files) {
      const o = document.createElement('option');
      o.value = name;
      list.appendChild(o);
    }
  } catch (e) { /* the list is a convenience */ }
}

function load(newBytes, stageNumber) {
  remember();
  bytes = Uint8Array.from(newBytes);
  if (stageNumber) $('stage-number').value = String(stageNumber);
  changed(true);
}

async function openFile() {
  const name = $('file-name').value.trim();
  if (!name) return status('name a file to open', true);
  try {
    const answer = await api('api/open', { name });
    load(answer.bytes, answer.stage);
    status('opened ' + name + ' (' + answer.format + ')');
  } catch (e) {
    status(e.message, true);
  }
}

async function saveFile() {
  const name = $('file-name').value.trim();
  if (!name) return status('name a file to save', true);
  // The findings of the board as it is now.
  for (let waited = 0; checkedVersion !== version && waited < 5000; waited += 50) {
    if (!checking) check();
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  if (findings.length && !window.confirm('The check finds ' + findings.length + ' fault' +
      (findings.length === 1 ? '' : 's') + ' in this board:\n\n' +
      findings.slice(0, 8).map((f) => '- ' + f.message).join('\n') + '\n\nSave it anyway?')) {
    return status('not saved');
  }
  try {
    const answer = await api('api/save', { name, bytes: Array.from(bytes) });
    status('saved ' + answer.saved + ' (' + (answer.format === 'text' ? 'text form' : 'binary') + ')');
    refreshFiles();
  } catch (e) {
    status(e.message, true);
  }
}

async function applyText() {
  $('text-error').textContent = '';
  try {
    const answer = await api('api/parse', { text: $('text').value });
    if (answer.fault) {
      $('text-error').textContent = (answer.line ? 'line ' + answer.line + ': ' : '') + answer.fault;
      return;
    }
    textEdited = false;
    load(answer.bytes);
    status('text applied');
  } catch (e) {
    $('text-error').textContent = e.message;
  }
}

// ---- play, difficulty, tuning ----

function stageNumber() {
  const v = Math.min(5000, Math.max(1, Math.round(Number($('stage-number').value)) || 1));
  $('stage-number').value = String(v);
  return v;
}

async function play(auto) {
  try {
    await api('api/play', { bytes: Array.from(bytes), auto, stage: Math.min(1100, stageNumber()) });
    status(auto ? 'the game plays it by itself in its window' : 'the game window opens on this stage');
  } catch (e) {
    status(e.message, true);
  }
}

async function render() {
  try {
    const blob = await api('api/render', { bytes: Array.from(bytes) });
    const out = $('render-out');
    out.textContent = '';
    const img = document.createElement('img');
    img.alt = 'the board as the game draws it';
    img.src = URL.createObjectURL(blob);
    out.appendChild(img);
  } catch (e) {
    status(e.message, true);
  }
}

let currentJob = 0;

function jobButtons(running) {
  $('measure').disabled = running;
  $('tune').disabled = running;
  $('cancel').disabled = !running;
}

async function startJob(path, body, show) {
  try {
    const answer = await api(path, body);
    currentJob = answer.job;
    document.body.dataset.job = 'running';
    jobButtons(true);
    $('job-progress').value = 0;
    $('job-state').textContent = 'starting';
    follow(answer.job, show);
  } catch (e) {
    status(e.message, true);
  }
}

async function follow(id, show) {
  let view;
  try {
    view = await api('api/job?id=' + id);
  } catch (e) {
    jobButtons(false);
    return status(e.message, true);
  }
  if (id !== currentJob) return;
  const progress = $('job-progress');
  if (view.total > 0) {
    progress.max = view.total;
    progress.value = view.done;
  }
  const seconds = view.seconds.toFixed(1) + ' s';
  if (view.state === 'running') {
    $('job-state').textContent = (view.kind === 'tune' ? 'tuning: round ' : '') +
      (view.total ? view.done + '/' + view.total + ' plays, ' : '') + seconds;
    setTimeout(() => follow(id, show), 300);
    return;
  }
  jobButtons(false);
  document.body.dataset.job = view.state;
  if (view.state === 'done') {
    progress.value = progress.max;
    $('job-state').textContent = 'done in ' + seconds;
    show(view.result);
  } else {
    $('job-state').textContent = view.state + (view.error ? ': ' + view.error : '');
  }
}

const percent = (v) => (100 * v).toFixed(0) + ' %';

function showDifficulty(result) {
  const s = result.stats;
  const box = $('difficulty-result');
  box.textContent = '';
  const table = document.createElement('table');
  const row = (label, content) => {
    const tr = document.createElement('tr');
    const a = document.createElement('td');
    a.textContent = label;
    const b = document.createElement('td');
    if (typeof content === 'string') b.textContent = content; else b.appendChild(content);
    tr.append(a, b);
    table.appendChild(tr);
  };
  row('Win rate', percent(s.win_rate) + ' (95 %: ' + percent(s.win_rate_low) + ' to ' + percent(s.win_rate_high) +
    ') over ' + s.plays + ' plays');
  row('Moves left', s.wins ? s.moves_left_mean.toFixed(1) + ' on a win (sd ' + s.moves_left_sd.toFixed(1) + ')' : 'no win');
  const bar = document.createElement('div');
  bar.className = 'stars';
  const total = s.stars.reduce((a, b) => a + b, 0) || 1;
  s.stars.forEach((n, i) => {
    const part = document.createElement('span');
    part.className = 's' + i;
    part.style.width = (100 * n / total) + '%';
    part.title = i + ' stars: ' + n;
    bar.appendChild(part);
  });
  const stars = document.createElement('div');
  stars.append(bar, document.createTextNode(s.stars.map((n, i) => i + '\u2605 ' + n).join('  ')));
  row('Stars', stars);
  const band = document.createElement('div');
  band.className = 'band';
  const place = (cls, from, to) => {
    const el = document.createElement('span');
    el.className = cls;
    el.style.left = (100 * from) + '%';
    if (to !== undefined) el.style.width = (100 * (to - from)) + '%';
    band.appendChild(el);
  };
  place('range', result.band.low, result.band.high);
  place('interval', s.win_rate_low, s.win_rate_high);
  place('rate', s.win_rate);
  const verdict = document.createElement('div');
  verdict.className = 'verdict ' + result.verdict;
  verdict.textContent = result.verdict === 'inside' ? 'within the band' :
    result.verdict === 'easier' ? 'easier than the band' : 'harder than the band';
  const bandBox = document.createElement('div');
  bandBox.append(band, document.createTextNode(percent(result.band.low) + ' to ' + percent(result.band.high) +
    ' for stage ' + result.stage), verdict);
  row('Band', bandBox);
  if (s.stuck || s.frame_limit || s.unbuilt)
    row('Cut short', s.stuck + ' stuck, ' + s.frame_limit + ' over the frame limit, ' + s.unbuilt + ' unbuilt');
  box.appendChild(table);
}

function showTuned(result) {
  // The tuner sets the header only: the board painted meanwhile stays.
  remember();
  for (let i = OFF.moves; i < 300; i++) bytes[i] = result.bytes[i];
  changed(true);
  const box = $('difficulty-result');
  box.textContent = 'Tuned (file map' + String(result.file).padStart(4, '0') + ' and its re-uses): ' + result.summary +
    '. The header is set; Undo takes it back.';
}

// ---- start ----

async function start() {
  buildForm();
  $('undo').addEventListener('click', () => restore(undoStack, redoStack));
  $('redo').addEventListener('click', () => restore(redoStack, undoStack));
  document.addEventListener('keydown', (e) => {
    if (!(e.ctrlKey || e.metaKey) || ['INPUT', 'TEXTAREA', 'SELECT'].includes(document.activeElement.tagName)) return;
    const key = e.key.toLowerCase();
    if (key === 'z' && !e.shiftKey) restore(undoStack, redoStack);
    else if (key === 'y' || (key === 'z' && e.shiftKey)) restore(redoStack, undoStack);
    else return;
    e.preventDefault();
  });
  const board = $('board');
  board.addEventListener('pointerdown', beginStroke);
  board.addEventListener('pointermove', moveStroke);
  board.addEventListener('pointerup', endStroke);
  board.addEventListener('pointercancel', endStroke);
  board.addEventListener('pointerleave', () => { hoverCell = null; showHover(null); if (!stroke) drawBoard(); });
  $('dice-face').addEventListener('change', () => {
    for (const [, tools] of GROUPS) for (const t of tools) if (t.dice) drawToolIcon(t.canvas, t);
    if (tool) chooseTool(tool);
  });
  $('open').addEventListener('click', openFile);
  $('save').addEventListener('click', saveFile);
  $('file-name').addEventListener('input', showFormat);
  $('apply-text').addEventListener('click', applyText);
  $('text').addEventListener('input', () => {
    textEdited = true;
    $('text-error').textContent = 'edited: Apply the text to use it';
  });
  $('play').addEventListener('click', () => play(false));
  $('play-auto').addEventListener('click', () => play(true));
  $('render').addEventListener('click', render);
  $('measure').addEventListener('click', () => startJob('api/difficulty',
    { bytes: Array.from(bytes), plays: Number($('plays').value) || 100, stage: stageNumber() }, showDifficulty));
  $('tune').addEventListener('click', () => startJob('api/tune',
    { bytes: Array.from(bytes), plays: Number($('plays').value) || 100, stage: stageNumber() }, showTuned));
  $('cancel').addEventListener('click', async () => {
    if (currentJob) await api('api/cancel', { id: currentJob }).catch(() => {});
  });
  jobButtons(false);

  await loadFrames();
  buildPalette();
  const session = await api('api/session');
  bytes = Uint8Array.from(session.bytes);
  $('file-name').value = session.file || '';
  $('stage-number').value = String(session.stage);
  showFormat();
  if (session.load_error) status(session.load_error, true);
  if (!session.display) {
    $('play').disabled = true;
    $('play-auto').disabled = true;
    $('play').title = $('play-auto').title = 'the editor runs without a display: no game window can open';
  }
  changed(true);
  refreshFiles();
  document.body.dataset.ready = '1';
}

start().catch((e) => status('the editor cannot start: ' + e.message, true));
