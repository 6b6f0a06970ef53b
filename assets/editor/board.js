// The stage editor's board picture: the stage file's layout, the game's sheet
// frames and how each code is drawn. Shared by the page's scripts (plain
// scripts in one global scope, loaded in order: board, panels, editor).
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

let sheetFrames = {};
const pages = {};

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

