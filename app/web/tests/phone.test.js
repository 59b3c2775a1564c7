// The browser build played as a person plays it on a phone: headless Chromium
// driven through the DevTools protocol, emulating a 390 x 844 screen at pixel
// ratio 2 with touch, every step done with touches (or the browser's Back) and
// checked on screenshots. Where to put the finger is asked of the running game
// (lexora_probe); a legal word is asked of the terminal tool.
//
// Environment: LEXORA_SITE_URL (the served site), LEXORA_CLI (lexora-cli),
// LEXORA_WEB_WORK (a scratch directory: the browser profile, the pictures).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const png = require('./png.js');

const SITE = process.env.LEXORA_SITE_URL;
const CLI = process.env.LEXORA_CLI;
const WORK = process.env.LEXORA_WEB_WORK;
const RATIO = 2;
const PHONE = {
  viewport: { width: 390, height: 844, deviceScaleFactor: RATIO, isMobile: true, hasTouch: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
             'Chrome/126.0 Mobile Safari/537.36',
};
const GAME_STATE_NORMAL = 10001;
const GAME_STATE_MENU = 10009;

let browser, page;
const log = [];

async function openPage() {
  const p = await browser.newPage();
  await p.emulate(PHONE);
  p.on('console', (m) => log.push(m.text()));
  p.on('pageerror', (e) => log.push('page error: ' + e.message));
  return p;
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

async function probe(p = page) {
  return JSON.parse(await p.evaluate(() => Module.UTF8ToString(Module._lexora_probe())));
}

// Waits until `check(probe)` holds, probing every 100 ms.
async function waitFor(what, check, seconds = 20, p = page) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    const started = await p.evaluate(() => !!(window.lexoraState && window.lexoraState.started));
    if (started) {
      last = await probe(p);
      if (check(last)) return last;
    }
    await sleep(100);
  }
  throw new Error('waited ' + seconds + ' s for ' + what + '; last probe: ' + JSON.stringify(last) +
                  '\n' + log.slice(-15).join('\n'));
}

async function picture(name, p = page) {
  const file = path.join(WORK, name + '.png');
  await p.screenshot({ path: file });
  return png.decode(fs.readFileSync(file));
}

// Canvas pixels (the probe's) to the page's CSS pixels (the touch's).
const css = ([x, y]) => ({ x: x / RATIO, y: y / RATIO });

async function tap(point) {
  const { x, y } = css(point);
  await page.touchscreen.tap(x, y);
}

// Taps until `check` holds, as a person taps again when a button did not
// answer (the footer wakes up a moment after the computer's move).
async function tapUntil(point, what, check, tries = 4) {
  for (let i = 1; ; i++) {
    await tap(point);
    try {
      return await waitFor(what, check, 3);
    } catch (error) {
      if (i === tries) throw error;
    }
  }
}

async function drag(from, to) {
  const a = css(from), b = css(to);
  await page.touchscreen.touchStart(a.x, a.y);
  for (let i = 1; i <= 8; i++) {
    await page.touchscreen.touchMove(a.x + ((b.x - a.x) * i) / 8, a.y + ((b.y - a.y) * i) / 8);
    await sleep(16);
  }
  await page.touchscreen.touchEnd();
}

async function savedGameStored() {
  await page.waitForFunction(() => lexoraState.savesDone === lexoraState.saves, { timeout: 10000 });
}

// A legal placement of the person's rack without a blank, by lexora-cli.
function planMove(table) {
  const boardFile = path.join(WORK, 'board.txt');
  fs.writeFileSync(boardFile, table.board);
  const rack = table.rack.replace(/ /g, '');
  const out = execFileSync(CLI, ['moves', '--lexicon', table.lexicon, '--layout', table.layout, '--board', boardFile,
                                 '--rack', rack], { encoding: 'utf8' });
  const rows = table.board.split('\n');
  for (const line of out.split('\n')) {
    const m = /^(?:(\d+)([A-O])|([A-O])(\d+)) ([A-Za-z]+) (-?\d+)$/.exec(line);
    if (!m) continue;
    const across = m[1] !== undefined;
    const row = Number(across ? m[1] : m[4]) - 1, col = (across ? m[2] : m[3]).charCodeAt(0) - 65;
    let left = table.rack;
    const tiles = [];
    let usable = true;
    for (let i = 0; i < m[5].length && usable; i++) {
      const x = across ? col + i : col, y = across ? row : row + i;
      if (rows[y][x] !== '.') continue;
      const slot = left.indexOf(m[5][i]);
      if (slot < 0) usable = false; // a blank: a step of its own
      else {
        left = left.slice(0, slot) + ' ' + left.slice(slot + 1);
        tiles.push({ x, y, letter: m[5][i], slot });
      }
    }
    if (usable && tiles.length) return { line, tiles };
  }
  return null;
}

// The share of a letter's ink in `rect`: a laid tile shows its letter dark on
// its face, while no empty square (plain, premium or the star) holds near-black
// pixels in its middle, whatever the board's colours.
function inkShare(picture, rect) {
  let ink = 0, n = 0;
  for (let y = rect.y; y < rect.y + rect.height; y++) {
    for (let x = rect.x; x < rect.x + rect.width; x++) {
      const i = (y * picture.width + x) * 4;
      if (picture.pixels[i] < 80 && picture.pixels[i + 1] < 80 && picture.pixels[i + 2] < 80) ink++;
      n++;
    }
  }
  return ink / n;
}

// Offline for the page and for its service worker (which fetches on its own
// connection: the page's emulation alone does not reach it).
let workerSession = null;
async function setOffline(offline) {
  await page.setOfflineMode(offline);
  if (!workerSession) {
    const worker = await browser.waitForTarget((t) => t.type() === 'service_worker', { timeout: 10000 });
    workerSession = await worker.createCDPSession();
    await workerSession.send('Network.enable');
  }
  await workerSession.send('Network.emulateNetworkConditions',
                           { offline, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
}

const personsTurn = (t) => t.screen === 'game' && t.loaded && t.personsTurn && t.state === GAME_STATE_NORMAL;
const tilesOnBoard = (t) => (t.board.match(/[A-Za-z]/g) || []).length;

test.before(async () => {
  browser = await puppeteer.launch({
    executablePath: process.env.LEXORA_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: path.join(WORK, 'profile'),
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio'],
  });
  page = await openPage();
});

test.after(async () => {
  fs.writeFileSync(path.join(WORK, 'console.log'), log.join('\n') + '\n');
  if (browser) await browser.close();
});

test('the main menu fills the phone screen at device pixels', async () => {
  await page.goto(SITE, { waitUntil: 'load' });
  const menu = await waitFor('the main menu', (t) => t.screen === 'main' && t.newGame);
  await sleep(500);
  const canvas = await page.evaluate(() => [canvas.width, canvas.height]);
  assert.deepStrictEqual(canvas, [390 * RATIO, 844 * RATIO]);
  const shot = await picture('1-main-menu');
  assert.strictEqual(shot.width, 390 * RATIO);
  assert.ok(png.colourCount(shot) > 50, 'the menu is drawn, not a blank screen');
  // The buttons stand in the lower half of the screen, inside it.
  for (const p of [menu.newGame, menu.continue]) {
    assert.ok(p[0] > 0 && p[0] < canvas[0] && p[1] > canvas[1] / 3 && p[1] < canvas[1], JSON.stringify(p));
  }
});

// The phone turned: the canvas takes the new viewport at device pixels, the
// screen laid out at the start is drawn whole in its middle (bars at the sides),
// and a touch on a button there reaches it. Turned back, it fills the screen again.
test('the canvas follows the viewport when the phone turns, and touches still land', async () => {
  const menu = await probe();
  const upright = await picture('1-main-menu');
  await page.setViewport({ ...PHONE.viewport, width: 844, height: 390 });
  await page.waitForFunction(() => canvas.width === 844 * 2 && canvas.height === 390 * 2, { timeout: 5000 });
  await sleep(400);
  const turned = await picture('1b-main-menu-turned');
  assert.strictEqual(turned.width, 844 * RATIO);
  // The 780 x 1688 screen fitted into 1688 x 780: scaled by 780/1688, centred.
  const scale = (390 * RATIO) / (844 * RATIO);
  const left = (844 * RATIO - 390 * RATIO * scale) / 2;
  const bar = { x: 0, y: 0, width: Math.floor(left) - 8, height: 390 * RATIO };
  assert.ok(png.colourCount(turned, bar) <= 2, 'the bars beside the screen are plain');
  const middle = { x: Math.ceil(left), y: 0, width: Math.floor(390 * RATIO * scale), height: 390 * RATIO };
  assert.ok(png.colourCount(turned, middle) > 50, 'the menu is drawn in the middle');
  const at = (p) => [left + p[0] * scale, p[1] * scale];
  await tap(at(menu.newGame));
  await waitFor('the set-up, opened in the turned screen', (t) => t.screen === 'setup' && t.play);
  await page.setViewport(PHONE.viewport);
  await page.waitForFunction(() => canvas.width === 390 * 2 && canvas.height === 844 * 2, { timeout: 5000 });
  await page.keyboard.press('Escape');
  await waitFor('the main menu again', (t) => t.screen === 'main' && t.newGame);
  await sleep(500);
  const again = await picture('1c-main-menu-upright');
  assert.ok(png.changedShare(upright, again) < 0.02, 'upright again, the menu is as it was');
});

let beforeGame;
test('New game opens the set-up and its play button starts a game', async () => {
  const menu = await probe();
  const menuShot = await picture('1-main-menu');
  await tap(menu.newGame);
  const setUp = await waitFor('the set-up', (t) => t.screen === 'setup' && t.play);
  await sleep(700);
  const setUpShot = await picture('2-set-up');
  assert.ok(png.changedShare(menuShot, setUpShot) > 0.2, 'the set-up replaced the menu on the screen');
  // The board is kept whole on the screen, so that every square of a long word
  // can be reached without scrolling it.
  assert.ok(setUp.autozoomOn, 'auto-zoom is on by default');
  await tap(setUp.autozoom);
  await waitFor('auto-zoom off', (t) => t.screen === 'setup' && !t.autozoomOn);
  await sleep(300);
  const unticked = await picture('2-set-up-no-zoom');
  const [x, y] = setUp.autozoom;
  const box = { x: x - 20, y: y - 20, width: 40, height: 40 };
  assert.ok(png.changedShare(setUpShot, unticked, box) > 0.1, 'the auto-zoom box shows unticked');
  await tap(setUp.play);
  beforeGame = await waitFor('the person\'s first turn', personsTurn, 60);
});

let tilesAfterPlacement = 0;
test('a placement dragged from the rack and played lands on the board', async () => {
  const table = await probe();
  const plan = planMove(table);
  assert.ok(plan, 'lexora-cli found a placement for rack ' + table.rack);
  await picture('3-before-placement');
  for (const tile of plan.tiles) {
    // The rack closes up behind a tile taken: each place is asked for anew.
    const now = await probe();
    const slot = now.rack.indexOf(tile.letter);
    assert.ok(slot >= 0, 'the rack ' + now.rack + ' holds ' + tile.letter);
    await drag(now.rackSlots[slot], now.squares[tile.y * 15 + tile.x]);
    await sleep(700);
  }
  const laid = await picture('4-tiles-laid');
  const zoomed = await probe();
  // Every laid tile shows its letter on its square, and the rack is short of them.
  for (const tile of plan.tiles) {
    const [x, y] = zoomed.squares[tile.y * 15 + tile.x];
    const ink = inkShare(laid, { x: x - 28, y: y - 28, width: 56, height: 56 });
    assert.ok(ink > 0.04, 'tile ' + tile.letter + ' shows on its square (' + ink + ' of its middle ink)');
  }
  assert.strictEqual(zoomed.rack.replace(/ /g, '').length, table.rack.replace(/ /g, '').length - plan.tiles.length);
  await tap(table.play);
  const after = await waitFor('the placement on the board', (t) => {
    if (t.screen !== 'game' || !t.board) return false;
    const rows = t.board.split('\n');
    return plan.tiles.every((tile) => rows[tile.y][tile.x].toUpperCase() === tile.letter.toUpperCase());
  });
  assert.ok(tilesOnBoard(after) >= tilesOnBoard(table) + plan.tiles.length);
  tilesAfterPlacement = tilesOnBoard(table) + plan.tiles.length;
});

test('the computer replies and a pass is confirmed', async () => {
  const table = await waitFor('the computer\'s reply', (t) => personsTurn(t) && tilesOnBoard(t) > tilesAfterPlacement, 60);
  await picture('5-computer-replied');
  const popup = await tapUntil(table.pass, 'the pass confirmation', (t) => t.screen === 'game' && t.passYes);
  await picture('6-pass-confirmation');
  await tap(popup.passYes);
  // After the pass the computer plays again (or passes), then it is the person's turn.
  await waitFor('the turn after the pass', (t) => !t.passYes && t.state === GAME_STATE_NORMAL, 60);
});

let kept;
test('a reload and Continue bring back the same board, rack and scores', async () => {
  const table = await waitFor('the person\'s turn', personsTurn, 60);
  await sleep(1500); // the score pop-ins fade
  await savedGameStored();
  kept = { table, shot: await picture('7-before-reload') };
  await page.reload({ waitUntil: 'load' });
  const menu = await waitFor('the main menu after the reload', (t) => t.screen === 'main' && t.continue);
  await sleep(500);
  await picture('8-menu-after-reload');
  await tap(menu.continue);
  const back = await waitFor('the resumed game', personsTurn, 30);
  assert.strictEqual(back.board, table.board);
  assert.strictEqual(back.rack.replace(/ /g, '').split('').sort().join(''),
                     table.rack.replace(/ /g, '').split('').sort().join(''));
  await sleep(1500);
  const shot = await picture('9-continued');
  // Board, rack and score table: the same picture, bar small animations.
  assert.ok(png.changedShare(kept.shot, shot) < 0.02, 'the resumed game looks as it was left');
});

test('the browser\'s Back on the game screen opens the in-game menu', async () => {
  const before = await picture('9-continued');
  await page.goBack();
  await waitFor('the in-game menu', (t) => t.screen === 'game' && t.state === GAME_STATE_MENU);
  await sleep(500);
  const shot = await picture('10-back-menu');
  assert.ok(png.changedShare(before, shot) > 0.05, 'the menu shows over the game');
  assert.ok(page.url().startsWith(SITE), 'Back stayed on the game\'s page');
  await page.goBack();
  await waitFor('the menu closed again', (t) => t.state === GAME_STATE_NORMAL);
});

test('a second tab says the game is open elsewhere and does not start', async () => {
  const second = await openPage();
  await second.goto(SITE, { waitUntil: 'load' });
  await second.waitForFunction(() => window.lexoraState && window.lexoraState.openElsewhere, { timeout: 10000 });
  const text = await second.evaluate(() => document.getElementById('status').textContent);
  assert.match(text, /open in another tab/);
  assert.strictEqual(await second.evaluate(() => typeof window.Module._lexora_start), 'undefined');
  await second.close();
});

test('offline, the game starts from the worker\'s copy and continues', async () => {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
  await savedGameStored();
  await setOffline(true);
  try {
    await page.reload({ waitUntil: 'load' });
    const menu = await waitFor('the main menu offline', (t) => t.screen === 'main' && t.continue);
    await sleep(500);
    const shot = await picture('11-offline-menu');
    assert.ok(png.colourCount(shot) > 50, 'the menu is drawn offline');
    await tap(menu.continue);
    const back = await waitFor('the resumed game offline', personsTurn, 30);
    assert.strictEqual(back.board, kept.table.board);
    await picture('12-offline-game');
  } finally {
    await setOffline(false);
  }
});

// Never fetched on this phone: the set-up's list says so, and offline Start says
// it needs the network; back online, Start waits for it and opens the game.
test('a lexicon never fetched needs the network: offline it says so, online Start waits for it', async () => {
  await setOffline(true);
  try {
    await page.reload({ waitUntil: 'load' });
    const menu = await waitFor('the main menu offline', (t) => t.screen === 'main' && t.newGame);
    const states = await page.evaluate(() => lexoraState.lexicons);
    assert.strictEqual(states.en_csw12, 2, 'en_csw12 was never fetched: ' + JSON.stringify(states));
    await tap(menu.newGame);
    const setUp = await waitFor('the set-up offline', (t) => t.screen === 'setup' && t.dictionary);
    await sleep(300);
    await tap(setUp.dictionary);
    const list = await waitFor('the lexicon list', (t) => t.screen === 'setup' && t.list);
    await sleep(300);
    await picture('13-offline-lexicons');
    const notes = Object.fromEntries(list.list.map((e) => [e.text, e.note]));
    assert.strictEqual(notes['English - CSW12'], 'needs the network', JSON.stringify(notes));
    assert.strictEqual(notes['English - OWL2'], '', 'the lexicon of the game played is kept');
    const csw = list.list.find((e) => e.text === 'English - CSW12');
    await tap(csw.at);
    const chosen = await waitFor('en_csw12 chosen', (t) => t.screen === 'setup' && !t.list &&
                                 t.lexicon === 'en_csw12');
    await sleep(300);
    await tap(chosen.play);
    const refused = await waitFor('the notice', (t) => t.screen === 'setup' && t.message &&
                                  /needs the network/.test(t.message.text));
    await sleep(300);
    await picture('14-offline-start-needs-network');
    assert.strictEqual(refused.message.title, 'English - CSW12');
    await tap(refused.message.button);
    await waitFor('the set-up again', (t) => t.screen === 'setup' && !t.message);
  } finally {
    await setOffline(false);
  }
  const again = await probe();
  await tap(again.play);
  const game = await waitFor('the game on en_csw12', (t) => t.screen === 'game' && t.loaded, 60);
  assert.strictEqual(game.lexicon, 'en_csw12');
  assert.strictEqual((await page.evaluate(() => lexoraState.lexicons)).en_csw12, 0);
});
