// The category tree page: the grid opens with the eight product categories, each a closed node. Expanding
// Beverages asks the server for that node's children only, and its fifteen products appear below it, one level
// deeper, as leaves; collapsing hides them and expanding again shows them without asking again. A crafted node
// id is a value of the filter, not filter text: it lists nothing.
import { idle } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const T = "#GRDTREE_JQ";
const CATEGORIES = ["Beverages", "Condiments", "Confections", "Dairy", "Grains", "Meat", "Produce", "Seafood"];

/** The visible rows: [node id, name, level]. */
const visibleRows = (page) => page.$$eval(`${T} tr.jqgrow`, (rows) => rows
  .filter((r) => r.style.display !== "none")
  .map((r) => [r.id, r.querySelector('td[aria-describedby$="_name"]').textContent,
    Number($(r).closest("table").jqGrid("getLocalRow", r.id).level)]));

export default async function (page, t) {
  const a = t.assert;
  const nodeRequests = [];
  page.on("request", (r) => {
    if (r.url().includes("ActionGet")) nodeRequests.push(new URL(r.url()).searchParams.get("nodeid"));
  });
  await page.goto(t.url("/grid-tree"));
  a.equal(await page.title(), "Grid category tree");
  await page.waitForFunction((sel) => document.querySelectorAll(`${sel} tr.jqgrow`).length === 8, T);
  await idle(page);
  let rows = await visibleRows(page);
  a.deepEqual(rows.map((r) => r[1]), CATEGORIES);
  a.deepEqual(rows.map((r) => r[2]), Array(8).fill(0));
  a.deepEqual(nodeRequests, [null]);
  a.equal(await page.$$eval(`${T} .tree-plus`, (icons) => icons.length), 8);

  // Beverages (node 1): its fifteen products, a level deeper, leaves, right below it.
  await page.click(`${T} tr[id="1"] .treeclick`);
  await page.waitForFunction((sel) => document.querySelectorAll(`${sel} tr.jqgrow`).length === 23, T);
  await idle(page);
  a.deepEqual(nodeRequests, [null, "1"]);
  rows = await visibleRows(page);
  const products = rows.slice(1, 16);
  a.deepEqual(rows[0][1], "Beverages");
  a.deepEqual(rows[16][1], "Condiments");
  a.deepEqual(products.map((r) => r[1]).slice(0, 3), ["Alpine Apples 33", "Fresh Bread 49", "Fresh Olives 73"]);
  a.deepEqual(products.map((r) => r[0]).slice(0, 3), ["1033", "1049", "1073"]);
  a.ok(products.every((r) => r[2] === 1));
  a.equal(await page.textContent(`${T} tr[id="1033"] td[aria-describedby$="_unit_price"]`), "56.82");
  a.equal(await page.$$eval(`${T} tr.jqgrow .tree-leaf`, (leaves) => leaves.length), 15);

  // Collapsed, the products hide; expanded again, they show from the page without a request.
  await page.click(`${T} tr[id="1"] .treeclick`);
  await page.waitForFunction((sel) => document.getElementById("1033").style.display === "none", T);
  a.equal((await visibleRows(page)).length, 8);
  await page.click(`${T} tr[id="1"] .treeclick`);
  await page.waitForFunction(() => document.getElementById("1033").style.display !== "none");
  await idle(page);
  a.equal((await visibleRows(page)).length, 23);
  a.deepEqual(nodeRequests, [null, "1"]);

  // Crafted node ids list nothing.
  const crafted = await page.evaluate(async (sel) => {
    const url = $(sel).jqGrid("getGridParam", "url");
    const texts = [];
    for (const nodeid of ["1 OR 1=1", "parent", "0"]) {
      const q = new URLSearchParams({ nodeid, n_level: "0", rows: "10000", page: "1", _search: "false" });
      const res = await fetch(url + (url.includes("?") ? "&" : "?") + q.toString());
      texts.push(res.status + " " + (await res.text()).replace(/<page>.*$/, ""));
    }
    return texts;
  }, T);
  a.deepEqual(crafted, ["200 <rows>", "200 <rows>", "200 <rows>"]);
}
