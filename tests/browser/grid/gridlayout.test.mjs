// The grid layout page. The customers grid keeps its layout in cookies: a column hidden with the
// chooser, a column moved, a column resized, 50 rows a page and a resized grid all come back in a new
// session (session cookie dropped, layout cookies kept) and after a plain reload, written by the browser
// and again by the server; a fresh browser shows the default layout. A row dragged low into the empty
// second grid moves there and the drop handler on the server gets its data. Headers dropped into the
// zone (its border shown) group the orders (by
// status, then by status and customer), closing an item regroups, reordering the items reorders the
// groups, and the server hears each drop, close and reorder with the column and the grouped columns; a header
// the zone holds already, dropped again, changes nothing.
import { idle, labelMatches } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const C = "#GRDCUSTOMERS_JQ";
const O = "#GRDORDERS_JQ";

/** The captions of the customers grid's visible headers, left to right. */
const headers = (page) => page.evaluate(() => $("#gview_GRDCUSTOMERS_JQ .ui-jqgrid-labels th:visible").map(function () {
  return $(this).text().trim();
}).get());

/** What the user's layout is made of. */
const layout = async (page) => ({
  headers: await headers(page),
  company: Math.round(await page.evaluate(() => $("#GRDCUSTOMERS_JQ_company").outerWidth())),
  rowNum: Number(await page.evaluate((sel) => $(sel).jqGrid("getGridParam", "rowNum"), C)),
  rows: await page.evaluate((sel) => $(`${sel} tr.jqgrow`).length, C),
  height: Math.round(await page.evaluate(() => $("#gview_GRDCUSTOMERS_JQ .ui-jqgrid-bdiv").height())),
});

/** Drags from the middle of `sel` by (dx, dy) in small steps, as a hand does. */
async function drag(page, sel, dx, dy, at = "middle") {
  const box = await page.locator(sel).first().boundingBox();
  const x = box.x + (at === "middle" ? box.width / 2 : box.width - 2);
  const y = box.y + (at === "middle" ? box.height / 2 : box.height - 2);
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let i = 1; i <= 12; ++i) await page.mouse.move(x + (dx * i) / 12, y + (dy * i) / 12);
  await page.mouse.up();
}

/** Drags the element `from` onto the element `to`. */
async function dragTo(page, from, to) {
  const a = await page.locator(from).first().boundingBox();
  const b = await page.locator(to).first().boundingBox();
  await drag(page, from, b.x + b.width / 2 - (a.x + a.width / 2), b.y + b.height / 2 - (a.y + a.height / 2));
}

/** Opens the page in a new session: the session cookie goes, the layout cookies stay. */
async function newVisit(page) {
  const ctx = page.context();
  const kept = (await ctx.cookies()).filter((c) => c.name !== "IW_SESSIONID");
  await ctx.clearCookies();
  await ctx.addCookies(kept);
  await page.goto(page.url());
  await page.waitForFunction((sel) => document.querySelectorAll(`${sel} tr.jqgrow`).length > 0, C);
  await idle(page);
}

/** The layout cookies of the customers grid. */
const layoutCookies = async (page) => (await page.context().cookies()).filter((c) => c.name.startsWith("showcase_customers"));

/** Hides the column `caption` with the column chooser. */
async function hideWithChooser(page, caption) {
  await page.click("#BTNCOLUMNS");
  const dlg = page.locator("#colchooser_GRDCUSTOMERS_JQ");
  await dlg.waitFor({ state: "visible" });
  const item = dlg.locator("ul.selected li", { hasText: caption });
  await item.hover();
  await item.locator("a.action").click();
  await page.locator(".ui-dialog:visible button", { hasText: "OK" }).click();
  await page.waitForFunction((c) => !$("#gview_GRDCUSTOMERS_JQ .ui-jqgrid-labels th:visible").toArray()
    .some((th) => th.textContent.trim() === c), caption);
  await idle(page);
}

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/grid-layout"));
  a.equal(await page.title(), "Grid layout");
  await page.waitForFunction((sel) => document.querySelectorAll(`${sel} tr.jqgrow`).length === 10, C);
  await idle(page);
  const initial = await layout(page);
  a.deepEqual(initial.headers, ["Id", "Company", "City", "Country", "Credit limit"]);

  // The user's layout, kept by the browser: Country hidden, City moved to the front, 50 rows a page,
  // the grid taller, Company wider.
  await hideWithChooser(page, "Country");
  const id = await page.locator("#GRDCUSTOMERS_JQ_custno").boundingBox();
  const city = await page.locator("#GRDCUSTOMERS_JQ_city").boundingBox();
  await drag(page, "#GRDCUSTOMERS_JQ_city", id.x + 5 - (city.x + city.width / 2), 0);
  await page.waitForFunction(() => $("#gview_GRDCUSTOMERS_JQ .ui-jqgrid-labels th:visible").first().text().trim() === "City");
  await page.selectOption("#GRDCUSTOMERS_JQ_PAGER select.ui-pg-selbox", "50");
  await page.waitForFunction((sel) => document.querySelectorAll(`${sel} tr.jqgrow`).length === 50, C);
  // (The plugin's grid resize sets the columns' first widths again: the grid first, then the column.)
  await drag(page, "#gbox_GRDCUSTOMERS_JQ .ui-resizable-se", 0, 80);
  await drag(page, "#GRDCUSTOMERS_JQ_company span.ui-jqgrid-resize", 40, 0);
  await idle(page);
  const mine = await layout(page);
  a.deepEqual(mine.headers, ["City", "Id", "Company", "Credit limit"]);
  a.ok(mine.company >= initial.company + 30, `company ${initial.company} -> ${mine.company}`);
  a.equal(mine.rowNum, 50);
  a.ok(mine.height >= initial.height + 60, `height ${initial.height} -> ${mine.height}`);
  a.ok((await layoutCookies(page)).length >= 5, "five layout cookies");

  // A plain reload in the same session shows the same layout: the hidden column stays hidden, though the
  // server has not heard of it yet.
  await page.reload();
  await page.waitForFunction((sel) => document.querySelectorAll(`${sel} tr.jqgrow`).length > 0, C);
  await idle(page);
  const reloaded = await layout(page);
  a.deepEqual(reloaded.headers, mine.headers);
  a.equal(reloaded.rowNum, 50);

  // A new visit shows the same layout.
  await newVisit(page);
  const again = await layout(page);
  // The company column keeps its width, the plugin fitting the others into the grid's width around it;
  // the grid's height comes back within the server's fixed allowance for caption and pager.
  a.ok(again.company >= initial.company + 15, `company ${initial.company} -> ${again.company}`);
  a.ok(Math.abs(again.height - mine.height) <= 4, `height ${mine.height} -> ${again.height}`);
  a.deepEqual({ ...again, company: 0, height: 0 }, { ...mine, company: 0, height: 0 });

  // A fresh browser has the default layout.
  const other = await t.context.browser().newContext();
  const fresh = await other.newPage();
  await fresh.goto(t.url("/grid-layout"));
  await fresh.waitForFunction((sel) => document.querySelectorAll(`${sel} tr.jqgrow`).length === 10, C);
  a.deepEqual((await layout(fresh)).headers, initial.headers);
  await other.close();

  // The server writes the cookies: after the layout cookies are gone, the user's changes reach the
  // server with the next callback and come back as its cookies; a new visit shows them.
  await page.click("#BTNCOOKIES");
  await page.waitForFunction(() => $("#BTNCOOKIES_JQ").val() === "Cookies: server");
  await idle(page);
  await page.waitForFunction((sel) => document.querySelectorAll(`${sel} tr.jqgrow`).length > 0, C);
  const ctx = page.context();
  const session = (await ctx.cookies()).filter((c) => c.name === "IW_SESSIONID");
  await ctx.clearCookies();
  await ctx.addCookies(session);
  await page.selectOption("#GRDCUSTOMERS_JQ_PAGER select.ui-pg-selbox", "20");
  await page.waitForFunction((sel) => document.querySelectorAll(`${sel} tr.jqgrow`).length === 20, C);
  await hideWithChooser(page, "Credit limit");
  // The next callback (opening the chooser again) brings the hidden column to the server.
  await page.click("#BTNCOLUMNS");
  await page.locator("#colchooser_GRDCUSTOMERS_JQ").waitFor({ state: "visible" });
  await idle(page);
  await page.locator(".ui-dialog:visible button", { hasText: "Cancel" }).click();
  const written = Object.fromEntries((await layoutCookies(page)).map((c) => [c.name.replace("showcase_customers_", ""),
    decodeURIComponent(c.value)]));
  a.equal(written.RowNum, "20");
  a.equal(written.HiddenCols, '["country","credit_limit"]');
  await newVisit(page);
  const served = await layout(page);
  a.equal(served.rowNum, 20);
  a.equal(served.rows, 20);
  a.ok(!served.headers.includes("Credit limit"), "Credit limit stays hidden");

  // A row dragged to the second grid moves there; the drop handler gets its data.
  const first = await page.$eval(`${C} tr.jqgrow`, (tr) => tr.id);
  const company = await page.$eval(`${C} tr.jqgrow td[aria-describedby$="_company"]`, (td) => td.textContent);
  // The drop lands low in the empty grid, far below the empty row the plugin puts into it while the drag
  // lasts: anywhere on the grid's rows area takes the row.
  const from = await page.locator(`${C} tr.jqgrow td[aria-describedby$="_company"]`).first().boundingBox();
  const into = await page.locator("#gview_GRDSELECTED_JQ .ui-jqgrid-bdiv").boundingBox();
  a.ok(into.height > 60, `the empty grid's rows area is ${into.height} px tall`);
  await drag(page, `${C} tr.jqgrow td[aria-describedby$="_company"]`, into.x + into.width / 2 - (from.x + from.width / 2),
    into.y + into.height * 0.75 - (from.y + from.height / 2));
  await page.waitForFunction(() => $("#GRDSELECTED_JQ tr.jqgrow").length === 1);
  a.equal(await page.$eval("#GRDSELECTED_JQ tr.jqgrow td[aria-describedby$='_company']", (td) => td.textContent), company);
  a.equal(await page.locator(`${C} tr[id="${first}"]`).count(), 0, "the row left the customers grid");
  a.equal(await labelMatches(page, "LBLDROPPED", "^Dropped"), `Dropped ${first}: ${company}`);

  // Grouping by dropped headers.
  const groups = () => page.evaluate((sel) => $(`${sel} tr.jqgroup`).map(function () {
    return this.className.match(/ghead_(\d)/)[1] + ":" + $(this).text().trim();
  }).get(), O);
  await page.evaluate(() => document.getElementById("RGNGROUPS").scrollIntoView());
  // The zone shows its border, where the headers go.
  a.ok(await page.evaluate(() => {
    const zone = document.getElementById("RGNGROUPS");
    return [zone, ...zone.querySelectorAll("div")].some((el) => {
      const s = getComputedStyle(el);
      return parseFloat(s.borderTopWidth) >= 1 && s.borderTopStyle !== "none" && s.borderTopColor !== "rgba(0, 0, 0, 0)" &&
        el.getBoundingClientRect().width >= zone.getBoundingClientRect().width - 2;
    });
  }), "the zone has a visible border");
  await dragTo(page, "#jqgh_GRDORDERS_JQ_status", "#RGNGROUPS ol");
  await page.waitForFunction((sel) => $(`${sel} tr.jqgroup`).length > 0, O);
  a.equal(await labelMatches(page, "LBLGROUPED", "status"), "Dropped status, grouped by status");
  const byStatus = await groups();
  a.ok(byStatus.every((g) => g.startsWith("0:")), "one level");
  await dragTo(page, "#jqgh_GRDORDERS_JQ_customer", "#RGNGROUPS ol");
  await page.waitForFunction((sel) => $(`${sel} tr.jqgroup[class*=ghead_1]`).length > 0, O);
  a.equal(await labelMatches(page, "LBLGROUPED", "customer"), "Dropped customer, grouped by status,customer");
  const byBoth = await groups();
  a.ok(byBoth[0].startsWith("0:") && byBoth[1].startsWith("1:"), "status, then customers within");
  const zone = () => page.$$eval("#RGNGROUPS ol li", (lis) => lis.map((li) => li.dataset.column));
  a.deepEqual(await zone(), ["status", "customer"]);

  // Reordering the zone's items: customer first, then status within it. (The list's own dragging is
  // jQuery UI's; its stop handler, the grid's part, runs on the reordered items.)
  await page.evaluate(() => {
    const ol = $("#RGNGROUPS ol");
    ol.find("li[data-column=customer]").prependTo(ol);
    ol.sortable("option", "stop").call(ol[0], $.Event("sortstop"), { item: ol.find("li[data-column=customer]") });
  });
  await page.waitForFunction((sel) => $(sel).jqGrid("getGridParam", "groupingView").groupField.join() === "customer,status", O);
  a.equal(await labelMatches(page, "LBLGROUPED", "customer,status"), "Dropped customer, grouped by customer,status");
  const swapped = await groups();
  a.ok(swapped[0].startsWith("0:") && byBoth.filter((g) => g.startsWith("0:")).every((g) => !swapped.includes(g)),
    "customers on the first level now");

  // Closing an item regroups by the rest.
  await page.click("#RGNGROUPS ol li[data-column=customer] .ui-icon-close");
  await page.waitForFunction((sel) => $(sel).jqGrid("getGridParam", "groupingView").groupField.join() === "status", O);
  a.deepEqual(await groups(), byStatus);
  a.deepEqual(await zone(), ["status"]);
  // The server hears it: its label follows the grid.
  a.equal(await labelMatches(page, "LBLGROUPED", "by status$"), "Dropped customer, grouped by status");
  // A header the zone holds already, dropped again, changes nothing.
  await dragTo(page, "#jqgh_GRDORDERS_JQ_status", "#RGNGROUPS ol");
  await idle(page);
  a.deepEqual(await zone(), ["status"]);
  a.deepEqual(await groups(), byStatus);
  a.equal(await page.textContent("#LBLGROUPED"), "Dropped customer, grouped by status");

  // Bad input: a crafted drop call with a column the grid does not have groups by the known ones only.
  await page.evaluate(() => executeAjaxEvent("&ajaxevent=JQGridOptions.GroupingView.DragAndDropOptions.OnDropColGroupFn" +
    "&ColName=x&GroupedColsList=" + encodeURIComponent("status,1);alert(1,<b>"), GRDORDERSIWCL, "GRDORDERS.DoAjaxRequest", true, null, true));
  a.equal(await labelMatches(page, "LBLGROUPED", "^Dropped x"), "Dropped x, grouped by status");
  await page.waitForFunction((sel) => $(sel).jqGrid("getGridParam", "groupingView").groupField.join() === "status", O);
}
