// The Grid page of the showcase: twenty customers from the developer's own OnGet, ten a page. The grid
// shows its rows, headers and pager; the pager's next button asks the server for page 2 and shows it; a
// right-click on a row opens the context menu, whose item writes the row's id into the label, and a
// right-click on a header opens it too. A forged sort column is answered sorted by id, an edit the grid
// does not serve is refused and the grid goes on working. Rendered again in a callback the grid is
// there once, with its rows and no stray alert box; a window resize resizes it.
import { idle } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

/** The refused edit below answers its error on purpose. */
export const acceptStatus = (res) => res.url().includes("ActionEdit");

const T = "#GRDCUSTOMERS_JQ";

/** The ids of the rows the grid shows. */
const rowIds = (page) => page.$$eval(`${T} tr.jqgrow`, (rows) => rows.map((r) => r.id));

export default async function (page, t) {
  const a = t.assert;
  const gets = [];
  page.on("request", (r) => {
    if (r.url().includes("ActionGet")) gets.push(new URL(r.url()).searchParams);
  });
  await page.goto(t.url("/grid"));
  a.equal(await page.title(), "Grid");
  await page.waitForFunction((sel) => document.querySelectorAll(`${sel} tr.jqgrow`).length === 10, T);
  await idle(page);

  // Rows 1 to 10 of 20, their cells, the three headers and the pager with its record text.
  a.deepEqual(await rowIds(page), ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10"]);
  const cells = await page.$$eval(`${T} tr[id="1"] td`, (tds) => tds.filter((td) => td.style.display !== "none")
    .map((td) => td.textContent));
  a.equal(cells.length, 3);
  a.equal(cells[0], "1");
  a.ok(cells[1].length > 0, "the company shows");
  a.deepEqual(await page.evaluate(() => $("#gview_GRDCUSTOMERS_JQ .ui-jqgrid-labels th:visible").map(function () {
    return $(this).text().trim();
  }).get()), ["Id", "Company", "City"]);
  await page.waitForSelector("#GRDCUSTOMERS_JQ_PAGER .ui-paging-info");
  a.match(await page.textContent("#GRDCUSTOMERS_JQ_PAGER .ui-paging-info"), /1\D+10\D+20/);

  // Next page: the server is asked for page 2 and rows 11 to 20 show.
  await page.click("#next_GRDCUSTOMERS_JQ_PAGER");
  await page.waitForFunction((sel) => document.querySelector(`${sel} tr.jqgrow`)?.id === "11", T);
  a.equal(gets[gets.length - 1].get("page"), "2");
  a.equal(gets[gets.length - 1].get("rows"), "10");
  a.equal((await rowIds(page)).length, 10);

  // A right-click on a row opens the menu; its item writes that row's id into the label.
  await page.click(`${T} tr[id="13"] td:nth-child(2)`, { button: "right" });
  const menu = page.locator("ul.MNUROWS.context-menu-list");
  await menu.waitFor({ state: "visible" });
  await menu.locator("> li", { hasText: "Show the row's id" }).click();
  await page.waitForFunction(() => document.getElementById("LBLROW").textContent === "Row 13");
  await idle(page);

  // A right-click on a column header opens it too.
  await page.click("#jqgh_GRDCUSTOMERS_JQ_company", { button: "right" });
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
}
