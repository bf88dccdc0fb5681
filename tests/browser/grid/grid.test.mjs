// The Grid page of the showcase: twenty customers from the developer's own OnGet, ten a page. The grid
// shows its rows, headers and pager (all within a 1280 x 900 window); the pager's next button asks the server for page 2 and shows it; a
// right-click on a row opens the context menu, whose item writes the row's id into the label, and a
// right-click on a header opens it too. A forged sort column is answered sorted by id, an edit the grid
// does not serve is refused and the grid goes on working. Rendered again in a callback the grid is
// there once, with its rows and no stray alert box, and its context menu is bound once after a second
// render; a window resize resizes it. The state panel shows
// what the server learnt of the browser's grid (selection, widths, column order, rows per page, collapsed;
// a sort or another page clears the selection there as in the grid)
// and its buttons drive the grid from the server; the column order outlives a reload of the page, and the
// sort, the page and a column the server hid outlive a render in a callback. Another visitor's browser
// cannot read the grid's rows through the grid's address.
import { idle, labelMatches } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

/** The refused edit below answers its error on purpose. */
export const acceptStatus = (res) => res.url().includes("ActionEdit");

const T = "#GRDCUSTOMERS_JQ";

/** The captions of the visible column headers, the check-box column left out. */
const headers = (page) => page.evaluate(() => $("#gview_GRDCUSTOMERS_JQ .ui-jqgrid-labels th:visible").map(function () {
  return $(this).text().trim();
}).get().filter((t) => t !== ""));

/** Clicks "Show state" and answers the server's view of the grid as an object (SelRow, Widths, ...). */
async function state(page) {
  await idle(page);
  await page.evaluate(() => { document.getElementById("LBLSTATE").textContent = ""; });
  await page.click("#BTNSTATE");
  const text = await labelMatches(page, "LBLSTATE", "SelRow=");
  return Object.fromEntries(text.split("; ").map((p) => [p.slice(0, p.indexOf("=")), p.slice(p.indexOf("=") + 1)]));
}

/** Waits until the grid's body slid into the state `gridstate` ("hidden" or "visible"). */
const settled = (page, gridstate) => page.waitForFunction((s) => $("#GRDCUSTOMERS_JQ").jqGrid("getGridParam", "gridstate") === s &&
  $("#gview_GRDCUSTOMERS_JQ .ui-jqgrid-bdiv").is(":visible") === (s === "visible") &&
  !$("#gbox_GRDCUSTOMERS_JQ .ui-jqgrid-bdiv").is(":animated"), gridstate);

/** Drags the header of column `name` horizontally to the x position `x`, the way a user reorders columns. */
async function dragHeader(page, name, x) {
  const box = await page.locator(`#GRDCUSTOMERS_JQ_${name}`).boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  const steps = 12;
  for (let i = 1; i <= steps; ++i) {
    await page.mouse.move(box.x + box.width / 2 + ((x - box.x - box.width / 2) * i) / steps, box.y + box.height / 2);
  }
  await page.mouse.up();
}

/** Right-clicks the element `sel`, releasing the button a little up-left of where it went down: the menu
 *  opens at the pointer and triggers the item under it on mouseup, as for a user whose hand did not move. */
async function rightClick(page, sel) {
  const box = await page.locator(sel).boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down({ button: "right" });
  await page.mouse.move(box.x + box.width / 2 - 8, box.y + box.height / 2 - 8);
  await page.mouse.up({ button: "right" });
}

/** The ids of the rows the grid shows. */
const rowIds = (page) => page.$$eval(`${T} tr.jqgrow`, (rows) => rows.map((r) => r.id));

export default async function (page, t) {
  const a = t.assert;
  const gets = [];
  page.on("request", (r) => {
    if (r.url().includes("ActionGet")) gets.push(new URL(r.url()).searchParams);
  });
  // A laptop's window: the whole grid, its pager too, shows without scrolling.
  await page.setViewportSize({ width: 1280, height: 900 });
  await page.goto(t.url("/grid"));
  a.equal(await page.title(), "Grid");
  await page.waitForFunction((sel) => document.querySelectorAll(`${sel} tr.jqgrow`).length === 10, T);
  await idle(page);
  const pagerEnd = await page.evaluate(() => document.getElementById("GRDCUSTOMERS_JQ_PAGER").getBoundingClientRect().bottom);
  a.ok(pagerEnd <= 900, `the pager ends at ${pagerEnd} px, below a 900 px window`);

  // Rows 1 to 10 of 20, their cells, the three headers and the pager with its record text.
  a.deepEqual(await rowIds(page), ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10"]);
  const cells = await page.$$eval(`${T} tr[id="1"] td:not([aria-describedby$="_cb"])`, (tds) =>
    tds.filter((td) => td.style.display !== "none").map((td) => td.textContent));
  a.equal(cells.length, 3);
  a.equal(cells[0], "1");
  a.ok(cells[1].length > 0, "the company shows");
  a.deepEqual(await headers(page), ["Id", "Company", "City"]);
  // The header table's row is a row of column headers for a screen reader.
  a.deepEqual(await page.$$eval("#gbox_GRDCUSTOMERS_JQ .ui-jqgrid-htable tr", (trs) =>
    trs.map((tr) => [tr.getAttribute("role"), [...tr.cells].every((th) => th.getAttribute("role") === "columnheader")])), [["row", true]]);
  await page.waitForSelector("#GRDCUSTOMERS_JQ_PAGER .ui-paging-info");
  a.match(await page.textContent("#GRDCUSTOMERS_JQ_PAGER .ui-paging-info"), /1\D+10\D+20/);

  // Next page: the server is asked for page 2 and rows 11 to 20 show.
  await page.click("#next_GRDCUSTOMERS_JQ_PAGER");
  await page.waitForFunction((sel) => document.querySelector(`${sel} tr.jqgrow`)?.id === "11", T);
  a.equal(gets[gets.length - 1].get("page"), "2");
  a.equal(gets[gets.length - 1].get("rows"), "10");
  a.equal((await rowIds(page)).length, 10);

  // A right-click on a row opens the menu; its item writes that row's id into the label.
  await rightClick(page, `${T} tr[id="13"] td[aria-describedby$="_company"]`);
  const menu = page.locator("ul.MNUROWS.context-menu-list");
  await menu.waitFor({ state: "visible" });
  await menu.locator("> li", { hasText: "Show the row's id" }).click();
  await page.waitForFunction(() => document.getElementById("LBLROW").textContent === "Row 13");
  await idle(page);

  // A right-click on a column header opens it too.
  await rightClick(page, "#jqgh_GRDCUSTOMERS_JQ_company");
  await menu.waitFor({ state: "visible" });
  await page.keyboard.press("Escape");
  await menu.waitFor({ state: "hidden" });

  // Bad input: a forged sort column reads the rows by id; an edit the grid does not serve is refused
  // with its reason, the data stays as it was, and the next request is answered.
  const forged = await page.evaluate(async (sel) => {
    const url = $(sel).jqGrid("getGridParam", "url");
    const r = await fetch(`${url}?_search=false&rows=10&page=1&sidx=${encodeURIComponent("id; DROP TABLE customers")}&sord=asc`);
    return { status: r.status, body: await r.json() };
  }, T);
  a.equal(forged.status, 200);
  a.deepEqual(forged.body.rows.map((r) => r.id), ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10"]);
  const refused = await page.evaluate((sel) => new Promise((done) => {
    $.ajax({ url: $(sel).jqGrid("getGridParam", "editurl"), type: "POST", data: { oper: "drop", id: "1" } })
      .always((x, s, e) => done({ status: (e && e.status) || x.status, text: (e && e.responseText) || x.responseText || "" }));
  }), T);
  a.ok(refused.status >= 400, `refused, got ${refused.status}`);
  a.match(refused.text, /Operation \\?"drop\\?" not supported in EditUrl response!/);
  const asked = gets.length;
  await page.evaluate((sel) => $(sel).trigger("reloadGrid"), T);
  await page.waitForFunction((sel) => document.querySelector(`${sel} tr.jqgrow`)?.id === "11", T);

  a.ok(gets.length > asked, "the grid asked again");

  // Another visitor (a session of its own) cannot read this grid's rows through its address.
  const rowsUrl = new URL(await page.evaluate((sel) => $(sel).jqGrid("getGridParam", "url"), T), page.url()).href;
  const other = await t.context.browser().newContext();
  const stranger = await other.newPage();
  await stranger.goto(t.url("/grid"));
  const foreign = await stranger.evaluate(async (url) => {
    const r = await fetch(`${url}?_search=false&rows=10&page=1&sidx=custno&sord=asc`);
    return { status: r.status, body: await r.text() };
  }, rowsUrl);
  await other.close();
  a.equal(foreign.status, 403);
  a.equal(foreign.body, "Forbidden");
  a.doesNotMatch(foreign.body, /"rows"/);

  // Rendered again in a callback: one grid, one pager, its rows, no alert box left showing.
  await page.click("#BTNRENDER");
  await idle(page);
  await page.waitForFunction((sel) => document.querySelectorAll(`${sel} tr.jqgrow`).length === 10, T);
  a.deepEqual(await page.evaluate(() => ({
    boxes: document.querySelectorAll("#gbox_GRDCUSTOMERS_JQ").length,
    tables: document.querySelectorAll("table#GRDCUSTOMERS_JQ").length,
    pagers: document.querySelectorAll("#GRDCUSTOMERS_JQ_PAGER").length,
    alerts: $(".ui-jqdialog[id^=alertmod]:visible").length,
  })), { boxes: 1, tables: 1, pagers: 1, alerts: 0 });
  // Rendered a second time, the context menu is bound once: one menu list, one open menu on a
  // right-click, and its item answers for the row clicked.
  await page.click("#BTNRENDER");
  await idle(page);
  await page.waitForFunction((sel) => document.querySelectorAll(`${sel} tr.jqgrow`).length === 10, T);
  await page.evaluate(() => { document.getElementById("LBLROW").textContent = ""; });
  const firstRow = (await rowIds(page))[0];
  await rightClick(page, `${T} tr[id="${firstRow}"] td[aria-describedby$="_company"]`);
  await menu.waitFor({ state: "visible" });
  a.deepEqual(await page.evaluate(() => ({
    lists: document.querySelectorAll("ul.MNUROWS.context-menu-list").length,
    open: $("ul.MNUROWS.context-menu-list:visible").length,
  })), { lists: 1, open: 1 });
  await menu.locator("> li", { hasText: "Show the row's id" }).click();
  await page.waitForFunction((id) => document.getElementById("LBLROW").textContent === "Row " + id, firstRow);
  await idle(page);
  // ... in its place, below the buttons.
  a.ok(await page.evaluate(() => document.getElementById("GRDCUSTOMERS").getBoundingClientRect().top >=
    document.getElementById("RGNTOP").getBoundingClientRect().bottom - 1), "the grid stays below the buttons");

  // The grid fits its window-wide container from the start.
  a.ok(await page.evaluate(() => Math.abs($("#gbox_GRDCUSTOMERS_JQ").outerWidth() - $("#GRDCUSTOMERS").width()) <= 20),
    "the grid fits its container at load");

  // The grid follows the window: each resize fits it to its alClient container (within the browser's
  // width correction), 200 pixels less wide after the window lost 200.
  const widths = () => page.evaluate(() => ({
    grid: $("#gbox_GRDCUSTOMERS_JQ").outerWidth(),
    box: $("#GRDCUSTOMERS").width(),
  }));
  /** Resizes the window and waits until the container changed and the grid fits it again. */
  const resize = async (width) => {
    const was = (await widths()).box;
    await page.setViewportSize({ width, height: page.viewportSize().height });
    await page.waitForFunction((w) => $("#GRDCUSTOMERS").width() !== w &&
      Math.abs($("#gbox_GRDCUSTOMERS_JQ").outerWidth() - $("#GRDCUSTOMERS").width()) <= 20, was);
    return widths();
  };
  const size = page.viewportSize();
  const wide = await resize(size.width - 100);
  const narrow = await resize(size.width - 300);
  a.equal(wide.box - narrow.box, 200);
  a.ok(Math.abs(wide.grid - narrow.grid - 200) <= 20, `grid ${wide.grid} -> ${narrow.grid}`);

  // The state panel. Selecting a row: the server knows it as SelRow and in SelRows.
  const third = (await rowIds(page))[2];
  await page.click(`${T} tr[id="${third}"] td[aria-describedby$="_company"]`);
  let st = await state(page);
  a.equal(st.SelRow, third);
  a.equal(st.SelRows, third);
  // Select all: every id of the page reaches the server.
  await page.click("#cb_GRDCUSTOMERS_JQ");
  st = await state(page);
  a.deepEqual(st.SelRows.split(",").sort(), (await rowIds(page)).sort());
  a.equal(st.SelRows.split(",").length, 10);
  await page.click("#cb_GRDCUSTOMERS_JQ");

  // A sort or another page clears the grid's selection: the server's selection is cleared with it.
  /** Selects the third row, checks the fifth, and answers the two ids once the server holds them. */
  const selectTwo = async () => {
    const ids = await rowIds(page);
    await page.click(`${T} tr[id="${ids[2]}"] td[aria-describedby$="_company"]`);
    await page.click(`#jqg_GRDCUSTOMERS_JQ_${ids[4]}`);
    const held = await state(page);
    a.deepEqual([held.SelRow, held.SelRows], [ids[4], `${ids[2]},${ids[4]}`]);
    return ids;
  };
  /** Runs `action`, waits for the rows it loads and answers the server's view of the selection. */
  const selectionAfter = async (action) => {
    const loaded = page.waitForResponse((r) => r.url().includes("ActionGet"));
    await action();
    await loaded;
    await page.waitForFunction((sel) => !$(sel)[0].grid.hDiv.loading, T);
    const grid = await page.evaluate((sel) => [$(sel).jqGrid("getGridParam", "selrow"),
      $(sel).jqGrid("getGridParam", "selarrrow").join(",")], T);
    a.deepEqual(grid, [null, ""], "the grid cleared its selection");
    const posted = await page.evaluate(() => ["GRDCUSTOMERS_SELROW", "GRDCUSTOMERS_SELROWS"]
      .map((n) => $(`input[name="${n}"]`).val()));
    a.deepEqual(posted, ["", "[]"], "the selection inputs follow the grid");
    const held = await state(page);
    return [held.SelRow, held.SelRows];
  };
  await selectTwo();
  a.deepEqual(await selectionAfter(() => page.click("#jqgh_GRDCUSTOMERS_JQ_city")), ["", ""], "after a sort");
  await selectTwo();
  a.deepEqual(await selectionAfter(() => page.click("#next_GRDCUSTOMERS_JQ_PAGER")), ["", ""], "after another page");
  const back = page.waitForResponse((r) => r.url().includes("ActionGet"));
  await page.click("#prev_GRDCUSTOMERS_JQ_PAGER");
  await back;
  await idle(page);

  // Dragging the border of the company column makes it wider on the server too.
  const before = st.Widths.split(",").map(Number);
  const grip = await page.locator("#GRDCUSTOMERS_JQ_company span.ui-jqgrid-resize").boundingBox();
  await page.mouse.move(grip.x + grip.width / 2, grip.y + grip.height / 2);
  await page.mouse.down();
  await page.mouse.move(grip.x + 30, grip.y + grip.height / 2, { steps: 5 });
  await page.mouse.move(grip.x + 60, grip.y + grip.height / 2, { steps: 5 });
  await page.mouse.up();
  st = await state(page);
  const after = st.Widths.split(",").map(Number);
  a.ok(after[1] > before[1] + 30, `company ${before[1]} -> ${after[1]}`);

  // Rows per page from the pager's list: 50, all twenty customers show and the server has RowNum 50.
  await page.selectOption("#GRDCUSTOMERS_JQ_PAGER select.ui-pg-selbox", "50");
  await page.waitForFunction((sel) => document.querySelectorAll(`${sel} tr.jqgrow`).length === 20, T);
  st = await state(page);
  a.equal(st.RowNum, "50");

  // Collapsing with the caption's button: the server learns the hidden state; opened again it is visible.
  await page.click("#gview_GRDCUSTOMERS_JQ .ui-jqgrid-titlebar-close");
  await settled(page, "hidden");
  a.equal((await state(page)).State, "hidden");
  await page.click("#gview_GRDCUSTOMERS_JQ .ui-jqgrid-titlebar-close");
  await settled(page, "visible");
  a.equal((await state(page)).State, "visible");

  // The server's buttons. Reload, asked twice in one handler, reloads once.
  const asking = gets.length;
  const answer = page.waitForResponse((r) => r.request().method() === "POST" &&
    (r.request().postData() || "").includes("BTNRELOAD"));
  const reloaded = page.waitForResponse((r) => r.url().includes("ActionGet"));
  await page.click("#BTNRELOAD");
  a.equal(((await (await answer).text()).match(/reloadGrid/g) || []).length, 1, "one reload in the answer");
  await reloaded;
  await idle(page);
  a.equal(gets.length - asking, 1, "one rows request");
  await page.click("#BTNHIDECITY");
  await page.waitForFunction(() => !$("#GRDCUSTOMERS_JQ_city").is(":visible"));
  a.deepEqual(await headers(page), ["Id", "Company"]);
  await page.click("#BTNSHOWCITY");
  await page.waitForFunction(() => $("#GRDCUSTOMERS_JQ_city").is(":visible"));
  await page.click("#BTNCAPTION");
  await page.waitForFunction(() => $("#gview_GRDCUSTOMERS_JQ .ui-jqgrid-title").text() === "Customers \"A-Z\" \\ 'new'");
  await page.click("#BTNSELECT");
  await page.waitForFunction((sel) => $(sel).jqGrid("getGridParam", "selrow") === "2", T);
  a.ok(await page.evaluate((sel) => $(`${sel} tr[id="2"]`).hasClass("ui-state-highlight"), T), "row 2 is selected");
  await page.click("#BTNADDROW");
  await page.waitForFunction((sel) => document.querySelector(`${sel} tr.jqgrow`)?.id === "new1", T);
  a.equal(await page.textContent(`${T} tr[id="new1"] td[aria-describedby$="_company"]`), "Added <b>by</b> the server");
  a.equal(await page.locator(`${T} tr[id="new1"] b`).count(), 0, "the added text is no markup");
  await page.click("#BTNCOLLAPSE");
  await settled(page, "hidden");
  a.equal((await state(page)).State, "hidden");
  await page.click("#gview_GRDCUSTOMERS_JQ .ui-jqgrid-titlebar-close");
  await settled(page, "visible");

  // Moving one header to the front and another to the end: the server learns the order, and the page
  // opened again shows the same order.
  const first = await page.locator("#GRDCUSTOMERS_JQ_custno").boundingBox();
  await dragHeader(page, "city", first.x + 5);
  await page.waitForFunction(() => $("#gview_GRDCUSTOMERS_JQ .ui-jqgrid-labels th:visible").eq(1).text().trim() === "City");
  const last = await page.locator("#GRDCUSTOMERS_JQ_company").boundingBox();
  const end = await page.locator("#GRDCUSTOMERS_JQ_custno").boundingBox();
  await dragHeader(page, "custno", Math.max(last.x + last.width, end.x + end.width) + 20);
  a.deepEqual(await headers(page), ["City", "Company", "Id"]);
  st = await state(page);
  a.equal(st.Order, "city,company,custno");
  await page.reload();
  await page.waitForFunction((sel) => document.querySelectorAll(`${sel} tr.jqgrow`).length > 0, T);
  a.deepEqual(await headers(page), ["City", "Company", "Id"]);

  // Sorted by company, descending, on page 2 of ten rows, then rendered again in a callback: the grid asks
  // for the same sort and page again and shows the same rows in the same order.
  /** The next rows request whose parameters pass `check`; answers its parameters and the row ids answered. */
  const rowsAsked = async (check, action) => {
    const answered = page.waitForResponse((r) => r.url().includes("ActionGet") && check(new URL(r.url()).searchParams));
    await action();
    const res = await answered;
    const ids = (await res.json()).rows.map((r) => r.id);
    await page.waitForFunction(([sel, want]) => JSON.stringify([...document.querySelectorAll(`${sel} tr.jqgrow`)]
      .map((r) => r.id)) === want, [T, JSON.stringify(ids)]);
    await idle(page);
    return { params: new URL(res.url()).searchParams, ids };
  };
  await rowsAsked((p) => p.get("rows") === "10",
    () => page.selectOption("#GRDCUSTOMERS_JQ_PAGER select.ui-pg-selbox", "10"));
  await rowsAsked((p) => p.get("sidx") === "company" && p.get("sord") === "asc",
    () => page.click("#jqgh_GRDCUSTOMERS_JQ_company"));
  await rowsAsked((p) => p.get("sidx") === "company" && p.get("sord") === "desc",
    () => page.click("#jqgh_GRDCUSTOMERS_JQ_company"));
  const second = await rowsAsked((p) => p.get("page") === "2", () => page.click("#next_GRDCUSTOMERS_JQ_PAGER"));
  a.equal(second.ids.length, 10);
  const again = await rowsAsked(() => true, () => page.click("#BTNRENDER"));
  a.deepEqual(["sidx", "sord", "page", "rows"].map((n) => again.params.get(n)), ["company", "desc", "2", "10"]);
  a.deepEqual(again.ids, second.ids);

  // The server hides the city column: the server's state has it hidden, and a render keeps it so until
  // the server shows it again.
  await page.click("#BTNHIDECITY");
  await page.waitForFunction(() => !$("#GRDCUSTOMERS_JQ_city").is(":visible"));
  a.equal((await state(page)).Hidden, "city");
  await rowsAsked(() => true, () => page.click("#BTNRENDER"));
  a.deepEqual(await headers(page), ["Company", "Id"]);
  await page.click("#BTNSHOWCITY");
  await page.waitForFunction(() => $("#GRDCUSTOMERS_JQ_city").is(":visible"));
  a.equal((await state(page)).Hidden, "");
  a.deepEqual(await headers(page), ["City", "Company", "Id"]);
}
