// The Pivot page of the showcase: the interactive pivot loads its orders from the data URL; "Order Date"
// dragged into the rows, "sum" of "Amount" chosen and "Read layout" clicked, the server holds the name whole,
// jqpaSum and Amount; the D3 treemap draws; the fixed pivot's sums are the database's own GROUP BY of the same
// orders, and a category of markup and a closing script tag shows as text; a posted layout beyond the server's
// list bounds is refused and the layout stays.
import path from "node:path";
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { idle, labelMatches } from "../callbacks.mjs";
import { drag } from "../pointer.mjs";
import { scaled } from "../time.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const UI = "#PIVOTORDERS";
const FIXED = "#PIVOTQUANTITY";

/** The attribute names in the area `td` of the interactive pivot ("pvtUnused", "pvtRows", ...). */
const attrs = (page, td) =>
  page.$$eval(`${UI} td.${td} li span.pvtAttr`, (ss) => ss.map((s) => $(s).data("attrName")));

/** Rows of a sqlite3 query of the sample database, each as an array of its columns. */
async function sql(query) {
  const db = path.join(process.env.ZQ_BIN_DIR, "..", "demo", "sample.sqlite");
  const { stdout } = await promisify(execFile)("sqlite3", ["-readonly", "-separator", "\t", db, query],
    { timeout: scaled(30000) });
  return stdout.split("\n").filter((l) => l !== "").map((l) => l.split("\t"));
}

/** The fixed pivot's cells as { "<row>|<col>": number } (empty cells and totals left out). */
function cells(page) {
  return page.evaluate((sel) => {
    const table = document.querySelector(sel + " table.pvtTable");
    const cols = [...table.querySelectorAll("th.pvtColLabel")].map((th) => th.textContent);
    const rows = [...table.querySelectorAll("th.pvtRowLabel")].map((th) => th.textContent);
    const out = {};
    for (const td of table.querySelectorAll("td.pvtVal")) {
      const [, r, c] = /\brow(\d+) col(\d+)\b/.exec(td.className);
      if (td.textContent !== "") out[rows[r] + "|" + cols[c]] = Number(td.textContent.replace(/,/g, ""));
    }
    return out;
  }, FIXED);
}

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  const dataRequests = [];
  page.on("request", (r) => { if (r.url().includes("ActionGetPivotData")) dataRequests.push(r.url()); });
  await page.goto(t.url("/pivot"));
  a.equal(await page.title(), "Pivot");

  await t.step("the interactive pivot loads its orders from the data URL", async () => {
    await page.waitForSelector(`${UI} table.pvtUi table.pvtTable`);
    await idle(page);
    a.equal(dataRequests.length, 1);
    a.deepEqual((await attrs(page, "pvtUnused")).sort(), ["Amount", "Country", "Order Date", "Quantity"]);
    a.deepEqual(await attrs(page, "pvtRows"), ["Category"]);
    // The layout the page starts with; no layout posted yet.
    a.equal(await page.textContent("#LBLLAYOUT"), "Rows: Category | Cols: Status | Vals: none | Aggregator: jqpaCount");
    // The aggregators carry the server's names, "count" first.
    const aggregators = await page.$$eval(`${UI} select.pvtAggregator option`, (os) => os.map((o) => o.value));
    a.deepEqual(aggregators.slice(0, 4), ["count", "countUnique", "listUnique", "sum"]);
    a.equal(await page.inputValue(`${UI} select.pvtAggregator`), "count");
  });

  await t.step("a layout of the user's reaches the server", async () => {
    const at = (await attrs(page, "pvtUnused")).indexOf("Order Date");
    const from = await page.locator(`${UI} td.pvtUnused li span.pvtAttr`).nth(at).boundingBox();
    const to = await page.locator(`${UI} td.pvtRows li`).last().boundingBox();
    await drag(page, { x: from.x + 10, y: from.y + from.height / 2 },
      { x: to.x + 10, y: to.y + to.height + 4 });
    await page.waitForFunction((sel) => $(sel).data("pivotUIOptions").rows.includes("Order Date"), UI);
    await page.selectOption(`${UI} select.pvtAggregator`, "sum");
    await page.waitForSelector(`${UI} select.pvtAttrDropdown`);
    await page.selectOption(`${UI} select.pvtAttrDropdown`, "Amount");
    await page.waitForFunction((sel) => $(sel).data("pivotUIOptions").vals[0] === "Amount", UI);
    await page.click("#BTNLAYOUT");
    const layout = await labelMatches(page, "LBLLAYOUT", "Vals: Amount");
    const rowsText = /^Rows: (.*) \| Cols: (.*) \| Vals: (.*) \| Aggregator: (.*)$/.exec(layout);
    a.ok(rowsText, layout);
    a.ok(rowsText[1].split(", ").includes("Order Date"), layout);
    a.equal(rowsText[2], "Status");
    a.equal(rowsText[3], "Amount");
    a.equal(rowsText[4], "jqpaSum");
  });

  await t.step("the D3 treemap draws", async () => {
    await page.selectOption(`${UI} select.pvtRenderer`, "Treemap");
    await page.waitForSelector(`${UI} td.pvtRendererArea div.node`);
    a.ok(await page.locator(`${UI} td.pvtRendererArea div.node`).count() > 8);
    // Drawn as a treemap: every box placed inside the whole ("All", the first), none over another of its level,
    // the first of the smallest on top where it stands.
    const boxes = await page.$$eval(`${UI} td.pvtRendererArea div.node`, (ns) => ns.map((n) => {
      const r = n.getBoundingClientRect(), hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      return { name: n.textContent, depth: n.__data__.depth, position: getComputedStyle(n).position,
        x: r.left, y: r.top, r: r.right, b: r.bottom, own: hit === n || n.contains(hit) };
    }));
    const [all, ...parts] = boxes;
    a.equal(all.name, "All");
    for (const p of parts) {
      a.equal(p.position, "absolute", p.name);
      a.ok(p.x >= all.x && p.y >= all.y && p.r <= all.r + 0.5 && p.b <= all.b + 0.5, `${p.name} inside the whole`);
    }
    // The first of the smallest boxes is drawn where it stands, over the whole.
    const first = parts.filter((p) => p.depth === Math.max(...parts.map((q) => q.depth)))[0];
    a.ok(first.own, JSON.stringify(first));
    for (const [i, p] of parts.entries())
      for (const q of parts.slice(i + 1))
        if (p.depth === q.depth) a.ok(p.r <= q.x + 1.5 || q.r <= p.x + 1.5 || p.b <= q.y + 1.5 || q.b <= p.y + 1.5, `${p.name} over ${q.name}: ${JSON.stringify([p, q])}`);
    await page.click("#BTNLAYOUT");
    await idle(page);
  });

  await t.step("a layout beyond the server's list bounds is refused and the layout stays", async () => {
    const before = await page.textContent("#LBLLAYOUT");
    await page.evaluate(() => ZQSetHiddenInputVal("PIVOTORDERS_COLS", Array.from({ length: 20000 }, (_, i) => "c" + i).join(",")));
    await page.click("#BTNLAYOUT");
    await idle(page);
    a.equal(await page.textContent("#LBLLAYOUT"), before);
  });

  await t.step("the fixed pivot sums what the database sums", async () => {
    await page.waitForSelector(`${FIXED} table.pvtTable`);
    const want = {};
    for (const [category, status, total] of await sql(
      "SELECT p.category, o.status, SUM(o.quantity) FROM orders o JOIN products p ON p.id = o.product_id " +
      "WHERE o.id <= 200 GROUP BY p.category, o.status")) {
      want[category + "|" + status] = Number(total);
    }
    want["</script><b>x|new"] = 1;
    a.deepEqual(await cells(page), want);
    // Markup in the data is text.
    a.equal(await page.locator(`${FIXED} b`).count(), 0);
    a.equal(await page.locator(`${FIXED} th.pvtRowLabel:text-is("</script><b>x")`).count(), 1);
  });

  a.deepEqual(errors, []);
}
