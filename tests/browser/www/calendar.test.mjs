// Our calendar (wdCalendar/jquery.calendar.js), plain and minified, on a static page over a fake of its
// four data URLs: the range it asks for and the boxes it draws from the answer (placed by time, coloured by
// index, texts as text), drawing a new box (snapped, "Add" with the page's token, the answered id on the box),
// moving and resizing ("Update"), deleting from the details (with and without a delete handler), read-only,
// 12-hour labels, the month and day views, the moves of the range, the view change handler, the cache of
// loaded ranges and a failing answer reported to the error callback.
import { drag as dragWith } from "../pointer.mjs";

export const server = { static: ["www/files", "tests/browser/www/pages"] };

// Wednesday 16 December 2026: the shown week runs from Monday the 14th to Sunday the 20th.
const EVENTS = () => [
  ["11", "Planning", "12/15/2026 10:0:0", "12/15/2026 11:0:0", 0, 0, 0, 2, 1, "Room <b>1</b>", "Ann & Bob", null, "", "", "", ""],
  ["12", "<img src=x onerror=alert(1)>", "12/18/2026 14:0:0", "12/18/2026 15:30:0", 0, 0, 0, -1, 0, "", "", null, "", "", "", ""],
  ["13", "Holiday", "12/17/2026 0:0:0", "12/17/2026 23:59:0", 1, 0, 0, 5, 1, "", "", null, "", "", "", ""],
];

export default async function (page, t) {
  const a = t.assert;
  let store = EVENTS(), requests = [], failNext = false, nextId = 77;
  await page.route("**/cal/*", async (route) => {
    const req = route.request(), url = new URL(req.url()), action = url.pathname.split("/").pop();
    const body = new URLSearchParams(req.method() === "GET" ? url.search : req.postData() || "");
    const params = Object.fromEntries([...body.entries()].filter(([k]) => k !== "timezone" && k !== "_"));
    requests.push({ action, method: req.method(), token: req.headers()["x-iw-token"] || null, params });
    const json = (o) => route.fulfill({ status: 200, contentType: "application/json", body: JSON.stringify(o) });
    if (failNext) { failNext = false; return json({ error: "refused", IsSuccess: false }); }
    if (action === "get") return json({ issort: true, start: "", end: "", error: null, events: store });
    if (action === "add") {
      store.push([String(nextId), params.CalendarTitle, params.CalendarStartTime, params.CalendarEndTime, +params.IsAllDayEvent,
        0, 0, -1, 1, "", "", null, "", "", "", ""]);
      return json({ error: null, IsSuccess: true, Data: nextId++ });
    }
    const ev = store.find((e) => e[0] === params.calendarId);
    if (action === "update" && ev) [ev[2], ev[3]] = [params.CalendarStartTime, params.CalendarEndTime];
    if (action === "delete") store = store.filter((e) => e[0] !== params.calendarId);
    return json({ error: null, IsSuccess: true });
  });
  page.on("dialog", (d) => d.accept());
  const taken = () => requests.splice(0);
  // Options as script text: the handlers are functions of the page.
  const start = async (options = "{}") => {
    await page.evaluate((o) => window.startCal(eval("(" + o + ")")), options);
    await page.waitForFunction(() => !$("#CAL").hasClass("bcal-loading"));
  };
  const boxes = (sel = ".tg-timedevents div.chip") => page.evaluate((s) => $("#CAL " + s).map(function () {
    const b = $(this);
    const k = b.closest(".tg-col, .mv-day, .wk-allday-col"), cols = $("#CAL ." + k.attr("class").split(" ")[0]);
    return [[String(b.data("eventid")), cols.index(k), b.css("top"), b.css("height"),
      b.css("background-color"), b.find(".chip-subject, .rb-subject").text()]];
  }).get(), sel);
  // The centre of a time slot of a day column, in page coordinates.
  const slot = (col, minutes) => page.evaluate(([c, m]) => {
    const g = $("#CAL .tg-timedevents"), k = g.find(".tg-col").eq(c);
    return { x: k.offset().left + k.outerWidth() / 2 - window.scrollX, y: g.offset().top + (m - 480) / 60 * 40 + 5 - window.scrollY };
  }, [col, minutes]);
  const drag = (from, to) => dragWith(page, from, to);
  const settle = () => page.waitForFunction(() => !$("#CAL").hasClass("bcal-loading"));

  for (const variant of ["", "?min"]) {
    store = EVENTS();
    nextId = 77;
    await page.goto(t.url("/calendar.html" + variant));
    await page.waitForFunction(() => document.readyState === "complete" && window.startCal);

    // The week: one request with the shown day in the working format, the view and the page's parameter.
    await start();
    a.deepEqual(taken(), [{ action: "get", method: "POST", token: "page-token", params: { showdate: "12/16/2026", viewtype: "week", room: "blue" } }]);
    a.deepEqual(await page.evaluate(() => $("#CAL .wk-dayname").map(function () { return $(this).text(); }).get()),
      ["Mon 12/14", "Tue 12/15", "Wed 12/16", "Thu 12/17", "Fri 12/18", "Sat 12/19", "Sun 12/20"]);
    a.deepEqual(await page.evaluate(() => $("#CAL .tg-hour").map(function () { return $(this).text(); }).get().join(",")),
      "08:00,09:00,10:00,11:00,12:00,13:00,14:00,15:00,16:00,17:00");
    // Boxes by day and time (40 px an hour from 8:00); colour index 2 of the palette, -1 the theme's (0);
    // the subject in markup stays text; the all-day event sits in Thursday's all-day cell.
    a.deepEqual(await boxes(), [
      ["11", 1, "80px", "38px", "rgb(232, 167, 189)", "Planning"],
      ["12", 4, "240px", "58px", "rgb(164, 189, 252)", "<img src=x onerror=alert(1)>"],
    ]);
    a.deepEqual((await boxes(".wk-allday div.rb-o")).map((b) => [b[0], b[1], b[4], b[5]]), [["13", 3, "rgb(41, 82, 122)", "Holiday"]]);
    a.equal(await page.evaluate(() => $("#CAL img").length), 0, "no markup from an event's text");
    a.deepEqual(await page.evaluate(() => [$("#CAL .chip").eq(0).find(".resizer").length, $("#CAL .chip").eq(1).find(".resizer").length]), [1, 0],
      "only an editable event can be resized");

    // Drawing from Wednesday 9:00 down to 10:10 snaps to 30 minutes (2 x intervalTime) and asks for a subject.
    await drag(await slot(2, 540), await slot(2, 610));
    await page.waitForSelector("#CAL .bbit-cal-quickadd");
    a.equal(await page.textContent("#CAL .bbit-cal-when"), "Dec 16 2026, 09:00 - 10:30");
    await page.click("#CAL .bbit-cal-create");
    a.equal(await page.textContent("#CAL .bbit-cal-error"), "Event Subject can not be blank or contains ($<>)!");
    a.deepEqual(taken(), [], "a blank subject sends nothing");
    await page.fill("#CAL .bbit-cal-what", "Review");
    await page.press("#CAL .bbit-cal-what", "Enter");
    await settle();
    a.deepEqual(taken(), [{ action: "add", method: "POST", token: "page-token",
      params: { CalendarTitle: "Review", CalendarStartTime: "12/16/2026 9:00", CalendarEndTime: "12/16/2026 10:30", IsAllDayEvent: "0" } }]);
    a.deepEqual((await boxes()).find((b) => b[5] === "Review"), ["77", 2, "40px", "58px", "rgb(164, 189, 252)", "Review"]);
    a.equal(await page.evaluate(() => $("#CAL").BcalGetOp().eventItems.length), 4);

    // Moving Tuesday's 10:00 box to Thursday 13:00 keeps its length; the resize handle moves its end only.
    const planning = await page.evaluate(() => { const c = $("#CAL .chip").filter(function () { return $(this).data("eventid") === "11"; });
      return { x: c.offset().left + 20 - window.scrollX, y: c.offset().top + 20 - window.scrollY }; });
    const target = await slot(3, 780);
    await drag(planning, { x: target.x, y: planning.y + 3 * 40 });
    await settle();
    a.deepEqual(taken(), [{ action: "update", method: "POST", token: "page-token",
      params: { calendarId: "11", CalendarStartTime: "12/17/2026 13:00", CalendarEndTime: "12/17/2026 14:00" } }]);
    a.deepEqual((await boxes()).find((b) => b[0] === "11"), ["11", 3, "200px", "38px", "rgb(232, 167, 189)", "Planning"]);
    const grip = await page.evaluate(() => { const r = $("#CAL .chip").filter(function () { return $(this).data("eventid") === "11"; }).find(".resizer");
      return { x: r.offset().left + 10 - window.scrollX, y: r.offset().top + 3 - window.scrollY }; });
    await drag(grip, { x: grip.x, y: grip.y + 60 });
    await settle();
    a.deepEqual(taken(), [{ action: "update", method: "POST", token: "page-token",
      params: { calendarId: "11", CalendarStartTime: "12/17/2026 13:00", CalendarEndTime: "12/17/2026 15:30" } }]);
    a.deepEqual((await boxes()).find((b) => b[0] === "11").slice(2, 4), ["200px", "98px"]);

    // A click shows the details as text with Delete; the confirmed delete goes through "Delete".
    await page.click("#CAL .chip:has-text('Planning') .chip-subject");
    a.deepEqual(await page.evaluate(() => [$("#CAL .bbit-cal-subject").text(), $("#CAL .bbit-cal-time").text(), $("#CAL .bbit-cal-location").text(),
      $("#CAL .bbit-cal-participants").text(), $("#CAL .bbit-cal-links a").map(function () { return $(this).text(); }).get()]),
      ["Planning", "Dec 17 (Thu), 13:00", "Location: Room <b>1</b>", "Participant: Ann & Bob", ["Delete"]]);
    await page.click("#CAL .bbit-cal-delete");
    await settle();
    a.deepEqual(taken(), [{ action: "delete", method: "POST", token: "page-token", params: { calendarId: "11", type: "0" } }]);
    a.deepEqual((await boxes()).map((b) => b[0]), ["77", "12"]);

    // The handlers: view, edit and delete get the Part's data arrays; the delete handler's callback deletes.
    await start(`{
      ViewCmdhandler: function (data) { window.calLog.push(["view", data]); },
      EditCmdhandler: function (data) { window.calLog.push(["edit", data]); },
      DeleteCmdhandler: function (data, callback) { window.calLog.push(["delete", data]); },
      showEditBtnOnNewEvent: true
    }`);
    taken();
    await page.evaluate(() => { window.calLog = []; });
    await page.click("#CAL .chip:has-text('Review') .chip-subject");
    await page.click("#CAL .bbit-cal-view");
    await page.click("#CAL .bbit-cal-edit");
    await page.click("#CAL .chip:has-text('Review') .chip-subject");
    await page.click("#CAL .bbit-cal-delete");
    a.deepEqual(await page.evaluate(() => window.calLog), [["view", ["77"]], ["edit", ["77", "Review", "12/16/2026 9:00", "12/16/2026 10:30", 0]],
      ["delete", ["77"]]]);
    a.deepEqual(taken(), [], "the delete handler decides");
    await page.evaluate(() => $("#CAL")[0].bcal.qd("0"));
    await settle();
    a.deepEqual(taken(), [{ action: "delete", method: "POST", token: "page-token", params: { calendarId: "77", type: "0" } }]);
    // A new box's "Edit details" hands the handler id "0" and drops the drawn box.
    await page.evaluate(() => { window.calLog = []; });
    await drag(await slot(0, 600), await slot(0, 650));
    await page.fill("#CAL .bbit-cal-what", "Draft");
    await page.click("#CAL .bbit-cal-editlink");
    a.deepEqual(await page.evaluate(() => [window.calLog, $("#CAL .bcal-temp").length]),
      [[["edit", ["0", "Draft", "12/14/2026 10:00", "12/14/2026 11:00", 0]]], 0]);

    // A quick-add handler gets the box and the parameters instead of the URL; releaseDragEvent drops the box.
    await start(`{ quickAddHandler: function (cal, param) {
      window.calLog.push(["quickadd", cal[1], param.map((p) => p.name + "=" + p.value).filter((p) => !/^timezone/.test(p))]); } }`);
    taken();
    await drag(await slot(1, 480), await slot(1, 490));
    await page.fill("#CAL .bbit-cal-what", "Call");
    await page.click("#CAL .bbit-cal-create");
    a.deepEqual(await page.evaluate(() => window.calLog.filter((l) => l[0] === "quickadd")),
      [["quickadd", "Call", ["CalendarTitle=Call", "CalendarStartTime=12/15/2026 8:00", "CalendarEndTime=12/15/2026 8:30", "IsAllDayEvent=0"]]]);
    await page.evaluate(() => $("#CAL")[0].bcal.releaseDragEvent());
    a.deepEqual(await page.evaluate(() => [$("#CAL .bcal-temp").length, $("#CAL .bbit-cal-quickadd").length]), [0, 0]);
    a.deepEqual(taken(), []);

    // Read-only: no box drawn, nothing moved, no handle, no delete in the details.
    store = EVENTS();
    await start("{ readonly: true }");
    taken();
    await drag(await slot(2, 840), await slot(2, 900));
    const fixed = await page.evaluate(() => { const c = $("#CAL .chip").first(); return { x: c.offset().left + 20 - window.scrollX, y: c.offset().top + 20 - window.scrollY }; });
    const before = await boxes();
    await drag(fixed, { x: fixed.x, y: fixed.y + 80 });
    a.deepEqual(taken(), []);
    a.deepEqual(await boxes(), before);
    await page.click("#CAL .chip:has-text('Planning') .chip-subject");
    a.deepEqual(await page.evaluate(() => [$("#CAL .bbit-cal-quickadd").length, $("#CAL .resizer").length, $("#CAL .bbit-cal-detail").length,
      $("#CAL .bbit-cal-links a").length]), [0, 0, 1, 0]);

    // 12-hour labels and times; colour sets of the page replace the palette.
    await start('{ hourFormat: 12, colorArray: [["#112233", "#445566", "#FFEEDD"]] }');
    a.deepEqual(await page.evaluate(() => [$("#CAL .tg-hour").first().text(), $("#CAL .tg-hour").eq(4).text(),
      $("#CAL .chip-time").first().text(), $("#CAL .chip").first().css("background-color"), $("#CAL .chip-time").first().css("color")]),
      ["8 am", "12 pm", "10:00am - 11:00am", "rgb(68, 85, 102)", "rgb(255, 238, 221)"]);

    // The range moves: next and previous weeks, a date, the month view (35 days from Monday 30 November) with its
    // boxes, the day view; a view change reaches the handler; the GET method for "Get".
    await start('{ method: "GET", cacheEvents: false, ViewChangeCmdhandler: function (data) { window.calLog.push(["viewchange", data]); } }');
    taken();
    await page.evaluate(() => $("#CAL").nextRange()); await settle();
    await page.evaluate(() => $("#CAL").previousRange()); await settle();
    await page.evaluate(() => $("#CAL").gotoDate(new Date(2026, 11, 18))); await settle();
    await page.evaluate(() => $("#CAL").swtichView("month")); await settle();
    a.deepEqual(await page.evaluate(() => [$("#CAL .mv-day").length, $("#CAL .mv-daynum").first().text(), $("#CAL .mv-daynum").eq(1).text()]),
      [35, "30", "Dec 1"]);
    a.deepEqual((await boxes(".mv-event-container div.rb-o")).map((b) => [b[0], b[1], b[5]]),
      [["11", 15, "Planning"], ["13", 17, "Holiday"], ["12", 18, "<img src=x onerror=alert(1)>"]]);
    await page.evaluate(() => $("#CAL").nextRange()); await settle();
    await page.evaluate(() => $("#CAL").swtichView("day")); await settle();
    a.equal(await page.evaluate(() => $("#CAL .tg-col").length), 1);
    // The view shown already: no second load, no view change.
    await page.evaluate(() => $("#CAL").swtichView("day")); await settle();
    a.deepEqual(taken().map((r) => [r.method, r.params.showdate, r.params.viewtype]), [
      ["GET", "12/23/2026", "week"], ["GET", "12/16/2026", "week"], ["GET", "12/18/2026", "week"],
      ["GET", "12/18/2026", "month"], ["GET", "1/1/2027", "month"], ["GET", "1/1/2027", "day"]]);
    a.deepEqual(await page.evaluate(() => window.calLog.filter((l) => l[0] === "viewchange")), [["viewchange", ["month"]], ["viewchange", ["day"]]]);

    // With the cache a range loaded once is not asked again; reload asks anyway.
    await start();
    await page.evaluate(() => $("#CAL").nextRange()); await settle();
    await page.evaluate(() => $("#CAL").previousRange()); await settle();
    a.deepEqual(taken().map((r) => r.params.showdate), ["12/16/2026", "12/23/2026"]);
    await page.evaluate(() => $("#CAL").reload()); await settle();
    a.deepEqual(taken().map((r) => r.params.showdate), ["12/16/2026"]);

    // A refused write: the error callback gets its stage and the answer, the box goes back.
    await page.evaluate(() => { window.calLog = []; });
    failNext = true;
    const review = await page.evaluate(() => { const c = $("#CAL .chip").first(); return { id: c.data("eventid"), x: c.offset().left + 20 - window.scrollX, y: c.offset().top + 20 - window.scrollY }; });
    const placed = await boxes();
    await drag(review, { x: review.x, y: review.y + 80 });
    await settle();
    a.deepEqual(await page.evaluate(() => window.calLog), [["before", 3], ["error", 3, "refused"]]);
    a.deepEqual(await boxes(), placed);
    taken();
  }
}
