// The literals the server writes for the grid's simple sub-grid, grouping view, column group headers, key
// bindings and sort icons, handed to jqGrid 4.6.0 as laid out (plain and minified) on the desktop pages'
// jQuery 1.8.2: each text below is a golden of tests/components/grid (GridSubGridTest, GridGroupingTest,
// GridKeysAndHeadersTest), and so are the server's grouping and sub-grid actions (GridApiTest's forms,
// "$(grid).groupingGroupBy([...],null)" and the like). A sub-grid opens from the rows document of its
// parent's id and loads again when opened again, also from the server; the groups, their summary, the
// spanning header and Enter's handler do what they say; the server regroups, folds a group and ungroups.
export const server = { static: ["www/files", "tests/browser/www/pages"] };

// The sub-grid's columns: three, the product mapped, the quantity right-aligned, no widths.
const subGridModel = [{"mapping":["","ProductName",""],"width":[null,null,null],
  "name":["date","product","qty"],"align":["left","left","right"]}];
// One group with its summary.
const groupingView = {"groupField":["status"],"groupText":["<b>{0}<\/b>"],"groupColumnShow":[false],
  "displayField":[false],"groupSummary":[true],"groupOrder":["asc"]};
const groupHeaders = {useColSpanStyle:true,groupHeaders:[{numberOfColumns:2,titleText:"Price",
  startColumnName:"unitprice"}]};
const viewsortcols = [false,"horizontal",true];

export default async function (page, t) {
  const a = t.assert;
  const asked = [];
  page.on("request", (r) => { if (r.url().includes("/gridsubrows.xml")) asked.push(new URL(r.url()).searchParams.get("id")); });
  for (const variant of ["", "?min"]) {
    asked.length = 0;
    await page.goto(t.url("/gridgroups.html" + variant));
    await page.waitForFunction(() => document.readyState === "complete");

    // A customer grid whose rows open a sub-grid of orders.
    await page.evaluate((model) => new Promise((resolve) => {
      $("#S").jqGrid({
        url: "/gridparents.xml", datatype: "xml", autoencode: true, colNames: ["Customer"],
        colModel: [{ name: "company", width: 200 }], subGrid: true, subGridUrl: "/gridsubrows.xml",
        subGridModel: model, loadComplete: () => setTimeout(resolve, 0),
      });
    }), subGridModel);
    a.equal(await page.locator("#S tr.jqgrow").count(), 2, variant);

    const opened = async () => {
      await page.click("#S tr#\\37  td.sgcollapsed");
      await page.waitForFunction(() => $("#S_7 tr.ui-subtblcell").length === 2);
      return page.evaluate(() => ({
        heads: $("#S_7 th").map(function () { return $(this).text(); }).get(),
        widths: $("#S_7 th").map(function () { return this.style.width; }).get(),
        cells: $("#S_7 tr.ui-subtblcell:first td").map(function () { return $(this).text(); }).get(),
        aligns: $("#S_7 tr.ui-subtblcell:first td").map(function () { return $(this).attr("align"); }).get(),
        markup: $("#S_7 b").length,
      }));
    };
    const first = await opened();
    a.deepEqual(first, {
      heads: ["date", "product", "qty"], widths: ["", "", ""],
      // The rows document carries the cells' text HTML-encoded, as the grid shows cells with autoencode.
      cells: ["2024-01-31", "Tea <b>", "12"], aligns: ["left", "left", "right"], markup: 0,
    }, variant);
    // Closed and opened again: the rows are asked for again (reloadOnExpand), by the parent's id.
    await page.click("#S tr#\\37  td.sgexpanded");
    a.equal(await page.locator("#S_7").count(), 0);
    a.deepEqual(await opened(), first);
    a.deepEqual(asked, ["7", "7"]);
    // The server's actions open, close and toggle a row's sub-grid.
    await page.evaluate(() => $("#S").expandSubGridRow(8));
    await page.waitForFunction(() => $("#S_8 tr.ui-subtblcell").length === 2);
    const served = await page.evaluate(() => {
      $("#S").collapseSubGridRow(8);
      const r = [$("#S_8").is(":visible")];
      $("#S").toggleSubGridRow(8);
      r.push($("#S_8").is(":visible"), $("#S tr#\\38  td.sgexpanded").length);
      $("#S").toggleSubGridRow(8);
      r.push($("#S_8").is(":visible"));
      return r;
    });
    a.deepEqual(served, [false, true, 1, false], variant);
    a.deepEqual(asked.slice(2, 3), ["8"]);

    // An orders grid grouped by status with the summed quantity, a header over the two price columns,
    // Enter on the selected row reaching its handler with the row's id, and horizontal sort icons.
    const grouped = await page.evaluate(({ view, headers, icons }) => {
      window.__entered = [];
      window.go = (rowid) => window.__entered.push(rowid);
      const rows = [
        { id: "1", status: "open", product: "Tea", qty: 2, unitprice: 1.5, discount: 0 },
        { id: "2", status: "shipped", product: "Coffee", qty: 4, unitprice: 3, discount: 0.1 },
        { id: "3", status: "open", product: "Milk", qty: 3, unitprice: 0.9, discount: 0 },
      ];
      const g = $("#O");
      g.jqGrid({
        datatype: "local", data: rows, rowNum: 20, colNames: ["Status", "Product", "Quantity", "Unit price", "Discount"],
        colModel: [{ name: "status" }, { name: "product" }, { name: "qty", summaryType: "sum" }, { name: "unitprice" },
          { name: "discount" }],
        grouping: true, groupingView: view, viewsortcols: icons, sortname: "product",
      });
      g.jqGrid("setGroupHeaders", headers);
      g.jqGrid("bindKeys", {onEnter:function(rowid){go(rowid);},scrollingRows:false});
      const price = $("#gview_O th").filter(function () { return $.trim($(this).text()) === "Price"; });
      return {
        groups: $("#O tr.jqgroup").map(function () { return $(this).find("b").text(); }).get(),
        sums: $("#O tr.jqfoot td[aria-describedby=O_qty]").map(function () { return $(this).text(); }).get(),
        statusShown: $("#O td[aria-describedby=O_status]:visible").length,
        price: [price.length, price.attr("colspan")],
        icons: $("#O_product span.s-ico span.ui-i-asc").length,
      };
    }, { view: groupingView, headers: groupHeaders, icons: viewsortcols });
    a.deepEqual(grouped, { groups: ["open", "shipped"], sums: ["5", "4"], statusShown: 0, price: [1, "2"], icons: 1 },
      variant);
    await page.click("#O tr#\\33  td[aria-describedby=O_product]");
    await page.keyboard.press("Enter");
    a.deepEqual(await page.evaluate(() => window.__entered), ["3"], variant);

    // The server regroups by product, folds the second group and ends the grouping.
    const regrouped = await page.evaluate(() => {
      const g = $("#O"), heads = () => $("#O tr.jqgroup").map(function () { return $(this).find("b").text(); }).get();
      g.groupingGroupBy(["product"],null);
      const r = [heads()];
      g.groupingToggle("Oghead_0_1");
      r.push($("#O tr.jqgrow:visible").map(function () { return this.id; }).get());
      g.groupingRemove(true);
      r.push($("#O tr.jqgroup").length, $("#O tr.jqgrow").length);
      return r;
    });
    a.deepEqual(regrouped, [["Coffee", "Milk", "Tea"], ["2", "1"], 0, 3], variant);
  }
}
