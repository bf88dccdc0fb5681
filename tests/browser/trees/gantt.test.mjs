// The Gantt page of the showcase: the launch plan appears as a grid with every task's bar on its dates;
// "Insert below" from the server adds a row under the current one; a name edited in the grid reaches the
// server with "Save" (the label lists what "projdata" held, each task's days as the server reads them) and
// "Undo" puts it back; a task added in a callback shows its name (markup as text) on its date, and a start
// changed in a callback moves its bar and the task that depends on it, which the next save sends, and the
// parents grow to span their children; the second editor loads the plan from its data URL; read-only
// refuses edits; the sample file loads, and read-only then locks it as it stands, with a name edited in the
// grid. No field of the grid cuts its text; "Move up" and "Indent" give the order and the parent asked for,
// and the server saves that order; the editor's font types still load. The server runs in a zone of its
// own, and browsers in Berlin, Los Angeles and Tokyo see the same days, and save them back unchanged.
import { idle, labelIs as textIs } from "../callbacks.mjs";

// Far from the browsers' zones (UTC, and the three of the last step): a day that followed the server's
// zone would show a day early or late in every one of them.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"], env: { TZ: "Pacific/Auckland" } };

// A day of 2024 (plus `ms` into it) as the project JSON carries it: its wall clock read as UTC.
const day = (month, d, ms = 0) => Date.UTC(2024, month - 1, d) + ms;
// The "dd/mm/yyyy" of such a date.
const dmy = (ms) => new Date(ms).toISOString().slice(0, 10).split("-").reverse().join("/");
// The plan the page makes (name, first day in March, length in days) as the server writes it: [name, start,
// end], the end at 0.99999 of its last day.
const PLAN = [["Plan the launch", 1, 8], ["Market study", 1, 4], ["Pricing", 5, 3], ["Plan approved", 8, 1],
  ["Make it known", 11, 12], ["Press kit", 11, 5], ["Web shop pages", 13, 6], ["Launch day", 22, 1]]
  .map(([n, d, days]) => [n, day(3, d), day(3, d + days - 1, 86399136)]);
// A task as the status label lists it once saved: its name and its days as the server reads them.
const savedText = ([name, start, end]) => `${name} (${dmy(start)}-${dmy(end)})`;

export default async function (page, t) {
  const a = t.assert;
  const errors = [], loads = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("dialog", (d) => { errors.push("dialog: " + d.message()); d.dismiss(); });
  page.on("request", (r) => { if (/ActionGetGanttData/.test(r.url())) loads.push(r.method()); });
  await page.goto(t.url("/gantt"));
  a.equal(await page.title(), "Gantt editor");
  await page.waitForSelector("#PLAN tr.taskEditRow");
  await idle(page);

  const names = (g = "PLAN") => page.evaluate((id) => $("#" + id + " tr.taskEditRow input[name=name]").map(function () {
    return $(this).val();
  }).get(), g);
  const selected = () => page.evaluate(() => $("#PLAN tr.taskEditRow").index($("#PLAN tr.rowSelected")));
  // The day a task's bar starts on, read off the scale under its left edge.
  const barDay = (name) => page.evaluate((n) => {
    const row = $("#PLAN tr.taskEditRow").filter(function () { return $(this).find("input[name=name]").val() === n; });
    const bar = $("#PLAN .taskBox[taskid='" + row.attr("taskid") + "']"), left = parseFloat(bar.css("left"));
    const cell = $("#PLAN .ganttScaleCell").filter(function () {
      const l = parseFloat($(this).css("left"));
      return l <= left && left < l + $(this).outerWidth() + 1;
    });
    if (!cell.length) return null;
    const [y, m, d] = cell.attr("data-date").split("-").map(Number);
    return new Date(y, m - 1, d + Math.round((left - parseFloat(cell.css("left"))) / PLAN_GM.gantt.dayWidth())).format("yy-mm-dd");
  }, name);

  // The plan made by the page, every task on its dates (whatever the server's zone).
  const plan = ["Plan the launch", "Market study", "Pricing", "Plan approved", "Make it known", "Press kit", "Web shop pages",
    "Launch day"];
  a.deepEqual(await names(), plan);
  a.deepEqual(await page.evaluate(() => $("#PLAN tr.taskEditRow").eq(1).find("input[name=start]").val()), "01/03/2024");
  for (const [name, day] of [["Plan the launch", "2024-03-01"], ["Market study", "2024-03-01"], ["Pricing", "2024-03-05"],
    ["Press kit", "2024-03-11"], ["Web shop pages", "2024-03-13"]])
    a.equal(await barDay(name), day, name);
  a.equal(await page.evaluate(() => $("#PLAN .taskLink").length), 6);
  a.equal(await page.evaluate(() => $("#PLAN .taskBox.milestone").length), 2);
  // Only the second editor asks its data URL (a GET, once it is up); the first has its plan in the page.
  await page.waitForFunction(() => $("#PLANREMOTE tr.taskEditRow").length === 8);
  a.deepEqual(loads, ["GET"]);

  // Insert below, queued in a callback, adds an empty row under the current one and selects it.
  await page.click("#PLAN tr.taskEditRow:nth-child(2) td.rowNum");
  a.equal(await selected(), 1);
  await page.click("#BTNINSERT");
  await idle(page);
  a.deepEqual(await names(), [plan[0], plan[1], ""].concat(plan.slice(2)));
  a.equal(await selected(), 2);

  // A name typed into the new row reaches the server with Save; Undo puts the empty name back.
  await page.fill("#PLAN tr.rowSelected input[name=name]", "Kick-off");
  await page.press("#PLAN tr.rowSelected input[name=name]", "Tab");
  await page.click("#BTNSAVE");
  await textIs(page, "LBLSTATUS", "Saved 9 tasks: " + [PLAN[0], PLAN[1], ["Kick-off", day(3, 1), day(3, 1)]]
    .concat(PLAN.slice(2)).map(savedText).join(", "));
  await page.click("#BTNUNDO");
  await idle(page);
  a.equal((await names())[2], "");
  await page.click("#BTNREDO");
  await idle(page);
  a.equal((await names())[2], "Kick-off");

  // A task the server adds in a callback, with its name and start set there: that name, as text, on 20 March.
  await page.fill("#EDTASKNAME", "</script><b>x</b>");
  await page.click("#BTNADDTASK");
  await idle(page);
  // At the server's index for it: the ninth of its list (the browser's inserted row is the browser's own).
  a.equal((await names())[8], "</script><b>x</b>");
  a.equal(await barDay("</script><b>x</b>"), "2024-03-20");
  a.equal(await page.evaluate(() => $("#PLAN b").length), 0);

  // A start changed in a callback moves the bar a week. The press kit now ends on 22 March, so "Launch day",
  // which depends on it, follows to the 23rd: every dependency line still runs forward, from the end of its
  // predecessor's bar to the start of its dependant's.
  const lines = () => page.evaluate(() => $("#PLAN .taskLink").map(function () {
    const n = $(this).attr("d").match(/-?[\d.]+/g).map(Number);
    return n[4] >= n[0] ? "forward" : "backward";
  }).get());
  a.deepEqual(await lines(), Array(6).fill("forward"));
  await page.click("#BTNMOVE");
  await idle(page);
  a.equal(await barDay("Press kit"), "2024-03-18");
  const field = (name, input) => page.evaluate(([n, i]) => $("#PLAN tr.taskEditRow").filter(function () {
    return $(this).find("input[name=name]").val() === n;
  }).find("input[name=" + i + "]").val(), [name, input]);
  a.equal(await field("Launch day", "start"), "23/03/2024");
  a.deepEqual(await lines(), Array(6).fill("forward"));
  // Parents span their children once these move: the task added above came in at level 0 just above "Launch day",
  // which is its child, so it now ends on the 23rd with it; "Make it known" spans the press kit's new week.
  const dates = async (name) => [await field(name, "start"), await field(name, "end")];
  a.deepEqual(await dates("</script><b>x</b>"), ["20/03/2024", "23/03/2024"]);
  a.deepEqual(await dates("Make it known"), ["11/03/2024", "22/03/2024"]);

  // Zoom from the server: days, then back to weeks; the bars keep their dates.
  await page.click("#BTNZOOMIN");
  await idle(page);
  a.equal(await page.evaluate(() => PLAN_GM.gantt.zoom()), "d");
  a.equal(await barDay("Pricing"), "2024-03-05");
  await page.click("#BTNZOOMOUT");
  await idle(page);
  a.equal(await page.evaluate(() => PLAN_GM.gantt.zoom()), "w");

  // Every field of the grid shows its whole text (a date is not cut).
  a.deepEqual(await page.evaluate(() => $("#PLAN tr.taskEditRow input").filter(function () {
    return this.scrollWidth > this.clientWidth;
  }).map(function () { return this.name + " " + this.value; }).get()), []);

  // "Move up" on "Web shop pages" puts it above "Press kit" under the same parent; "Indent" on "Press kit" then
  // makes it the first child of "Web shop pages". Each row as "<level> <name> < <parent>".
  const outline = () => page.evaluate(() => {
    const rows = $("#PLAN tr.taskEditRow").map(function () {
      return { name: $(this).find("input[name=name]").val(), level: PLAN_GM.getTask($(this).attr("taskid")).level };
    }).get();
    return rows.map((r, i) => {
      let p = i - 1;
      while (p >= 0 && rows[p].level >= r.level) p--;
      return r.level + " " + r.name + (p >= 0 ? " < " + rows[p].name : "");
    });
  });
  const pick = async (name) => {
    const at = (await names()).indexOf(name);
    await page.click(`#PLAN tr.taskEditRow:nth-child(${at + 1}) td.rowNum`);
    a.equal(await selected(), at);
  };
  const start = await outline();
  const pressKit = start.indexOf("1 Press kit < Make it known"), webShop = start.indexOf("1 Web shop pages < Make it known");
  a.ok(pressKit > 0 && webShop === pressKit + 1, JSON.stringify(start));
  await pick("Web shop pages");
  await page.click("#BTNUP");
  await idle(page);
  const moved = start.slice();
  moved.splice(pressKit, 2, start[webShop], start[pressKit]);
  a.deepEqual(await outline(), moved);
  await pick("Press kit");
  await page.click("#BTNINDENT");
  await idle(page);
  const indented = moved.slice();
  indented[webShop] = "2 Press kit < Web shop pages";
  a.deepEqual(await outline(), indented);
  // The server saves the plan in that order, "Launch day" on the day it followed the press kit to, and "Web shop
  // pages", now the press kit's parent, spanning it.
  const order = await names();
  // The server reads back the days the grid shows.
  const gridDays = await page.evaluate(() => $("#PLAN tr.taskEditRow").map(function () {
    const r = $(this);
    return r.find("input[name=name]").val() + " (" + r.find("input[name=start]").val() + "-" + r.find("input[name=end]").val() + ")";
  }).get());
  const posted = page.waitForRequest((r) => /(^|&)projdata=/.test(r.postData() || ""));
  await page.click("#BTNSAVE");
  await textIs(page, "LBLSTATUS", `Saved ${order.length} tasks: ` + gridDays.join(", "));
  const saved = JSON.parse(new URLSearchParams((await posted).postData()).get("projdata")).tasks;
  a.deepEqual(await page.evaluate((tasks) => tasks.filter((x) => /^(Web shop pages|Press kit|Launch day)$/.test(x.name))
    .map((x) => x.name + " " + new Date(x.start).format("dd/mm/yy") + " - " + new Date(x.end).format("dd/mm/yy")), saved),
  ["Web shop pages 13/03/2024 - 22/03/2024", "Press kit 18/03/2024 - 22/03/2024", "Launch day 23/03/2024 - 23/03/2024"]);

  // Read-only: the server's commands and the grid change nothing.
  await page.click("#BTNREADONLY");
  await textIs(page, "LBLSTATUS", "The plan is read-only");
  const before = await names();
  await page.click("#PLAN tr.taskEditRow:nth-child(2) td.rowNum");
  await page.click("#BTNDELETE");
  await idle(page);
  await page.click("#BTNINSERT");
  await idle(page);
  a.deepEqual(await names(), before);
  a.equal(await page.evaluate(() => $("#PLAN tr.taskEditRow input[name=name]").first().prop("readOnly")), true);
  await page.click("#BTNREADONLY");
  await textIs(page, "LBLSTATUS", "The plan can be edited");

  // The sample file the showcase ships, loaded by the server.
  await page.click("#BTNSAMPLE");
  await textIs(page, "LBLSTATUS", "Loaded the sample file");
  const sample = ["Office move", "Pack the archive", "Book the vans", "Moving day", "Unpack and set up"];
  a.deepEqual(await names(), sample);
  // Read-only locks the plan on screen as it stands: the sample, with a name just edited in the grid, stays;
  // editable again, the edit is still one step to undo, and a save sends the sample's days.
  await page.fill("#PLAN tr.taskEditRow:nth-child(4) input[name=name]", "Moving day (Friday)");
  await page.press("#PLAN tr.taskEditRow:nth-child(4) input[name=name]", "Tab");
  const edited = sample.slice(0, 3).concat(["Moving day (Friday)", sample[4]]);
  a.deepEqual(await names(), edited);
  await page.click("#BTNREADONLY");
  await textIs(page, "LBLSTATUS", "The plan is read-only");
  a.deepEqual(await names(), edited);
  a.deepEqual(await page.evaluate(() => [PLAN_GM.canWrite, $("#PLAN tr.taskEditRow input[name=name]").filter(function () {
    return !this.readOnly;
  }).length]), [false, 0]);
  await page.click("#BTNREADONLY");
  await textIs(page, "LBLSTATUS", "The plan can be edited");
  a.deepEqual(await names(), edited);
  await page.click("#BTNUNDO");
  await idle(page);
  a.deepEqual(await names(), sample);
  await page.click("#BTNSAVE");
  await textIs(page, "LBLSTATUS", "Saved 5 tasks: " + [["Office move", day(4, 1), day(4, 12)], ["Pack the archive", day(4, 1),
    day(4, 3)], ["Book the vans", day(4, 4), day(4, 5)], ["Moving day", day(4, 8), day(4, 8)], ["Unpack and set up", day(4, 9),
    day(4, 12)]].map(savedText).join(", "));

  // The second editor shows the plan it loaded from the data URL, asked once.
  a.deepEqual(await names("PLANREMOTE"), plan);
  a.deepEqual(loads, ["GET"]);

  // The editor's font types as registered: a web font still loads under them.
  const font = await page.evaluate(async () => {
    const r = await fetch("/css/bootstrap/fonts/glyphicons-halflings-regular.woff");
    const f = await new FontFace("probe", "url(/css/bootstrap/fonts/glyphicons-halflings-regular.woff)").load();
    return [r.status, r.headers.get("content-type"), f.status];
  });
  a.deepEqual(font, [200, "application/x-font-woff", "loaded"]);
  a.deepEqual(errors, []);

  // In other zones, each in a browser of its own (a session of its own): the same days in both editors; a
  // save of the plan as it came sends every date back as the server wrote it; a task moved and one added in
  // a callback land on the server's days, and the next save brings those days back.
  const rowsOf = (p, g) => p.evaluate((id) => $("#" + id + " tr.taskEditRow").map(function () {
    const r = $(this);
    return r.find("input[name=name]").val() + " " + r.find("input[name=start]").val() + " " + r.find("input[name=end]").val();
  }).get(), g);
  // A date the browser works out ends its day.
  const end = 86399999;
  const shifted = PLAN.slice(0, 4).concat([["Make it known", day(3, 11), day(3, 23, end)], ["Press kit", day(3, 18), day(3, 22, end)],
    PLAN[6], ["Launch day", day(3, 23), day(3, 23, end)], ["Review", day(3, 20), day(3, 21, end)]]);
  const asRows = (tasks) => tasks.map(([n, s, e]) => n + " " + dmy(s) + " " + dmy(e));
  for (const [zone, offset] of [["Europe/Berlin", -60], ["America/Los_Angeles", 480], ["Asia/Tokyo", -540]]) {
    await t.step(zone, async () => {
      const context = await t.context.browser().newContext({ timezoneId: zone });
      try {
        const p = await context.newPage();
        p.on("pageerror", (e) => errors.push(zone + ": " + String(e)));
        p.on("console", (m) => { if (m.type() === "error") errors.push(zone + ": " + m.text()); });
        await p.goto(t.url("/gantt"));
        await p.waitForFunction(() => $("#PLAN tr.taskEditRow").length === 8 && $("#PLANREMOTE tr.taskEditRow").length === 8);
        await idle(p);
        a.deepEqual(await p.evaluate(() => [Intl.DateTimeFormat().resolvedOptions().timeZone, new Date(2024, 2, 1).getTimezoneOffset()]),
          [zone, offset]);
        a.deepEqual(await rowsOf(p, "PLAN"), asRows(PLAN), zone);
        a.deepEqual(await rowsOf(p, "PLANREMOTE"), asRows(PLAN), zone + ": from the data URL");
        const save = async (tasks) => {
          const post = p.waitForRequest((r) => /(^|&)projdata=/.test(r.postData() || ""));
          await p.click("#BTNSAVE");
          a.deepEqual(JSON.parse(new URLSearchParams((await post).postData()).get("projdata")).tasks.map((x) => [x.name, x.start, x.end]),
            tasks, zone + ": the dates saved");
          await textIs(p, "LBLSTATUS", `Saved ${tasks.length} tasks: ` + tasks.map(savedText).join(", "));
        };
        await save(PLAN);
        await p.click("#BTNMOVE");
        await idle(p);
        await p.click("#BTNADDTASK");
        await idle(p);
        a.deepEqual(await rowsOf(p, "PLAN"), asRows(shifted), zone + ": moved and added");
        await save(shifted);
      } finally {
        await context.close();
      }
    });
  }
  a.deepEqual(errors, []);
}
