// The stage editor's side panels: the header form, and the runs the server
// makes for the page (the game, the simulator, the tuner).
'use strict';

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

