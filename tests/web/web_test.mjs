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
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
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
const results = process.env.SIXTEEN_WEB_RESULTS ?? mkdtempSync(join(tmpdir(), 'sixteen-web-'));
for (const [name, value] of Object.entries({ SIXTEEN_WEB_DIR: webDir, SIXTEEN_DEMO: demo, SIXTEEN_DATA_DIR: dataDir })) {
  if (!value) throw new Error(`${name} is not set`);
}

// At scale 2 the 1280 x 960 canvas fits this page with its status line.
const VIEWPORT = { width: 1400, height: 1100 };
const MEET_TIMEOUT_MS = 15000;
const IDLE_MEASURE_MS = 3000;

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
function playHeadless(script, { options = [], leftOut = [], status = 0 } = {}) {
  const folder = mkdtempSync(join(tmpdir(), 'sixteen-headless-'));
  for (const file of readdirSync(dataDir)) {
    if (/\.(Cur|MAP|bsv)$/.test(file) && !leftOut.includes(file)) {
      copyFileSync(join(dataDir, file), join(folder, file));
    }
  }
  const input = script === null ? [] : ['--script', script];
  const run = spawnSync(demo, ['--headless', ...input, '--screenshot', 'final.png', ...options],
                        { cwd: folder, encoding: 'utf8' });
  assert.equal(run.status, status, `the headless run of ${script} ended with ${run.status}: ${run.stderr}`);
  return folder;
}

async function openPage(query) {
  const page = await browser.newPage({ viewport: VIEWPORT });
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
  const layout = await page.locator('#screen').evaluate((canvas) => ({
    width: canvas.style.width, height: canvas.style.height,
    rendering: getComputedStyle(canvas).imageRendering,
  }));
  assert.deepEqual(layout, { width: '1280px', height: '960px', rendering: 'pixelated' });

  await playScript(page, readScript(script), (file) => meetScreen(page, join(folder, file), `path-${file.replace(/\.png$/, '')}`));
  await page.waitForFunction(() => document.body.dataset.ending !== undefined, null, { timeout: MEET_TIMEOUT_MS });
  const ended = await page.evaluate(() => ({ ...document.body.dataset, text: document.getElementById('status').textContent }));
  assert.equal(ended.ending, 'exit');
  assert.equal(ended.status, '0');
  assert.equal(ended.text, 'The program has ended through its own exit (status 0).');
  // The program has ended: the canvas keeps its last screen as it is.
  await meetScreen(page, join(folder, 'final.png'), 'path-final', 0);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a page loaded with ?keyboard runs in keyboard mode, and fits a smaller page', { skip }, async () => {
  const script = join(here, 'keyboard.txt');
  const folder = playHeadless(script, { options: ['--keyboard'] });
  const { page, problems } = await openPage('?keyboard');
  await playScript(page, readScript(script), (file) => meetScreen(page, join(folder, file), `keyboard-${file.replace(/\.png$/, '')}`));
  // A smaller page takes the largest factor that still fits: 1.
  await page.setViewportSize({ width: 900, height: 700 });
  await page.waitForFunction(() => document.getElementById('screen').style.width === '640px', null,
                             { timeout: MEET_TIMEOUT_MS });
  assert.deepEqual(problems, []);
  await page.close();
});

test('an idle page leaves the processor alone, and ?scale sets the factor', { skip }, async (t) => {
  const { page, problems } = await openPage('?scale=1');
  assert.equal(await page.locator('#screen').evaluate((canvas) => canvas.style.width), '640px');
  // The form is up and the program polls for input.
  await page.waitForTimeout(2500);
  const session = await page.context().newCDPSession(page);
  await session.send('Performance.enable');
  const busy = async () => {
    const { metrics } = await session.send('Performance.getMetrics');
    return metrics.find((metric) => metric.name === 'TaskDuration').value;
  };
  const start = await busy();
  const startTime = Date.now();
  await page.waitForTimeout(IDLE_MEASURE_MS);
  const share = (await busy() - start) / ((Date.now() - startTime) / 1000);
  t.diagnostic(`idle page: main thread busy ${(share * 100).toFixed(2)}% of the time`);
  // A program that polled without yielding would keep it busy all the time.
  assert.ok(share < 0.2, `the idle page kept the main thread busy ${(share * 100).toFixed(1)}% of the time`);
  assert.deepEqual(problems, []);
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
