// Reads the one QR Code symbol of a binary PGM picture (P5, 8-bit grey) given on standard input
// with jsQR and writes the bytes it carries to standard output, exactly. Status 1 when jsQR finds
// no symbol, 2 when the input is not such a picture. The tests convert PNG and JPEG files to PGM
// first, so that only the reader under test runs here.
'use strict';
const jsQR = require('jsqr');

const input = require('fs').readFileSync(0);
// Header: "P5", width, height and the largest value, separated by white space (comments are not
// written by the converter the tests use).
const header = /^P5\s+(\d+)\s+(\d+)\s+(\d+)\s/.exec(input.toString('latin1', 0, 64));
if (!header || Number(header[3]) !== 255) {
  process.stderr.write('not an 8-bit binary PGM picture\n');
  process.exit(2);
}
const width = Number(header[1]);
const height = Number(header[2]);
const grey = input.subarray(header[0].length);
if (grey.length < width * height) {
  process.stderr.write('the picture is cut short\n');
  process.exit(2);
}
const rgba = new Uint8ClampedArray(width * height * 4);
for (let i = 0; i < width * height; ++i) {
  rgba[4 * i] = rgba[4 * i + 1] = rgba[4 * i + 2] = grey[i];
  rgba[4 * i + 3] = 255;
}
const symbol = jsQR(rgba, width, height);
if (!symbol) process.exit(1);
process.stdout.write(Buffer.from(symbol.binaryData));
