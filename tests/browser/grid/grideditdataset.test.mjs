// The product editing page (its jQuery UI theme drawing the pager's buttons): the session's copy of the sample
// products edited through the data set provider, its key column named "id" as the table's.
// A price typed into a cell reaches the database (read past the data set by "Read the database"); a name
// "Tom & Jerry <b>" is stored exactly and shown as text; "Add row" opens a new row whose saved name inserts a
// product, and the row takes the product's new id; the navigator deletes two checked rows; a tag whose typed
// key holds a quote and "</script>" becomes its row's id without running anything, and edits of that row
// find it; a new tag filled cell by cell is one tag, and a tag's code changed is its row's id for the next cell; a code another tag has is refused with its reason; a forged edit of the key column changes nothing; "Export to spreadsheet" downloads a file that
// LibreOffice and SheetJS both read as the grid's rows (captions first, the barcodes above 32 bits as the
// numbers they are, the hidden supplier column only when its check box is on), and whose dimensions name the
// cells it holds.
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { idle } from "../callbacks.mjs";
import { csvOfSpreadsheets } from "../soffice.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

/** The refused stock "x" answers its error on purpose. */
export const acceptStatus = (res) => /ActionCell/.test(res.url());

// The export navigates the page to the file, which then downloads: the navigation ends aborted.
export const acceptFailedRequest = (req) =>
  req.failure()?.errorText === "net::ERR_ABORTED" && /ActionExport|oper=Excel/.test(req.url());

const here = path.dirname(fileURLToPath(import.meta.url));
const XLSX = createRequire(path.join(here, "../../../package.json"))("xlsx");

const P = "#GRDPRODUCTS_JQ";
const TAGS = "#GRDTAGS_JQ";

/** Clicks "Read the database" and answers what the database holds, as an object. */
async function database(page) {
  await idle(page);
  await page.evaluate(() => { document.getElementById("LBLDATABASE").textContent = ""; });
  await page.click("#BTNDATABASE");
  await page.waitForFunction(() => document.getElementById("LBLDATABASE").textContent.startsWith("products="));
  const text = await page.textContent("#LBLDATABASE");
  return Object.fromEntries(text.split("; ").map((p) => [p.slice(0, p.indexOf("=")), p.slice(p.indexOf("=") + 1)]));
}

/** Waits until no cell save of the grid `grid` is under way. */
const saved = (page, grid) => page.waitForFunction((g) => {
  const t = $(g)[0];
  return t && !t.grid.hDiv.loading && (!t.p.savedRow || t.p.savedRow.length === 0);
}, grid);

/** Opens the cell of column `col` in the row `rowId` of `grid`, types `text` and saves it with Enter. */
async function typeInto(page, grid, rowId, col, text) {
  await page.evaluate(([g, id, c]) => {
    const t = $(g)[0];
    const iRow = t.rows.namedItem(id).rowIndex;
    const iCol = t.p.colModel.findIndex((m) => m.name === c);
    $(g).jqGrid("editCell", iRow, iCol, true);
  }, [grid, rowId, col]);
  await typeIntoOpenCell(page, grid, text);
}

async function typeIntoOpenCell(page, grid, text) {
  const input = page.locator(`${grid} td.edit-cell input`);
  await input.waitFor();
  await input.fill(text);
  await input.press("Enter");
  await saved(page, grid);
  await idle(page);
}

/** The spreadsheet a click on "Export to spreadsheet" downloads: its file, name and SheetJS's rows. */
async function exported(page, tmp, name) {
  const [dl] = await Promise.all([page.waitForEvent("download"), page.click("#BTNEXPORT")]);
  const file = path.join(tmp, `${name}.xls`);
  await dl.saveAs(file);
  const wb = XLSX.readFile(file);
  const ws = wb.Sheets[wb.SheetNames[0]];
  // The file's dimension record names the cells it holds (a reader walks every cell it names).
  const rows = XLSX.utils.sheet_to_json(ws, { header: 1, raw: true, blankrows: false });
  return { file, name: dl.suggestedFilename(), url: dl.url(), rows, ref: ws["!ref"] };
}

export default async function (page, t) {
  const a = t.assert;
  // The walk's steps, each on its own budget (the module's timeout, scaled).
  let db;
  let firstName;
  await t.step("the page opens", async () => {
    await page.goto(t.url("/grid-edit-dataset"));
    a.equal(await page.title(), "Editing a data set in a grid");
    await page.waitForFunction((g) => document.querySelectorAll(`${g} tr.jqgrow`).length === 15, P);
    await page.waitForFunction((g) => document.querySelectorAll(`${g} tr.jqgrow`).length === 2, TAGS);
    // The key column is named "id", as the table's: its cells are the row ids.
    a.equal(await page.$eval(`${P} tr.jqgrow td[aria-describedby$="_id"]`, (td) => td.textContent), "1");
    await idle(page);
    db = await database(page);
    a.equal(db.products, "120");
    [, firstName] = db.first.split("|");
    // The page's jQuery UI theme draws the pager's buttons: the delete button is as wide as its icon.
    const del = await page.evaluate((p) => {
      const b = document.getElementById(`del_${p}`), icon = b && b.querySelector(".ui-icon");
      return { width: b ? b.getBoundingClientRect().width : 0, image: icon ? getComputedStyle(icon).backgroundImage : "none" };
    }, P.slice(1));
    a.ok(del.width >= 16, `the delete button is ${del.width} px wide`);
    a.notEqual(del.image, "none");
  });

  // A price typed into its cell is in the database.
  await t.step("price", async () => {
    await typeInto(page, P, "1", "unit_price", "12.75");
    db = await database(page);
    a.equal(db.first, `1|${firstName}|12.75|${db.first.split("|")[3]}|${db.first.split("|")[4]}`);
  });

  // A name with markup is stored exactly and shown as text.
  await t.step("name with markup", async () => {
    await typeInto(page, P, "2", "name", "Tom & Jerry <b>");
    db = await database(page);
    a.equal(db.second.split("|")[1], "Tom & Jerry <b>");
    a.equal(await page.textContent(`${P} tr[id="2"] td[aria-describedby$="_name"]`), "Tom & Jerry <b>");
    a.equal(await page.locator(`${P} tr[id="2"] td b`).count(), 0);
  });

  // "x" for the stock is refused and the row stays as it was.
  await t.step("refused stock", async () => {
    await page.evaluate(([g]) => $(g).jqGrid("setGridParam", { errorCell: (xhr) => { window.zqRefused = xhr.responseText || xhr.statusText; } }), [P]);
    await typeInto(page, P, "1", "in_stock", "x");
    await page.waitForFunction(() => window.zqRefused !== undefined);
    db = await database(page);
    a.match(db.first, /^1\|[^|]*\|12\.75\|\d+\|/);
  });

  // A discontinued product's box opens checked, as the cell shows "true": passing through the cell changes
  // nothing; unchecked it stores 0 and shows "false", checked again 1 and "true".
  await t.step("discontinued box", async () => {
    const flag = () => page.textContent(`${P} tr[id="1"] td[aria-describedby$="_discontinued"]`);
    const box = page.locator(`${P} td.edit-cell input[type="checkbox"]`);
    const open = async () => {
      await page.evaluate((g) => {
        const t = $(g)[0];
        $(g).jqGrid("editCell", t.rows.namedItem("1").rowIndex, t.p.colModel.findIndex((m) => m.name === "discontinued"), true);
      }, P);
      await box.waitFor();
    };
    const close = async () => {
      await box.press("Enter");
      await saved(page, P);
      await idle(page);
    };
    a.equal((await database(page)).first.split("|")[4], "1");
    let before = "true";
    a.equal(await flag(), before);
    for (const [check, stored] of [[null, "1"], [false, "0"], [true, "1"]]) {
      await open();
      a.equal(await box.isChecked(), before === "true", "the box shows the cell's value");
      if (check !== null) await box.setChecked(check);
      await close();
      before = stored === "1" ? "true" : "false";
      a.equal((await database(page)).first.split("|")[4], stored, `the box left ${check ?? "as it was"}`);
      a.equal(await flag(), before);
    }
  });

  // A new row: its saved name inserts a product, and the row takes the product's id at once, so that the next
  // cell saved in it updates that product.
  await t.step("new row", async () => {
    await page.click("#BTNADDROW");
    await typeIntoOpenCell(page, P, "Hammer");
    db = await database(page);
    a.equal(db.products, "121");
    a.equal(db.newest, "121|Hammer|0.0|0|0");
    await page.waitForFunction((g) => document.querySelector(`${g} tr[id="121"]`) !== null, P);
    a.equal(await page.locator(`${P} tr[id$="_InsertingRowID_"]`).count(), 0);
    await typeInto(page, P, "121", "unit_price", "9.5");
    db = await database(page);
    a.equal(db.products, "121");
    a.equal(db.newest, "121|Hammer|9.5|0|0");
    await typeInto(page, P, "3", "in_stock", "44");
  });

  // The navigator deletes the two checked rows.
  await t.step("navigator deletes", async () => {
    await page.click(`${P} tr[id="4"] input.cbox`);
    await page.click(`${P} tr[id="5"] input.cbox`);
    await page.click(`#del_${P.slice(1)}`);
    await page.click("#dData");
    await page.waitForFunction((g) => !document.querySelector(`${g} tr[id="4"]`) && !document.querySelector(`${g} tr[id="5"]`), P);
    await idle(page);
    db = await database(page);
    a.equal(db.products, "119");
  });

  // A forged post for the key, the hidden supplier and a read-only column changes nothing (the export below
  // shows product 6 with its own supplier code).
  await t.step("forged post", async () => {
    await page.evaluate((g) => new Promise((done) => {
      $.ajax({ url: $(g).jqGrid("getGridParam", "cellurl"), type: "POST",
        data: { supplier_code: "FORGED", id: "6", oper: "edit" }, complete: () => done() });
    }), P);
    db = await database(page);
    a.equal(db.products, "119");
  });

  // A tag keyed by a typed text holding a quote and a closing script tag.
  await t.step("quoted tag key", async () => {
    const key = 'q"x</script><img src=x onerror="window.zqHacked=1">';
    await page.click("#BTNADDTAG");
    await typeIntoOpenCell(page, TAGS, key);
    db = await database(page);
    a.ok(db.tags.includes(key), db.tags);
    await typeInto(page, TAGS, "new", "label", "Brand new");
    await page.waitForFunction(([g, k]) => $(g)[0].rows.namedItem(k) !== null, [TAGS, key]);
    await typeInto(page, TAGS, key, "label", "Quoted");
    await page.evaluate((g) => $(g).trigger("reloadGrid"), TAGS);
    await page.waitForFunction(([g, k]) => $(g)[0].rows.namedItem(k)?.cells.length > 0 &&
      $($(g)[0].rows.namedItem(k)).find("td[aria-describedby$='_label']").text() === "Quoted", [TAGS, key]);
    a.equal(await page.evaluate(() => window.zqHacked), undefined);
    a.equal(await page.locator(`${TAGS} img`).count(), 0);
    db = await database(page);
    a.equal(db.tags, `new,${key},sale`);

    // A code another tag has, typed into a new row or over a tag's code, is refused with its reason as
    // text and the tags stay as they were; the tag's own code saved again is no change.
    const answers = [];
    const listen = async (res) => { if (/ActionCell/.test(res.url())) answers.push([res.status(), await res.text()]); };
    page.on("response", listen);
    const refused = async () => {
      const dialog = page.locator(".ui-jqdialog:visible .ui-state-error");
      await dialog.waitFor();
      const text = await dialog.textContent();
      await page.locator(".ui-jqdialog:visible .ui-jqdialog-titlebar-close").click();
      await idle(page);
      return text;
    };
    await page.click("#BTNADDTAG");
    const adding = page.locator(`${TAGS} td.edit-cell input`);
    await adding.waitFor();
    await adding.fill("sale");
    await adding.press("Enter");
    a.equal(await refused(), 'There is a tag "sale" already.');
    await typeInto(page, TAGS, "new", "code", key);
    a.equal(await refused(), `There is a tag "${key}" already.`);
    await typeInto(page, TAGS, "sale", "code", "sale");
    await typeInto(page, TAGS, "sale", "label", "Still on sale");
    page.off("response", listen);
    a.deepEqual(answers, [[422, 'There is a tag "sale" already.'], [422, `There is a tag "${key}" already.`],
      [200, '{"success":true}']]);
    a.equal(await page.evaluate(() => window.zqHacked), undefined);
    db = await database(page);
    a.equal(db.tags, `new,${key},sale`);

    // A new tag filled cell by cell is one tag; a tag whose code changed takes the new code as its row's id
    // at once, so the label saved next reaches that tag.
    await page.click("#BTNADDTAG");
    await typeIntoOpenCell(page, TAGS, "zeta");
    await typeInto(page, TAGS, "zeta", "label", "Zeta label");
    await typeInto(page, TAGS, "new", "code", "fresh");
    await typeInto(page, TAGS, "fresh", "label", "Fresh in the shop");
    await page.evaluate((g) => new Promise((done) => {
      $(g).one("jqGridAfterLoadComplete", () => done());
      $(g).trigger("reloadGrid");
    }), TAGS);
    a.deepEqual(await page.$$eval(`${TAGS} tr.jqgrow`, (rows) => rows.map((r) => [r.id,
      ...[...r.querySelectorAll("td")].map((td) => td.textContent)]).sort()), [
      ["fresh", "fresh", "Fresh in the shop"], [key, key, "Quoted"], ["sale", "sale", "Still on sale"],
      ["zeta", "zeta", "Zeta label"]]);
    db = await database(page);
    a.equal(db.tags, `fresh,${key},sale,zeta`);
  });

  // The export, without and with the hidden supplier codes.
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "zq-grid-export-"));
  try {
    const plain = await t.step("export", () => exported(page, tmp, "plain"));
    // The same export asked by hand as "x.html" with the hidden codes: still a spreadsheet download, whose
    // markup in a name is never shown as a page of the site, and without the column the server did not allow.
    await t.step("an export asked as x.html", async () => {
      const renamed = plain.url.replace("products.xls", "x.html");
      a.ok(renamed.includes("x.html"), renamed);
      const forged = /exportHiddenCols=/.test(renamed) ? renamed.replace(/exportHiddenCols=[a-z]*/, "exportHiddenCols=true")
        : `${renamed}&exportHiddenCols=true`;
      const answer = await page.evaluate(async (u) => {
        const res = await fetch(u);
        return { type: res.headers.get("content-type"), disposition: res.headers.get("content-disposition"),
          sniff: res.headers.get("x-content-type-options"), bytes: Array.from(new Uint8Array(await res.arrayBuffer())) };
      }, forged);
      a.equal(answer.type, "application/vnd.ms-excel");
      a.equal(answer.disposition, "attachment; filename=\"x.html\"; filename*=UTF-8''x.html");
      a.equal(answer.sniff, "nosniff");
      const wb = XLSX.read(Uint8Array.from(answer.bytes), { type: "array" });
      const ws = wb.Sheets[wb.SheetNames[0]];
      const header = XLSX.utils.sheet_to_json(ws, { header: 1 })[0];
      a.deepEqual(header, ["Id", "Name", "Category", "Price", "In stock", "Discontinued", "Barcode"]);
      a.equal(ws["!ref"], "A1:G120");
    });
    const hidden = await t.step("export with the supplier codes", async () => {
      await page.click("#CBWITHHIDDEN");
      await idle(page);
      return exported(page, tmp, "hidden");
    });
    // LibreOffice reads both in one start-up (a start on a busy machine takes long).
    [plain.csv, hidden.csv] = (await t.step("LibreOffice reads the exports",
      () => csvOfSpreadsheets([plain.file, hidden.file], tmp), 600_000)).map((csv) => csv.split("\n"));
    a.equal(plain.name, "products.xls");
    a.equal(plain.csv[0], '"Id","Name","Category","Price","In stock","Discontinued","Barcode"');
    a.equal(plain.csv.length, 1 + 119);
    // The rows come in the data set's order (the new product where it was inserted).
    a.ok(plain.csv.some((line) => /^1,".*",".*",12\.75,\d+,/.test(line)));
    a.ok(plain.csv.some((line) => line.startsWith('2,"Tom & Jerry <b>"')));
    a.ok(plain.csv.some((line) => line.startsWith('121,"Hammer"')));
    a.deepEqual(plain.rows[0], ["Id", "Name", "Category", "Price", "In stock", "Discontinued", "Barcode"]);
    a.equal(plain.rows.length, 1 + 119);
    a.equal(plain.ref, "A1:G120");
    a.equal(plain.rows.find((r) => r[0] === 1)[3], 12.75);
    // The BIGINT barcodes (above 32 bits) are numbers, exact; the inserted product has none.
    a.equal(plain.rows.find((r) => r[0] === 6)[6], 4006381333006);
    a.ok(plain.csv.some((line) => line.startsWith("6,") && line.endsWith(",4006381333006")), plain.csv.join("\n"));
    a.ok(plain.csv.some((line) => line.startsWith('121,"Hammer"') && line.endsWith(",")));
    a.equal(hidden.csv[0], '"Id","Name","Category","Price","In stock","Discontinued","Barcode","Supplier"');
    a.ok(hidden.csv.some((line) => line.startsWith("1,") && line.endsWith(',4006381333001,"S-001"')));
    a.ok(hidden.csv.some((line) => line.startsWith("6,") && line.endsWith(',4006381333006,"S-006"')));
    a.equal(hidden.rows[0][7], "Supplier");
    a.equal(hidden.ref, "A1:H120");
  } finally {
    fs.rmSync(tmp, { recursive: true, force: true });
  }

  // A new row whose first saved cell is its price: the product is inserted with the table's defaults (an
  // empty name), the row takes its id, and the name saved next updates it.
  await t.step("new row, price first", async () => {
    await page.click("#BTNADDROW");
    await page.locator(`${P} td.edit-cell input`).waitFor();
    await typeInto(page, P, "GRDPRODUCTS_JQ_InsertRowID_", "unit_price", "4.5");
    db = await database(page);
    a.equal(db.products, "120");
    a.equal(db.newest, "122||4.5|0|0");
    await page.waitForFunction((g) => document.querySelector(`${g} tr[id="122"]`) !== null, P);
    a.equal(await page.locator(`${P} tr[id$="_InsertingRowID_"]`).count(), 0);
    await typeInto(page, P, "122", "name", "Nails");
    db = await database(page);
    a.equal(db.products, "120");
    a.equal(db.newest, "122|Nails|4.5|0|0");
  });
}
