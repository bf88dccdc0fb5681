// The Gantt page of the showcase: the launch plan appears as a grid with every task's bar on its dates;
// "Insert below" from the server adds a row under the current one; a name edited in the grid reaches the
// server with "Save" (the label lists what "projdata" held) and "Undo" puts it back; a task added in a
// callback shows its name (markup as text) on its date, and a start changed in a callback moves its bar and
// the task that depends on it, which the next save sends, and the parents grow to span their children;
// the second editor loads the plan from its data URL; read-only refuses edits; the sample file
// loads; the editor's font types still load. No field of the grid cuts its text; "Move up" and "Indent" give
// the order and the parent asked for, and the server saves that order.
import { idle, labelIs as textIs } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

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

  // The plan made by the page, every task on its dates (the server's local day is the browser's).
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
  await textIs(page, "LBLSTATUS", "Saved 9 tasks: " + [plan[0], plan[1], "Kick-off"].concat(plan.slice(2)).join(", "));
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
  const posted = page.waitForRequest((r) => /(^|&)projdata=/.test(r.postData() || ""));
  await page.click("#BTNSAVE");
  await textIs(page, "LBLSTATUS", `Saved ${order.length} tasks: ` + order.join(", "));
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
  a.deepEqual(await names(), ["Office move", "Pack the archive", "Book the vans", "Moving day", "Unpack and set up"]);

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
}
