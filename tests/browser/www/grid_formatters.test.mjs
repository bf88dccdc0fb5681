// jqGrid's own formatters that join the cell value into markup (email, link, showlink, checkbox and
// defaultFormat, the others' fallback) get the value HTML-encoded by grid.zq.js, plain and minified:
// markup in the data shows as text and runs nothing, a link to a script scheme is no link, plain values
// keep jqGrid's output and the cells still unformat to their values.
export const server = { static: ["www/files", "tests/browser/www/pages"] };

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  const evil = "<img src=x onerror=window.__ran=(window.__ran||0)+1>";
  for (const variant of ["", "?min"]) {
    await page.goto(t.url("/grid-formatters.html" + variant));
    await page.waitForFunction(() => document.readyState === "complete");
    const cells = await page.evaluate((evil) => {
      $("#F").jqGrid({
        datatype: "local", rowNum: 10, height: "auto",
        data: [
          { id: "plain", mail: "ann@example.com", link: "http://example.com/a?b=1&c=2", show: "Order 1", check: "yes",
            num: "7", sel: "1" },
          { id: "r<2>&", mail: evil, link: evil, show: evil, check: evil + "\"", num: evil, sel: evil },
          { id: "r3", mail: "", link: "javascript:window.__ran=99", show: "x", check: "", num: "", sel: "" },
        ],
        colNames: ["Mail", "Link", "Show", "Check", "Num", "Sel"],
        colModel: [
          { name: "mail", formatter: "email" },
          { name: "link", formatter: "link", formatoptions: { target: "_blank" } },
          { name: "show", formatter: "showlink", formatoptions: { baseLinkUrl: "order.html", idName: "oid" } },
          { name: "check", formatter: "checkbox", formatoptions: { disabled: false } },
          { name: "num", formatter: "integer", formatoptions: { defaultValue: "-" } },
          { name: "sel", formatter: "select", editoptions: { value: "1:One;2:Two" } },
        ],
      });
      const html = (id, col) => document.getElementById(id).cells[col].innerHTML;
      const cell = (id, col) => $("#F").jqGrid("getCell", id, col);
      return {
        plain: [0, 1, 2, 3, 4, 5].map((i) => html("plain", i)),
        evilText: [0, 1, 2].map((i) => $(html("r<2>&", i)).text()),
        evilImgs: $("#F img").length,
        evilCheck: document.getElementById("r<2>&").cells[3].firstChild.value,
        evilShowHref: $(document.getElementById("r<2>&").cells[2]).find("a").attr("href"),
        scriptLink: [html("r3", 1), document.getElementById("r3").cells[1].getElementsByTagName("a").length],
        empty: [html("r3", 0), html("r3", 3).indexOf("checked") < 0, html("r3", 4), html("r3", 5)],
        unformatted: [cell("plain", "mail"), cell("plain", "link"), cell("r<2>&", "mail"), cell("r<2>&", "show"),
          cell("plain", "check"), cell("r<2>&", "check")],
      };
    }, evil);
    await page.waitForTimeout(300);  // an image that loads (fails) would run its handler by now
    a.deepEqual(cells.plain, [
      "<a href=\"mailto:ann@example.com\">ann@example.com</a>",
      "<a target=\"_blank\" href=\"http://example.com/a?b=1&amp;c=2\">http://example.com/a?b=1&amp;c=2</a>",
      "<a href=\"order.html?oid=plain\">Order 1</a>",
      "<input type=\"checkbox\" checked=\"checked\" value=\"yes\" offval=\"no\">",
      "7",
      "One",
    ], variant);
    a.deepEqual(cells.evilText, [evil, evil, evil], variant);
    a.equal(cells.evilImgs, 0, variant);
    a.equal(cells.evilCheck, (evil + "\"").toLowerCase(), variant);
    a.equal(cells.evilShowHref, "order.html?oid=r<2>&", variant);
    a.deepEqual(cells.scriptLink, ["javascript:window.__ran=99", 0], variant);
    a.deepEqual(cells.empty, ["&nbsp;", true, "-", "&nbsp;"], variant);
    a.deepEqual(cells.unformatted, ["ann@example.com", "http://example.com/a?b=1&c=2", evil, evil, "Yes", "No"],
      variant);
    a.equal(await page.evaluate(() => window.__ran), undefined, variant);

    // The server's own formatter functions: the value shows as text in the link, the picture and the server
    // link; a click on the link or on the centred picture gives its handler the row and the cell's value.
    const own = await page.evaluate((evil) => {
      const f = window.zqServerFormatters;
      $("#L").jqGrid({
        datatype: "local", height: "auto",
        data: [{ id: "o1", Customer: evil, Photo: evil, Web: evil }, { id: "o2", Customer: "Ann", Photo: "p2", Web: "" }],
        colNames: ["Customer", "Photo", "Web"],
        colModel: ["Customer", "Photo", "Web"].map((n) => $.extend({ name: n }, f[n])),
      });
      const row = document.getElementById("o1");
      return {
        texts: [$(row.cells[0]).text(), $(row.cells[2]).text()],
        imgs: $("#L img").map(function () { return [[this.className, this.getAttribute("cellvalue"), this.title]]; }).get(),
        cells: [$("#L").getCell("o1", "Customer"), $("#L").getCell("o1", "Photo"), $("#L").getCell("o2", "Web")],
      };
    }, evil);
    a.deepEqual(own.texts, [evil, evil], variant);
    a.deepEqual(own.imgs, [["Photo_previewstaticimg", evil, evil], ["Photo_previewstaticimg", "p2", "p2"]], variant);
    a.deepEqual(own.cells, [evil, evil, ""], variant);
    await page.click("#o1 td:nth-child(1) a");
    await page.click("#o2 td:nth-child(2) a");
    a.deepEqual(await page.evaluate(() => [window.__clicked, window.__pic]), [["o1", evil], ["o2", "p2"]], variant);
    await page.waitForTimeout(200);
    a.equal(await page.evaluate(() => window.__ran), undefined, variant);
  }
  a.deepEqual(errors, []);
}
