// The browser build's figures on an emulated phone (390 x 844, pixel ratio 2,
// touch) in headless Chromium, from a fresh profile on a local server:
//   - the first frame of the main menu after the page starts loading,
//   - "Start game" to the first game's board (touch to the game screen's frames),
//   - what the first game fetches, each file counted as gzip sends it,
//   - the work of each frame (not the interval) in a game between two computers.
// A benchmark, not a test: it prints the figures and fails only when it cannot
// take them. Environment as phone.test.js; LEXORA_SITE_DIR is the served folder.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const SITE = process.env.LEXORA_SITE_URL;
const SITE_DIR = process.env.LEXORA_SITE_DIR;
const WORK = process.env.LEXORA_WEB_WORK;
const SECONDS = Number(process.env.LEXORA_MEASURE_SECONDS || 60);
const RATIO = 2;
const PHONE = {
  viewport: { width: 390, height: 844, deviceScaleFactor: RATIO, isMobile: true, hasTouch: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
             'Chrome/126.0 Mobile Safari/537.36',
};

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function probe(page) {
  return JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._lexora_probe())));
}

async function waitFor(page, what, check, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await page.evaluate(() => !!(window.lexoraState && lexoraState.started))) {
      const t = await probe(page);
      if (check(t)) return t;
    }
    await sleep(50);
  }
  throw new Error('waited ' + seconds + ' s for ' + what);
}

// The figures FrameStats writes, read in the page.
async function frames(page) {
  const text = await page.evaluate(() => {
    const name = '/tmp/frames.txt';
    const size = Module.lengthBytesUTF8(name) + 1;
    const p = Module._malloc(size);
    Module.stringToUTF8(name, p, size);
    Module._lexora_frame_report(p);
    Module._free(p);
    return Module.FS.readFile(name, { encoding: 'utf8' });
  });
  const out = { frameMs: [], touchToScene: [], firstFrameMs: -1 };
  for (const line of text.split('\n')) {
    const [key, a, b] = line.split(' ');
    if (key === 'frame_ms') out.frameMs.push(Number(a));
    if (key === 'touch_to_scene_ms') out.touchToScene.push([Number(a), Number(b)]);
    if (key === 'start_to_first_frame_ms') out.firstFrameMs = Number(a);
  }
  return out;
}

function gzipSize(file) {
  return zlib.gzipSync(fs.readFileSync(file), { level: 6 }).length;
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.round(p * (sorted.length - 1)))];
}

(async () => {
  const browser = await puppeteer.launch({
    executablePath: process.env.LEXORA_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: path.join(WORK, 'measure-profile'),
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio'],
  });
  try {
    const page = await browser.newPage();
    await page.emulate(PHONE);

    // 1. The first frame of the main menu.
    await page.goto(SITE, { waitUntil: 'load' });
    const menu = await waitFor(page, 'the main menu', (t) => t.screen === 'main' && t.newGame);
    await sleep(300);
    const start = await frames(page);

    // 2. Start game to the board.
    await page.touchscreen.tap(menu.newGame[0] / RATIO, menu.newGame[1] / RATIO);
    const setUp = await waitFor(page, 'the set-up', (t) => t.screen === 'setup' && t.play);
    await sleep(500);
    const before = (await frames(page)).touchToScene.length;
    await page.touchscreen.tap(setUp.play[0] / RATIO, setUp.play[1] / RATIO);
    await waitFor(page, 'the board', (t) => t.screen === 'game' && t.loaded);
    await sleep(500);
    const toBoard = (await frames(page)).touchToScene[before];

    // 3. What the first game fetched: every request the server answered (the
    // page's and the service worker's), each counted as gzip would send it.
    let total = 0;
    const lines = [];
    const served = fs.readFileSync(path.join(WORK, 'server.log'), 'utf8');
    for (const m of served.matchAll(/"GET (\S+) HTTP[^"]*" 200/g)) {
      const name = m[1].split('?')[0];
      const file = path.join(SITE_DIR, decodeURIComponent(name.endsWith('/') ? name + 'index.html' : name));
      if (!fs.existsSync(file)) continue;
      const size = gzipSize(file);
      total += size;
      lines.push([size, name]);
    }
    lines.sort((a, b) => b[0] - a[0]);

    // 4. Frames of a game between two computers, for SECONDS seconds.
    const ok = await page.evaluate(() => {
      const name = 'en_csw12';
      const size = Module.lengthBytesUTF8(name) + 1;
      const p = Module._malloc(size);
      Module.stringToUTF8(name, p, size);
      const saved = Module._lexora_probe_save_two_computer_game(p);
      Module._free(p);
      return saved;
    });
    if (!ok) throw new Error('the two-computer game could not be saved');
    await page.waitForFunction(() => lexoraState.savesDone === lexoraState.saves, { timeout: 10000 });
    await page.reload({ waitUntil: 'load' });
    const again = await waitFor(page, 'the main menu', (t) => t.screen === 'main' && t.continue);
    await sleep(500);
    await page.touchscreen.tap(again.continue[0] / RATIO, again.continue[1] / RATIO);
    await waitFor(page, 'the two-computer game', (t) => t.screen === 'game' && t.loaded);
    const from = (await frames(page)).frameMs.length;
    await sleep(SECONDS * 1000);
    const game = (await frames(page)).frameMs.slice(from);
    const sorted = game.slice().sort((a, b) => a - b);
    const board = (await probe(page)).board || '';

    console.log('web figures (390x844 at pixel ratio 2, touch, headless Chromium, local server, fresh profile):');
    console.log('  first frame of the main menu: ' + start.firstFrameMs.toFixed(0) + ' ms after the page started loading');
    console.log('  Start game to the board: ' + (toBoard ? toBoard[0].toFixed(0) + ' ms to its first frame, ' +
                toBoard[1].toFixed(0) + ' ms to its second' : 'not seen'));
    console.log('  fetched for the first game: ' + (total / 1e6).toFixed(2) + ' MB as gzip sends it, ' +
                lines.length + ' requests; the largest:');
    for (const [size, name] of lines.slice(0, 8)) console.log('    ' + (size / 1e6).toFixed(3) + ' MB ' + name);
    console.log('  two-computer game, ' + SECONDS + ' s, ' + game.length + ' frames (' +
                ((board.match(/[A-Za-z]/g) || []).length) + ' tiles on the board at the end): work per frame ' +
                'median ' + percentile(sorted, 0.5).toFixed(2) + ' ms, p99 ' + percentile(sorted, 0.99).toFixed(2) +
                ' ms, worst ' + sorted[sorted.length - 1].toFixed(2) + ' ms');
  } finally {
    await browser.close();
  }
})().catch((error) => {
  console.error('measure: ' + error.message);
  process.exit(1);
});
