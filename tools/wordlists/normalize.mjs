#!/usr/bin/env node
// Turns a published word list into the form the lexicon builder takes: one word
// per line, upper-case A-Z only, 2 to 15 letters, no duplicates, sorted as
// unsigned bytes, gzip-compressed. French accented letters and the two
// ligatures become their base letters (the tiles carry no accents); any entry
// with another character (hyphen, apostrophe, digit, foreign letter) is dropped
// whole, since the game cannot lay it.
//
//   node normalize.mjs INPUT OUTPUT.txt.gz
//
// INPUT is either a JSON array of strings or a text file with one word a line.
import fs from 'node:fs';
import zlib from 'node:zlib';

const FOLDS = new Map(Object.entries({
  'à': 'A', 'â': 'A', 'ä': 'A', 'ç': 'C', 'é': 'E', 'è': 'E', 'ê': 'E', 'ë': 'E',
  'î': 'I', 'ï': 'I', 'ô': 'O', 'ö': 'O', 'ù': 'U', 'û': 'U', 'ü': 'U', 'ÿ': 'Y',
  'æ': 'AE', 'œ': 'OE',
}));
for (const [lower, base] of [...FOLDS]) FOLDS.set(lower.toUpperCase(), base);

// The entry in tile letters, or null when some character has no tile.
function fold(entry) {
  let out = '';
  for (const ch of entry.normalize('NFC')) {
    if (ch >= 'A' && ch <= 'Z') out += ch;
    else if (ch >= 'a' && ch <= 'z') out += ch.toUpperCase();
    else if (FOLDS.has(ch)) out += FOLDS.get(ch);
    else return null;
  }
  return out;
}

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  console.error('usage: node normalize.mjs INPUT OUTPUT.txt.gz');
  process.exit(2);
}
const text = fs.readFileSync(input, 'utf8');
const entries = text.trimStart().startsWith('[') ? JSON.parse(text) : text.split(/\r?\n/);

const words = new Set();
let dropped = 0;
for (const entry of entries) {
  if (entry === '') continue;
  const word = fold(entry);
  if (word === null || word.length < 2 || word.length > 15) dropped++;
  else words.add(word);
}
// Plain code-unit order is unsigned-byte order for A-Z.
const sorted = [...words].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
fs.writeFileSync(output, zlib.gzipSync(sorted.join('\n') + '\n', { level: 9 }));
console.log(`${input}: ${entries.length} entries, ${sorted.length} words kept, ${dropped} dropped`);
