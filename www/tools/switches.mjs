// The toggle button's and the theme switcher's browser files, laid out by layout.mjs with its
// helpers (`read`, `nm`, `src`, `pair`, `write`, `copyDir`, `minJs`).
import fs from "node:fs";
import zlib from "node:zlib";

// jQuery Toggles 4.0.0 (MIT) with our layer (src/patches/jquery.toggles.zq.js). Started again
// on the same element the plugin bound its click handler a second time, so that a click
// switched twice: its handler is named and replaced.
export async function layToggles({ read, nm, src, pair, minJs }) {
  const dir = nm("jquery-toggles/");
  const bind = "el.on('click', clickHandler);";
  const plugin = read(dir + "toggles.js");
  if (plugin.split(bind).length !== 2) throw new Error("toggles.js: the click binding is not where expected");
  const layer = read(src("patches/jquery.toggles.zq.js"));
  const text = plugin.replace(bind, "el.off('click.toggles').on('click.toggles', clickHandler);") + "\n" + layer;
  await pair("jq/toggles/toggles.js", text, await minJs(text, "toggles.js"));
  await pair("css/toggles/toggles.css", read(dir + "css/toggles.css") + "\n" + read(src("patches/jquery.toggles.zq.css")));
  // The package's "css/themes/toggles-<name>.css" go by the names the button links.
  for (const f of fs.readdirSync(dir + "css/themes")) {
    const m = /^toggles-([a-z]+)\.css$/.exec(f);
    if (!m || m[1] === "all") continue;
    await pair("css/toggles/themes/toggle-" + m[1] + ".css", read(dir + "css/themes/" + f));
  }
}

// The theme switcher's built-in themes: name, the key of its icons ("theme_<30|90>_<key>.png") and,
// for the ten that no package ships, the jQuery UI 1.10.4 theme that stands in for it under its name.
export const SWITCHER_THEMES = [
  ["black-tie", "black_tie"], ["blitzer", "blitzer"], ["cupertino", "cupertino"], ["dark-hive", "dark_hive"],
  ["dot-luv", "dot_luv"], ["eggplant", "eggplant"], ["excite-bike", "excite_bike"], ["flick", "flick"],
  ["hot-sneaks", "hot_sneaks"], ["humanity", "humanity"], ["le-frog", "le_frog"], ["mint-choc", "mint_choco"],
  ["overcast", "overcast"], ["pepper-grinder", "pepper_grinder"], ["redmond", "windoze"],
  ["smoothness", "smoothness"], ["south-street", "south_street"], ["start", "start_menu"], ["sunny", "sunny"],
  ["swanky-purse", "swanky_purse"], ["trontastic", "trontastic"], ["ui-darkness", "ui_dark"],
  ["ui-lightness", "ui_light"], ["vader", "black_matte"],
  ["jface", "jface", "cupertino"], ["jflick", "jflick", "flick"], ["jmango", "jmango", "ui-lightness"],
  ["jmetro", "jmetro", "overcast"], ["jwin8", "jwin8", "redmond"], ["bootstrap", "bootstrap", "smoothness"],
  ["absolution", "absolution", "humanity"], ["aristo", "aristo", "start"], ["delta", "delta", "dark-hive"],
  ["selene", "selene", "pepper-grinder"],
];

// --- PNG (RGB, no filter, one IDAT) ------------------------------------------------------------
const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, "ascii");
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

/** A PNG of `w` x `h` RGB pixels (`rgb`: 3 bytes a pixel, rows top down). */
export function png(w, h, rgb) {
  const raw = Buffer.alloc((w * 3 + 1) * h);
  for (let y = 0; y < h; y++) Buffer.from(rgb.buffer, y * w * 3, w * 3).copy(raw, y * (w * 3 + 1) + 1);
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w, 0);
  ihdr.writeUInt32BE(h, 4);
  ihdr[8] = 8; // bit depth
  ihdr[9] = 2; // RGB
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk("IHDR", ihdr),
    chunk("IDAT", zlib.deflateSync(raw)), chunk("IEND", Buffer.alloc(0))]);
}

/** The colours of a theme sheet's rule that starts with `selector`: background and border. */
function ruleColours(css, selector) {
  const at = css.indexOf("\n" + selector);
  if (at < 0) throw new Error("theme sheet without " + selector);
  const body = css.slice(css.indexOf("{", at), css.indexOf("}", at));
  const hex = (re) => {
    const m = re.exec(body);
    if (!m) throw new Error("theme sheet: no colour in " + selector);
    let h = m[1].slice(1);
    if (h.length === 3) h = h.replace(/./g, "$&$&");
    return [0, 2, 4].map((i) => parseInt(h.slice(i, i + 2), 16));
  };
  return { bg: hex(/background(?:-color)?:\s*(#[0-9a-fA-F]{3,6})\b/), border: hex(/border:[^;]*(#[0-9a-fA-F]{3,6})\b/) };
}

/** A small picture of a widget in the theme's colours: a header band, content, two buttons. */
export function themeIcon(css, w, h) {
  const content = ruleColours(css, ".ui-widget-content {");
  const header = ruleColours(css, ".ui-widget-header {");
  const normal = ruleColours(css, ".ui-state-default,");
  const active = ruleColours(css, ".ui-state-active,");
  const px = new Uint8Array(w * h * 3);
  const fill = (x0, y0, x1, y1, c) => {
    for (let y = Math.max(0, y0); y < Math.min(h, y1); y++)
      for (let x = Math.max(0, x0); x < Math.min(w, x1); x++) px.set(c, (y * w + x) * 3);
  };
  const box = (x0, y0, x1, y1, c) => {
    fill(x0, y0, x1, y1, c.border);
    fill(x0 + 1, y0 + 1, x1 - 1, y1 - 1, c.bg);
  };
  box(0, 0, w, h, content);
  const band = Math.round(h * 0.28);
  box(0, 0, w, band, header);
  const bw = Math.round(w * 0.36), bh = Math.max(4, Math.round(h * 0.22)), top = band + Math.round(h * 0.2);
  box(Math.round(w * 0.08), top, Math.round(w * 0.08) + bw, top + bh, normal);
  box(Math.round(w * 0.56), top, Math.round(w * 0.56) + bw, top + bh, active);
  return png(w, h, px);
}

// The switcher's plugin, its icons (drawn from each theme sheet at 90 x 80 and 30 x 27), the stand-in
// themes and PreloadJS 1.0.1 under the 0.6.0 names the switcher links.
export async function layThemeSwitcher({ read, nm, write, pair, copyDir }) {
  for (const [name, key, standIn] of SWITCHER_THEMES) {
    const dir = nm("jquery-ui/themes/" + (standIn || name));
    const css = read(dir + "/jquery-ui.css");
    if (standIn) {
      const note = "/*! The theme \"" + name + "\": jQuery UI 1.10.4's \"" + standIn + "\" stands in for it */\n";
      await pair("ui-themes/" + name + "/jquery-ui.css", note + css);
      copyDir(dir + "/images", "ui-themes/" + name + "/images");
    }
    write("jq/jquery_ui/theme.switcher.images/theme_90_" + key + ".png", themeIcon(css, 90, 80));
    write("jq/jquery_ui/theme.switcher.images/theme_30_" + key + ".png", themeIcon(css, 30, 27));
  }
  write("jq/jquery_ui/preloadjs-0.6.0.combined.js", read(nm("preloadjs/lib/preloadjs.js")));
  write("jq/jquery_ui/preloadjs-0.6.0.min.js", read(nm("preloadjs/lib/preloadjs.min.js")));
}
