// The grid of tasks: a row per task (code, name indented by level, start,
// end, duration in days, progress, status). Names and dates are edited in
// place where the project allows it; a click on a row makes its task the
// current one.
function GridEditor(master) {
  this.master = master;
  this.element = $("<table class='gdfTable'><thead></thead><tbody></tbody></table>");
}

GridEditor.prototype.redraw = function () {
  var master = this.master, self = this, m = window.GanttMessages;
  this.element.find("thead").empty().append($.JST.createFromTemplate(m, "TASKSEDITHEAD"));
  var body = this.element.find("tbody").empty();
  $.each(master.tasks, function (i, task) {
    var row = $.JST.createFromTemplate({
      id: task.id, row: i + 1, code: task.code, name: task.name, level: task.level,
      startText: new Date(task.start).format(master.dateFormat), endText: new Date(task.end).format(master.dateFormat),
      duration: task.duration, progress: task.progress, status: task.status, statusText: m[task.status] || task.status,
      label: m.TASK_NAME + " " + (i + 1), startLabel: m.START + " " + (i + 1), endLabel: m.END + " " + (i + 1),
      durationLabel: m.DURATION + " " + (i + 1), progressLabel: m.PROGRESS + " " + (i + 1)
    }, "TASKROW");
    row.css("height", master.rowHeight + "px");
    row.find(".taskStatus").css("background-color", master.statusColors[task.status] || "#ffffff");
    if (master.isParent(task)) row.addClass("isParent");
    if (task === master.currentTask) row.addClass("rowSelected");
    var editable = master.canEdit(task);
    row.find("input").prop("readonly", !editable).toggleClass("readonly", !editable);
    // Parents take their dates from their children.
    if (master.isParent(task)) row.find("input[name=start],input[name=end],input[name=duration]").prop("readonly", true);
    row.on("mousedown focusin", function () { if (master.currentTask !== task) master.selectTask(task, true); });
    row.find("input").on("change", function () { self.edited(task, $(this)); });
    body.append(row);
  });
};

// A field the user changed: applied as one step that can be undone, or put
// back when the value is not one the field takes.
GridEditor.prototype.edited = function (task, input) {
  var master = this.master, field = input.attr("name"), value = input.val();
  if (!master.canEdit(task) || input.prop("readonly")) { master.redraw(); return; }
  var apply = null;
  if (field === "name") apply = function () { task.name = value; };
  else if (field === "start" || field === "end") {
    var date = Date.parseString(value, master.dateFormat);
    if (date && field === "start") apply = function () { task.moveTo(date.getTime()); };
    else if (date && date.getTime() >= GanttUtil.startOfDay(task.start)) apply = function () { task.setEnd(date.getTime()); };
  } else if (field === "duration") {
    var days = window.parseIntStrict(value);
    if (days > 0 && days < 10000) apply = function () { task.setDuration(days); };
  } else if (field === "progress") {
    var p = window.parseIntStrict(value);
    if (p >= 0 && p <= 100) apply = function () { task.progress = p; };
  }
  // New dates keep the task after its predecessors and move its dependants along, in the same step.
  var dates = field === "start" || field === "end" || field === "duration";
  if (apply) master.change(function () { apply(); return dates ? master.reschedule(task) : true; });
  else master.redraw();
};
