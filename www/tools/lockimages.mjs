// Draws the lock indicator's animated images: css/loading-animation/<colour>/LoadingN.gif
// at the sizes the lock indicator announces for each image (its width and
// height attributes must match the picture). Square images are rotating
// rings of dots, wide ones a sweeping bar; each N gets its own variation so
// that the twenty choices look different.
import fs from "node:fs";
import path from "node:path";
import gifenc from "gifenc";
const { GIFEncoder } = gifenc;

/** Width and height of Loading1..Loading20, in that order. */
export const LOCK_IMAGE_SIZES = [
  [220, 19], [32, 32], [66, 66], [100, 100], [54, 55], [128, 15], [50, 50], [35, 35], [28, 28], [24, 24],
  [140, 18], [65, 65], [75, 75], [50, 50], [24, 24], [160, 20], [100, 100], [50, 50], [80, 27], [75, 75],
];

/** Colour folder name -> RGB of the full-strength shade. */
export const LOCK_IMAGE_COLOURS = {
  black: [0, 0, 0], blue: [30, 90, 200], green: [30, 150, 50], pink: [230, 80, 160], red: [210, 30, 30],
};

const FRAMES = 12;
const SHADES = 16; // palette: 0 = transparent background, 1..SHADES = colour ramp

function palette(rgb) {
  const p = [[255, 255, 255]];
  for (let i = 1; i <= SHADES; i++) {
    const a = i / SHADES; // blend towards white for the faint shades
    p.push(rgb.map((c) => Math.round(255 + (c - 255) * a)));
  }
  return p;
}

function ringFrame(w, h, frame, variant) {
  const px = new Uint8Array(w * h);
  const cx = (w - 1) / 2, cy = (h - 1) / 2, R = Math.min(w, h) / 2;
  const dots = 8 + (variant % 3) * 2;
  const dotR = Math.max(1.2, R * (0.12 + (variant % 4) * 0.02));
  const ringR = R - dotR - 0.5;
  for (let d = 0; d < dots; d++) {
    const ang = (2 * Math.PI * d) / dots - Math.PI / 2;
    const x0 = cx + ringR * Math.cos(ang), y0 = cy + ringR * Math.sin(ang);
    // the head of the trail moves one dot per frame
    const age = (frame * dots / FRAMES - d + dots * 4) % dots;
    const shade = Math.max(1, Math.round(SHADES * (1 - age / dots)));
    for (let y = Math.floor(y0 - dotR); y <= Math.ceil(y0 + dotR); y++) {
      for (let x = Math.floor(x0 - dotR); x <= Math.ceil(x0 + dotR); x++) {
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        if ((x - x0) ** 2 + (y - y0) ** 2 <= dotR * dotR) px[y * w + x] = shade;
      }
    }
  }
  return px;
}

function barFrame(w, h, frame, variant) {
  const px = new Uint8Array(w * h);
  const seg = Math.max(4, Math.round(w / (6 + (variant % 3))));
  const pos = Math.round(((w + seg) * frame) / FRAMES) - seg;
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const edge = y === 0 || y === h - 1 || x === 0 || x === w - 1;
      if (edge) px[y * w + x] = Math.round(SHADES / 2);
      else if (x >= pos && x < pos + seg) px[y * w + x] = SHADES;
    }
  }
  return px;
}

/** One animated GIF as bytes. */
export function lockImage(w, h, rgb, variant) {
  const gif = GIFEncoder();
  const pal = palette(rgb);
  const wide = w >= 2 * h;
  for (let f = 0; f < FRAMES; f++) {
    const px = wide ? barFrame(w, h, f, variant) : ringFrame(w, h, f, variant);
    gif.writeFrame(px, w, h, {
      palette: f === 0 ? pal : undefined, delay: 80, repeat: 0, transparent: true, transparentIndex: 0, dispose: 2,
    });
  }
  gif.finish();
  return gif.bytes();
}

/** Writes every colour folder with Loading1.gif .. Loading20.gif. */
export function writeLockImages(dir) {
  for (const [name, rgb] of Object.entries(LOCK_IMAGE_COLOURS)) {
    fs.mkdirSync(path.join(dir, name), { recursive: true });
    LOCK_IMAGE_SIZES.forEach(([w, h], i) => {
      fs.writeFileSync(path.join(dir, name, "Loading" + (i + 1) + ".gif"), lockImage(w, h, rgb, i));
    });
  }
}
