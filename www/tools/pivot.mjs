// The pivot table's browser side: PivotTable.js 1.6.3 (MIT) with its D3 and Google Charts renderers
// and its translation files, the data written as text (below), ending with our layer of the server's aggregator names
// (src/patches/pivot.aggregators.layer.js), and D3 3.5.17 (BSD-3-Clause) for the D3 renderers, under
// the names the pivot links: scripts in jq/pivottable/, the style sheet in css/pivottable/ (with the look of
// the D3 treemap's boxes, src/patches/pivot.d3.css).
// PivotTable.js writes the data's values into the page as markup (innerHTML, .html()): a value
// "</script><b>x" would become a bold "x", a crafted one would run. The layout writes every value,
// attribute name and aggregator or renderer name as text instead; only the developer's locale strings
// stay markup. Each replacement must find its text, so that another version of the file fails the layout.
const AS_TEXT = [
  ["th.innerHTML = c;", "th.textContent = c;", 1],
  ["th.innerHTML = colKey[j];", "th.textContent = colKey[j];", 1],
  ["th.innerHTML = r;", "th.textContent = r;", 1],
  ["th.innerHTML = txt;", "th.textContent = txt;", 1],
  ["td.innerHTML = aggregator.format(val);", "td.textContent = aggregator.format(val);", 1],
  ["td.innerHTML = totalAggregator.format(val);", "td.textContent = totalAggregator.format(val);", 3],
  ['filterItem.append($("<span>").html(k));', 'filterItem.append($("<span>").text(k));', 1],
  ['$("<option>").val(x).html(x)', '$("<option>").val(x).text(x)', 2],
];

function valuesAsText(text) {
  for (const [from, to, count] of AS_TEXT) {
    const parts = text.split(from);
    if (parts.length - 1 !== count) throw new Error(`pivot.js: "${from}" found ${parts.length - 1} times, not ${count}`);
    text = parts.join(to);
  }
  return text;
}

export async function layPivot({ read, nm, src, pair, write }) {
  const dist = nm("pivottable/dist/");
  await pair("jq/pivottable/pivot.js",
    valuesAsText(read(dist + "pivot.js")) + "\n" + read(src("patches/pivot.aggregators.layer.js")));
  for (const f of ["d3_renderers", "gchart_renderers"]) {
    await pair("jq/pivottable/" + f + ".js", read(dist + f + ".js"), read(dist + f + ".min.js"));
  }
  // The translation files are linked by the name the developer gives, no twin.
  for (const lang of ["es", "fr", "pt", "tr"]) write("jq/pivottable/pivot." + lang + ".js", read(dist + "pivot." + lang + ".js"));
  // The sheet carries the look of the D3 treemap's boxes, which the renderer leaves to the page.
  await pair("css/pivottable/pivot.css", read(dist + "pivot.css") + "\n" + read(src("patches/pivot.d3.css")));
  write("jq/pivottable/d3.v3.min.js", read(nm("d3/d3.min.js")));
}
