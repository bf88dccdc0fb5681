// The Panels page of the showcase: group boxes in the jQuery UI look and the classic look show their
// captions (as text) in the frame's caption bar; the group box's style sheet is linked.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("dialog", (d) => { errors.push("dialog: " + d.message()); d.dismiss(); });
  await page.goto(t.url("/panels"));
  a.equal(await page.title(), "Panels");

  // Group boxes: both looks show their caption inside the frame's caption bar.
  const box = (id) => page.evaluate((i) => {
    const $b = $("#" + i), $t = $("#" + i + "_HEADER_TITLE");
    const r = $b[0].getBoundingClientRect(), c = $t[0].getBoundingClientRect();
    return {
      cls: $b.attr("class"), text: $t.text(), visible: $t.is(":visible"),
      barClass: $t.parent().attr("class"), spanClass: $t.attr("class") || "",
      inside: c.left >= r.left && c.right <= r.right, nearTop: Math.abs(c.top - r.top) < 20,
      labels: $b.find("span,div").filter(function () { return /^(Order|Shipped|Net|Freight)/.test($(this).text()); }).length,
    };
  }, id);
  let b = await box("GBXORDER");
  a.equal(b.cls, "jqtheme ui-widget ui-widget-content ui-corner-all");
  a.equal(b.text, "Order");
  a.ok(b.visible && b.inside && b.nearTop, JSON.stringify(b));
  a.equal(b.barClass, "zqgroupbox-header-title ui-widget-header ui-corner-top");
  a.ok(b.labels >= 2);
  b = await box("GBXTOTALS");
  a.equal(b.cls, "vcltheme ui-widget ui-widget-content ui-corner-all");
  a.equal(b.text, "Totals");
  a.ok(b.visible && b.inside && b.nearTop, JSON.stringify(b));
  a.equal(b.spanClass, "ui-widget-header ui-corner-all");
  // The classic caption sits over the frame's top edge.
  a.ok(await page.evaluate(() => $("#GBXTOTALS_HEADER_TITLE")[0].getBoundingClientRect().top <
    $("#GBXTOTALS")[0].getBoundingClientRect().top));
  a.ok(await page.evaluate(() => [...document.styleSheets].some((s) => /vornik\.groupbox/.test(s.href || ""))));

  a.deepEqual(errors, []);
}
