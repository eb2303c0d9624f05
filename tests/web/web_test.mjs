// The web page in a real browser: Debian's chromium, driven by Playwright,
// against the page served on 127.0.0.1. Each script is played twice, by
// the headless host and in the page, and the page's canvas must show the
// headless host's screens index for index.
//
// SIXTEEN_WEB_DIR: the built page (build-web); SIXTEEN_DEMO: the native
// demonstration; SIXTEEN_DATA_DIR: its data files; SIXTEEN_WEB_RESULTS:
// where a failing comparison leaves the expected and actual screens.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { chmodSync, copyFileSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { firstDifference, readIndexedPng, writeRgbaPng } from './screens.mjs';
import { playScript, readScript } from './script_player.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = process.env.SIXTEEN_WEB_DIR;
const demo = process.env.SIXTEEN_DEMO;
const dataDir = process.env.SIXTEEN_DATA_DIR;
// The native gallery: SIXTEEN_GALLERY, or the one built beside the demonstration.
const gallery = process.env.SIXTEEN_GALLERY ?? join(dirname(demo ?? ''), '..', 'examples', 'gallery', 'sixteen-gallery');
const results = process.env.SIXTEEN_WEB_RESULTS ?? mkdtempSync(join(tmpdir(), 'sixteen-web-'));
for (const [name, value] of Object.entries({ SIXTEEN_WEB_DIR: webDir, SIXTEEN_DEMO: demo, SIXTEEN_DATA_DIR: dataDir })) {
  if (!value) throw new Error(`${name} is not set`);
}

const VIEWPORT = { width: 1400, height: 1100 };
const MEET_TIMEOUT_MS = 15000;
const IDLE_MEASURE_MS = 3000;
// The page's goals: the share of the main thread an idle page keeps busy,
// and the main-thread time a typed key costs.
const IDLE_SHARE_LIMIT = 0.005;
const KEY_COST_LIMIT_MS = 1;

function onPath(program) {
  for (const folder of (process.env.PATH ?? '').split(delimiter)) {
    const candidate = join(folder, program);
    if (spawnSync('test', ['-x', candidate]).status === 0) return candidate;
  }
  return null;
}
const chromiumProgram = onPath('chromium');
const skip = chromiumProgram === null && 'chromium is not installed (Debian package chromium)';

let server;
let baseUrl;
let browser;

// The static server `make serve-web` runs, on a port the system picks.
function startServer() {
  return new Promise((resolve, reject) => {
    server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', webDir, '0'],
                   { stdio: ['ignore', 'pipe', 'pipe'] });
    // Its log of requests goes to stderr; kept for a server that fails.
    let log = '';
    server.stderr.on('data', (chunk) => { log += chunk; });
    let output = '';
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const match = /port (\d+)/.exec(output);
      if (match) resolve(`http://127.0.0.1:${match[1]}/`);
    });
    server.on('exit', (code) => reject(new Error(`the web server ended with status ${code}: ${output}${log}`)));
  });
}

before(async () => {
  if (skip) return;
  baseUrl = await startServer();
  browser = await chromium.launch({ executablePath: chromiumProgram, args: ['--no-sandbox'] });
});

after(async () => {
  await browser?.close();
  server?.kill();
});

// Plays the script (or, with none, runs until the program first waits for
// input) headless in a folder of its own, holding the data files but those
// left out; returns the folder, where its shots and final.png are.
function playHeadless(script, { options = [], leftOut = [], status = 0, program: chosen = demo } = {}) {
  const folder = mkdtempSync(join(tmpdir(), 'sixteen-headless-'));
  for (const file of readdirSync(dataDir)) {
    if (/\.(Cur|MAP|bsv)$/.test(file) && !leftOut.includes(file)) {
      copyFileSync(join(dataDir, file), join(folder, file));
    }
  }
  const input = script === null ? [] : ['--script', script];
  // A program in the build tree finds the build's data from anywhere: with
  // a file left out, a copy outside the tree runs, which finds none.
  let program = chosen;
  if (leftOut.length > 0) {
    program = join(folder, 'sixteen-demo');
    copyFileSync(demo, program);
    chmodSync(program, 0o755);
  }
  const run = spawnSync(program, ['--headless', ...input, '--screenshot', 'final.png', ...options],
                        { cwd: folder, encoding: 'utf8' });
  assert.equal(run.status, status, `the headless run of ${script} ended with ${run.status}: ${run.stderr}`);
  return folder;
}

async function openPage(query, context = { viewport: VIEWPORT }) {
  const page = await browser.newPage(context);
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  await page.goto(baseUrl + query);
  return { page, problems };
}

async function canvasPixels(page) {
  const encoded = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return btoa(text);
  });
  return new Uint8Array(Buffer.from(encoded, 'base64'));
}

// The canvas is the largest that fits the room the status line leaves it,
// within the page, at the surface's shape, in whole device pixels.
async function assertFits(page, label) {
  // The host fits the canvas once the program has opened it.
  await page.waitForFunction(() => document.getElementById('screen').style.width !== '', null,
                             { timeout: MEET_TIMEOUT_MS });
  const fit = await page.evaluate(() => {
    const canvas = document.getElementById('screen').getBoundingClientRect();
    const room = document.querySelector('main').getBoundingClientRect();
    const footer = document.querySelector('footer').getBoundingClientRect();
    return { canvas: { x: canvas.x, y: canvas.y, width: canvas.width, height: canvas.height },
             room: { width: room.width, height: room.height }, footerBottom: footer.bottom,
             page: { width: innerWidth, height: innerHeight }, ratio: devicePixelRatio,
             rendering: getComputedStyle(document.getElementById('screen')).imageRendering };
  });
  const { canvas, room, ratio } = fit;
  const where = `${label}: ${JSON.stringify(fit)}`;
  assert.equal(fit.rendering, 'pixelated', where);
  assert.ok(canvas.x >= 0 && canvas.y >= 0 && canvas.x + canvas.width <= fit.page.width + 0.01 &&
            canvas.y + canvas.height <= fit.page.height + 0.01, `the canvas leaves the page: ${where}`);
  assert.ok(fit.footerBottom <= fit.page.height + 0.01, `the status line leaves the page: ${where}`);
  // Layout keeps lengths in 64ths of a CSS pixel.
  const devicePixels = (length) => Math.abs(length * ratio - Math.round(length * ratio)) <= ratio / 64 + 0.001;
  assert.ok(devicePixels(canvas.width) && devicePixels(canvas.height), `not whole device pixels: ${where}`);
  const factor = Math.min(room.width / 640, room.height / 480);
  assert.ok(Math.abs(canvas.width - 640 * factor) <= 1 / ratio + 0.01 &&
            Math.abs(canvas.height - 480 * factor) <= 1 / ratio + 0.01, `not the largest fit: ${where}`);
  return fit;
}

// Waits until the canvas shows the expected screen; on a timeout, leaves
// both screens in the results folder and names the first differing pixel.
async function meetScreen(page, expectedPath, label, timeoutMs = MEET_TIMEOUT_MS) {
  const expected = readIndexedPng(expectedPath);
  const until = Date.now() + timeoutMs;
  for (;;) {
    const pixels = await canvasPixels(page);
    const difference = firstDifference(expected, pixels);
    if (difference === null) return;
    if (Date.now() >= until) {
      mkdirSync(results, { recursive: true });
      copyFileSync(expectedPath, join(results, `${label}-expected.png`));
      writeRgbaPng(join(results, `${label}-actual.png`), pixels);
      assert.fail(`${label}: the canvas does not show the headless screen: ${difference} ` +
                  `(both screens are in ${results})`);
    }
    await page.waitForTimeout(50);
  }
}

test('the demonstration\'s path ends on the headless host\'s screen and reports the exit', { skip }, async () => {
  const script = join(here, 'path.txt');
  const folder = playHeadless(script);
  const { page, problems } = await openPage('');
  await assertFits(page, 'the desktop page');

  await playScript(page, readScript(script), (file) => meetScreen(page, join(folder, file), `path-${file.replace(/\.png$/, '')}`));
  await page.waitForFunction(() => document.body.dataset.ending !== undefined, null, { timeout: MEET_TIMEOUT_MS });
  const ended = await page.evaluate(() => ({ ...document.body.dataset, text: document.getElementById('status').textContent }));
  assert.equal(ended.ending, 'exit');
  assert.equal(ended.status, '0');
  assert.equal(ended.text, 'The program has ended through its own exit (status 0).');
  // The program has ended: the canvas keeps its last screen as it is, but
  // dimmed, with the normal cursor back, and the page offers to run again.
  await meetScreen(page, join(folder, 'final.png'), 'path-final', 0);
  const look = await page.locator('#screen').evaluate((canvas) => ({
    cursor: getComputedStyle(canvas).cursor, dimmed: Number(getComputedStyle(canvas).opacity) < 1,
  }));
  assert.deepEqual(look, { cursor: 'auto', dimmed: true });
  assert.equal(await page.locator('#ending').textContent(), ended.text);
  await page.getByRole('button', { name: 'Run again' }).click();
  await meetScreen(page, join(folder, 'form.png'), 'path-again');
  assert.equal(await page.locator('#ended').isHidden(), true);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a page loaded with ?keyboard runs in keyboard mode, and fits a smaller page', { skip }, async () => {
  const script = join(here, 'keyboard.txt');
  const folder = playHeadless(script, { options: ['--keyboard'] });
  const { page, problems } = await openPage('?keyboard');
  await playScript(page, readScript(script), (file) => meetScreen(page, join(folder, file), `keyboard-${file.replace(/\.png$/, '')}`));
  // A smaller page is fitted again.
  const before = await page.locator('#screen').boundingBox();
  await page.setViewportSize({ width: 900, height: 700 });
  await page.waitForFunction((width) => document.getElementById('screen').getBoundingClientRect().width < width,
                             before.width, { timeout: MEET_TIMEOUT_MS });
  await assertFits(page, 'the smaller page');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a page loaded with ?extended edits at the caret and walks the controls both ways', { skip }, async () => {
  const script = join(here, 'extended.txt');
  const folder = playHeadless(script, { options: ['--extended'] });
  const { page, problems } = await openPage('?extended');
  await playScript(page, readScript(script), (file) => meetScreen(page, join(folder, file), `extended-${file.replace(/\.png$/, '')}`));
  assert.deepEqual(problems, []);
  await page.close();
});

// The main thread's busy time (DevTools' task duration) while work runs,
// in seconds, with the seconds it took.
async function mainThreadTime(page, work) {
  const session = await page.context().newCDPSession(page);
  await session.send('Performance.enable');
  const busy = async () => {
    const { metrics } = await session.send('Performance.getMetrics');
    return metrics.find((metric) => metric.name === 'TaskDuration').value;
  };
  const start = await busy();
  const startTime = performance.now();
  await work();
  const result = { busy: await busy() - start, seconds: (performance.now() - startTime) / 1000 };
  await session.detach();
  return result;
}

// Keys typed one at a time, each given time to be taken in and shown.
const MEASURED_KEYS = 'abcdefghijklmnopqrstuvwxy';
const KEY_SETTLE_MS = 250;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

test('an idle page leaves the processor alone, a typed key costs little, and ?scale sets the factor', { skip }, async (t) => {
  // The reference: a page with a text field and nothing running, idle and
  // given the same keys; what the browser spends on its own.
  const blank = await browser.newPage({ viewport: VIEWPORT });
  await blank.setContent('<input id="field">');
  const blankIdle = await mainThreadTime(blank, () => blank.waitForTimeout(IDLE_MEASURE_MS));

  const folder = playLines(['wait 2500', 'shot form.png']);
  const { page, problems } = await openPage('?scale=1');
  await formUp(page, folder, 'idle');
  assert.equal(await page.locator('#screen').evaluate((canvas) => canvas.style.width), '640px');
  // The form is up and the program waits for input.
  await page.waitForTimeout(500);
  const idle = await mainThreadTime(page, () => page.waitForTimeout(IDLE_MEASURE_MS));
  const share = idle.busy / idle.seconds;
  t.diagnostic(`idle: the page keeps the main thread busy ${(share * 100).toFixed(2)}% of the time, ` +
               `the reference page ${(blankIdle.busy / blankIdle.seconds * 100).toFixed(2)}%`);
  assert.ok(share <= IDLE_SHARE_LIMIT,
            `the idle page kept the main thread busy ${(share * 100).toFixed(2)}% of the time`);

  // The page and the reference take turns, key by key; the medians count,
  // so that a busy moment of the machine weighs on neither.
  await page.mouse.click(...Object.values(await surfacePoint(page, 210, 50)));
  await blank.focus('#field');
  const pageKeys = [];
  const blankKeys = [];
  const oneKey = async (tab, key) => (await mainThreadTime(tab, async () => {
    await tab.keyboard.press(key);
    await tab.waitForTimeout(KEY_SETTLE_MS);
  })).busy * 1000;
  for (const key of MEASURED_KEYS) {
    pageKeys.push(await oneKey(page, key));
    blankKeys.push(await oneKey(blank, key));
  }
  const pageMs = median(pageKeys);
  const blankMs = median(blankKeys);
  const costMs = pageMs - blankMs;
  t.diagnostic(`a typed key: ${pageMs.toFixed(3)} ms of main-thread time, the reference page's ` +
               `${blankMs.toFixed(3)} ms: ${costMs.toFixed(3)} ms more`);
  assert.ok(costMs <= KEY_COST_LIMIT_MS, `a typed key cost ${costMs.toFixed(3)} ms more than the reference's`);
  assert.deepEqual(problems, []);
  await blank.close();
  await page.close();
});

test('an option a page cannot follow ends the program, and the page says so', { skip }, async () => {
  for (const [query, option] of [['?headless', '--headless'], ['?record=session.txt', '--record']]) {
    const { page, problems } = await openPage(query);
    await page.waitForFunction(() => /ended/.test(document.getElementById('status').textContent), null,
                               { timeout: MEET_TIMEOUT_MS });
    assert.equal(await page.locator('#status').textContent(), 'The program has ended (status 2).', query);
    assert.match(await page.locator('#messages').textContent(),
                 new RegExp(`option '${option}' is not available in a web page`), query);
    assert.deepEqual(problems, [], query);
    await page.close();
  }
});

test('a start-up file missing from the page ends it with "File not found"', { skip }, async () => {
  const folder = playHeadless(null, { leftOut: ['Default.MAP'], status: 1 });
  const page = await browser.newPage({ viewport: VIEWPORT });
  // The packed colour map goes before the program starts.
  await page.route('**/sixteen-demo.js', async (route) => {
    const original = await (await route.fetch()).text();
    const removal = 'const ready = Module.onRuntimeInitialized;' +
                    "Module.onRuntimeInitialized = () => { FS.unlink('/Default.MAP'); ready(); };";
    await route.fulfill({ contentType: 'text/javascript', body: removal + original });
  });
  await page.goto(baseUrl);
  await page.waitForFunction(() => document.body.dataset.ending !== undefined, null, { timeout: MEET_TIMEOUT_MS });
  assert.equal(await page.locator('#status').textContent(), 'The program has ended: File not found (status 1).');
  assert.match(await page.locator('#messages').textContent(), /Default\.MAP/);
  await meetScreen(page, join(folder, 'final.png'), 'missing-final', 0);
  await page.close();
  rmSync(folder, { recursive: true });
});

// A headless script written for one test, in Latin-1 as the script reader
// takes it, played in a folder of its own.
function playLines(lines, options = {}) {
  const file = join(mkdtempSync(join(tmpdir(), 'sixteen-script-')), 'script.txt');
  writeFileSync(file, lines.join('\n') + '\n', 'latin1');
  return playHeadless(file, options);
}

// The centre of surface pixel (x, y) on the page.
async function surfacePoint(page, x, y) {
  const rect = await page.locator('#screen').boundingBox();
  return { x: rect.x + (x + 0.5) * rect.width / 640, y: rect.y + (y + 0.5) * rect.height / 480 };
}

// The form is up once the canvas shows the headless host's form.
async function formUp(page, folder, label) {
  await meetScreen(page, join(folder, 'form.png'), `${label}-form`);
}

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

test('pages of every shape: the whole canvas fits, fractional factors included', { skip }, async () => {
  for (const [label, context] of [
    ['phone', PHONE],
    ['landscape phone', { ...PHONE, viewport: { width: 844, height: 390 } }],
    ['laptop', { viewport: { width: 1280, height: 800 } }],
  ]) {
    const { page, problems } = await openPage('', context);
    const fit = await assertFits(page, label);
    if (label === 'laptop') assert.ok(fit.canvas.width > 640, `${label}: drawn at 1x: ${JSON.stringify(fit)}`);
    assert.deepEqual(problems, [], label);
    await page.close();
  }
});

test('on a phone, taps click: a name typed into the tapped text box, "Transfer Data" writes the greeting', { skip }, async () => {
  const folder = playLines(['wait 2500', 'shot form.png', 'click 210 50', 'type "Ann"', 'click 110 260', 'shot greeted.png']);
  const { page, problems } = await openPage('', PHONE);
  await formUp(page, folder, 'phone');
  const box = await surfacePoint(page, 210, 50);
  await page.touchscreen.tap(box.x, box.y);
  // The tap on a text box focused the input that brings up the on-screen keyboard.
  await page.waitForFunction(() => document.activeElement === document.getElementById('typing'));
  await page.keyboard.type('Ann', { delay: 60 });
  const button = await surfacePoint(page, 110, 260);
  await page.touchscreen.tap(button.x, button.y);
  await meetScreen(page, join(folder, 'greeted.png'), 'phone-greeted');
  const still = await page.evaluate(() => ({ x: scrollX, y: scrollY, zoom: visualViewport.scale,
                                            action: getComputedStyle(document.getElementById('screen')).touchAction }));
  assert.deepEqual(still, { x: 0, y: 0, zoom: 1, action: 'none' });
  assert.deepEqual(problems, []);
  await page.close();
});

test('a touch asks for the on-screen keyboard on a text box up to its last column, and nowhere past it', { skip }, async () => {
  const folder = playLines(['wait 2500', 'shot form.png']);
  const { page, problems } = await openPage('', { viewport: { width: 1000, height: 800 }, hasTouch: true });
  await formUp(page, folder, 'touch-edges');
  const typing = () => page.evaluate(() => document.activeElement === document.getElementById('typing'));
  // The name box covers columns 20 to 420 of rows 40 to 60, both edges included.
  for (const [x, asks] of [[421, false], [420, true], [421, false], [19, false], [20, true]]) {
    const at = await surfacePoint(page, x, 50);
    await page.touchscreen.tap(at.x, at.y);
    assert.equal(await typing(), asks, `a tap on column ${x} of the name box's row`);
  }
  assert.deepEqual(problems, []);
  await page.close();
  rmSync(folder, { recursive: true });
});

test('a touch held on an arrow repeats and a touch drag drags a thumb, as the mouse does', { skip }, async () => {
  const folder = playLines(['wait 2500', 'shot form.png', 'move 286 414', 'down', 'wait 2500', 'up', 'shot held.png',
                            'move 500 115', 'down', 'move 547 121', 'wait 200', 'up', 'shot dragged.png']);
  const { page, problems } = await openPage('', PHONE);
  await formUp(page, folder, 'touch');
  const session = await page.context().newCDPSession(page);
  const touch = async (type, x, y) => {
    const at = await surfacePoint(page, x, y);
    await session.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [at] });
  };
  await touch('touchStart', 286, 414);
  await page.waitForTimeout(2500);
  await touch('touchEnd');
  await meetScreen(page, join(folder, 'held.png'), 'touch-held');
  await touch('touchStart', 500, 115);
  await page.waitForTimeout(120);
  await touch('touchMove', 547, 121);
  await page.waitForTimeout(200);
  await touch('touchEnd');
  await meetScreen(page, join(folder, 'dragged.png'), 'touch-dragged');
  assert.deepEqual(problems, []);
  await page.close();
});

test('text from anywhere: insertText, composition and paste type Latin-1; other characters are left out, with a note', { skip }, async () => {
  const folder = playLines(['wait 2500', 'shot form.png', 'click 210 50', 'type "Zo\xeb \xe9t\xe9 ok"', 'shot typed.png']);
  const { page, problems } = await openPage('');
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: baseUrl });
  await formUp(page, folder, 'text');
  await page.mouse.click(...Object.values(await surfacePoint(page, 210, 50)));
  const session = await page.context().newCDPSession(page);
  // What an on-screen keyboard commits, with a character Latin-1 lacks.
  await session.send('Input.insertText', { text: 'Zo\u00eb\u03a9' });
  await page.waitForTimeout(150);
  // Composed text: shown while composing, typed once committed.
  await session.send('Input.imeSetComposition', { text: ' e', selectionStart: 2, selectionEnd: 2 });
  await session.send('Input.imeSetComposition', { text: ' \u00e9', selectionStart: 2, selectionEnd: 2 });
  await session.send('Input.insertText', { text: ' \u00e9' });
  await page.waitForTimeout(150);
  // Ctrl+V is the browser's paste, which reaches the program.
  await page.evaluate(() => navigator.clipboard.writeText('t\u00e9 ok'));
  await page.keyboard.press('Control+V');
  await meetScreen(page, join(folder, 'typed.png'), 'text-typed');
  assert.equal(await page.locator('#note').textContent(), 'Left out, not in Latin-1: \u03a9');
  assert.deepEqual(problems, []);
  await page.close();
});

test('the wheel over a scroll bar steps it as in the window', { skip }, async () => {
  const folder = playLines(['wait 2500', 'shot form.png', 'move 200 414', 'wheel 200 414 3', 'shot down.png',
                            'move 500 115', 'wheel 500 115 -2', 'shot up.png']);
  const { page, problems } = await openPage('');
  await formUp(page, folder, 'wheel');
  for (const [x, y, notches, shot] of [[200, 414, 3, 'down'], [500, 115, -2, 'up']]) {
    const at = await surfacePoint(page, x, y);
    await page.mouse.move(at.x, at.y);
    for (let i = 0; i < Math.abs(notches); ++i) await page.mouse.wheel(0, Math.sign(notches) * 100);
    await meetScreen(page, join(folder, `${shot}.png`), `wheel-${shot}`);
  }
  assert.deepEqual(problems, []);
  await page.close();
});

test('the browser keeps its keys; only the keys the program uses are taken', { skip }, async () => {
  const { page, problems } = await openPage('');
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Running'));
  const cases = [
    // key, modifiers, taken by the page
    ['ArrowLeft', { altKey: true }, false], ['ArrowRight', { altKey: true }, false],
    ['F5', {}, false], ['r', { ctrlKey: true }, false], ['F11', {}, false], ['w', { ctrlKey: true }, false],
    ['v', { ctrlKey: true }, false], ['Home', {}, false],
    ['ArrowLeft', {}, true], ['Enter', {}, true], ['Backspace', {}, true], ['Tab', {}, true],
    ['a', {}, true], ['\u00e9', {}, true], ['@', { ctrlKey: true, altKey: true }, true],
    // The menus' and shortcuts' keys, named from the key's place.
    ['F10', {}, true], ['f', { altKey: true, code: 'KeyF' }, true], ['\u0192', { altKey: true, code: 'KeyF' }, true],
    ['1', { altKey: true, code: 'Digit1' }, true], ['s', { ctrlKey: true, code: 'KeyS' }, true],
    ['r', { ctrlKey: true, code: 'KeyR' }, false], ['v', { ctrlKey: true, code: 'KeyV' }, false],
    ['ArrowLeft', { altKey: true, code: 'ArrowLeft' }, false],
  ];
  const taken = await page.evaluate((cases) => cases.map(([key, modifiers]) => {
    const event = new KeyboardEvent('keydown', { key, ...modifiers, bubbles: true, cancelable: true });
    return !document.body.dispatchEvent(event);
  }), cases);
  cases.forEach(([key, modifiers, expected], i) => {
    assert.equal(taken[i], expected, `${JSON.stringify(modifiers)} ${key}: expected ${expected ? '' : 'not '}taken`);
  });
  // A real Alt+Left, as the browser sees it, is not prevented either.
  await page.evaluate(() => {
    window.seen = [];
    window.addEventListener('keydown', (e) => window.seen.push([e.key, e.defaultPrevented]));
  });
  await page.keyboard.press('Alt+ArrowLeft');
  assert.deepEqual(await page.evaluate(() => window.seen), [['Alt', false], ['ArrowLeft', false]]);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a page that cannot load the program says so, and one without JavaScript says it is needed', { skip }, async () => {
  for (const blocked of ['**/*.wasm', '**/sixteen-demo.js']) {
    const page = await browser.newPage({ viewport: VIEWPORT });
    await page.route(blocked, (route) => route.abort());
    await page.goto(baseUrl);
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Could not load the program: '),
                               null, { timeout: MEET_TIMEOUT_MS });
    assert.equal(await page.getByRole('button', { name: 'Run again' }).isVisible(), true, blocked);
    await page.close();
  }
  const context = await browser.newContext({ javaScriptEnabled: false });
  const page = await context.newPage();
  await page.goto(baseUrl);
  assert.match(await page.locator('footer').innerText(), /turn JavaScript on/);
  await context.close();
});

test('?help describes the page\'s own options, left-aligned, in the text colour', { skip }, async () => {
  const { page, problems } = await openPage('?help');
  const help = page.locator('#help');
  // The help takes the canvas's place: no program runs.
  assert.equal(await page.locator('#screen').isVisible(), false);
  assert.match(await help.innerText(), /\?keyboard[\s\S]*\?scale=N[\s\S]*\?help/);
  assert.doesNotMatch(await help.innerText(), /--headless|--script/);
  const look = await help.evaluate((element) => ({ align: getComputedStyle(element).textAlign,
                                                  colour: getComputedStyle(element).color,
                                                  body: getComputedStyle(document.body).color }));
  assert.equal(look.align, 'left');
  assert.equal(look.colour, look.body);
  assert.deepEqual(problems, []);
  await page.close();
});

// The form as assistive technology finds it, in directory order.
const FORM_SNAPSHOT = `- region "The program's form":
  - status
  - textbox "text box 501"
  - textbox "text box 502": Hello
  - status: What is your name?
  - textbox "What is your name?"
  - button "Bye Bye!!!" [disabled]
  - radiogroup "Option group 2":
    - radio "Disable" [checked]
    - radio "Enable"
  - button "Transfer Data"
  - checkbox "Are you here?" [checked]
  - radiogroup "Option group 1":
    - radio "Here" [checked]
    - radio "There"
    - radio "Anywhere"
  - status: Hello.
  - status: 500 in Bar 4
  - status: 75 Deg.
  - status
  - slider "scroll bar 601"
  - slider "scroll bar 602"
  - slider "scroll bar 603"
  - slider "scroll bar 604"
  - slider "scroll bar 605"
  - slider "scroll bar 606"
  - button "Up arrow"
  - button "Left arrow"
  - button "Down arrow"
  - button "Right arrow"
  - button "Rnd"
  - status: About?
  - button "About"`;

// The headless host's state dump after a script.
function headlessState(lines) {
  const folder = playLines([...lines, 'state state.json']);
  return { folder, state: JSON.parse(readFileSync(join(folder, 'state.json'), 'utf8')) };
}

test('the form\'s mirror: every widget with its role, name and value, as the state dump has it', { skip }, async () => {
  const { folder, state } = headlessState(['wait 2500', 'shot form.png']);
  const { page, problems } = await openPage('');
  await formUp(page, folder, 'mirror');
  const form = page.getByRole('region', { name: "The program's form" });
  await page.waitForFunction(() => document.querySelectorAll('#mirror [role=slider]').length === 6);
  assert.equal(await form.ariaSnapshot(), FORM_SNAPSHOT);
  // The sliders' values, and the captions linked to them.
  for (const bar of state.widgets.filter((w) => w.kindName === 'scroll bar')) {
    const slider = page.getByRole('slider', { name: `scroll bar ${bar.id}` });
    const link = state.widgets.find((w) => w.id === bar.link);
    const values = await slider.evaluate((el) => ['aria-valuemin', 'aria-valuemax', 'aria-valuenow', 'aria-valuetext']
      .map((name) => el.getAttribute(name)));
    assert.deepEqual(values, [String(bar.minimum), String(bar.maximum), String(bar.value), link?.text || null],
                     `scroll bar ${bar.id}`);
  }
  // The canvas is named, and takes the keyboard's focus.
  const canvas = page.getByRole('img', { name: /program's screen/ });
  assert.equal(await canvas.evaluate((el) => el.tabIndex), 0);
  assert.deepEqual(problems, []);
  await page.close();
});

test('the whole demonstration driven through the mirror\'s roles alone, to the exit', { skip }, async () => {
  // The same path played headless as clicks on the widgets' centres: the
  // mirror presses there. The slider's arrow key clicks the end arrow.
  const { state } = headlessState(['wait 2500']);
  const centre = (id) => {
    const { rect } = state.widgets.find((w) => w.id === id);
    return `${rect.x + Math.floor(rect.width / 2)} ${rect.y + Math.floor(rect.height / 2)}`;
  };
  const bar = state.widgets.find((w) => w.id === 601).rect;
  const half = Math.floor(bar.height / 2);
  const endArrow = `${bar.x + bar.width - half} ${bar.y + half}`;
  const folder = playLines(['wait 2500', 'shot form.png', `click ${centre(500)}`, 'type "Ann"', 'shot named.png',
                            `click ${centre(102)}`,
                            `click ${centre(201)}`, `click ${centre(302)}`, `click ${endArrow}`, `click ${endArrow}`,
                            `click ${centre(701)}`, `click ${centre(399)}`, 'shot enabled.png', `click ${centre(101)}`]);
  const { page, problems } = await openPage('');
  await formUp(page, folder, 'roles');
  await page.getByRole('textbox', { name: 'What is your name?' }).fill('Ann');
  await meetScreen(page, join(folder, 'named.png'), 'roles-named');
  await page.getByRole('button', { name: 'Transfer Data' }).dispatchEvent('click');
  await page.getByRole('status').filter({ hasText: /^Hello Ann\.$/ }).waitFor({ state: 'attached' });
  await page.getByRole('checkbox', { name: 'Are you here?' }).press('Space');
  await page.getByRole('status').filter({ hasText: 'Where are you?' }).waitFor({ state: 'attached' });
  await page.getByRole('radio', { name: 'There' }).dispatchEvent('click');
  await page.waitForSelector('#mirror [role=radio][aria-label="There"][aria-checked="true"]', { state: 'attached' });
  const slider = page.getByRole('slider', { name: 'scroll bar 601' });
  for (const value of ['76', '77']) {
    await slider.press('ArrowRight');
    await page.waitForSelector(`#mirror [role=slider][aria-valuenow="${value}"]`, { state: 'attached' });
  }
  await page.getByRole('button', { name: 'About' }).dispatchEvent('click');
  await page.getByRole('status').filter({ hasText: "'About' what?" }).waitFor({ state: 'attached' });
  await page.getByRole('radio', { name: 'Enable' }).press('Enter');
  await page.waitForSelector('#mirror button[aria-disabled]', { state: 'detached' });
  await meetScreen(page, join(folder, 'enabled.png'), 'roles-enabled');
  await page.getByRole('button', { name: 'Bye Bye!!!' }).dispatchEvent('click');
  await page.waitForFunction(() => document.body.dataset.ending !== undefined, null, { timeout: MEET_TIMEOUT_MS });
  assert.equal(await page.evaluate(() => document.body.dataset.ending), 'exit');
  await meetScreen(page, join(folder, 'final.png'), 'roles-final', 0);
  assert.deepEqual(problems, []);
  await page.close();
});

// The gallery's mouse script, with a shot of the form after its first
// wait, so that the page is played to only once the form is up there too,
// and one after File, Fill list: the page takes a moment to draw the list
// a thousand times over, and clicks that come while a program is busy
// drawing are lost, as on the machine; the headless host plays its next
// step only once the program waits for input.
const FILL_LIST_STEP = 'click 40 36';
function galleryScript() {
  const lines = readFileSync(join(here, '..', 'gallery', 'gallery.txt'), 'latin1').split('\n');
  const first = lines.findIndex((line) => line.startsWith('wait '));
  lines.splice(first + 1, 0, 'shot form.png');
  const fill = lines.indexOf(FILL_LIST_STEP);
  assert.ok(fill >= 0, `the gallery's script has no '${FILL_LIST_STEP}' (File, Fill list)`);
  lines.splice(fill + 1, 0, 'shot list-filled.png');
  const file = join(mkdtempSync(join(tmpdir(), 'sixteen-gallery-')), 'gallery.txt');
  writeFileSync(file, lines.join('\n'), 'latin1');
  return file;
}

// Plays a gallery script in its page, meeting the headless host's screen
// at every shot (the results named from `name`), and expects it to exit.
async function playGalleryPage(script, name) {
  const folder = playHeadless(script, { program: gallery });
  const { page, problems } = await openPage('gallery.html');
  await playScript(page, readScript(script), (file) => meetScreen(page, join(folder, file), `${name}-${file.replace(/\.png$/, '')}`));
  await page.waitForFunction(() => document.body.dataset.ending !== undefined, null, { timeout: MEET_TIMEOUT_MS });
  assert.deepEqual({ ...await page.evaluate(() => document.body.dataset) }, { ending: 'exit', status: '0' });
  await meetScreen(page, join(folder, 'final.png'), `${name}-final`, 0);
  assert.deepEqual(problems, []);
  await page.close();
}

test('the gallery\'s page plays its mouse script to the headless host\'s screens and reports the exit', { skip }, async () => {
  await playGalleryPage(galleryScript(), 'gallery');
});

// The gallery's script by keys alone, with a shot of the form after its
// first wait, as above; Ctrl+Q is the browser's, so the page quits through
// Alt+F and the item's letter instead.
function galleryKeysScript() {
  const lines = readFileSync(join(here, '..', 'gallery', 'gallery.keys.txt'), 'latin1').split('\n')
    .flatMap((line) => (line === 'key Ctrl+Q' ? ['key Alt+F', 'key q'] : [line]));
  const first = lines.findIndex((line) => line.startsWith('wait '));
  lines.splice(first + 1, 0, 'shot form.png');
  const file = join(mkdtempSync(join(tmpdir(), 'sixteen-gallery-keys-')), 'gallery.keys.txt');
  writeFileSync(file, lines.join('\n'), 'latin1');
  return file;
}

test('the gallery\'s page works its menus by F10, Alt and the letters, and its shortcuts from the name box', { skip }, async () => {
  await playGalleryPage(galleryKeysScript(), 'gallery-keys');
});

// The gallery fills its list at the start, a thousand items, each drawing
// the list box again, nearly always as it was once the box is full. Only a
// drawing that changes the picture asks for a frame, so the form is up
// after a few dozen frames. When every drawing asked for one, the page
// crawled through the filling for seconds, and the clicks that came
// meanwhile were lost (Help, About right after File, Fill list).
const GALLERY_ITEMS = 1000;
test('the gallery\'s page asks for frames only for drawings that change the picture', { skip }, async () => {
  const folder = playLines(['wait 500', 'shot form.png'], { program: gallery });
  const page = await browser.newPage({ viewport: VIEWPORT });
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  await page.addInitScript(() => {
    const request = window.requestAnimationFrame.bind(window);
    window.framesAsked = 0;
    window.requestAnimationFrame = (callback) => {
      window.framesAsked += 1;
      return request(callback);
    };
  });
  await page.goto(baseUrl + 'gallery.html');
  await formUp(page, folder, 'gallery-frames');
  const frames = await page.evaluate(() => window.framesAsked);
  assert.ok(frames < GALLERY_ITEMS / 4, `the form took ${frames} frames to come up, for ${GALLERY_ITEMS} drawings of the list`);
  assert.deepEqual(problems, []);
  await page.close();
});

// The gallery's form as the mirror gives it; of the list's thousand
// options only the first is written out here.
const GALLERY_SNAPSHOT = `- region "The program's form":
  - menubar "menu bar 1":
    - menuitem "File"
    - menu "File":
      - menuitem "Clear list"
      - menuitem "Fill list" [disabled]
      - menuitem "Quit"
    - menuitem "Help"
    - menu "Help":
      - menuitem "About"
  - status: "A thousand items:"
  - listbox "A thousand items:":
    - option "Item 0"
  - status: Nothing chosen
  - status: "Your name:"
  - textbox "text box 21"
  - progressbar "progress bar 30"
  - checkbox "Percent"
  - radiogroup "Option group 1":
    - radio "Half"
    - radio "Full"
  - button "Step"
  - status: Level 0
  - slider "scroll bar 35"
  - button "About"
  - button "Quit"`;

test('the gallery\'s mirror: a list box of options, a progress bar and menus, each acted on through the form', { skip }, async () => {
  const { page, problems } = await openPage('gallery.html');
  const options = page.locator('#mirror [role=option]');
  await page.waitForFunction(() => document.querySelectorAll('#mirror [role=option]').length === 1000, null,
                             { timeout: MEET_TIMEOUT_MS });
  const snapshot = await page.getByRole('region', { name: "The program's form" }).ariaSnapshot();
  const lines = snapshot.split('\n');
  assert.equal(lines.filter((line) => /^ {4}- option "Item \d+"$/.test(line)).length, 1000);
  assert.equal(lines.filter((line) => !/^ {4}- option "Item [1-9]\d*"$/.test(line)).join('\n'), GALLERY_SNAPSHOT);
  const bar = page.getByRole('progressbar', { name: 'progress bar 30' });
  const values = () => bar.evaluate((el) => ['aria-valuemin', 'aria-valuemax', 'aria-valuenow'].map((n) => el.getAttribute(n)));
  assert.deepEqual(await values(), ['0', '100', '0']);

  // An option in view is chosen as a click on its row would choose it.
  await page.getByRole('option', { name: 'Item 3', exact: true }).dispatchEvent('click');
  await page.waitForSelector('#mirror [role=option][aria-selected=true]:text-is("Item 3")', { state: 'attached' });
  await page.getByRole('status').filter({ hasText: /^Chose Item 3$/ }).waitFor({ state: 'attached' });
  assert.equal(await page.locator('#mirror [role=option][aria-selected=true]').count(), 1);

  // An option button sets the progress bar.
  await page.getByRole('radio', { name: 'Half' }).dispatchEvent('click');
  await page.waitForSelector('#mirror [role=progressbar][aria-valuenow="50"]', { state: 'attached' });

  // A menu item, taken through its title: Clear list empties the list and
  // enables Fill list, which fills it again.
  await page.getByRole('menuitem', { name: 'Clear list' }).dispatchEvent('click');
  await page.waitForFunction(() => document.querySelectorAll('#mirror [role=option]').length === 0, null,
                             { timeout: MEET_TIMEOUT_MS });
  await page.getByRole('status').filter({ hasText: /^Nothing chosen$/ }).waitFor({ state: 'attached' });
  await page.waitForSelector('#mirror [role=menuitem][aria-disabled]:text-is("Clear list")', { state: 'attached' });
  await page.getByRole('menuitem', { name: 'Fill list' }).dispatchEvent('click');
  await page.waitForFunction(() => document.querySelectorAll('#mirror [role=option]').length === 1000, null,
                             { timeout: MEET_TIMEOUT_MS });

  // The box the program asks with is a dialog of its own while it is up,
  // its buttons named by the ids tests press them by; No presses the
  // box's No, and the dialog goes with the box.
  await page.getByRole('button', { name: 'Quit', exact: true }).dispatchEvent('click');
  const dialog = page.getByRole('alertdialog', { name: 'Quit' });
  await dialog.waitFor({ state: 'attached', timeout: MEET_TIMEOUT_MS });
  const no = dialog.getByRole('button', { name: 'No', exact: true });
  assert.equal(await no.getAttribute('data-id'), '32001');
  await no.dispatchEvent('click');
  await dialog.waitFor({ state: 'detached', timeout: MEET_TIMEOUT_MS });
  assert.deepEqual(problems, []);
  await page.close();
});
