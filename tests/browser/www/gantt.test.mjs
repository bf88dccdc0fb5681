// Our small GanttMaster (jq/gantt/), plain and minified, on a static page: a project loaded as a grid
// beside bars on the tasks' dates, the server's calls (addTask, moveTask, getTask, saveProject, reset,
// checkpoint) and the editing events of the ".gantt" namespace with their effect on rows, order, levels,
// selection, bars, the zoom unit and the undo stack; dates typed in the "dd/mm/yy" notation; names as
// text; a read-only project, and parents locked without canWriteOnParent; the tasks that depend on a moved
// task follow it, and the dependency lines join the bars where they stand; a parent spans its children once
// they change, and a parent moved takes them along; a parent that grows pushes the tasks that depend on it,
// with their children, and a child that depends on its own parent refuses the step instead of growing it
// for ever. The project's dates are wall clocks written as UTC: browsers in Berlin, Los Angeles and Tokyo
// show the same days and times, and give back the same numbers.
export const server = { static: ["www/files", "tests/browser/www/pages"] };

// A day as the project JSON carries it: its wall clock read as UTC.
const day = (y, m, d) => `Date.UTC(${y},${m - 1},${d})`;
// Three tasks: a parent with two children, the second depending on the first.
const PROJECT = `({
  tasks: [
    { id: "p", name: "Launch", code: "L", level: 0, status: "STATUS_ACTIVE", start: ${day(2024, 3, 1)}, duration: 10, end: ${day(2024, 3, 10)} + 86399999 },
    { id: "a", name: "Design", code: "L.1", level: 1, status: "STATUS_DONE", start: ${day(2024, 3, 1)}, duration: 3, progress: 100 },
    { id: "b", name: "<img src=x onerror=window.hit=1>", code: "L.2", level: 1, start: ${day(2024, 3, 4)}, duration: 4, depends: "2", progress: 40 }
  ],
  resources: [{ id: "r1", name: "Ann" }], roles: [{ id: "pm", name: "Manager" }],
  selectedRow: 1, canWrite: true, canWriteOnParent: true,
  statuscolors: { active: "#66FF99", done: "#0099FF", failed: "#660066", suspended: "#fbb11e", undefined: "#ffffff" }
})`;

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  const rows = () => page.evaluate(() => $("#G tr.taskEditRow").map(function () {
    const r = $(this);
    return [[r.find("td.rowNum").text(), r.find("input[name=name]").val(), r.find(".indent").css("padding-left"),
      r.find("input[name=start]").val(), r.find("input[name=end]").val(), r.find("input[name=duration]").val(),
      r.hasClass("rowSelected")]];
  }).get());
  // The day a bar starts on, read off the scale: the scale cell under its left edge, plus whole days.
  const barDay = (id) => page.evaluate((i) => {
    const bar = $("#G .taskBox[taskid='" + i + "']"), left = parseFloat(bar.css("left"));
    const cell = $("#G .ganttScaleCell").filter(function () {
      const l = parseFloat($(this).css("left"));
      return l <= left && left < l + $(this).outerWidth() + 1;
    });
    if (!cell.length) return null;
    const [y, m, d] = cell.attr("data-date").split("-").map(Number);
    const day = new Date(y, m - 1, d + Math.round((left - parseFloat(cell.css("left"))) / GM.gantt.dayWidth()));
    return day.format("yy-mm-dd");
  }, id);
  const fire = (event) => page.evaluate((e) => { $("#G").trigger(e); }, event);
  const state = () => page.evaluate(() => ({ undo: GM.__undoStack.length, redo: GM.__redoStack.length, zoom: GM.gantt.zoom(),
    current: GM.currentTask ? GM.currentTask.id : null }));

  for (const variant of ["", "?min"]) {
    await page.goto(t.url("/gantt.html" + variant));
    await page.waitForFunction(() => document.readyState === "complete" && window.startGantt);
    await page.evaluate((p) => window.startGantt(eval(p)), PROJECT);

    // The grid: a row per task, names indented by level, dates in the project's format, the selected row.
    a.deepEqual(await rows(), [
      ["1", "Launch", "0px", "01/03/2024", "10/03/2024", "10", false],
      ["2", "Design", "14px", "01/03/2024", "03/03/2024", "3", true],
      ["3", "<img src=x onerror=window.hit=1>", "14px", "04/03/2024", "07/03/2024", "4", false],
    ]);
    a.equal(await page.evaluate(() => window.hit), undefined, "a name is text");
    a.equal(await page.evaluate(() => $("#G img").length), 0);
    a.deepEqual(await page.evaluate(() => $("#G thead th").map(function () { return $(this).text(); }).get()),
      ["#", "Code", "Name", "Start", "End", "Dur.", "%", "Status"]);
    // Bars on their dates at the week zoom; the dependency drawn; the parent marked; colours by status.
    a.equal((await state()).zoom, "w");
    a.equal(await barDay("a"), "2024-03-01");
    a.equal(await barDay("b"), "2024-03-04");
    a.equal(await page.evaluate(() => $("#G .taskLink").length), 1);
    a.equal(await page.evaluate(() => $("#G .taskBox[taskid=p]").hasClass("parent")), true);
    a.equal(await page.evaluate(() => $("#G .taskBox[taskid=a]").css("background-color")), "rgb(0, 153, 255)");
    a.deepEqual(await state(), { undo: 0, redo: 0, zoom: "w", current: "a" });
    // The editor's element; the window's "resize.rc" lays the work space out in the element's new height.
    a.equal(await page.evaluate(() => GM.element[0] === document.getElementById("G")), true);
    await page.evaluate(() => { $("#G").css("height", "300px"); $(window).trigger("resize.rc"); });
    await page.waitForFunction(() => $("#G .ganttWorkSpace").outerHeight() === 300);

    // Zoom: days, then no finer; months, then no coarser. Bars stay on their dates.
    await fire("zoomPlus.gantt");
    a.equal((await state()).zoom, "d");
    a.equal(await barDay("b"), "2024-03-04");
    await fire("zoomPlus.gantt");
    a.equal((await state()).zoom, "d");
    await fire("zoomMinus.gantt");
    await fire("zoomMinus.gantt");
    a.equal((await state()).zoom, "m");
    await fire("zoomMinus.gantt");
    a.equal((await state()).zoom, "m");
    await fire("zoomPlus.gantt");

    // A click selects; editing a name in place is one undo step; undo and redo.
    await page.click("#G .taskBox[taskid=b]");
    a.equal((await state()).current, "b");
    await page.fill("#G tr[taskid=b] input[name=name]", "Build");
    await page.press("#G tr[taskid=b] input[name=name]", "Tab");
    a.equal((await rows())[2][1], "Build");
    a.deepEqual(await state(), { undo: 1, redo: 0, zoom: "w", current: "b" });
    await fire("undo.gantt");
    a.equal((await rows())[2][1], "<img src=x onerror=window.hit=1>");
    a.deepEqual(await state(), { undo: 0, redo: 1, zoom: "w", current: "b" });
    await fire("redo.gantt");
    a.equal((await rows())[2][1], "Build");
    // A start typed in the format moves the task and its bar; a text that is no date is put back.
    await page.fill("#G tr[taskid=b] input[name=start]", "06/03/2024");
    await page.press("#G tr[taskid=b] input[name=start]", "Tab");
    a.deepEqual((await rows())[2].slice(3, 6), ["06/03/2024", "09/03/2024", "4"]);
    a.equal(await barDay("b"), "2024-03-06");
    a.equal(await page.evaluate(() => new Date(GM.getTask("b").start).getDate()), 6);
    await page.fill("#G tr[taskid=b] input[name=start]", "31/02/2024");
    await page.press("#G tr[taskid=b] input[name=start]", "Tab");
    a.equal((await rows())[2][3], "06/03/2024");
    a.equal((await state()).undo, 2);

    // Insert below the current task: a new row under it at its level, selected.
    await fire("addBelowCurrentTask.gantt");
    let r = await rows();
    a.equal(r.length, 4);
    a.deepEqual(r[3].slice(0, 3).concat([r[3][6]]), ["4", "", "14px", true]);
    // Insert above, indent (no deeper than one below the row above), outdent.
    await fire("addAboveCurrentTask.gantt");
    r = await rows();
    a.equal(r.length, 5);
    a.equal(r[3][6], true);
    await fire("indentCurrentTask.gantt");
    a.equal((await rows())[3][2], "28px");
    await fire("indentCurrentTask.gantt");
    a.equal((await rows())[3][2], "28px");
    await fire("outdentCurrentTask.gantt");
    await fire("outdentCurrentTask.gantt");
    a.equal((await rows())[3][2], "0px");
    // At level 0 the other new row is its child: deleting it takes both.
    await fire("deleteCurrentTask.gantt");
    a.deepEqual((await rows()).map((x) => x[1]), ["Launch", "Design", "Build"]);

    // Moving rows: Build above Design keeps its dependency on Design (now row 3).
    await page.evaluate(() => GM.selectTask(GM.getTask("b")));
    await fire("moveUpCurrentTask.gantt");
    a.deepEqual((await rows()).map((x) => x[1]), ["Launch", "Build", "Design"]);
    a.equal(await page.evaluate(() => GM.saveProject().tasks[1].depends), "3");
    await fire("moveUpCurrentTask.gantt");
    a.deepEqual((await rows()).map((x) => x[1]), ["Launch", "Build", "Design"], "no sibling above");
    await fire("moveDownCurrentTask.gantt");
    a.deepEqual((await rows()).map((x) => x[1]), ["Launch", "Design", "Build"]);

    // The server's calls: addTask at an index, moveTask, getTask, saveProject in the same shape.
    await page.evaluate((d) => GM.addTask({ id: "n'1", name: "From server", code: "", level: 1, start: eval(d), duration: 2 }, 2),
      day(2024, 3, 5));
    a.deepEqual((await rows()).map((x) => x[1]), ["Launch", "Design", "From server", "Build"]);
    a.equal(await barDay("n'1"), "2024-03-05");
    a.equal(await page.evaluate(() => GM.getTask("n'1").duration), 2);
    await page.evaluate((d) => GM.moveTask(GM.getTask("n'1"), eval(d)), day(2024, 3, 12));
    a.equal(await barDay("n'1"), "2024-03-12");
    a.equal(await page.evaluate(() => GM.getTask("nope")), undefined);
    const saved = await page.evaluate(() => GM.saveProject());
    a.deepEqual(Object.keys(saved).sort(), ["canWrite", "canWriteOnParent", "resources", "roles", "selectedRow", "statuscolors", "tasks"]);
    a.deepEqual(Object.keys(saved.tasks[0]).sort(), ["assigs", "code", "depends", "description", "duration", "end", "endIsMilestone",
      "id", "level", "name", "progress", "start", "startIsMilestone", "status"]);
    a.deepEqual(saved.tasks.map((x) => [x.id, x.level, x.depends]), [["p", 0, ""], ["a", 1, ""], ["n'1", 1, ""], ["b", 1, "2"]]);
    a.deepEqual(saved.resources, [{ id: "r1", name: "Ann" }]);
    a.equal(saved.selectedRow, 2);
    // The server's lines of a project are read too; reset empties the editor.
    await page.evaluate(() => { GM.loadProject(['{"tasks":[{"id":"x","name":"Lines",', '"start":0,"duration":1}]}']); });
    a.deepEqual((await rows()).map((x) => x[1]), ["Lines"]);
    await page.evaluate(() => { GM.reset(); GM.redraw(); GM.resize(); });
    a.deepEqual(await rows(), []);
    a.deepEqual(await state(), { undo: 0, redo: 0, zoom: "w", current: null });

    // Read-only: nothing changes, neither from the events nor from the grid.
    await page.evaluate((p) => { const o = eval(p); o.canWrite = false; GM.loadProject(o); GM.checkpoint(); }, PROJECT);
    await fire("deleteCurrentTask.gantt");
    await fire("addBelowCurrentTask.gantt");
    await fire("indentCurrentTask.gantt");
    a.equal((await rows()).length, 3);
    a.equal(await page.evaluate(() => $("#G input[name=name]").first().prop("readOnly")), true);
    await page.evaluate(() => $("#G tr[taskid=a] input[name=name]").val("Changed").trigger("change"));
    a.equal((await rows())[1][1], "Design");
    a.equal((await state()).undo, 0);
    // Parents locked without canWriteOnParent; their children still edit.
    await page.evaluate((p) => { const o = eval(p); o.canWriteOnParent = false; GM.loadProject(o); GM.checkpoint(); }, PROJECT);
    await page.evaluate(() => GM.selectTask(GM.getTask("p")));
    await fire("deleteCurrentTask.gantt");
    a.equal((await rows()).length, 3);
    await page.evaluate(() => $("#G tr[taskid=a] input[name=name]").val("Child").trigger("change"));
    a.equal((await rows())[1][1], "Child");

    // Dependencies: a task that now would start before a task it depends on ends (plus the link's lag in
    // days) moves later with its length, and its own dependants after it, as one step; moved earlier, a
    // task leaves its dependants where they are; a start typed before the predecessors end is put on the
    // first day the task may start; a loop of dependencies stops; a dependant the project locks refuses
    // the move. The bars stand on the grid's dates and every line runs from its predecessor's bar end to
    // its dependant's bar start.
    const initial = ["a 01/03-03/03", "b 04/03-07/03", "c 10/03-11/03", "d 12/03-12/03", "e 02/03-03/03", "f 20/03-21/03",
      "g 22/03-22/03"];
    const links = [["a", "b"], ["b", "c"], ["a", "d"], ["c", "d"], ["g", "f"], ["f", "g"]];
    const type = async (id, field, text) => {
      await page.fill(`#G tr[taskid=${id}] input[name=${field}]`, text);
      await page.press(`#G tr[taskid=${id}] input[name=${field}]`, "Tab");
    };
    const moveTo = (id, y, m, d) => page.evaluate(([i, ms]) => GM.moveTask(GM.getTask(i), eval(ms)), [id, day(y, m, d)]);
    // Parents: a tree adds tasks below the others (level, first day of March, length in days, depends), with
    // the rows it loads as and its own dependency lines.
    const oneParent = { tasks: { h: [0, 2, 9, ""], i: [1, 3, 2, ""], j: [0, 6, 6, "9"] },
      rows: initial.concat(["h 02/03-10/03", "i 03/03-04/03", "j 06/03-11/03"]), links: [["i", "j"]] };
    const nested = { tasks: { h: [0, 2, 9, ""], i: [1, 3, 3, ""], j: [2, 4, 1, ""] },
      rows: initial.concat(["h 02/03-10/03", "i 03/03-05/03", "j 04/03-04/03"]), links: [] };
    // A task depending on a parent, itself a parent; a child depending on its own parent.
    const afterParent = { tasks: { h: [0, 2, 9, ""], i: [1, 3, 2, ""], k: [0, 11, 3, "8"], l: [1, 12, 1, ""] },
      rows: initial.concat(["h 02/03-10/03", "i 03/03-04/03", "k 11/03-13/03", "l 12/03-12/03"]), links: [["h", "k"]] };
    const onOwnParent = { tasks: { h: [0, 2, 9, ""], i: [1, 3, 2, "8"] },
      rows: initial.concat(["h 02/03-10/03", "i 03/03-04/03"]), links: [["h", "i"]] };
    const levels = () => page.evaluate(() => GM.tasks.map((x) => x.level));
    const indent = async (id) => {
      await page.evaluate((i) => GM.selectTask(GM.getTask(i)), id);
      await fire("indentCurrentTask.gantt");
    };
    for (const [label, change, expected, undo, locked, tree] of [
      ["moved later by the server", () => moveTo("a", 2024, 3, 5),
        ["a 05/03-07/03", "b 08/03-11/03", "c 14/03-15/03", "d 16/03-16/03", "e 02/03-03/03", "f 20/03-21/03", "g 22/03-22/03"], 1],
      ["moved earlier by the server", () => moveTo("a", 2024, 2, 27),
        ["a 27/02-29/02"].concat(initial.slice(1)), 1],
      ["a later end typed", () => type("a", "end", "05/03/2024"),
        ["a 01/03-05/03", "b 06/03-09/03", "c 12/03-13/03", "d 14/03-14/03"].concat(initial.slice(4)), 1],
      ["a longer duration typed", () => type("b", "duration", "6"),
        ["a 01/03-03/03", "b 04/03-09/03", "c 12/03-13/03", "d 14/03-14/03"].concat(initial.slice(4)), 1],
      ["a start typed before the predecessor ends", () => type("c", "start", "09/03/2024"),
        initial.slice(0, 2).concat(["c 10/03-11/03"], initial.slice(3)), 1],
      ["a loop of dependencies", () => moveTo("f", 2024, 3, 25),
        initial.slice(0, 5).concat(["f 25/03-26/03", "g 27/03-27/03"]), 1],
      ["a dependant the project locks", () => moveTo("a", 2024, 3, 5), initial, 0, true],
      // A parent starts with the earliest start and ends with the latest end of its block, in the same step.
      ["a child moved past its parent's end", () => moveTo("i", 2024, 3, 24),
        initial.concat(["h 02/03-25/03", "i 24/03-25/03", "j 26/03-31/03"]), 1, false, oneParent],
      ["a child's later end typed", () => type("i", "end", "12/03/2024"),
        initial.concat(["h 02/03-12/03", "i 03/03-12/03", "j 13/03-18/03"]), 1, false, oneParent],
      ["a parent moved takes its children and their dependants", () => moveTo("h", 2024, 3, 5),
        initial.concat(["h 05/03-13/03", "i 06/03-07/03", "j 08/03-13/03"]), 1, false, oneParent],
      ["a child moved under nested parents", () => moveTo("j", 2024, 3, 12),
        initial.concat(["h 02/03-12/03", "i 03/03-12/03", "j 12/03-12/03"]), 1, false, nested],
      ["a task indented under a parent", () => indent("j"),
        initial.concat(["h 02/03-11/03", "i 03/03-04/03", "j 06/03-11/03"]), 1, false, oneParent],
      ["a parent that grows pushes its dependant and the dependant's children", () => type("i", "end", "12/03/2024"),
        initial.concat(["h 02/03-12/03", "i 03/03-12/03", "k 13/03-15/03", "l 14/03-14/03"]), 1, false, afterParent],
      ["a child depending on its own parent never settles", () => moveTo("i", 2024, 3, 5), onOwnParent.rows, 0, false,
        onOwnParent],
      ["a child that would move a parent the project locks", () => moveTo("i", 2024, 3, 24), oneParent.rows, 0, true, oneParent],
    ]) {
      await page.evaluate(([p, lock, own]) => {
        const o = eval(p);
        o.canWriteOnParent = !lock;
        const task = (id, start, duration, depends, level) => ({ id, name: id, code: "", level, start, duration, depends });
        o.tasks = [task("a", 1, 3, ""), task("b", 4, 4, "1"), task("c", 10, 2, "2:2"), task("d", 12, 1, "1,3"),
          task("e", 2, 2, "", lock && !own ? 1 : 0), task("f", 20, 2, "7"), task("g", 22, 1, "6")]
          .concat(Object.keys(own || {}).map((id) => task(id, own[id][1], own[id][2], own[id][3], own[id][0])))
          .map((t) => Object.assign(t, { level: t.level || 0, start: Date.UTC(2024, 2, t.start) }));
        GM.loadProject(o);
        GM.checkpoint();
      }, [PROJECT, !!locked, tree ? tree.tasks : null]);
      const first = tree ? tree.rows : initial, firstLevels = await levels(), lines = links.concat(tree ? tree.links : []);
      a.deepEqual((await rows()).map((x) => x[1] + " " + x[3].slice(0, 5) + "-" + x[4].slice(0, 5)), first, label);
      await change();
      const shown = async () => {
        const grid = (await rows()).map((x) => x[1] + " " + x[3].slice(0, 5) + "-" + x[4].slice(0, 5));
        for (const line of grid) {
          const [d, m] = line.split(" ")[1].split("-")[0].split("/");
          a.equal(await barDay(line.split(" ")[0]), `2024-${m}-${d}`, label + ": the bar of " + line);
        }
        const geometry = await page.evaluate((pairs) => {
          const edge = (id) => { const b = $("#G .taskBox[taskid=" + id + "]")[0].style, l = parseFloat(b.left); return [l, l + parseFloat(b.width)]; };
          // "M x1,y1 H x V y2 H x2": from the predecessor's bar end to the dependant's bar start.
          return $("#G .taskLink").map(function (i) {
            const n = $(this).attr("d").match(/-?[\d.]+/g).map(Number);
            return [[pairs[i][0], edge(pairs[i][0])[1] === n[0], pairs[i][1], edge(pairs[i][1])[0] === n[4]]];
          }).get();
        }, lines);
        a.deepEqual(geometry, lines.map(([f, to]) => [f, true, to, true]), label + ": the lines");
        return grid;
      };
      a.deepEqual(await shown(), expected, label);
      a.deepEqual(await page.evaluate(() => GM.saveProject().tasks.map((x) => new Date(x.start).toISOString().slice(5, 10)
        .split("-").reverse().join("/"))),
        expected.map((x) => x.split(" ")[1].slice(0, 5)), label + ": saved");
      a.equal((await state()).undo, undo, label + ": one step");
      // One undo puts every task back.
      await fire("undo.gantt");
      a.deepEqual(await shown(), first, label + ": undone");
      a.deepEqual(await levels(), firstLevels, label + ": levels undone");
    }
  }

  // Another zone, a browser of its own: the project's days and times as they were written, also for a task
  // the server adds or moves across the change to summer time (Los Angeles on 10 March, Berlin on 31
  // March), and saved back as the same numbers.
  const utc = (d, ms = 0) => Date.UTC(2024, 2, d) + ms;
  const endOfDay = 86399999;
  const loaded = [["x", utc(8), utc(12, endOfDay)], ["y", utc(29, 12 * 36e5), utc(31, endOfDay)]];
  const after = [["x", utc(30), utc(34, endOfDay)], loaded[1], ["z", utc(9), utc(11, endOfDay)]];
  for (const zone of ["Europe/Berlin", "America/Los_Angeles", "Asia/Tokyo"]) {
    await t.step(zone, async () => {
      const context = await t.context.browser().newContext({ timezoneId: zone });
      try {
        const p = await context.newPage();
        p.on("pageerror", (e) => errors.push(zone + ": " + String(e)));
        await p.goto(t.url("/gantt.html"));
        await p.waitForFunction(() => document.readyState === "complete" && window.startGantt);
        a.equal(await p.evaluate(() => Intl.DateTimeFormat().resolvedOptions().timeZone), zone);
        await p.evaluate((tasks) => window.startGantt({ tasks: tasks.map(([id, start, end]) => ({ id, name: id, start, end })) }),
          loaded);
        const grid = () => p.evaluate(() => GM.tasks.map((x) => $("#G tr[taskid=" + x.id + "] input").map(function () {
          return this.value;
        }).get().slice(0, 3).join(" ") + " " + new Date(x.start).getHours()));
        const saved = () => p.evaluate(() => GM.saveProject().tasks.map((x) => [x.id, x.start, x.end]));
        a.deepEqual(await grid(), ["x 08/03/2024 12/03/2024 0", "y 29/03/2024 31/03/2024 12"], zone);
        a.deepEqual(await saved(), loaded, zone + ": saved as loaded");
        await p.evaluate(([start, to]) => {
          GM.addTask({ id: "z", name: "z", level: 0, start, duration: 3 }, 2);
          GM.moveTask(GM.getTask("x"), to);
        }, [utc(9), utc(30)]);
        a.deepEqual(await grid(), ["x 30/03/2024 03/04/2024 0", "y 29/03/2024 31/03/2024 12", "z 09/03/2024 11/03/2024 0"], zone);
        a.deepEqual(await saved(), after, zone + ": saved after the server's calls");
      } finally {
        await context.close();
      }
    });
  }
  a.deepEqual(errors, []);
}
