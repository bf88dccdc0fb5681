// The grid editing page: products edited cell by cell, orders a row at a time, on the session's copy of
// the sample database. A name typed into a cell and saved with Enter reaches the page's OnEdit, which
// stores it and writes it into the label; the category editor lists the server's categories (a name that
// is markup shows as text); a check box cell toggled is saved, and so is a box clicked in a cell not open; a price "abc" is refused by the number rule in the
// browser and by the server when posted directly, and nothing is stored; a crafted oper is refused. The user
// moves the name column behind the unit column: a name cell still opens with its text editor and saves the
// name, a unit cell takes the page's drop-down (inside the narrow cell, its text clear of its arrow) with the
// row's unit and saves the chosen one (a click elsewhere or Enter, which leaves no list open); Escape on the
// drop-down gives up the cell open now.
// The drop-downs wait hidden until then, not under the grids.
// Orders: selecting row 3 opens it, selecting row 5 gives row 3 up and opens row 5, selecting 5 again
// changes nothing; the date picker puts the chosen day into the row, the autocomplete lists the server's
// matches for the typed text, each customer with its number (many share a company name), the custom editor shows the quantity and doubles it, the page's drop-down
// sits in the status cell with the row's value; Enter saves the row (one post), a reload shows what the server
// stored; the same drop-down then edits two more rows (one given up, one saved); a row saved with only its
// status changed keeps its customer; bad rows posted directly (a company name several customers share
// among them) are refused and change nothing.
import { idle } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

/** The refusals below are answered with an error status on purpose. */
export const acceptStatus = (res) => res.url().includes("ActionCell") || res.url().includes("ActionEdit");
/** The plugin saves a row with a synchronous request, whose refusal Chromium notes without its address. */
let refusingRow = false;
export const acceptConsoleError = (msg) => refusingRow && /the server responded with a status of 422/.test(msg.text());

const P = "#GRDPRODUCTS_JQ";
const O = "#GRDORDERS_JQ";
const cell = (grid, row, col) => `${grid} tr[id="${row}"] td[aria-describedby$="_${col}"]`;
const text = (page, sel) => page.$eval(sel, (el) => el.textContent);
/** The texts of a row's cells. */
const rowTexts = (page, grid, id) => page.$$eval(`${grid} tr[id="${id}"] td`, (tds) => tds.map((td) => td.textContent));

/** Posts `data` to the grid's URL `param` and answers the status and the answer's text. */
const post = (page, grid, param, data) => page.evaluate(([g, p, d]) => new Promise((done) => {
  $.ajax({ url: $(g).jqGrid("getGridParam", p), type: "POST", data: d })
    .always((x, s, e) => done({ status: (e && e.status) || x.status, text: (e && e.responseText) || x.responseText || "" }));
}), [grid, param, data]);

/** Drags the header `th` horizontally to the x position `x`, the way a user moves a column. */
async function dragHeader(page, th, x) {
  const box = await page.locator(th).boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  const from = box.x + box.width / 2;
  for (let i = 1; i <= 12; ++i) await page.mouse.move(from + ((x - from) * i) / 12, box.y + box.height / 2);
  await page.mouse.up();
}

/** Where the drop-down `id` is (in the cell `sel` or not, its value, the text shown, visible) and whether it
 *  fits there: the widget inside the cell, the shown text left of the arrow (cut with an ellipsis when
 *  long), no text in the arrow. */
const dropDownNow = (page, id, sel) => page.evaluate(([i, s]) => {
  const box = document.getElementById(i), td = $(s)[0], c = $(box).find(".select2-container");
  const r = (el) => el.getBoundingClientRect();
  const inside = (el, of) => r(el).left >= r(of).left && r(el).right <= r(of).right;
  const chosen = c.find(".select2-chosen")[0], arrow = c.find(".select2-arrow")[0];
  const fits = !!td && c.length === 1 && inside(c[0], td) && r(chosen).right <= r(arrow).left &&
    $(chosen).css("text-overflow") === "ellipsis" && $(arrow).text() === "";
  return { inCell: !!box && $(box).closest("td").is(s), value: $("#" + i + "_JQ").select2("val"),
    shown: $(chosen).text(), visible: !!box && $(box).is(":visible"), fits };
}, [id, sel]);

/** The same, once the editor has taken its place: a loaded machine may read it while the row is still being
 *  laid out. Answers the last reading after a few seconds. */
async function dropDownIn(page, id, sel) {
  let now = await dropDownNow(page, id, sel);
  for (let end = Date.now() + 5000; !(now.fits && now.visible) && Date.now() < end;) {
    await page.waitForTimeout(100);
    now = await dropDownNow(page, id, sel);
  }
  return now;
}

/** Reloads the grid's rows from the server and waits until they are there. */
const reload = async (page, grid) => {
  await page.evaluate((g) => { $(g).find("tr.jqgrow").remove(); $(g).trigger("reloadGrid"); }, grid);
  await page.waitForFunction((g) => document.querySelectorAll(`${g} tr.jqgrow`).length === 12, grid);
};

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(t.url("/grid-editing"));
  a.equal(await page.title(), "Grid editing");
  await page.waitForFunction(() => document.querySelectorAll("#GRDPRODUCTS_JQ tr.jqgrow").length === 12);
  await page.waitForFunction(() => document.querySelectorAll("#GRDORDERS_JQ tr.jqgrow").length === 12);
  await idle(page);
  a.equal(await text(page, "#LBLSAVED"), "Nothing saved yet");
  // The editors' drop-downs wait hidden until a cell or a row takes them in: none shows under a grid.
  a.deepEqual(await page.$$eval("#DDUNIT, #DDSTATUS", (els) => els.map((e) => [e.id, getComputedStyle(e).visibility])),
    [["DDUNIT", "hidden"], ["DDSTATUS", "hidden"]]);

  // The page shows the rows in the table's order: a click on a header asks for no other order and shows none.
  const ids = (g) => page.$$eval(`${g} tr.jqgrow`, (rows) => rows.map((r) => r.id));
  const before = await ids(P);
  const asked = [];
  const listen = (req) => { if (/[?&]sidx=/.test(req.url()) || /sidx=/.test(req.postData() || "")) asked.push(req.url()); };
  page.on("request", listen);
  await page.click(`#jqgh_GRDPRODUCTS_JQ_unit_price`);
  await idle(page);
  page.off("request", listen);
  a.deepEqual(asked, []);
  a.deepEqual(await ids(P), before);
  a.equal(await page.locator(`#jqgh_GRDPRODUCTS_JQ_unit_price .s-ico:visible`).count(), 0);

  // A name typed into a cell and saved with Enter reaches OnEdit; the label shows what was stored, markup
  // and all as text.
  const typed = 'Mustard <b>&</b> "Co"';
  await page.click(cell(P, 2, "name"));
  await page.fill(cell(P, 2, "name") + " input", typed);
  await page.keyboard.press("Enter");
  await page.waitForFunction((s) => document.getElementById("LBLSAVED").textContent === s, `Product 2: name = ${typed}`);
  a.equal(await text(page, cell(P, 2, "name")), typed);
  a.equal(await page.$$eval("#LBLSAVED b, #GRDPRODUCTS_JQ td b", (els) => els.length), 0);

  // The category editor lists the server's categories; the chosen one is stored.
  await page.click(cell(P, 3, "category"));
  await page.waitForSelector(cell(P, 3, "category") + " select option", { state: "attached" });
  a.deepEqual(await page.$$eval(cell(P, 3, "category") + " select option", (os) => os.map((o) => `${o.value}=${o.textContent}`)),
    ['<b>Bio</b> & "Fine"', "Beverages", "Condiments", "Confections", "Dairy", "Grains", "Meat", "Produce", "Seafood"]
      .map((c) => `${c}=${c}`));
  a.equal(await page.$$eval(cell(P, 3, "category") + " select b", (bs) => bs.length), 0);
  await page.selectOption(cell(P, 3, "category") + " select", "Seafood");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.getElementById("LBLSAVED").textContent === "Product 3: category = Seafood");
  a.equal(await text(page, cell(P, 3, "category")), "Seafood");

  // A check-box cell: clicked beside the box it opens, the box toggled saves it.
  a.equal(await page.$eval(cell(P, 5, "discontinued") + " input", (i) => i.checked), false);
  await page.click(cell(P, 5, "discontinued"), { position: { x: 4, y: 4 } });
  await page.waitForSelector(cell(P, 5, "discontinued") + ".edit-cell input");
  await page.click(cell(P, 5, "discontinued") + " input");
  await page.waitForFunction(() => document.getElementById("LBLSAVED").textContent === "Product 5: discontinued = 1");
  await idle(page);
  // The box of a cell that is not open, clicked itself, saves its new state at once, both ways.
  for (const [row, now] of [[6, 1], [1, 0]]) {
    a.equal(await page.$eval(cell(P, row, "discontinued") + " input", (i) => i.checked), !now);
    await page.click(cell(P, row, "discontinued") + " input");
    await page.waitForFunction((s) => document.getElementById("LBLSAVED").textContent === s,
      `Product ${row}: discontinued = ${now}`);
    await idle(page);
    a.equal(await page.$eval(cell(P, row, "discontinued") + " input", (i) => i.checked), !!now);
  }

  // Bad input: "abc" as a price is refused by the number rule before anything is sent ...
  await page.click(cell(P, 4, "unit_price"));
  await page.fill(cell(P, 4, "unit_price") + " input", "abc");
  await page.keyboard.press("Enter");
  const dialog = page.locator(".ui-jqdialog:visible");
  await dialog.waitFor();
  a.match(await dialog.textContent(), /Unit price: Please, enter valid number/);
  await dialog.locator("a", { hasText: "Close" }).click();
  a.equal(await text(page, cell(P, 4, "unit_price")), "84.44");
  // A number the browser's rule takes and the server refuses (three decimals): the user reads the server's
  // reason, as text, and the cell keeps its value.
  await page.click(cell(P, 4, "unit_price"));
  await page.fill(cell(P, 4, "unit_price") + " input", "1.125");
  await page.keyboard.press("Enter");
  await dialog.waitFor();
  a.equal(await dialog.locator(".ui-state-error").textContent(),
    "Unit price must be a number from 0 to 100000 with at most two decimals.");
  await dialog.locator("a", { hasText: "Close" }).click();
  a.equal(await text(page, cell(P, 4, "unit_price")), "84.44");
  // ... and by the server when posted directly, as is a crafted oper or field; nothing is stored.
  // A value the page refuses is the user's to mend (422), not a failure of the server.
  for (const [data, message, status] of [
    [{ unit_price: "abc", id: "4", oper: "edit" }, /Unit price must be a number/, 422],
    [{ unit_price: "1e308", id: "4", oper: "edit" }, /Unit price must be a number/, 422],
    // Only digits and a decimal point make a price: "0x10" is no 16, "1e2" no 100, " 5" no 5.
    [{ unit_price: "0x10", id: "4", oper: "edit" }, /Unit price must be a number/, 422],
    [{ unit_price: "1e2", id: "4", oper: "edit" }, /Unit price must be a number/, 422],
    [{ unit_price: " 5", id: "4", oper: "edit" }, /Unit price must be a number/, 422],
    [{ unit_price: "1", id: "4", oper: "del" }, /Operation "del" not supported in CellUrl response!/],
    [{ "name = 'x', unit_price": "1", id: "4", oper: "edit" }, /Products have no field/, 422],
    [{ unit_price: "1", id: "4 OR 1=1", oper: "edit" }, /The row id must be a whole number/, 422],
    [{ category: "<b>Toys</b>", id: "4", oper: "edit" }, /Category "<b>Toys<\/b>" is not one of the list/, 422],
  ]) {
    const r = await post(page, P, "cellurl", data);
    if (status) a.equal(r.status, status, `refused ${JSON.stringify(data)}`);
    else a.ok(r.status >= 400, `refused ${JSON.stringify(data)}: ${r.status}`);
    a.match(r.text, message);
  }
  // A name's length counts characters, not bytes: 60 "ü" are stored, 61 refused.
  const umlauts = await post(page, P, "cellurl", { name: "ü".repeat(60), id: "10", oper: "edit" });
  a.equal(umlauts.status, 200, umlauts.text);
  const tooLong = await post(page, P, "cellurl", { name: "ü".repeat(61), id: "10", oper: "edit" });
  a.equal(tooLong.status, 422);
  a.equal(tooLong.text, "Name must have 1 to 60 characters.");
  await reload(page, P);
  a.deepEqual(await rowTexts(page, P, 4), ["4", "Fresh Cheese 4", "Dairy", "84.44", "", "kg"]);
  a.equal(await text(page, cell(P, 10, "name")), "ü".repeat(60));
  a.equal(await text(page, cell(P, 2, "name")), typed);
  a.equal(await page.$eval(cell(P, 5, "discontinued") + " input", (i) => i.checked), true);
  a.deepEqual(await Promise.all([1, 6].map((r) => page.$eval(cell(P, r, "discontinued") + " input", (i) => i.checked))),
    [false, true]);

  // The user drags Name behind Unit, which was last. Cells still go by their column: a name cell opens
  // with its text editor (the unit's drop-down does not land in it, where Unit was) and is saved as the
  // name; a unit cell takes the drop-down with its row's unit, fitting the 130 px cell, and saves the
  // chosen unit; the next unit cell takes it again, Escape gives that cell up.
  const unit = await page.locator(`${P}_unit`).boundingBox();
  await dragHeader(page, `${P}_name`, unit.x + unit.width + 30);
  const productHeaders = () => page.$$eval("#gview_GRDPRODUCTS_JQ .ui-jqgrid-labels th:visible", (ths) => ths.map((th) => th.textContent.trim()));
  a.deepEqual(await productHeaders(), ["Id", "Category", "Unit price", "Discontinued", "Unit", "Name"]);
  await page.click(cell(P, 6, "name"));
  await page.waitForSelector(cell(P, 6, "name") + ".edit-cell");
  await page.waitForTimeout(50);  // the editor's focus comes in a timer
  a.equal(await page.$$eval(cell(P, 6, "name") + " input", (is) => is.length), 1);
  a.equal((await dropDownIn(page, "DDUNIT", cell(P, 6, "name"))).inCell, false);
  a.equal(await page.$$eval("#GRDPRODUCTS_JQ #DDUNIT", (els) => els.length), 0);
  await page.fill(cell(P, 6, "name") + " input", "Olives in brine");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.getElementById("LBLSAVED").textContent === "Product 6: name = Olives in brine");
  await page.click(cell(P, 6, "unit"));
  await page.waitForSelector(`${cell(P, 6, "unit")} #DDUNIT`);
  a.deepEqual(await dropDownIn(page, "DDUNIT", cell(P, 6, "unit")), { inCell: true, value: "box", shown: "box", visible: true, fits: true });
  await page.click(`${cell(P, 6, "unit")} .select2-choice`);
  await page.click('.select2-drop-active .select2-result-label:text-is("crate")');
  // A click on another cell saves this one.
  await page.click(cell(P, 7, "product"));
  await page.waitForFunction(() => document.getElementById("LBLSAVED").textContent === "Product 6: unit = crate");
  a.equal(await text(page, cell(P, 6, "unit")), "crate");
  // The next unit cell takes it again: Enter saves it (the list Enter opens closes with the cell); on
  // the one after, Escape gives up the chosen unit.
  const pickUnit = async (id, unit) => {
    await page.click(`${cell(P, id, "unit")} .select2-choice`);
    await page.click(`.select2-drop-active .select2-result-label:text-is("${unit}")`);
  };
  await page.click(cell(P, 8, "unit"));
  await page.waitForSelector(`${cell(P, 8, "unit")} #DDUNIT`);
  a.deepEqual(await dropDownIn(page, "DDUNIT", cell(P, 8, "unit")), { inCell: true, value: "kg", shown: "kg", visible: true, fits: true });
  await pickUnit(8, "piece");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.getElementById("LBLSAVED").textContent === "Product 8: unit = piece");
  a.equal(await text(page, cell(P, 8, "unit")), "piece");
  a.equal(await page.$$eval(".select2-drop-active:visible, #select2-drop-mask:visible", (els) => els.length), 0);
  await page.click(cell(P, 9, "unit"));
  await page.waitForSelector(`${cell(P, 9, "unit")} #DDUNIT`);
  a.deepEqual(await dropDownIn(page, "DDUNIT", cell(P, 9, "unit")), { inCell: true, value: "piece", shown: "piece", visible: true, fits: true });
  await pickUnit(9, "crate");
  await page.keyboard.press("Escape");
  await page.waitForFunction((s) => !document.querySelector(s + " #DDUNIT"), cell(P, 9, "unit"));
  a.equal(await text(page, cell(P, 9, "unit")), "piece");
  await idle(page);
  await reload(page, P);
  a.deepEqual(await rowTexts(page, P, 6), ["6", "Meat", "77.92", "", "crate", "Olives in brine"]);
  a.equal(await text(page, cell(P, 8, "unit")), "piece");
  a.equal(await text(page, cell(P, 9, "unit")), "piece");

  // Every row save the orders grid posts, to count them: one Enter saves a row once.
  const editUrl = await page.evaluate((o) => $(o).jqGrid("getGridParam", "editurl"), O);
  const rowPosts = [];
  page.on("request", (req) => { if (req.method() === "POST" && req.url().endsWith(editUrl)) rowPosts.push(req.postData()); });

  // Orders: row 3 opens, row 5 gives row 3 up and opens, row 5 again changes nothing.
  const editing = (id) => page.$$eval(`${O} tr[id="${id}"] input[name="order_date"]`, (is) => is.length === 1);
  const row3 = await rowTexts(page, O, 3);
  await page.click(cell(O, 3, "order_no"));
  await page.waitForSelector(`${O} tr[id="3"] input[name="order_date"]`);
  a.equal(await page.$eval(`${O} tr[id="3"] input[name="order_date"]`, (i) => i.value), row3[1]);
  await page.click(cell(O, 5, "order_no"));
  await page.waitForSelector(`${O} tr[id="5"] input[name="order_date"]`);
  a.equal(await editing(3), false);
  a.deepEqual(await rowTexts(page, O, 3), row3);
  await page.fill(`${O} tr[id="5"] input[name="customer"]`, "kept");
  await page.click(cell(O, 5, "order_no"));
  a.equal(await editing(5), true);
  a.equal(await page.$eval(`${O} tr[id="5"] input[name="customer"]`, (i) => i.value), "kept");

  // The date picker puts the chosen day into the row.
  await page.fill(`${O} tr[id="5"] input[name="order_date"]`, "");
  await page.click(`${O} tr[id="5"] input[name="order_date"]`);
  await page.fill(`${O} tr[id="5"] input[name="order_date"]`, "2024-10-13");
  await page.keyboard.press("ArrowLeft");
  await page.waitForSelector("#ui-datepicker-div", { state: "visible" });
  await page.click("#ui-datepicker-div td a:text-is('21')");
  a.equal(await page.$eval(`${O} tr[id="5"] input[name="order_date"]`, (i) => i.value), "2024-10-21");

  // The autocomplete lists the server's matches for the typed text.
  await page.fill(`${O} tr[id="5"] input[name="customer"]`, "");
  await page.type(`${O} tr[id="5"] input[name="customer"]`, "Novak G");
  const items = page.locator("ul.ui-autocomplete:visible li");
  await items.first().waitFor();
  const matches = await items.allTextContents();
  a.ok(matches.length > 0 && matches.every((m) => m.includes("Novak G")), JSON.stringify(matches));
  await items.filter({ hasText: "Novak GmbH" }).first().click();
  const novak = await page.$eval(`${O} tr[id="5"] input[name="customer"]`, (i) => i.value);
  a.match(novak, /^Novak GmbH #\d+$/);

  // The custom editor shows the quantity; its second input doubles it.
  const quantity = `${O} tr[id="5"] input[name="quantity_value"]`;
  a.equal(await page.$eval(quantity, (i) => i.value), "21");
  await page.click(`${O} tr[id="5"] input[name="quantity_double"]`);
  a.equal(await page.$eval(quantity, (i) => i.value), "42");

  // The drop-down edits the status: it sits in the row's cell with the row's value; choosing another
  // and pressing Enter saves the row; the server stored it.
  const status = (id) => `${O} tr[id="${id}"] td[aria-describedby$="_status"]`;
  const dropDown = (id) => dropDownIn(page, "DDSTATUS", status(id));
  a.deepEqual(await dropDown(5), { inCell: true, value: "paid", shown: "paid", visible: true, fits: true });
  const choose = async (id, value) => {
    await page.click(`${status(id)} .select2-choice`);
    await page.click(`.select2-drop-active .select2-result-label:text-is("${value}")`);
  };
  await choose(5, "delivered");
  await page.focus(quantity);
  await page.keyboard.press("Enter");
  await page.waitForFunction((o) => !document.querySelector(`${o} tr[id="5"] input`), O);
  await idle(page);
  await page.waitForTimeout(200);
  a.equal(rowPosts.length, 1, JSON.stringify(rowPosts));
  a.match(rowPosts[0], /status=delivered/);
  a.deepEqual(await rowTexts(page, O, 5), ["5", "2024-10-21", novak, "42", "delivered"]);
  await reload(page, O);
  a.deepEqual(await rowTexts(page, O, 5), ["5", "2024-10-21", novak, "42", "delivered"]);

  // The same drop-down, kept intact, edits the next row: row 7's status, then row 8's after row 7 is
  // given up with Escape.
  await page.click(cell(O, 7, "order_no"));
  await page.waitForSelector(`${status(7)} #DDSTATUS`);
  a.deepEqual(await dropDown(7), { inCell: true, value: "delivered", shown: "delivered", visible: true, fits: true });
  await choose(7, "cancelled");
  await page.focus(`${O} tr[id="7"] input[name="order_date"]`);
  await page.keyboard.press("Escape");
  await page.waitForFunction((o) => !document.querySelector(`${o} tr[id="7"] input`), O);
  a.equal(await text(page, status(7)), "delivered");
  await page.click(cell(O, 8, "order_no"));
  await page.waitForSelector(`${status(8)} #DDSTATUS`);
  a.deepEqual(await dropDown(8), { inCell: true, value: "cancelled", shown: "cancelled", visible: true, fits: true });
  await choose(8, "new");
  await page.focus(`${O} tr[id="8"] input[name="order_date"]`);
  await page.keyboard.press("Enter");
  await page.waitForFunction((o) => !document.querySelector(`${o} tr[id="8"] input`), O);
  await idle(page);
  await page.waitForTimeout(200);
  a.equal(rowPosts.length, 2, "row 7 given up posts nothing, row 8 once");
  a.match(rowPosts[1], /status=new&oper=edit&id=8$/);
  await reload(page, O);
  a.equal(await text(page, status(8)), "new");
  a.equal(await text(page, status(7)), "delivered");

  // A row the server refuses (a customer it does not know, typed as markup): one Enter posts it once;
  // the reason shows as text and runs nothing; the row stays open with what the user typed, Escape gives
  // it up; nothing is stored.
  const row9 = await rowTexts(page, O, 9);
  await page.click(cell(O, 9, "order_no"));
  const customer9 = `${O} tr[id="9"] input[name="customer"]`;
  await page.waitForSelector(customer9);
  const markup = '<img src=x onerror="window.zqInjected=1">';
  await page.fill(customer9, markup);
  refusingRow = true;
  await page.keyboard.press("Enter");
  const refusal = page.locator(".ui-jqdialog:visible");
  await refusal.waitFor();
  await idle(page);
  await page.waitForTimeout(200);
  refusingRow = false;
  a.equal(rowPosts.length, 3, JSON.stringify(rowPosts));
  a.equal(await refusal.locator(".ui-state-error").textContent(), `There is no customer "${markup}".`);
  a.equal(await page.$$eval(".ui-jqdialog img", (els) => els.length), 0);
  a.equal(await page.evaluate(() => window.zqInjected), undefined);
  await refusal.locator("a", { hasText: "Close" }).click();
  a.equal(await page.$eval(customer9, (i) => i.value), markup);
  await page.focus(customer9);
  await page.keyboard.press("Escape");
  await page.waitForFunction((o) => !document.querySelector(`${o} tr[id="9"] input`), O);
  a.deepEqual(await rowTexts(page, O, 9), row9);
  await reload(page, O);
  a.deepEqual(await rowTexts(page, O, 9), row9);

  // Order 1 saved with only its status changed keeps its customer, one of several of that company name.
  const row1 = await rowTexts(page, O, 1);
  a.equal(row1[2], "Zimmermann Trading #323");
  await page.click(cell(O, 1, "order_no"));
  await page.waitForSelector(`${status(1)} #DDSTATUS`);
  await choose(1, "shipped");
  await page.focus(`${O} tr[id="1"] input[name="order_date"]`);
  await page.keyboard.press("Enter");
  await page.waitForFunction((o) => !document.querySelector(`${o} tr[id="1"] input`), O);
  await idle(page);
  await reload(page, O);
  a.deepEqual(await rowTexts(page, O, 1), [...row1.slice(0, 4), "shipped"]);
  // So does a row posted with its customer's bare company name (the lookup by name alone gives customer 98).
  const bare = await post(page, O, "editurl", { order_date: row1[1], customer: "Zimmermann Trading", quantity: row1[3],
    status: "paid", id: "1", oper: "edit" });
  a.equal(bare.status, 200, bare.text);
  await reload(page, O);
  a.deepEqual(await rowTexts(page, O, 1), row1);

  // Bad rows posted directly: each refused with its reason, nothing stored.
  const good = { order_date: "2024-10-21", customer: novak, quantity: "42", status: "paid", id: "5", oper: "edit" };
  for (const [change, message] of [
    [{ order_date: "2024-02-30" }, /Order date must be a date YYYY-MM-DD/],
    [{ customer: "Nobody' OR '1'='1" }, /There is no customer "Nobody' OR '1'='1"/],
    [{ customer: "Novak GmbH", id: "3" }, /Several customers are called "Novak GmbH": choose one from the list\./],
    [{ customer: "Weber & Sons #24" }, /There is no customer "Weber & Sons #24"/],
    [{ quantity: "0" }, /Quantity must be a whole number from 1 to 9999/],
    [{ status: "<script>x()</script>" }, /Status "<script>x\(\)<\/script>" is not one of the list/],
    [{ oper: "drop" }, /Operation "drop" not supported in EditUrl response!/],
    [{ id: "999" }, /There is no row 999/],
  ]) {
    const r = await post(page, O, "editurl", { ...good, ...change, order_date: change.order_date ?? "2020-01-01" });
    a.ok(r.status >= 400, `refused ${JSON.stringify(change)}: ${r.status}`);
    a.match(r.text, message);
  }
  await reload(page, O);
  a.deepEqual(await rowTexts(page, O, 5), ["5", "2024-10-21", novak, "42", "delivered"]);

  a.deepEqual(errors, []);
}
