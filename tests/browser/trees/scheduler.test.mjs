// The Scheduler page of the showcase: the week of Monday 4 March 2024 shows that week's deliveries from the
// calendar's "Get" URL, each day's header over its column; drawing in an empty slot asks for a subject and "Add"
// answers the server's new id (the box carries it, the server's handler names it and the label shows it at once);
// dragging a box to another day and time and resizing one reach the server's event, whose label shows at once;
// "Delete" in the details asks (Yes, No) and Yes deletes the shown event through "Delete";
// the server's buttons switch the view (the month view posts the view and the next load asks for a
// month), move the range and go to today; a right-click on a box opens the context menu whose item names the box;
// read-only from the server refuses drawing and moving; a write the server cannot read is refused and changes
// nothing; a subject that is markup shows as text; the server holds the view the calendar posted; German from
// the server changes the calendar's texts and the format of the dates it sends in one callback, English brings
// them back. The editor: "Edit details" shows the event's subject, dates and times; a subject with "<" is refused
// with the locale's message and the dialog stays; quotes and "</script>" are saved and shown as text; a drawn box
// opens "New Event", Close drops it and Save adds it; a recurring event's delete offers Yes, No and All, and Yes
// deletes only that event. Weeks from Sunday: the week drawn from a Sunday gets its deliveries from "Get".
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
  // The question before a delete: its text and buttons.
  const asked = async () => {
    await page.waitForFunction(() => $("#IWZQMSGDIALOG").data("dialog") && $("#IWZQMSGDIALOG").dialog("isOpen"));
    await idle(page);
    return page.evaluate(() => ({ text: $.trim($("#IWZQMSGDIALOGLABEL").text()),
      buttons: $("#IWZQMSGDIALOG").closest(".ui-dialog").find(".ui-dialog-buttonset button").map(function () { return $(this).text(); }).get().join(",") }));
  };

  // Each day's header and all-day cell stand over its column: the same left and width (within a pixel).
  const misplaced = () => page.evaluate(() => {
    const box = (e) => e.getBoundingClientRect(), out = [];
    $("#PLANNER .tg-col").each(function (i) {
      const col = box(this);
      for (const cell of [$("#PLANNER .wk-dayname")[i], $("#PLANNER .wk-allday-col")[i]]) {
        const b = box(cell);
        if (Math.abs(b.left - col.left) > 1 || Math.abs(b.width - col.width) > 1)
          out.push(`${cell.className} ${i}: ${b.left}+${b.width} over ${col.left}+${col.width}`);
      }
    });
    return out;
  });
  const headers = () => page.evaluate(() => $("#PLANNER .wk-dayname").map(function () { return $(this).text(); }).get());

  // The week's deliveries, Monday to Friday, from the week's "Get".
  a.deepEqual(loads.splice(0).map((l) => [l.showdate, l.viewtype]), [["3/4/2024", "week"]]);
  a.deepEqual(await headers(), ["Mon 3/4", "Tue 3/5", "Wed 3/6", "Thu 3/7", "Fri 3/8", "Sat 3/9", "Sun 3/10"]);
  a.deepEqual(await misplaced(), []);
  // Whole: no header is cut.
  a.deepEqual(await page.evaluate(() => $("#PLANNER .wk-dayname").filter(function () { return this.scrollWidth > this.clientWidth; }).length), 0);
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
  // The server's event handler runs within the data URL's request; the label shows what it did at once.
  await textIs(page, "LBLSTATUS", "Added event 1000000: Check the van");

  // Monday's 8:00 delivery dragged to Tuesday 10:00; Tuesday's 11:00 one made an hour longer.
  const from = await at("55");
  await drag(from, { x: (await slot(1, 600)).x, y: from.y + 2 * 36 });
  await idle(page);
  a.deepEqual(await box("55"), ["55", 1, "108px", "Order 2597, Quinn Trading"]);
  await textIs(page, "LBLSTATUS", "Updated event 55: Order 2597, Quinn Trading, 2024-03-05 10:00:00 - 2024-03-05 12:00:00");
  const grip = await page.evaluate(() => { const r = $("#PLANNER .chip").filter(function () { return String($(this).data("eventid")) === "59"; }).find(".resizer");
    return { x: r.offset().left + 10 - window.scrollX, y: r.offset().top + 3 - window.scrollY }; });
  await drag(grip, { x: grip.x, y: grip.y + 36 });
  await idle(page);
  await textIs(page, "LBLSTATUS", `Updated event 59: ${(await box("59"))[3]}, 2024-03-05 11:00:00 - 2024-03-05 14:00:00`);

  // Delete from the details: the server's handler deletes the shown event through "Delete".
  await page.click("#PLANNER .chip:has-text('Order 2725') .chip-subject");
  await page.click("#PLANNER .bbit-cal-delete");
  a.deepEqual(await asked(), { text: "Do you confirm to delete this event?", buttons: "Yes,No" });
  await page.click("#IWZQMSGDIALOG_0");
  await page.waitForFunction(() => !$("#PLANNER .chip").filter(function () { return String($(this).data("eventid")) === "60"; }).length);
  await textIs(page, "LBLSTATUS", "Deleted event 60");

  // A right-click on a box opens the menu, which stays open when the button is let go; its item names the box.
  const picked = await at("61");
  await page.mouse.click(picked.x, picked.y, { button: "right" });
  await page.waitForTimeout(300);
  a.equal(await page.locator(".context-menu-list .context-menu-item").first().isVisible(), true);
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
  await textIs(page, "LBLSTATUS", "Updated event 57: Order 2893, Eriksen GmbH, 2024-03-04 16:00:00 - 2024-03-04 19:00:00");
  await page.click("#PLANNER .chip:has-text('Order 2893') .chip-subject");
  a.equal(await page.textContent("#PLANNER .bbit-cal-delete"), "Löschen");
  await page.click("#PLANNER .bbit-cal-close");
  await page.click("#BTNENGLISH");
  await textIs(page, "LBLSTATUS", "English");
  await page.waitForFunction(() => $("#PLANNER .wk-dayname").first().text() === "Mon 3/4");
  await idle(page);

  // The editor: "Edit details" opens the event's fields.
  await page.click("#PLANNER .chip:has-text('Order 1893') .chip-subject");
  await page.click("#PLANNER .bbit-cal-edit");
  const ED = "#PLANNEREDITOR_";
  const editor = async () => {
    await page.waitForFunction(() => $("#PLANNEREDITOR_IWFRAMEREGION").data("dialog") && $("#PLANNEREDITOR_IWFRAMEREGION").dialog("isOpen"));
    await idle(page);
    return page.evaluate(() => {
      const v = (n) => $("#PLANNEREDITOR_" + n).val();
      return [$("#PLANNEREDITOR_IWFRAMEREGION").closest(".ui-dialog").find(".ui-dialog-title").text(), v("EDSUBJECTINNER"),
        v("EDSTARTDATE_JQ"), v("EDSTARTTIME_JQ"), v("EDENDDATE_JQ"), v("EDENDTIME_JQ")];
    });
  };
  const closed = () => page.waitForFunction(() => !$("#PLANNEREDITOR_IWFRAMEREGION").dialog("isOpen"));
  a.deepEqual(await editor(), ["Edit Event", "Order 1893, Yilmaz & Sons", "3/4/2024", "11:00", "3/4/2024", "13:00"]);
  // A subject with "<" is refused with the locale's message: the dialog stays, the event is as it was.
  await page.evaluate(() => { window.__zqErrors = []; window.IWOnCallbackError = (m) => window.__zqErrors.push(m); });
  await page.fill(ED + "EDSUBJECTINNER", "a<b");
  await page.click(ED + "IWFRAMEREGION_1");
  await page.waitForFunction(() => window.__zqErrors.length > 0);
  await idle(page);
  a.deepEqual(await page.evaluate(() => window.__zqErrors), ["Event Subject can not be blank or contains ($<>)!"]);
  a.equal(await page.evaluate(() => $("#PLANNEREDITOR_IWFRAMEREGION").dialog("isOpen")), true);
  a.equal((await box("56"))[3], "Order 1893, Yilmaz & Sons");
  // Quotes in the subject and "</script>" in the location (the subject refuses "<") are saved; the server's
  // handler hears of it and the calendar shows both as text.
  const quoted = `Say "hi" to 'them'`, place = "</script><b>Dock 2</b>";
  await page.fill(ED + "EDSUBJECTINNER", quoted);
  await page.fill(ED + "EDLOCATIONINNER", place);
  await page.click(ED + "IWFRAMEREGION_1");
  await closed();
  await textIs(page, "LBLSTATUS", `Updated event 56: ${quoted}, 2024-03-04 11:00:00 - 2024-03-04 13:00:00`);
  await page.waitForFunction((q) => $("#PLANNER .chip").filter(function () { return String($(this).data("eventid")) === "56"; }).find(".chip-subject").text() === q, quoted);
  await idle(page);
  await page.click(`#PLANNER .chip:has-text('Say "hi"') .chip-subject`);
  a.equal(await page.textContent("#PLANNER .bbit-cal-location"), "Location: " + place);
  a.equal(await page.evaluate(() => $("#PLANNER b").length), 0);
  await page.click("#PLANNER .bbit-cal-close");

  // A drawn box opens "New Event"; Close drops it, nothing is added.
  const count = (await boxes()).length;
  const newBox = async (subject) => {
    await drag(await slot(3, 1020), await slot(3, 1070));
    await page.waitForSelector("#PLANNER .bbit-cal-quickadd");
    await page.fill("#PLANNER .bbit-cal-what", subject);
    await page.click("#PLANNER .bbit-cal-editlink");
    return editor();
  };
  a.deepEqual(await newBox("Unload the van"), ["New Event", "Unload the van", "3/7/2024", "17:00", "3/7/2024", "18:00"]);
  await page.click(ED + "IWFRAMEREGION_2");
  await closed();
  await idle(page);
  await page.evaluate(() => $("#PLANNER").reload());
  await idle(page);
  a.equal((await boxes()).length, count);
  // Saved, it is added: the server's handler names it and the calendar shows it.
  await newBox("Unload the van");
  await page.click(ED + "IWFRAMEREGION_1");
  await closed();
  await page.waitForFunction(() => /^Added event \d+: Unload the van$/.test($("#LBLSTATUS").text()));
  const newId = (await page.textContent("#LBLSTATUS")).replace(/^Added event (\d+):.*$/, "$1");
  await idle(page);
  a.deepEqual(await box(newId), [newId, 3, "360px", "Unload the van"]);

  // A recurring delivery: Yes, No and All; Yes deletes that one event through "Delete".
  const deletes = [];
  page.on("request", (r) => { if (/ActionDelete$/.test(r.url())) deletes.push(Object.fromEntries(new URLSearchParams(r.postData() || ""))); });
  const before = (await boxes()).map((b) => b[0]);
  const recurring = await at("61");
  await page.mouse.click(recurring.x, recurring.y);
  await page.click("#PLANNER .bbit-cal-delete");
  a.deepEqual(await asked(), { text: "Do you want to all repeated events or only this event?", buttons: "Yes,No,All" });
  await page.click("#IWZQMSGDIALOG_0");
  await page.waitForFunction(() => !$("#PLANNER .chip").filter(function () { return String($(this).data("eventid")) === "61"; }).length);
  await idle(page);
  a.deepEqual(deletes, [{ calendarId: "61", type: "0" }]);
  a.deepEqual((await boxes()).map((b) => b[0]), before.filter((id) => id !== "61"));

  // Weeks from Sunday: the week of Sunday 10 March is drawn from that Sunday, its "Get" answers those seven
  // days, and the deliveries of Monday to Friday stand in their columns under their headers.
  await page.click("#BTNSUNDAY");
  await textIs(page, "LBLSTATUS", "Weeks start on Sunday");
  await page.evaluate(() => $("#PLANNER").gotoDate(new Date(2024, 2, 10)));
  await idle(page);
  a.deepEqual(await headers(), ["Sun 3/10", "Mon 3/11", "Tue 3/12", "Wed 3/13", "Thu 3/14", "Fri 3/15", "Sat 3/16"]);
  a.deepEqual(await misplaced(), []);
  a.deepEqual(loads.splice(0).map((l) => [l.showdate, l.viewtype]).slice(-1), [["3/10/2024", "week"]]);
  const perDay = [0, 0, 0, 0, 0, 0, 0];
  for (const b of await boxes()) perDay[b[1]]++;
  a.deepEqual(perDay.map((n) => n > 0), [false, true, true, true, true, true, false]);
  await page.click("#BTNSUNDAY");
  await textIs(page, "LBLSTATUS", "Weeks start on Monday");
  a.deepEqual(errors, []);
}
