// Reads the browser's screenshots: 8-bit PNG, grey, RGB or RGBA, not interlaced,
// into RGBA pixels, and compares two of them.
'use strict';
const zlib = require('zlib');

function decode(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let offset = 8, width = 0, height = 0, depth = 0, type = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const kind = buffer.toString('ascii', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      type = body[9];
      if (depth !== 8 || body[12] !== 0) throw new Error('only 8-bit, non-interlaced PNG');
    } else if (kind === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const channels = { 0: 1, 2: 3, 4: 2, 6: 4 }[type];
  if (!channels) throw new Error('PNG colour type ' + type);
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const up = y ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? out[i - channels] : 0, b = up[i], c = i >= channels ? up[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = v & 255;
    }
  }
  const pixels = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; i++) {
    const s = i * channels;
    const grey = channels < 3;
    pixels[i * 4] = rows[s];
    pixels[i * 4 + 1] = grey ? rows[s] : rows[s + 1];
    pixels[i * 4 + 2] = grey ? rows[s] : rows[s + 2];
    pixels[i * 4 + 3] = channels === 4 ? rows[s + 3] : channels === 2 ? rows[s + 1] : 255;
  }
  return { width, height, pixels };
}

// The share of pixels (0..1) inside `rect` ({x, y, width, height}, whole
// picture when absent) whose colour differs by more than `tolerance` in a channel.
function changedShare(a, b, rect, tolerance = 24) {
  if (a.width !== b.width || a.height !== b.height) return 1;
  const r = rect || { x: 0, y: 0, width: a.width, height: a.height };
  let changed = 0, total = 0;
  for (let y = Math.max(0, r.y); y < Math.min(a.height, r.y + r.height); y++) {
    for (let x = Math.max(0, r.x); x < Math.min(a.width, r.x + r.width); x++) {
      const i = (y * a.width + x) * 4;
      total++;
      if (Math.abs(a.pixels[i] - b.pixels[i]) > tolerance || Math.abs(a.pixels[i + 1] - b.pixels[i + 1]) > tolerance ||
          Math.abs(a.pixels[i + 2] - b.pixels[i + 2]) > tolerance) changed++;
    }
  }
  return total ? changed / total : 0;
}

// How many distinct colours (to 4 bits a channel) the picture holds, in `rect`
// (pixels) or the whole of it: a blank or one-colour screen has one or two.
function colourCount(picture, rect) {
  const r = rect || { x: 0, y: 0, width: picture.width, height: picture.height };
  const seen = new Set();
  for (let y = r.y; y < r.y + r.height; y += 2) {
    for (let x = r.x; x < r.x + r.width; x += 2) {
      const i = (y * picture.width + x) * 4;
      seen.add(((picture.pixels[i] >> 4) << 8) | ((picture.pixels[i + 1] >> 4) << 4) | (picture.pixels[i + 2] >> 4));
    }
  }
  return seen.size;
}

module.exports = { decode, changedShare, colourCount };
