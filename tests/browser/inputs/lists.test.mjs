// The Lists page of the showcase: a selectable list of twelve products with their pictures (one a jQuery UI
// icon, one inserted by URL). Clicking and control-clicking items posts the selection the server then
// reports; a lasso selects a run of items; a posted selection with parts that are no position selects only
// the valid ones; the URL picture changed during a callback shows the new image. The sortable list of order
// statuses: dragging the first to the end reaches OnStop with originalIndex 0 and the last position, the
// server moves its item, a second drag before the next render moves the status the browser dragged, and the
// next full render shows the server's order; forged indexes move nothing; a
// list rendered disabled cannot be dragged until a callback enables it.
import { call, idle, labelIs } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const captions = (page) => page.$$eval("#SLPRODUCTS_JQ li span[id$=_TITLE]", (s) => s.map((e) => e.textContent));
const texts = (page, list) => page.$$eval(`#${list} li`, (l) => l.map((e) => e.textContent));

/** Drags the li `from` of the list below the li `to` (or above it when `to` is before `from`). */
async function drag(page, list, from, to) {
  const box = (i) => page.$eval(`#${list} li:nth-child(${i + 1})`, (e) => { const r = e.getBoundingClientRect(); return [r.left + r.width / 2, r.top, r.bottom]; });
  const [x, top] = await box(from);
  const [, , bottom] = await box(to);
  await page.mouse.move(x, top + 5);
  await page.mouse.down();
  await page.mouse.move(x, top + 15, { steps: 3 });
  await page.mouse.move(x, bottom + 4, { steps: 12 });
  await page.mouse.up();
}

const selected = (page) => page.$$eval("#SLPRODUCTS_JQ li", (l) => l.flatMap((e, i) => (e.classList.contains("ui-selected") ? [i] : [])));

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/lists"));
  a.equal(await page.title(), "Lists");
  await page.waitForSelector("#SLPRODUCTS_JQ.ui-selectable");
  await idle(page);

  // Twelve products: pictures from the database, the icon, the picture the browser inserted.
  const names = await captions(page);
  a.equal(names.length, 12);
  const look = await page.evaluate(() => ({
    pictures: $("#SLPRODUCTS_JQ li span[id$=_IMG]").filter((i, e) => /url\(/.test(e.style.backgroundImage)).length,
    icon: $("#SLPRODUCTS_10_IMG").is(".ui-icon.ui-icon-star"),
    web: $("#SLPRODUCTS_11_IMG").css("background-image"),
    input: $("input[name=SLPRODUCTS_JQ_DATA]").length,
    listStyle: $("#SLPRODUCTS_JQ").css("list-style-type"),
  }));
  a.equal(look.pictures, 11, "ten database pictures and the one by URL");
  a.ok(look.icon);
  a.match(look.web, /favicon\.ico/);
  a.equal(look.input, 1);
  a.equal(look.listStyle, "none");

  // Click, then control-click: the server gets exactly those two.
  await page.click("#SLPRODUCTS_0_TITLE");
  await page.click("#SLPRODUCTS_1_TITLE", { modifiers: ["Control"] });
  a.deepEqual(await selected(page), [0, 1]);
  a.equal(await page.inputValue("input[name=SLPRODUCTS_JQ_DATA]"), "0#1#");
  a.equal(await page.$eval("#SLPRODUCTS_1", (e) => getComputedStyle(e).backgroundColor), "rgb(243, 152, 20)");
  await page.click("#BTNSHOWSELECTED_JQ");
  await labelIs(page, "LBLSELECTION", `Selected: ${names[0]}, ${names[1]}`);

  // A lasso over three items selects those three alone.
  const from = await page.$eval("#SLPRODUCTS_4", (e) => { const r = e.getBoundingClientRect(); return [r.right - 4, r.top + 4]; });
  const to = await page.$eval("#SLPRODUCTS_6", (e) => { const r = e.getBoundingClientRect(); return [r.right - 30, r.bottom - 4]; });
  await page.mouse.move(from[0], from[1]);
  await page.mouse.down();
  await page.mouse.move((from[0] + to[0]) / 2, (from[1] + to[1]) / 2, { steps: 4 });
  await page.mouse.move(to[0], to[1], { steps: 4 });
  await page.mouse.up();
  a.deepEqual(await selected(page), [4, 5, 6]);
  await page.click("#BTNSHOWSELECTED_JQ");
  await labelIs(page, "LBLSELECTION", `Selected: ${names[4]}, ${names[5]}, ${names[6]}`);

  // A forged selection: parts that are no position of an item are passed over.
  await page.evaluate(() => { ZQSetHiddenInputVal("SLPRODUCTS_JQ_DATA", "x#99#-1#3#2"); AddChangedControl("SLPRODUCTS_JQ_DATA"); });
  await page.click("#BTNSHOWSELECTED_JQ");
  await labelIs(page, "LBLSELECTION", `Selected: ${names[3]}`);
  await page.evaluate(() => { ZQSetHiddenInputVal("SLPRODUCTS_JQ_DATA", "#"); AddChangedControl("SLPRODUCTS_JQ_DATA"); });
  await page.click("#BTNSHOWSELECTED_JQ");
  await labelIs(page, "LBLSELECTION", "Selected: none");

  // The URL picture changed during a callback: the new image is in place of the old, and back.
  await page.click("#BTNCHANGEPICTURE_JQ");
  await idle(page);
  await page.waitForFunction(() => /data:image\/png/.test($("#SLPRODUCTS_11_IMG").css("background-image")));
  a.equal(await page.locator("#SLPRODUCTS_11 span[id$=_IMG]").count(), 1);
  await page.click("#BTNCHANGEPICTURE_JQ");
  await idle(page);
  await page.waitForFunction(() => /favicon\.ico/.test($("#SLPRODUCTS_11_IMG").css("background-image")));
  a.deepEqual(await captions(page), names);

  // Sortable: the first status dragged to the end; the server moves its item and says so.
  const statuses = await texts(page, "SOSTATUSES_JQ");
  const last = statuses.length - 1;
  a.ok(statuses.length >= 3);
  a.deepEqual(await page.$$eval("#SOSTATUSES_JQ li", (l) => l.map((e) => $(e).data("originalIndex"))), statuses.map((s, i) => i));
  await labelIs(page, "LBLORDER", `Server order: ${statuses.join(", ")}`);
  await drag(page, "SOSTATUSES_JQ", 0, last);
  const moved = [...statuses.slice(1), statuses[0]];
  await labelIs(page, "LBLORDER", `Moved 0 to ${last}; server order: ${moved.join(", ")}`);
  a.deepEqual(await texts(page, "SOSTATUSES_JQ"), moved);

  // A second drag before the next full render: the first item now is the one rendered second (its li still
  // says 1), and it is that status the server moves to the end, not the one at its place on the server.
  await drag(page, "SOSTATUSES_JQ", 0, last);
  const again = [...moved.slice(1), moved[0]];
  await labelIs(page, "LBLORDER", `Moved 1 to ${last}; server order: ${again.join(", ")}`);
  a.deepEqual(await texts(page, "SOSTATUSES_JQ"), again);

  // Indexes that name no item move nothing.
  await call(page, "SOSTATUSES.DoAjaxRequest", "&ajaxevent=JQSortableOptions.OnStop&originalIndex=99&newIndex=-1");
  await labelIs(page, "LBLORDER", `Move refused; server order: ${again.join(", ")}`);

  // A list rendered disabled is no sortable list, until a callback makes it one.
  const times = await texts(page, "SOLOCKED_JQ");
  a.equal(await page.evaluate(() => $("#SOLOCKED_JQ").data("ui-sortable") === undefined), true);
  await drag(page, "SOLOCKED_JQ", 0, 2);
  a.deepEqual(await texts(page, "SOLOCKED_JQ"), times);
  await page.click("#BTNUNLOCK_JQ");
  await idle(page);
  await page.waitForFunction(() => $("#SOLOCKED_JQ").data("ui-sortable") !== undefined);
  await drag(page, "SOLOCKED_JQ", 0, 2);
  a.deepEqual(await texts(page, "SOLOCKED_JQ"), [times[1], times[2], times[0]]);

  // The next full render shows the server's order, each item with its new index.
  await t.settled();
  await page.goto(t.url("/lists"));
  await page.waitForSelector("#SOSTATUSES_JQ.ui-sortable");
  a.deepEqual(await texts(page, "SOSTATUSES_JQ"), again);
  a.deepEqual(await page.$$eval("#SOSTATUSES_JQ li", (l) => l.map((e) => e.getAttribute("data-original-index"))), again.map((s, i) => String(i)));
  await page.waitForSelector("#SOLOCKED_JQ.ui-sortable");
}
