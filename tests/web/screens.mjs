// Screens compared index for index: the headless host's indexed PNG
// against the canvas's RGBA pixels, read back through the PNG's palette.
import { readFileSync, writeFileSync } from 'node:fs';
import { decode, encode } from 'fast-png';

export const WIDTH = 640;
export const HEIGHT = 480;

// The colour index of every pixel of a 4-bit indexed PNG, and its palette.
export function readIndexedPng(path) {
  const png = decode(readFileSync(path));
  if (png.width !== WIDTH || png.height !== HEIGHT || png.depth !== 4 || !png.palette) {
    throw new Error(`${path}: expected a ${WIDTH}x${HEIGHT} 4-bit indexed PNG`);
  }
  const indices = new Uint8Array(WIDTH * HEIGHT);
  const rowBytes = WIDTH / 2;
  for (let y = 0; y < HEIGHT; ++y) {
    for (let x = 0; x < WIDTH; ++x) {
      const byte = png.data[y * rowBytes + (x >> 1)];
      indices[y * WIDTH + x] = x % 2 === 0 ? byte >> 4 : byte & 0x0f;
    }
  }
  return { indices, palette: png.palette };
}

function paletteIndexOf(palette, r, g, b) {
  return palette.findIndex(([pr, pg, pb]) => pr === r && pg === g && pb === b);
}

// The first pixel where the canvas does not show the expected index's
// colour, described; null when every pixel does.
export function firstDifference(expected, rgba) {
  const { indices, palette } = expected;
  for (let i = 0; i < indices.length; ++i) {
    const [r, g, b] = palette[indices[i]];
    const at = i * 4;
    if (rgba[at] === r && rgba[at + 1] === g && rgba[at + 2] === b) continue;
    const actual = paletteIndexOf(palette, rgba[at], rgba[at + 1], rgba[at + 2]);
    const shown = actual >= 0 ? `index ${actual}` : 'a colour outside the palette';
    return `pixel (${i % WIDTH}, ${Math.floor(i / WIDTH)}): expected index ${indices[i]} ` +
           `(${r}, ${g}, ${b}), the canvas shows ${shown} ` +
           `(${rgba[at]}, ${rgba[at + 1]}, ${rgba[at + 2]})`;
  }
  return null;
}

// Keeps the canvas as a PNG beside a failing comparison.
export function writeRgbaPng(path, rgba) {
  const rgb = new Uint8Array(WIDTH * HEIGHT * 3);
  for (let i = 0; i < WIDTH * HEIGHT; ++i) rgb.set(rgba.subarray(i * 4, i * 4 + 3), i * 3);
  writeFileSync(path, encode({ width: WIDTH, height: HEIGHT, data: rgb, channels: 3, depth: 8 }));
}
