// The server-built cells page (its theme loaded, its cell templates never shown): ten products a page with
// their pictures from the database (PNG files of the session, a larger view on hover), a link per row asked for as the row is drawn, a "Pick" button per row made
// at render whose click names the row's product in the label, and an edit per row with the stock made once
// the page has loaded. Below, the orders: a quantity edit per row made at render and filled by the server,
// and a "Total" button kept per order id that prices the typed quantity (a wrong one is refused); paged on and
// back, each edit shows its own order's quantity, a cancelled order's hidden. The cells follow ten page
// changes of both grids without the page holding more components, stay inside their cells after a window and
// a column resize, and crafted cell requests are refused without running anything.
import { idle, labelMatches } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const T = "#GRDCELLS_JQ";
const cellSel = (col) => `${T} tr.jqgrow td[aria-describedby="GRDCELLS_JQ_${col}"]`;

const rowIds = (page) => page.$$eval(`${T} tr.jqgrow`, (rows) => rows.map((r) => r.id));

/** Waits until every row shows its picture, link, button and edit, and the page's cells are complete. */
async function cellsFilled(page) {
  await page.waitForFunction((t) => {
    const rows = [...document.querySelectorAll(`${t} tr.jqgrow`)];
    return rows.length > 0 && $(t).getLoadCompleted() && rows.every((r) => {
      const cell = (c) => r.querySelector(`td[aria-describedby="GRDCELLS_JQ_${c}"]`);
      const img = cell("picture").querySelector("img");
      const btn = cell("pick").querySelector("input[id^=BTNPICKCOLREG]");
      return img && img.complete && img.naturalWidth > 0 && cell("name").querySelector("a[href]") &&
        btn && btn.value === "Pick " + r.id && getComputedStyle(btn).visibility === "visible" &&
        cell("in_stock").querySelector("input");
    });
  }, T);
  await idle(page);
}

const O = "#GRDORDERS_JQ";
const orderSel = (col) => `${O} tr.jqgrow td[aria-describedby="GRDORDERS_JQ_${col}"]`;

/** Waits until every order row shows its quantity and its own Total button, and the page's cells are complete;
 * answers the rows as [id, quantity, Total button's element id]. */
async function ordersFilled(page, firstId) {
  await page.waitForFunction(([o, first]) => {
    const rows = [...document.querySelectorAll(`${o} tr.jqgrow`)];
    return rows.length > 0 && rows[0].id === first && $(o).getLoadCompleted() && rows.every((r) => {
      const cell = (c) => r.querySelector(`td[aria-describedby="GRDORDERS_JQ_${c}"]`);
      const qty = cell("quantity").querySelector("input[id^=EDTQTYCOLREG]");
      const btn = cell("total").querySelector("input[id^=BTNTOTALCOLREG]");
      const shown = cell("status").textContent !== "cancelled";
      return qty && getComputedStyle(qty).visibility === (shown ? "visible" : "hidden") && (!shown || /^\d+$/.test(qty.value)) &&
        btn && btn.value === "Total " + r.id && getComputedStyle(btn).visibility === "visible";
    });
  }, [O, firstId]);
  await idle(page);
  return page.$$eval(`${O} tr.jqgrow`, (rows) => rows.map((r) => {
    const qty = r.querySelector("td[aria-describedby=GRDORDERS_JQ_quantity] input");
    return [r.id, getComputedStyle(qty).visibility === "visible" ? qty.value : `hidden ${qty.value}`,
      r.querySelector("td[aria-describedby=GRDORDERS_JQ_total] input").id];
  }));
}

/** Hovers a picture of the products grid; answers the preview's picture address once it has loaded. */
async function preview(page, rowId) {
  const img = `${T} tr[id="${rowId}"] td[aria-describedby="GRDCELLS_JQ_picture"] img`;
  await page.hover(img);
  await page.waitForFunction(() => {
    const c = document.getElementById("imgPreviewContainer"), i = c && c.querySelector("img");
    return i && getComputedStyle(c).display !== "none" && i.complete && i.naturalWidth > 0 &&
      getComputedStyle(i).display !== "none";
  });
  const shown = await page.getAttribute("#imgPreviewContainer img", "src");
  await page.mouse.move(0, 0);
  await page.waitForSelector("#imgPreviewContainer", { state: "hidden" });
  return [shown, await page.getAttribute(img, "src")];
}

/** The rectangles of each row's cell controls (of both grids) that do not lie inside their cells. */
const outside = (page) => page.evaluate(() => {
  const bad = [];
  for (const [grid, cols] of [["GRDCELLS_JQ", ["pick", "in_stock"]], ["GRDORDERS_JQ", ["quantity", "total"]]])
    for (const r of document.querySelectorAll(`#${grid} tr.jqgrow`))
      for (const c of cols) {
        const td = r.querySelector(`td[aria-describedby="${grid}_${c}"]`);
        const el = td.querySelector("[id*=COLREG]");
        const a = td.getBoundingClientRect(), b = el ? el.getBoundingClientRect() : null;
        if (!b || b.left < a.left - 1 || b.right > a.right + 1 || b.top < a.top - 1 || b.bottom > a.bottom + 1)
          bad.push(`${grid} ${r.id}:${c}`);
      }
  return bad;
});

export default async function (page, t) {
  const a = t.assert;
  const dialogs = [];
  page.on("dialog", (d) => { dialogs.push(d.message()); d.dismiss(); });
  await page.goto(t.url("/grid-cells"));
  a.equal(await page.title(), "Grid cells built by the server");
  await cellsFilled(page);
  a.deepEqual(await rowIds(page), Array.from({ length: 10 }, (_, i) => String(i + 1)));

  // The page has its jQuery UI theme, and the cells' templates are not shown over the labels.
  a.ok(await page.evaluate(() => [...document.styleSheets].some((s) => /\/start\/jquery-ui\.css$/.test(s.href || ""))),
    "the theme's style sheet");
  for (const template of ["#BTNPICK_JQ", "#BTNTOTAL_JQ", "#EDTQTY", "#EDTSTOCK"])
    a.equal(await page.locator(template).isVisible(), false, `${template} is not shown`);

  // Pictures from the database: PNG files of the session, fetched again by the page (its preview) without
  // the browser's cache, and by nobody else.
  const src = await page.getAttribute(`${cellSel("picture")} img`, "src");
  a.match(src, /\.png$/);
  a.ok((await fetch(t.url(src))).status >= 400);
  a.equal(await page.evaluate(async (s) => (await fetch(s, { cache: "no-store" })).status, src), 200);
  a.equal(await page.evaluate((s) => document.querySelector(s).naturalHeight, `${cellSel("picture")} img`) > 0, true);

  // Hovering a picture made by the page's cell request shows it larger.
  {
    const [shown, own] = await preview(page, "2");
    a.equal(shown, own);
  }

  // The link of each row points at the handler's address and reads the product's name.
  const links = await page.$$eval(`${cellSel("name")} a`, (as) => as.map((x) => [x.getAttribute("href"), x.textContent]));
  a.equal(links.length, 10);
  a.equal(links[2][0], "#product-3");
  a.ok(links[2][1].length > 0);

  // The edits made for the loaded page show each row's stock.
  const stocks = await page.$$eval(`${cellSel("in_stock")} input`, (xs) => xs.map((x) => [x.id, x.value]));
  a.equal(stocks.length, 10);
  a.equal(stocks[0][0], "EDTSTOCKCOLCTRL5X0");
  a.ok(stocks.every(([, v]) => /^\d+$/.test(v)));

  // A row's button reaches the server with that row's product.
  await page.click(`${T} tr[id="4"] input[id^=BTNPICKCOLREG]`);
  const picked = await labelMatches(page, "LBLPICKED", "^Picked #4: ");
  a.equal(picked.slice("Picked #4: ".length), links[3][1]);

  // The orders: the edits made at render show their orders' quantities; each row has its own Total button.
  let orders = await ordersFilled(page, "1");
  a.deepEqual(orders.map(([id, q]) => [id, q]),
    [[1, 11], [2, 17], [3, 15], [4, 32], [5, 21], [6, 39], [7, 32], [8, "hidden 9"], [9, 4], [10, 22]]
      .map(([i, q]) => [String(i), String(q)]));
  a.ok(orders.every(([, , btn]) => /^BTNTOTALCOLREG6X\d_JQ$/.test(btn)));
  a.equal(new Set(orders.map(([, , btn]) => btn)).size, 10);
  // A quantity typed into a row's edit reaches the server with that row's Total.
  await page.fill(`${O} tr[id="2"] td[aria-describedby="GRDORDERS_JQ_quantity"] input`, "3");
  await page.click(`${O} tr[id="2"] input[id^=BTNTOTALCOLREG]`);
  a.equal(await labelMatches(page, "LBLTOTAL", "^Order #2: "), "Order #2: 3 x 78.27 less 5% = 223.07");
  await page.fill(`${O} tr[id="3"] td[aria-describedby="GRDORDERS_JQ_quantity"] input`, "2x");
  await page.click(`${O} tr[id="3"] input[id^=BTNTOTALCOLREG]`);
  a.equal(await labelMatches(page, "LBLTOTAL", "^Order #3: "), "Order #3: the quantity must be a whole number from 1 to 10000.");
  await page.click(`${O} tr[id="8"] input[id^=BTNTOTALCOLREG]`);
  a.equal(await labelMatches(page, "LBLTOTAL", "^Order #8 "), "Order #8 is cancelled.");
  // The grid asked again for the same rows: each order gets back its own button, the edits the stored quantities.
  a.equal(await page.evaluate((o) => $(o).trigger("reloadGrid").getLoadCompleted(), O), false);
  const again = await ordersFilled(page, "1");
  a.deepEqual(again, orders);

  // Paging on and back, a row's edit serves the order the row shows now: a cancelled order's edit is hidden,
  // and each edit, hidden or shown, holds its own order's quantity from the database (a hidden one is posted
  // too), never the one its row showed before.
  const quantities = {
    1: orders.map(([id, q]) => [Number(id), q]),
    11: [[11, 10], [12, 32], [13, 10], [14, 33], [15, 27], [16, 3], [17, 28], [18, 29], [19, "hidden 29"], [20, 28]],
    21: [[21, 21], [22, "hidden 6"], [23, 13], [24, 16], [25, 27], [26, "hidden 40"], [27, 7], [28, "hidden 26"], [29, 24],
      [30, 6]],
  };
  for (const [pager, first] of [["next", 11], ["next", 21], ["prev", 11], ["prev", 1]]) {
    await t.step(`orders ${pager} to the page of order ${first}`, async () => {
      await page.click(`#${pager}_GRDORDERS_JQ_PAGER`);
      const shown = await ordersFilled(page, String(first));
      a.deepEqual(shown.map(([id, q]) => [id, q]), quantities[first].map(([i, q]) => [String(i), String(q)]));
    });
  }

  // Ten page changes of both grids: the cells show the current rows; the page holds no more components than
  // before, and the Total buttons are the same ten, now serving the orders shown.
  await page.click("#BTNCOUNT");
  const held = (await labelMatches(page, "LBLHELD", "^Components: \\d+ \\(count 1\\)$")).split(" (")[0];
  a.equal(await page.textContent("#LBLTOTALCELLS"), "Total buttons: 10 for orders 1,2,3,4,5,6,7,8,9,10");
  for (let n = 2; n <= 11; n++) {
    await t.step(`page ${n} of both grids`, async () => {
      await page.click("#next_GRDCELLS_JQ_PAGER");
      await page.waitForFunction(([sel, id]) => document.querySelector(`${sel} tr.jqgrow`)?.id === id,
        [T, String((n - 1) * 10 + 1)]);
      await cellsFilled(page);
      await page.click("#next_GRDORDERS_JQ_PAGER");
      orders = await ordersFilled(page, String((n - 1) * 10 + 1));
    });
  }
  a.deepEqual(await rowIds(page), Array.from({ length: 10 }, (_, i) => String(i + 101)));
  a.deepEqual(orders.map(([id, q]) => [id, q]),
    [[101, "hidden 1"], [102, 38], [103, "hidden 4"], [104, 13], [105, "hidden 9"], [106, "hidden 31"], [107, 9], [108, 31],
      [109, 1], [110, 12]].map(([i, q]) => [String(i), String(q)]));
  a.deepEqual(orders.map(([, , btn]) => btn).sort(), again.map(([, , btn]) => btn).sort());
  {
    const [shown, own] = await preview(page, "105");
    a.equal(shown, own);
  }
  await page.click(`${T} tr[id="107"] input[id^=BTNPICKCOLREG]`);
  await labelMatches(page, "LBLPICKED", "^Picked #107: ");
  await page.click("#BTNCOUNT");
  a.equal((await labelMatches(page, "LBLHELD", "^Components: \\d+ \\(count 2\\)$")).split(" (")[0], held);
  a.equal(await page.textContent("#LBLTOTALCELLS"), "Total buttons: 10 for orders " +
    Array.from({ length: 10 }, (_, i) => i + 101).join(","));
  await page.click(`${O} tr[id="104"] input[id^=BTNTOTALCOLREG]`);
  a.match(await labelMatches(page, "LBLTOTAL", "^Order #104: "), /^Order #104: 13 x \d+\.\d\d less \d+% = \d+\.\d\d$/);

  // A window resize and a column resize keep each control inside its cell.
  a.deepEqual(await outside(page), []);
  await page.setViewportSize({ width: 900, height: 700 });
  await page.waitForFunction((t) => $(t).getLoadCompleted(), T);
  await idle(page);
  a.deepEqual(await outside(page), []);
  const handle = await page.$(`#jqgh_GRDCELLS_JQ_pick`);
  const box = await (await handle.evaluateHandle((h) => h.closest("th").querySelector(".ui-jqgrid-resize"))).asElement()
    .boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  await page.mouse.move(box.x + 60, box.y + box.height / 2, { steps: 5 });
  await page.mouse.up();
  await idle(page);
  a.ok(await page.evaluate(() => $("#GRDCELLS_JQ").jqGrid("getColProp", "pick").width > 100));
  a.deepEqual(await outside(page), []);

  // Crafted cell requests: refused with their message, nothing run, the grid keeps working.
  const refused = await page.evaluate(() => new Promise((resolve) => {
    const errors = [];
    window.IWOnCallbackError = (m) => errors.push(String(m));
    const ask = (cb, data) => executeAjaxEvent("&data=" + encodeURIComponent(data), GRDCELLSIWCL,
      "GRDCELLS." + cb, true, null, true);
    ask("DoGetColDataAfterPage", JSON.stringify({ colname: "nope", rowids: ["1"] }));
    ask("DoGetColDataAfterPage", "[1]");
    ask("DoGetColDataAfterPage", JSON.stringify({ colname: "in_stock", rowids: Array.from({ length: 50 }, (_, i) => "x" + i) }));
    ask("DoGetColDataAfterRow", JSON.stringify({ colname: "name", rowid: "\"]);window.__pwned=1;//</script>", cellvalue: "x" }));
    const wait = () => (GIWCallbackBusy || GIWCallbackQueue.length ? setTimeout(wait, 50) : resolve(errors));
    setTimeout(wait, 50);
  }));
  a.equal(refused.length, 3);
  a.match(refused.join("\n"), /Column "nope" does not exists!/);
  a.match(refused.join("\n"), /data param not specified!/);
  a.match(refused.join("\n"), /rowids lists more rows than a page holds!/);
  a.equal(await page.evaluate(() => window.__pwned), undefined);
  a.deepEqual(dialogs, []);
  await page.click("#first_GRDCELLS_JQ_PAGER");
  await page.waitForFunction((sel) => document.querySelector(`${sel} tr.jqgrow`)?.id === "1", T);
  await cellsFilled(page);
}
