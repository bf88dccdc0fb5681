// The toggle button's and the theme switcher's browser files, laid out by layout.mjs with its
// helpers (`read`, `nm`, `src`, `pair`, `write`, `minJs`).
import fs from "node:fs";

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
  await pair("css/toggles/toggles.css", read(dir + "css/toggles.css"));
  // The package's "css/themes/toggles-<name>.css" go by the names the button links.
  for (const f of fs.readdirSync(dir + "css/themes")) {
    const m = /^toggles-([a-z]+)\.css$/.exec(f);
    if (!m || m[1] === "all") continue;
    await pair("css/toggles/themes/toggle-" + m[1] + ".css", read(dir + "css/themes/" + f));
  }
}
