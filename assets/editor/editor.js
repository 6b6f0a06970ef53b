// The stage editor page: the board is the stage file's 300 bytes, painted
// with the game's own sheet pictures; every change is checked by the server
// (the same check as `tessolvane-cli stage check`), and the server opens,
// saves, plays, measures and tunes it. Plain standard JavaScript: no build
// step, nothing loaded from elsewhere.
'use strict';

let bytes = new Uint8Array(300);
let findings = [];
const undoStack = [];
const redoStack = [];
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
