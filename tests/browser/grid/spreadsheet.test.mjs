// The Spreadsheet page of the showcase: the products' sheet read from the server's file shows with its
// computed values and total, money with two decimals; a value the server sets in a callback shows; a formula typed into a cell
// computes; Export JSON and Export XML write the sheets on the server (the label tells the bytes) and
// Import gives back the same values, formulas and styles, a typed markup text staying text; Undo reverts the
// last edit; the server's buttons add and delete a row and a sheet; a forged export post is refused; rows added
// and deleted keep every Value formula on its own row and the totals on the products, as the database has them.
import path from "node:path";
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { idle, labelMatches } from "../callbacks.mjs";
import { scaled } from "../time.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

// The forged export posts at the end are refused on purpose.
export const acceptStatus = (res) => res.status() === 404 && res.url().includes("ActionExportData");

const SHEET = "#SHEETPRODUCTS_JQ";
const td = (r, c) => `${SHEET} td.jSheetCell[data-row="${r}"][data-col="${c}"]`;

/** Rows of a sqlite3 query of the sample database, each as an array of its columns. */
async function sql(query) {
  const db = path.join(process.env.ZQ_BIN_DIR, "..", "demo", "sample.sqlite");
  const { stdout } = await promisify(execFile)("sqlite3", ["-readonly", "-separator", "\t", db, query],
    { timeout: scaled(30000) });
  return stdout.split("\n").filter((l) => l !== "").map((l) => l.split("\t"));
}

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  page.on("dialog", (d) => d.dismiss());
  const js = (f, arg) => page.evaluate(f, arg);
  const click = async (id) => { await page.click("#" + id); await idle(page); };
  // The current sheet's cells as text, row by row.
  const cells = () => js((s) => $(s + " .jSheetTable tr").not(".jSheetHeader").map(function () {
    return [$(this).children("td.jSheetCell").map(function () { return $(this).text(); }).get()];
  }).get(), SHEET);
  // Every sheet's data, formulas and styles included.
  const data = () => js(() => JSON.stringify($.sheet.dts.fromTables.json(SHEETPRODUCTS_JQObj)));

  await page.goto(t.url("/spreadsheet"));
  a.equal(await page.title(), "Spreadsheet");
  await page.waitForFunction((s) => window.SHEETPRODUCTS_JQObj && $(s + " .jSheetTab").text() === "Products", SHEET);
  await idle(page);

  // The products with their stock's value and the total row, computed in the browser and shown as a
  // spreadsheet shows them: the money columns with two decimals ("3.60"), the stock a whole number; each
  // value and the totals are worked out here in whole cents.
  const rows = await cells();
  a.deepEqual(rows[0], ["Name", "Category", "Unit price", "In stock", "Value", ""]);
  a.equal(rows.length, 12);
  const money = (cents) => (cents < 0 ? "-" : "") + Math.floor(Math.abs(cents) / 100) + "." + String(Math.abs(cents) % 100).padStart(2, "0");
  let total = 0, stock = 0;
  for (const r of rows.slice(1, 9)) {
    a.match(r[2], /^[0-9]+\.[0-9]{2}$/, r.join(","));
    a.match(r[3], /^[0-9]+$/, r.join(","));
    const cents = Number(r[2].replace(".", "")) * Number(r[3]);
    a.equal(r[4], money(cents), r.join(","));
    total += cents;
    stock += Number(r[3]);
  }
  a.deepEqual(rows[9].slice(0, 5), ["Total", "", "", String(stock), money(total)]);
  a.equal(await js((s) => $(s + " td.jSheetCell.styleBold").length, SHEET), 8);

  // A value the server sets in a callback.
  await click("BTNSET42");
  await page.waitForFunction((sel) => $(sel).text() === "42", td(9, 1));

  // A formula typed into a cell computes; a cell without a format shows at most 15 significant digits
  // (the value's trailing zeros dropped), never the binary fraction's tail.
  await page.click(td(1, 5));
  await page.keyboard.type("=C2*D2");
  await page.keyboard.press("Enter");
  a.equal(await page.textContent(td(1, 5)), rows[1][4].replace(/\.?0+$/, ""));
  await page.click(td(1, 5));
  await page.keyboard.type("=C2*D2/7");
  await page.keyboard.press("Enter");
  const seventh = (Number(rows[1][2]) * Number(rows[1][3]) / 7).toPrecision(15).replace(/\.?0+$/, "");
  a.equal(await page.textContent(td(1, 5)), seventh);
  a.ok(seventh.replace(/[-.]/g, "").replace(/^0+/, "").length <= 15, seventh);

  // Undo reverts the last edit.
  await page.click(td(2, 5));
  await page.keyboard.type("gone");
  await page.keyboard.press("Enter");
  a.equal(await page.textContent(td(2, 5)), "gone");
  await click("BTNUNDO");
  a.equal(await page.textContent(td(2, 5)), "");

  // Bold from the server on the selected cell.
  await page.click(td(1, 0));
  await click("BTNBOLD");
  a.equal(await js((sel) => $(sel).hasClass("styleBold"), td(1, 0)), true);

  // A markup text typed into a cell, then the round trips through the server's files.
  await page.click(td(3, 5));
  await page.keyboard.type("</script><img src=x onerror=alert(1)>");
  await page.keyboard.press("Enter");
  const before = await data();
  // What the export posts: the server's one-time id, never a path.
  await js(() => {
    const send = window.ZQSendLargeDataToUrl;
    window.sent = [];
    window.ZQSendLargeDataToUrl = function (pairs, url) { window.sent.push({ url: url, fn: pairs[1].value }); return send.apply(this, arguments); };
  });
  for (const [button, file] of [["BTNEXPORTJSON", "export.json"], ["BTNEXPORTXML", "export.xml"]]) {
    await click(button);
    await labelMatches(page, "LBLSTATUS", "^Exporting to " + file.replace(".", "\\."));
    // The post lands in a frame of its own; the import reads what it wrote.
    let status = "";
    for (let i = 0; i < 50 && !/bytes written/.test(status); i++) {
      await page.waitForTimeout(100);
      await click("BTNIMPORT");
      status = await page.textContent("#LBLSTATUS");
    }
    a.match(status, new RegExp("^" + file.replace(".", "\\.") + ": [1-9][0-9]* bytes written, imported back\\.$"));
    await page.waitForFunction(() => true);
    a.equal(await data(), before, file);
    a.equal(await page.textContent(td(3, 5)), "</script><img src=x onerror=alert(1)>");
    a.equal(await js((s) => $(s + " img").length, SHEET), 0);
  }

  // Rows and sheets from the server's buttons.
  await page.click(td(4, 0));
  const count = (await cells()).length;
  await click("BTNADDROW");
  a.equal((await cells()).length, count + 1);
  await click("BTNDELETEROW");
  a.equal((await cells()).length, count);
  await click("BTNADDSHEET");
  a.deepEqual(await js((s) => $(s + " .jSheetTab").map(function () { return $(this).text(); }).get(), SHEET), ["Products", "Sheet2"]);
  a.deepEqual(await js(() => SHEETPRODUCTS_JQObj.sheetSize()), { rows: 12, cols: 6 });
  await click("BTNDELETESHEET");
  a.deepEqual(await js((s) => $(s + " .jSheetTab").map(function () { return $(this).text(); }).get(), SHEET), ["Products"]);

  // The source view shows the sheets' JSON as text.
  await click("BTNSOURCE");
  a.match(await page.textContent(".jSheetSourceView pre"), /^\[\{"title":"Products"/);

  // A post of the export URL without a waiting export, or naming a path, writes nothing.
  const sent = await js(() => window.sent);
  a.equal(sent.length, 2);
  for (const s of sent) a.match(s.fn, /^[0-9A-F]{32}$/);
  a.match(sent[0].url, /ExportData/);
  for (const fn of ["../../x.json", sent[0].fn]) {
    const forged = await js(async ([u, f]) => {
      const res = await fetch(u, { method: "POST", headers: { "Content-Type": "application/x-www-form-urlencoded", "X-IW-Token": IWToken() },
        body: "fn=" + encodeURIComponent(f) + "&ssdata=%7B%7D" });
      return [res.status, await res.text()];
    }, [sent[0].url, fn]);
    a.deepEqual(forged, [404, "No export is waiting for that file"], fn);
  }

  // The user's road over the products: a row added at row 4 and taken back with Undo, the row of a product
  // (A3) deleted, then a row added at row 4. Each time every product's Value is the formula over its own
  // row, and the totals are the sums over the rows between the header and the total: the database's totals
  // of the sheet's products (less the deleted product's row).
  const picked = "SELECT name, CAST(ROUND(unit_price * 100) AS INTEGER) AS cents, in_stock FROM products ORDER BY id LIMIT 8";
  const products = (await sql(picked)).map(([name, cents, stock]) => ({ name, cents: Number(cents), stock: Number(stock) }));
  const [db] = (await sql(`SELECT SUM(in_stock), SUM(cents * in_stock) FROM (${picked})`)).map((r) => r.map(Number));
  // The rows from row 2 to the total as [name, the Value's formula, the Value shown], then the total's
  // [name, the formulas of its stock and value, the stock and value shown].
  const sheetRows = () => js((s) => {
    const rows = $(s + " .jSheetTable tr").not(".jSheetHeader").slice(1).map(function () {
      const $td = $(this).children("td.jSheetCell");
      return [[$td.eq(0).text(), $td.eq(3).attr("data-formula") || null, $td.eq(4).attr("data-formula") || null, $td.eq(3).text(), $td.eq(4).text()]];
    }).get();
    const end = rows.findIndex((r) => r[0] === "Total");
    return rows.slice(0, end).map((r) => [r[0], r[2], r[4]]).concat([rows[end]]);
  }, SHEET);
  // What they must be: `layout` lists the products (an index into the database's) row by row, null an empty row.
  const expected = (layout, deleted) => {
    const last = layout.length + 1;
    return layout.map((p, k) => (p === null ? ["", null, ""] : [products[p].name, `C${k + 2}*D${k + 2}`, money(products[p].cents * products[p].stock)]))
      .concat([["Total", `SUM(D2:D${last})`, `SUM(E2:E${last})`,
        String(db[0] - (deleted === undefined ? 0 : products[deleted].stock)),
        money(db[1] - (deleted === undefined ? 0 : products[deleted].cents * products[deleted].stock))]]);
  };
  await page.click(".jSheetSourceClose");
  a.deepEqual(await sheetRows(), expected([0, 1, 2, 3, 4, 5, 6, 7]), "the products as read");
  await page.click(td(3, 0));
  await click("BTNADDROW");
  a.deepEqual(await sheetRows(), expected([0, 1, null, 2, 3, 4, 5, 6, 7]), "a row added at row 4");
  await click("BTNUNDO");
  a.deepEqual(await sheetRows(), expected([0, 1, 2, 3, 4, 5, 6, 7]), "the added row undone");
  await page.click(td(2, 0));
  a.equal(await page.textContent(td(2, 0)), products[1].name);
  await click("BTNDELETEROW");
  a.deepEqual(await sheetRows(), expected([0, 2, 3, 4, 5, 6, 7], 1), "row 3 deleted");
  await page.click(td(3, 0));
  await click("BTNADDROW");
  a.deepEqual(await sheetRows(), expected([0, 2, null, 3, 4, 5, 6, 7], 1), "then a row added at row 4");
  a.deepEqual(errors, []);
}
