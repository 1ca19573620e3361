// A screenshot's pixels: 8-bit RGB or RGBA PNG files, as Chromium and the desktop game write
// them, decoded with node's zlib; and the measures the page's test reads from them.
import { inflateSync } from 'node:zlib';

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

export class Picture {
  constructor(width, height, rgb) {
    this.width = width;
    this.height = height;
    this.rgb = rgb; // width * height * 3 bytes, top row first
  }

  static fromPng(png) {
    if (!png.subarray(0, 8).equals(SIGNATURE)) throw new Error('not a PNG file');
    let width = 0, height = 0, channels = 0;
    const data = [];
    for (let at = 8; at < png.length; ) {
      const length = png.readUInt32BE(at);
      const kind = png.toString('latin1', at + 4, at + 8);
      const body = png.subarray(at + 8, at + 8 + length);
      if (kind === 'IHDR') {
        width = body.readUInt32BE(0);
        height = body.readUInt32BE(4);
        const [depth, colour, , , interlace] = body.subarray(8, 13);
        channels = { 2: 3, 6: 4 }[colour];
        if (depth !== 8 || !channels || interlace !== 0) throw new Error('only 8-bit RGB(A) PNG files without interlacing');
      } else if (kind === 'IDAT') {
        data.push(body);
      }
      at += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const rows = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
      const filter = raw[y * (stride + 1)];
      const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
      for (let i = 0; i < stride; ++i) {
        const left = i >= channels ? rows[y * stride + i - channels] : 0;
        const up = y > 0 ? rows[(y - 1) * stride + i] : 0;
        const upLeft = y > 0 && i >= channels ? rows[(y - 1) * stride + i - channels] : 0;
        const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
        rows[y * stride + i] = (line[i] + predictor) & 0xff;
      }
    }
    const rgb = Buffer.alloc(width * height * 3);
    for (let p = 0; p < width * height; ++p) rows.copy(rgb, p * 3, p * channels, p * channels + 3);
    return new Picture(width, height, rgb);
  }

  pixel(x, y) {
    const at = (y * this.width + x) * 3;
    return [this.rgb[at], this.rgb[at + 1], this.rgb[at + 2]];
  }

  // The share of the box's pixels (min inclusive, max exclusive) for which test(rgb) holds.
  share(box, test) {
    let hits = 0, all = 0;
    for (let y = box.min.y; y < box.max.y; ++y)
      for (let x = box.min.x; x < box.max.x; ++x, ++all) if (test(this.pixel(x, y))) ++hits;
    return hits / all;
  }

  // The standard deviation of the brightness: a drawn game is far from one flat colour.
  brightnessSpread() {
    let sum = 0, squares = 0;
    const n = this.width * this.height;
    for (let p = 0; p < n; ++p) {
      const b = (this.rgb[p * 3] + this.rgb[p * 3 + 1] + this.rgb[p * 3 + 2]) / 3;
      sum += b;
      squares += b * b;
    }
    return Math.sqrt(squares / n - (sum / n) ** 2);
  }

  // The share of the box's pixels whose largest channel difference between two pictures of one
  // size is above the threshold.
  static shareDiffering(a, b, box, threshold) {
    let hits = 0, all = 0;
    for (let y = box.min.y; y < box.max.y; ++y)
      for (let x = box.min.x; x < box.max.x; ++x, ++all) {
        const at = (y * a.width + x) * 3;
        let d = 0;
        for (let c = 0; c < 3; ++c) d = Math.max(d, Math.abs(a.rgb[at + c] - b.rgb[at + c]));
        if (d > threshold) ++hits;
      }
    return hits / all;
  }

  // The mean difference of all channels of all pixels, 0..255.
  static meanDifference(a, b) {
    let sum = 0;
    for (let i = 0; i < a.rgb.length; ++i) sum += Math.abs(a.rgb[i] - b.rgb[i]);
    return sum / a.rgb.length;
  }

  whole() {
    return { min: { x: 0, y: 0 }, max: { x: this.width, y: this.height } };
  }
}
