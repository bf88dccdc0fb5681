// The Scheduler page of the showcase: the week of Monday 4 March 2024 shows that week's deliveries from the
// calendar's "Get" URL; drawing in an empty slot asks for a subject and "Add" answers the server's new id (the
// box carries it, the server's handler names it); dragging a box to another day and time and resizing one reach
// the server's event; "Delete" in the details asks the server, whose handler deletes the shown event through
// "Delete"; the server's buttons switch the view (the month view posts the view and the next load asks for a
// month), move the range and go to today; a right-click on a box opens the context menu whose item names the box;
// read-only from the server refuses drawing and moving; a write the server cannot read is refused and changes
// nothing; a subject that is markup shows as text; the server holds the view the calendar posted; German from
// the server changes the calendar's texts and the format of the dates it sends in one callback, English brings
// them back.
import { drag as dragWith } from "../pointer.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0 && !$("#PLANNER").hasClass("bcal-loading"));
}

async function textIs(page, id, text) {
  await idle(page);
  await page.waitForFunction(([i, s]) => document.getElementById(i).textContent === s, [id, text]);
}

export default async function (page, t) {
  const a = t.assert;
  const errors = [], loads = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("dialog", (d) => { errors.push("dialog: " + d.message()); d.dismiss(); });
  page.on("request", (r) => {
    if (/ActionGet$/.test(r.url())) loads.push(Object.fromEntries(new URLSearchParams(r.postData() || "")));
  });
  await page.goto(t.url("/scheduler"));
  a.equal(await page.title(), "Scheduler");
  await page.waitForSelector("#PLANNER .tg-timedevents div.chip");
  await idle(page);

  const boxes = () => page.evaluate(() => $("#PLANNER .tg-timedevents div.chip").map(function () {
    return [[String($(this).data("eventid")), $("#PLANNER .tg-col").index($(this).closest(".tg-col")), $(this).css("top"),
      $(this).find(".chip-subject").text()]];
  }).get());
  const box = async (id) => (await boxes()).find((b) => b[0] === id);
  // The centre of a slot of a day column (7:00 at the top, 36 px an hour), in page coordinates.
  const slot = (col, minutes) => page.evaluate(([c, m]) => {
    const g = $("#PLANNER .tg-timedevents"), k = g.find(".tg-col").eq(c);
    return { x: k.offset().left + k.outerWidth() / 2 - window.scrollX, y: g.offset().top + (m - 420) / 60 * 36 + 4 - window.scrollY };
  }, [col, minutes]);
  const at = (id, dy = 10) => page.evaluate(([i, d]) => {
    const c = $("#PLANNER .chip").filter(function () { return String($(this).data("eventid")) === i; });
    return { x: c.offset().left + 10 - window.scrollX, y: c.offset().top + d - window.scrollY };
  }, [id, dy]);
  const drag = (from, to) => dragWith(page, from, to);

  // The week's deliveries, Monday to Friday, from the week's "Get".
  a.deepEqual(loads.splice(0).map((l) => [l.showdate, l.viewtype]), [["3/4/2024", "week"]]);
  a.deepEqual(await page.evaluate(() => $("#PLANNER .wk-dayname").first().text()), "Mon 3/4");
  const week = await boxes();
  a.deepEqual(week.slice(0, 3), [["55", 0, "36px", "Order 2597, Quinn Trading"], ["56", 0, "144px", "Order 1893, Yilmaz & Sons"],
    ["57", 0, "288px", "Order 2893, Eriksen GmbH"]]);
  a.equal(week.length, 12);

  // Drawing Monday 13:00 to 14:00 asks for a subject; "Add" answers the server's id, which the box keeps.
  await drag(await slot(0, 780), await slot(0, 830));
  await page.waitForSelector("#PLANNER .bbit-cal-quickadd");
  await page.fill("#PLANNER .bbit-cal-what", "Check the van");
  await page.click("#PLANNER .bbit-cal-create");
  await idle(page);
  a.deepEqual(await box("1000000"), ["1000000", 0, "216px", "Check the van"]);
  // The server's event handler runs within the data URL's request; the next callback shows its label.
  await page.click("#BTNWEEK");
  await textIs(page, "LBLSTATUS", "Added event 1000000: Check the van");

  // Monday's 8:00 delivery dragged to Tuesday 10:00; Tuesday's 11:00 one made an hour longer.
  const from = await at("55");
  await drag(from, { x: (await slot(1, 600)).x, y: from.y + 2 * 36 });
  await idle(page);
  a.deepEqual(await box("55"), ["55", 1, "108px", "Order 2597, Quinn Trading"]);
  await page.click("#BTNWEEK");
  await textIs(page, "LBLSTATUS", "Moved event 55 to 2024-03-05 10:00:00 - 2024-03-05 12:00:00");
  const grip = await page.evaluate(() => { const r = $("#PLANNER .chip").filter(function () { return String($(this).data("eventid")) === "59"; }).find(".resizer");
    return { x: r.offset().left + 10 - window.scrollX, y: r.offset().top + 3 - window.scrollY }; });
  await drag(grip, { x: grip.x, y: grip.y + 36 });
  await idle(page);
  await page.click("#BTNWEEK");
  await textIs(page, "LBLSTATUS", "Moved event 59 to 2024-03-05 11:00:00 - 2024-03-05 14:00:00");

  // Delete from the details: the server's handler deletes the shown event through "Delete".
  await page.click("#PLANNER .chip:has-text('Order 2725') .chip-subject");
  await page.click("#PLANNER .bbit-cal-delete");
  await page.waitForFunction(() => !$("#PLANNER .chip").filter(function () { return String($(this).data("eventid")) === "60"; }).length);
  await page.click("#BTNWEEK");
  await textIs(page, "LBLSTATUS", "Deleted event 60");

  // A right-click on a box opens the menu; its item names the box.
  // (The menu opens under the pointer: the button is let go away from it, then the item is clicked.)
  const picked = await at("61");
  await page.mouse.move(picked.x, picked.y);
  await page.mouse.down({ button: "right" });
  await page.mouse.move(picked.x - 5, picked.y - 5);
  await page.mouse.up({ button: "right" });
  await page.click(".context-menu-list:visible .context-menu-item");
  await textIs(page, "LBLPICKED", "Context menu on event 61");

  // The server's buttons: the month view (its load asks for the month), the next month, the day view, today.
  loads.splice(0);
  await page.click("#BTNMONTH");
  await idle(page);
  a.equal(await page.evaluate(() => $("#PLANNER .mv-day").length), 35);
  a.equal(await page.inputValue("input[name=PLANNER_VIEW]"), "2");
  // The calendar posted the month view: the next callback finds it on the server.
  await page.click("#BTNSERVERVIEW");
  await textIs(page, "LBLSTATUS", "The server's view: month");
  await page.click("#BTNNEXT");
  await idle(page);
  await page.click("#BTNDAY");
  await idle(page);
  a.equal(await page.evaluate(() => $("#PLANNER .tg-col").length), 1);
  await page.click("#BTNTODAY");
  await idle(page);
  const today = new Date();
  a.deepEqual(loads.splice(0).map((l) => [l.showdate, l.viewtype]), [["3/4/2024", "month"], ["4/1/2024", "month"], ["4/1/2024", "day"],
    [(today.getMonth() + 1) + "/" + today.getDate() + "/" + today.getFullYear(), "day"]]);

  // Read-only from the server: drawing makes nothing, a box does not move, the data URLs refuse a write.
  await page.click("#BTNWEEK");
  await idle(page);
  await page.evaluate(() => $("#PLANNER").gotoDate(new Date(2024, 2, 4)));
  await idle(page);
  await page.click("#BTNREADONLY");
  await textIs(page, "LBLSTATUS", "Read-only");
  await page.waitForSelector("#PLANNER.bcal-readonly .tg-timedevents div.chip");
  await idle(page);
  const still = await boxes();
  await drag(await slot(2, 1020), await slot(2, 1070));
  const moving = await at("1000000");
  await drag(moving, { x: moving.x, y: moving.y + 72 });
  await idle(page);
  a.deepEqual([await boxes(), await page.evaluate(() => $("#PLANNER .bbit-cal-quickadd").length)], [still, 0]);
  const written = await page.evaluate(() => new Promise((resolve) => {
    const o = $("#PLANNER").BcalGetOp();
    $.ajax({ url: o.quickUpdateUrl, type: "POST", data: { calendarId: "1000000", CalendarStartTime: "3/4/2024 9:00", CalendarEndTime: "3/4/2024 10:00" } })
      .always((d) => resolve(!!d && d.IsSuccess === true));
  }));
  a.equal(written, false);
  await page.click("#BTNREADONLY");
  await textIs(page, "LBLSTATUS", "Editable");

  // A write whose dates do not read is refused; nothing is added.
  const added = await page.evaluate(() => new Promise((resolve) => {
    const o = $("#PLANNER").BcalGetOp();
    $.ajax({ url: o.quickAddUrl, type: "POST", data: { CalendarTitle: "Bad", CalendarStartTime: "soon", CalendarEndTime: "later", IsAllDayEvent: "0" } })
      .always((d) => resolve(!!d && d.IsSuccess === true));
  }));
  a.equal(added, false);
  await page.click("#BTNWEEK");
  await idle(page);
  await page.evaluate(() => $("#PLANNER").gotoDate(new Date(2024, 2, 4)));
  await idle(page);
  a.equal((await boxes()).filter((b) => b[3] === "Bad").length, 0);

  // A subject that is markup is shown as text.
  const markup = "<img src=x onerror=alert(1)>";
  const markupId = await page.evaluate((title) => new Promise((resolve) => {
    const o = $("#PLANNER").BcalGetOp();
    $.ajax({ url: o.quickAddUrl, type: "POST", data: { CalendarTitle: title, CalendarStartTime: "3/6/2024 15:00", CalendarEndTime: "3/6/2024 16:00", IsAllDayEvent: "0" } })
      .always((d) => resolve(d && d.IsSuccess === true ? String(d.Data) : null));
  }), markup);
  a.ok(markupId);
  await page.evaluate(() => $("#PLANNER").reload());
  await idle(page);
  a.deepEqual(await box(markupId), [markupId, 2, "288px", markup]);
  a.equal(await page.evaluate(() => $("#PLANNER img").length), 0);

  // German from the server: the calendar's texts and names change in that callback, and the dates it sends
  // are read in the German format.
  await page.click("#BTNGERMAN");
  await textIs(page, "LBLSTATUS", "Deutsch");
  await page.waitForFunction(() => $("#PLANNER .wk-dayname").first().text() === "Mo 04.03.");
  await idle(page);
  a.deepEqual(await page.evaluate(() => $("#PLANNER .wk-dayname").map(function () { return $(this).text(); }).get()),
    ["Mo 04.03.", "Di 05.03.", "Mi 06.03.", "Do 07.03.", "Fr 08.03.", "Sa 09.03.", "So 10.03."]);
  a.deepEqual(loads.splice(0).map((l) => [l.showdate, l.viewtype]).slice(-1), [["04.03.2024", "week"]]);
  const updates = [];
  page.on("request", (r) => { if (/ActionUpdate$/.test(r.url())) updates.push(new URLSearchParams(r.postData() || "").get("CalendarStartTime")); });
  const german = await at("57");
  await drag(german, { x: german.x, y: german.y + 36 });
  await idle(page);
  a.deepEqual(updates, ["04.03.2024 16:00"]);
  await page.click("#BTNWEEK");
  await textIs(page, "LBLSTATUS", "Moved event 57 to 2024-03-04 16:00:00 - 2024-03-04 19:00:00");
  await page.click("#PLANNER .chip:has-text('Order 2893') .chip-subject");
  a.equal(await page.textContent("#PLANNER .bbit-cal-delete"), "Löschen");
  await page.click("#PLANNER .bbit-cal-close");
  await page.click("#BTNENGLISH");
  await textIs(page, "LBLSTATUS", "English");
  await page.waitForFunction(() => $("#PLANNER .wk-dayname").first().text() === "Mon 3/4");
  await idle(page);
  a.deepEqual(errors, []);
}
