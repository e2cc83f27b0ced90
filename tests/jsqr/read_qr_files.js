// Reads the one QR Code symbol of each binary PGM picture (P5, 8-bit grey) named on the command
// line with jsQR, in one process for many pictures, and writes one line per picture: the bytes it
// carries in base64, or "-" when jsQR finds no symbol or the file is not such a picture.
'use strict';
const fs = require('fs');
const jsQR = require('jsqr');

for (const path of process.argv.slice(2)) {
  const input = fs.readFileSync(path);
  const header = /^P5\s+(\d+)\s+(\d+)\s+(\d+)\s/.exec(input.toString('latin1', 0, 64));
  if (!header || Number(header[3]) !== 255) {
    process.stdout.write('-\n');
    continue;
  }
  const width = Number(header[1]);
  const height = Number(header[2]);
  const grey = input.subarray(header[0].length);
  const rgba = new Uint8ClampedArray(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    rgba[4 * i] = rgba[4 * i + 1] = rgba[4 * i + 2] = grey[i];
    rgba[4 * i + 3] = 255;
  }
  const symbol = jsQR(rgba, width, height);
  process.stdout.write(symbol ? Buffer.from(symbol.binaryData).toString('base64') + '\n' : '-\n');
}
