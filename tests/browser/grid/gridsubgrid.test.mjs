// The sub-grid and grouping page. Expanding customer 7 shows exactly its two orders from the sample database;
// a crafted parent id "7 OR 1=1" gives no rows; collapsing and expanding again asks the server again; the
// server opens customer 7's orders by itself, closes them and toggles them open and closed. The orders grid
// shows one group per status with the quantity the database sums; its "Price" header spans unit price and
// discount; Enter on a selected order reaches the server with that order's id; the server regroups the orders
// by customer and folds the first group.
import { idle, labelIs } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const C = "#GRDCUSTOMERS_JQ";
const O = "#GRDORDERS_JQ";
const ORDERS_OF_7 = [
  ["2022-02-11", "Wild Chocolate 80", "30", "paid"],
  ["2024-08-30", "Alpine Tea 112", "24", "shipped"],
];

/** The cells of the open sub-grid of customer `id`, row by row. */
const subRows = (page, id) => page.$$eval(`${C}_${id} tr.ui-subtblcell`,
  (rows) => rows.map((r) => [...r.cells].map((td) => td.textContent)));
/** The texts of the orders grid's group headers. */
const groups = (page) => page.$$eval(`${O} tr.jqgroup`, (rows) => rows.map((r) => r.textContent.trim()));

export default async function (page, t) {
  const a = t.assert;
  const subGets = [];
  page.on("request", (r) => {
    if (r.url().includes("ActionSubGrid")) subGets.push(new URL(r.url()).searchParams.get("id"));
  });
  await page.goto(t.url("/grid-subgrid"));
  a.equal(await page.title(), "Grid sub-grids and grouping");
  await page.waitForFunction((sel) => document.querySelectorAll(`${sel} tr.jqgrow`).length === 10, C);
  await page.waitForFunction((sel) => document.querySelectorAll(`${sel} tr.jqgroup`).length > 0, O);
  await idle(page);

  // Customer 7's orders on expanding its row.
  await page.click(`${C} tr[id="7"] td.sgcollapsed`);
  await page.waitForSelector(`${C}_7 tr.ui-subtblcell`);
  a.deepEqual(await subRows(page, 7), ORDERS_OF_7);
  a.deepEqual(subGets, ["7"]);
  a.deepEqual(await page.$$eval(`${C}_7 th`, (ths) => ths.map((th) => th.textContent)),
    ["Date", "Product", "Quantity", "Status"]);

  // A crafted parent id is a value, not SQL: no rows.
  const crafted = await page.evaluate(async (sel) => {
    const url = $(sel).jqGrid("getGridParam", "subGridUrl");
    const res = await fetch(url + (url.includes("?") ? "&" : "?") + new URLSearchParams({ id: "7 OR 1=1" }));
    return { status: res.status, text: await res.text() };
  }, C);
  a.equal(crafted.status, 200);
  a.equal(crafted.text, "<rows/>");

  // Collapsed and expanded again, the rows are asked for again.
  await page.click(`${C} tr[id="7"] td.sgexpanded`);
  await page.waitForSelector(`${C}_7`, { state: "detached" });
  await page.click(`${C} tr[id="7"] td.sgcollapsed`);
  await page.waitForSelector(`${C}_7 tr.ui-subtblcell`);
  a.deepEqual(subGets, ["7", "7 OR 1=1", "7"]);
  a.deepEqual(await subRows(page, 7), ORDERS_OF_7);

  // The server opens customer 7's orders.
  await page.click(`${C} tr[id="7"] td.sgexpanded`);
  await page.waitForSelector(`${C}_7`, { state: "detached" });
  await page.click("#BTNEXPAND");
  await page.waitForSelector(`${C}_7 tr.ui-subtblcell`);
  await idle(page);
  a.deepEqual(await subRows(page, 7), ORDERS_OF_7);
  a.deepEqual(subGets, ["7", "7 OR 1=1", "7", "7"]);

  // The server closes them, and toggles them open and closed again.
  await page.click("#BTNCOLLAPSE");
  await page.waitForSelector(`${C}_7`, { state: "detached" });
  await page.click("#BTNTOGGLESUB");
  await page.waitForSelector(`${C}_7 tr.ui-subtblcell`);
  await idle(page);
  a.deepEqual(await subRows(page, 7), ORDERS_OF_7);
  a.deepEqual(subGets, ["7", "7 OR 1=1", "7", "7", "7"]);
  await page.click("#BTNTOGGLESUB");
  await page.waitForSelector(`${C}_7`, { state: "detached" });

  // One group per status, each summing the quantities the database sums.
  a.deepEqual(await groups(page), ["cancelled (12)", "delivered (13)", "new (14)", "paid (9)", "shipped (11)"]);
  const sums = await page.$$eval(`${O} tr.jqfoot td[aria-describedby$="_quantity"]`,
    (tds) => tds.map((td) => td.textContent.replace("Sum: ", "")));
  const expected = (await page.textContent("#LBLSUMS")).replace(/^.*: /, "").split(", ").map((s) => s.split(" ")[1]);
  a.deepEqual(sums, expected);
  a.equal(expected.length, 5);

  // "Price" spans unit price and discount.
  const price = await page.evaluate((sel) => {
    const view = document.querySelector(`#gview_${sel.slice(1)}`);
    const th = [...view.querySelectorAll(".ui-jqgrid-htable th")].find((h) => h.textContent.trim() === "Price");
    const cell = (name) => view.querySelector(`#${sel.slice(1)}_${name}`).getBoundingClientRect();
    const box = th.getBoundingClientRect();
    const unit = cell("unit_price");
    const discount = cell("discount");
    return { colspan: th.colSpan, left: Math.round(box.left - unit.left), right: Math.round(box.right - discount.right) };
  }, O);
  a.deepEqual(price, { colspan: 2, left: 0, right: 0 });

  // Enter on a selected order reaches the server with its id.
  await page.click(`${O} tr[id="830"] td[aria-describedby$="_order_date"]`);
  await page.focus(O);
  await page.keyboard.press("Enter");
  await labelIs(page, "LBLKEY", "Enter on order 830");

  // The server regroups the orders by customer (the rows come sorted by customer) and folds the first group.
  await page.click("#BTNBYCUSTOMER");
  await page.waitForFunction((sel) => document.querySelector(`${sel} tr.jqgroup`)?.textContent.trim().startsWith("1 ("), O);
  await idle(page);
  const byCustomer = await groups(page);
  a.equal(byCustomer.length, 10);
  a.deepEqual(byCustomer.map((g) => g.split(" ")[0]), ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10"]);
  a.equal(await page.$$eval(`${O} tr.jqgrow td[aria-describedby$="_customer_id"]`,
    (tds) => tds.filter((td) => td.textContent === "7").length), 2);
  // The first group's order rows (those after its header, up to the next group): [shown, all].
  const firstGroup = () => page.evaluate((id) => {
    const rows = [];
    for (let r = document.getElementById(id).nextElementSibling; r && !r.classList.contains("jqgroup");
      r = r.nextElementSibling) if (r.classList.contains("jqgrow")) rows.push(r);
    return [rows.filter((r) => r.style.display !== "none").length, rows.length];
  }, `${O.slice(1)}ghead_0_0`);
  const [shown, all] = await firstGroup();
  a.ok(all > 0);
  a.equal(shown, all);
  await page.click("#BTNTOGGLE");
  await idle(page);
  a.deepEqual(await firstGroup(), [0, all]);
}
