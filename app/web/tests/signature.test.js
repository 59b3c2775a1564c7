// The terminal tool compiled to WebAssembly and run under node finds exactly the
// candidates the native build finds: the bench signature bench/signature.txt
// states. Environment: LEXORA_NODE_CLI (build/web/node/lexora-cli.js),
// LEXORA_ASSETS (a native build's assets), LEXORA_WEB_WORK (a scratch home).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

test('the bench signature under node is the one the tree states', () => {
  const stated = fs.readFileSync(path.join(__dirname, '../../../bench/signature.txt'), 'utf8')
    .split('\n').filter((line) => /^[0-9]+$/.test(line));
  assert.strictEqual(stated.length, 1, 'bench/signature.txt holds one signature line');
  const home = path.join(process.env.LEXORA_WEB_WORK, 'node-home');
  fs.mkdirSync(home, { recursive: true });
  const out = execFileSync('node', ['--no-experimental-fetch', process.env.LEXORA_NODE_CLI, 'bench',
                                    '--signature-only'],
                           { encoding: 'utf8', env: { ...process.env, LEXORA_HOME: home } });
  assert.strictEqual(out, 'signature ' + stated[0] + '\n');
});
