// The grid formatters page: twelve orders, each column shown by a formatter. The cells show the texts the
// formatters' options give (product names for ids, "€ 77.67", "19.11.2024", "11.09.2024 11:22", check
// boxes, a coloured status, links); a customer name that is markup and a script address show as text and
// run nothing; a click on a customer reaches the server with the row's id and the name; the picture loads
// and its preview opens on hover; the header's check box reaches the server with "checked"; a row's
// delete button asks, then posts the row's id with oper "del", and the server's OnDelete deletes it.
import { idle } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const G = "#GRDORDERS_JQ";
const cell = (row, col) => `${G} tr[id="${row}"] td[aria-describedby$="_${col}"]`;
const text = (page, sel) => page.$eval(sel, (el) => el.textContent);
const labelIs = (page, id, value) =>
  page.waitForFunction(([i, v]) => document.getElementById(i).textContent === v, [id, value]);

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  page.on("dialog", (d) => { errors.push("dialog: " + d.message()); d.dismiss(); });
  const deletes = [];
  page.on("request", (r) => {
    if (r.url().includes("ActionEdit")) deletes.push(Object.fromEntries(new URLSearchParams(r.postData() || "")));
  });
  await page.goto(t.url("/grid-formatters"));
  a.equal(await page.title(), "Grid formatters");
  await page.waitForFunction((g) => document.querySelectorAll(`${g} tr.jqgrow`).length === 12, G);
  await idle(page);

  // The formatted texts of rows 1 and 2.
  const shown = (row) => page.evaluate(([g, r]) => {
    const out = {};
    $(`${g} tr[id="${r}"] td`).each(function () {
      out[$(this).attr("aria-describedby").replace(/^.*_JQ_/, "")] = $(this).text();
    });
    return out;
  }, [G, row]);
  const row1 = await shown(1), row2 = await shown(2);
  a.equal(row1.quantity, "11");
  a.equal(row1.unit_price, "\u20ac 77.67");
  a.equal(row1.discount, "0.05");
  a.equal(row1.order_date, "19.11.2024");
  a.equal(row1.shipped.trim(), "");
  a.equal(row2.shipped, "11.09.2024 11:22");
  a.equal(row2.order_date, "09.09.2024");
  a.match(row1.product, /^[A-Z][a-z]+ [A-Z][a-z]+ 68$/, "the select names the product");
  a.equal(row1.status, "paid");
  a.equal(await page.$eval(cell(1, "status") + " span.order-status", (s) => s.style.color), "rgb(46, 125, 50)");
  a.deepEqual(await page.$$eval(`${G} tr.jqgrow td[aria-describedby$="_is_shipped"] input`, (is) => is.map((i) => i.checked))
    .then((c) => c.slice(0, 4)), [false, true, false, true]);
  a.equal(await page.$eval(cell(1, "web") + " a", (l) => [l.getAttribute("href"), l.target].join(" ")),
    "https://shop.example/orders/1 _blank");

  // Markup and a script address in the data show as text and run nothing.
  a.equal(await text(page, cell(4, "customer")), '<img src=x onerror="window.zqInjected=1">');
  a.equal(await text(page, cell(6, "web")), "javascript:window.zqInjected=2");
  a.equal(await page.$$eval(`${G} img:not([src^="data:image/png"])`, (is) => is.length), 0);
  a.equal(await page.$$eval(`${G} a[href^="javascript:window"]`, (ls) => ls.length), 0);

  // A click on a customer reaches the server with the row's id and the cell's value.
  await page.click(cell(3, "customer") + " a");
  await labelIs(page, "LBLCLICKED", "Order 3: " + (await text(page, cell(3, "customer"))));
  await page.click(cell(4, "customer") + " a");
  await labelIs(page, "LBLCLICKED", 'Order 4: <img src=x onerror="window.zqInjected=1">');
  a.equal(await page.$$eval("#LBLCLICKED img", (is) => is.length), 0);

  // The picture loads; hovering it opens the preview.
  await page.waitForFunction((s) => { const i = document.querySelector(s); return i && i.complete && i.naturalWidth > 0; },
    cell(1, "picture") + " img");
  await page.hover(cell(1, "picture") + " img");
  await page.waitForSelector(".zq-img-preview img", { state: "visible" });
  a.match(await page.getAttribute(".zq-img-preview img", "src"), /^data:image\/png;base64,/);

  // The header's check box reaches the server with "checked".
  const head = `#gview_GRDORDERS_JQ .ui-jqgrid-labels th[id$="_is_shipped"] input[type=checkbox]`;
  await page.click(head);
  await labelIs(page, "LBLHEADER", "The header's check box: checked=true");
  await page.click(head);
  await labelIs(page, "LBLHEADER", "The header's check box: checked=false");

  // A delete button asks, then posts the row's id with oper "del"; the row goes.
  await page.click(`${G} tr[id="12"] .ui-inline-del`);
  const ask = page.locator(".ui-jqdialog:visible");
  await ask.waitFor();
  a.match(await ask.textContent(), /Delete selected record\(s\)\?/);
  await ask.locator("#dData").click();
  await labelIs(page, "LBLDELETED", "Order 12 deleted");
  a.deepEqual(deletes.map((d) => [d.oper, d.id]), [["del", "12"]]);
  await page.evaluate((g) => $(g).trigger("reloadGrid"), G);
  await idle(page);
  await page.waitForFunction((g) => document.querySelectorAll(`${g} tr.jqgrow`).length === 11, G);

  a.equal(await page.evaluate(() => window.zqInjected), undefined);
  a.deepEqual(errors, []);
}
