// The grid's libraries: jqGrid 4.6.0 (npm "jqgrid" 4.6.4, MIT), its locale files, the add-ons
// the custom search links and the two-list column chooser (ui.multiselect) with their sheets.
// Our own grid script (src/jq/jqgrid/grid.zq.js) is laid out with the other own sources.
import fs from "node:fs";

// The package wraps its main and English locale file into a CommonJS function written between
// "//@add" marker lines; a page wants the plain script, so each marked block goes.
export function dropAddBlocks(text, name) {
  const marks = (text.match(/^\/\/@add\r?$/gm) || []).length;
  if (marks % 2 !== 0) throw new Error(name + ": unpaired //@add marker");
  return text.replace(/^\/\/@add\r?\n[\s\S]*?^\/\/@add\r?\n/gm, "");
}

// The add-ons redefine the navigator's searchGrid with the deprecated dialog of a plugin no page
// links (searchFilter); the custom search needs only their filterGrid and updateGridRows, so the
// old searchGrid goes and the plugin's own stays.
export function dropOldSearchGrid(text) {
  const from = text.indexOf("// This is the ols search Filter method used in navigator.");
  const to = text.indexOf("// methods taken from grid.custom.");
  if (from < 0 || to < from || !/searchGrid\s*:\s*function/.test(text.slice(from, to)))
    throw new Error("grid.addons.js: the old searchGrid was not found");
  const rest = text.slice(0, from) + text.slice(to);
  for (const m of ["updateGridRows", "filterGrid"])
    if (!new RegExp(m + "\\s*:\\s*function").test(rest)) throw new Error("grid.addons.js: " + m + " is missing");
  return rest;
}

// jqGrid gives its header rows (the column labels, the group headers, the search toolbar) the role
// "rowheader", which is a cell's: a screen reader then finds column headers outside any row and a
// header table without rows. They become rows; the one place that looks them up by that role (the
// showing and hiding of columns) finds them by their classes.
export function headerRowsAreRows(text) {
  const made = [
    ["<tr class='ui-jqgrid-labels' role='rowheader'>", "<tr class='ui-jqgrid-labels' role='row'>"],
    ["<tr class='ui-search-toolbar' role='rowheader'></tr>", "<tr class='ui-search-toolbar' role='row'></tr>"],
    ['$("<tr>", {role: "rowheader"}).addClass("ui-jqgrid-labels")', '$("<tr>", {role: "row"}).addClass("ui-jqgrid-labels")'],
    ["$('<tr>', {role: \"rowheader\"}).addClass(\"ui-jqgrid-labels jqg-third-row-header\")",
      "$('<tr>', {role: \"row\"}).addClass(\"ui-jqgrid-labels jqg-third-row-header\")"],
    ['$("tr[role=rowheader]",$t.grid.hDiv)', '$("tr.ui-jqgrid-labels, tr.ui-search-toolbar",$t.grid.hDiv)'],
  ];
  for (const [from, to] of made) {
    if (text.split(from).length !== 2) throw new Error("jquery.jqGrid.src.js: not once: " + from);
    text = text.replace(from, () => to);
  }
  if (text.includes("rowheader")) throw new Error("jquery.jqGrid.src.js: a header row of role rowheader is left");
  return text;
}

export async function layJqGrid({ read, nm, src, pair, write, minJs }) {
  const pkg = nm("jqgrid/");
  const main = dropAddBlocks(read(pkg + "js/jquery.jqGrid.src.js"), "jquery.jqGrid.src.js");
  if (!main.includes("jqGrid  4.6.0")) throw new Error("jquery.jqGrid.src.js: not jqGrid 4.6.0");
  // With our patch that names the fields and buttons the grid builds; the plugin's minified twin
  // goes by "jquery.jqGrid.min.js".
  const grid = headerRowsAreRows(main) + "\n" + read(src("patches/jquery.jqgrid.names.js"));
  write("jq/jqgrid/jquery.jqGrid.src.js", grid);
  write("jq/jqgrid/jquery.jqGrid.min.js", await minJs(grid, "jquery.jqGrid.src.js"));
  for (const f of fs.readdirSync(pkg + "js/i18n").filter((n) => /^grid\.locale-.*\.js$/.test(n)).sort()) {
    await pair("jq/jqgrid/i18n/" + f, dropAddBlocks(read(pkg + "js/i18n/" + f), f));
  }
  await pair("jq/jqgrid/grid.addons.js", dropOldSearchGrid(read(pkg + "plugins/grid.addons.js")));
  // The column chooser's two lists; the grid's localisation script reaches the widget as
  // $.ui.multiselectV1, and the patch lets it share $.fn.multiselect with the other two
  // multi-select widgets of the pages.
  await pair("jq/jquery_ui/ui.multiselect.js",
    read(pkg + "plugins/ui.multiselect.js") + "\n" + read(src("patches/ui.multiselect.v1.js")) + "\n" +
    read(src("patches/jquery.multiselect.bridge.js")));
  await pair("css/ui.jqgrid.css", read(pkg + "css/ui.jqgrid.css"));
  write("css/ui.multiselect.css", read(pkg + "plugins/ui.multiselect.css"));
}
