// The page around the game's module: it takes the tab's lock on the saved game,
// fills the module's file system (the game's files fetched as packages, the home
// from the browser's storage), starts the game at the screen's device pixels and
// forwards the browser's keyboard, Back button and visibility to it.
'use strict';

(function () {
  const statusBox = document.getElementById('status');
  const canvas = document.getElementById('canvas');
  const keys = document.getElementById('keys');
  const HOME = '/home/lexora';
  const ASSETS = '/assets';
  // What the page knows of itself, for the tests and the figures.
  const state = { started: false, firstFrameMs: -1, fetched: [], saves: 0, savesDone: 0, leaving: false,
                  lexicons: {} };
  window.lexoraState = state;

  function say(text) {
    statusBox.textContent = text;
    statusBox.hidden = !text;
  }

  // --- The saved home: copied to IndexedDB after every commit -----------------
  let saving = false;
  let saveAgain = false;
  function saveHome() {
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    state.saves++;
    // After the commit's own call has returned: the store is not read from
    // inside its write.
    setTimeout(fetchWantedLexicons, 0);
    Module.FS.syncfs(false, (error) => {
      saving = false;
      state.savesDone++;
      if (error) console.error('lexora: the saved game could not be stored', error);
      if (saveAgain) {
        saveAgain = false;
        saveHome();
      }
    });
  }

  function loadHome() {
    const FS = Module.FS;
    FS.mkdir('/home/lexora');
    FS.mount(Module.IDBFS || FS.filesystems.IDBFS, {}, HOME);
    return new Promise((resolve) => FS.syncfs(true, (error) => {
      if (error) console.error('lexora: the saved game could not be read', error);
      resolve();
    }));
  }

  // --- The game's files: a package per part, fetched when needed --------------
  function mkdirs(path) {
    const FS = Module.FS;
    let at = '';
    for (const part of path.split('/').filter(Boolean)) {
      at += '/' + part;
      try { FS.mkdir(at); } catch (e) { /* exists */ }
    }
  }

  function download(name) {
    return fetch('assets/' + name).then((response) => {
      if (!response.ok) throw new Error('assets/' + name + ': ' + response.status);
      return response.arrayBuffer();
    });
  }
  // The list and the core package are asked for at once, while the module loads.
  const packagesFetch = fetch('packages.json').then((response) => response.json());
  const early = new Map();
  packagesFetch.then((packages) => packages.core.forEach((name) => early.set(name, download(name))))
    .catch(() => {});

  async function fetchPackage(files) {
    await Promise.all(files.map(async (name) => {
      const bytes = new Uint8Array(await (early.get(name) || download(name)));
      early.delete(name);
      const path = ASSETS + '/' + name;
      mkdirs(path.slice(0, path.lastIndexOf('/')));
      Module.FS.writeFile(path, bytes);
      state.fetched.push(name);
    }));
  }

  // A lexicon is fetched when a game may need it: the saved game's and the
  // set-up's choice before the first frame, another one as soon as the set-up
  // chooses it (each choice is a commit, which lands here).
  // Base name -> the files of its package (the word file, the leave values).
  // The game hears how each one stands (LexiconShelf): in place, kept by the
  // browser (it comes even offline), never fetched, on its way, or its last
  // fetch failed; the set-up marks those that need the network and waits for one.
  let lexiconFiles = {};
  const lexiconFetches = new Map();
  const LEXICON = { IN_PLACE: 0, KEPT: 1, NOT_FETCHED: 2, FETCHING: 3, UNREACHABLE: 4 };
  const lexiconKept = new Set();
  const lexiconInPlace = new Set();
  const lexiconFailed = new Set();
  function reportLexicon(name) {
    let stands = LEXICON.NOT_FETCHED;
    if (lexiconInPlace.has(name)) stands = LEXICON.IN_PLACE;
    else if (lexiconKept.has(name)) stands = LEXICON.KEPT;
    else if (lexiconFetches.has(name)) stands = LEXICON.FETCHING;
    else if (lexiconFailed.has(name)) stands = LEXICON.UNREACHABLE;
    state.lexicons[name] = stands;
    withText(name, (p) => Module._lexora_lexicon_state(p, stands));
  }
  // Which lexicons the service worker's copy holds whole.
  async function findKeptLexicons() {
    if (!window.caches) return;
    await Promise.all(Object.entries(lexiconFiles).map(async ([name, files]) => {
      const found = await Promise.all(files.map((file) => caches.match('assets/' + file).catch(() => null)));
      if (found.every(Boolean)) lexiconKept.add(name);
    }));
  }
  function fetchLexicon(name) {
    const files = lexiconFiles[name];
    if (!files || lexiconInPlace.has(name)) return Promise.resolve();
    if (!lexiconFetches.has(name)) {
      lexiconFetches.set(name, fetchPackage(files).then(() => {
        lexiconFetches.delete(name);
        lexiconFailed.delete(name);
        lexiconInPlace.add(name);
        reportLexicon(name);
      }, (error) => {
        lexiconFetches.delete(name);
        lexiconKept.delete(name);
        lexiconFailed.add(name);
        reportLexicon(name);
        console.log('lexora: lexicon ' + name + ' not fetched: ' + error.message);
      }));
      reportLexicon(name);
    }
    return lexiconFetches.get(name);
  }
  function wantedLexicons() {
    return Module.UTF8ToString(Module._lexora_wanted_lexicons()).split('\n');
  }
  function fetchWantedLexicons() {
    return Promise.all(wantedLexicons().filter(Boolean).map(fetchLexicon));
  }

  // --- The browser's ways ---------------------------------------------------
  // True when the browser opened it (a blocked pop-up gives no window).
  function openLink(url) {
    const opened = window.open(url, '_blank');
    if (opened) opened.opener = null;
    return !!opened;
  }

  // Back: the page keeps one history entry of its own above the page; the
  // browser's Back (button or gesture) takes it and the game hears the Back key.
  // When the game itself leaves (Back on the main menu) the page goes back too.
  let atGuard = false;
  function guard() {
    history.pushState({ lexora: 'guard' }, '');
    atGuard = true;
  }
  function leave() {
    state.leaving = true;
    if (atGuard) {
      atGuard = false;
      history.go(-2);
    } else {
      history.back();
    }
  }
  window.addEventListener('popstate', () => {
    if (state.leaving) return;
    atGuard = false;
    Module._lexora_back_key();
    if (!state.leaving) guard();
  });

  // The phone's keyboard: the input holds one placeholder letter so that the
  // keyboard's delete key has something to delete.
  const PLACEHOLDER = ' ';
  function showKeyboard(show) {
    if (show) {
      keys.value = PLACEHOLDER;
      keys.focus({ preventScroll: true });
    } else {
      keys.blur();
    }
  }
  keys.addEventListener('input', () => {
    const value = keys.value;
    if (value.length < PLACEHOLDER.length) {
      Module._lexora_delete_backward();
    } else {
      const typed = value.slice(PLACEHOLDER.length);
      if (typed) withText(typed, (p) => Module._lexora_insert_text(p));
    }
    keys.value = PLACEHOLDER;
  });
  keys.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      withText('\n', (p) => Module._lexora_insert_text(p));
    }
  });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && state.started) {
      event.preventDefault();
      Module._lexora_back_key();
    }
  });
  function withText(text, call) {
    const size = Module.lengthBytesUTF8(text) + 1;
    const pointer = Module._malloc(size);
    Module.stringToUTF8(text, pointer, size);
    call(pointer);
    Module._free(pointer);
  }

  // A touch that opens a text field must show the keyboard from inside the
  // touch's own handler, so the events it queued are handled at once.
  document.addEventListener('touchend', () => {
    if (state.started) Module._lexora_pump_events();
  });

  // The canvas follows the viewport at device pixels (the phone turned, a
  // window resized); the game fits the screens it laid out into it.
  let surface = null;
  function deviceSize() {
    const ratio = window.devicePixelRatio || 1;
    return [Math.round(window.innerWidth * ratio), Math.round(window.innerHeight * ratio)];
  }
  function followViewport() {
    if (!state.started) return;
    const [width, height] = deviceSize();
    if (surface && surface[0] === width && surface[1] === height) return;
    surface = [width, height];
    Module._lexora_resize(width, height);
  }
  window.addEventListener('resize', followViewport);
  window.addEventListener('orientationchange', followViewport);

  document.addEventListener('visibilitychange', () => {
    if (!state.started) return;
    Module._lexora_visibility(document.hidden ? 0 : 1);
    if (document.hidden) saveHome();
  });
  window.addEventListener('pagehide', () => { if (state.started) saveHome(); });

  // --- Start -----------------------------------------------------------------
  async function start() {
    try {
      const packages = await packagesFetch;
      await loadHome();
      // Device pixels: the game draws as many pixels as the screen has.
      const [width, height] = deviceSize();
      const set = Module.UTF8ToString(Module._lexora_resource_directory(width));
      lexiconFiles = packages.lexicons;
      await findKeptLexicons();
      Object.keys(lexiconFiles).forEach(reportLexicon);
      // Continue needs the saved game's lexicon at once; the set-up's is fetched
      // behind the first frame (the first start settles the language then).
      const [savedLexicon] = wantedLexicons();
      await Promise.all([fetchPackage(packages.core.concat(packages.art[set] || [])),
                         savedLexicon ? fetchLexicon(savedLexicon) : null]);
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
      say('');
      guard();
      state.started = true;
      const began = performance.now();
      requestAnimationFrame(function firstFrame() {
        state.firstFrameMs = performance.now();
        state.startCallMs = began;
      });
      setTimeout(fetchWantedLexicons, 0);
      surface = [width, height];
      // A resize while the files came in.
      setTimeout(followViewport, 0);
      try {
        Module._lexora_start(width, height);
      } catch (e) {
        // The browser runs the frames from now on: the start unwinds to here.
        if (e !== 'unwind' && !(e && e.name === 'ExitStatus')) throw e;
      }
    } catch (error) {
      console.error('lexora:', error);
      say('Lexora could not start: ' + error.message + '. Reload the page to try again.');
    }
  }

  window.Module = {
    canvas,
    lexoraPage: { saveHome, showKeyboard, openLink, leave, fetchLexicon },
    print: (text) => console.log(text),
    printErr: (text) => console.log(text),
    onRuntimeInitialized: start,
  };

  function loadModule() {
    const script = document.createElement('script');
    script.src = 'lexora.js';
    script.onerror = () => say('Lexora could not be loaded. Check the connection and reload the page.');
    document.body.appendChild(script);
  }

  // One tab at a time writes the saved game: a second tab says where the game is.
  function takeTheGame() {
    if (!navigator.locks) {
      loadModule();
      return;
    }
    navigator.locks.request('lexora-saved-game', { ifAvailable: true }, (lock) => {
      if (!lock) {
        state.openElsewhere = true;
        say('Lexora is already open in another tab or window. Close it there to play here.');
        return undefined;
      }
      loadModule();
      return new Promise(() => {}); // held for the life of the page
    });
  }

  if ('serviceWorker' in navigator && (location.protocol === 'https:' || location.hostname === 'localhost' ||
                                       location.hostname === '127.0.0.1')) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.log('lexora: no offline copy:', e.message));
  }
  takeTheGame();
})();
