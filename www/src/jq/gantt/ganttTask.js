// The project's tasks, resources, roles and assignments. A task's "depends"
// holds row numbers in the project JSON ("2,3", "2:1" with a lag); inside
// the editor it holds the tasks themselves, so that moving rows keeps them.
function Task(data) {
  data = data || {};
  this.id = data.id !== undefined && data.id !== null && data.id !== "" ? String(data.id) : "tmp_" + (++Task.serial);
  this.name = data.name || "";
  this.code = data.code || "";
  this.level = Math.max(0, parseInt(data.level, 10) || 0);
  this.status = data.status || "STATUS_UNDEFINED";
  this.description = data.description || "";
  this.progress = Math.max(0, Math.min(100, parseInt(data.progress, 10) || 0));
  this.startIsMilestone = !!data.startIsMilestone;
  this.endIsMilestone = !!data.endIsMilestone;
  this.assigs = $.isArray(data.assigs) ? $.extend(true, [], data.assigs) : [];
  this.depends = data.depends || "";
  var start = Number(data.start), duration = parseInt(data.duration, 10);
  if (!isFinite(start)) start = GanttUtil.startOfDay(Date.now());
  this.start = start;
  var end = Number(data.end);
  if (isFinite(end) && end >= start && data.end !== undefined && data.end !== null) {
    this.end = end;
    this.duration = duration > 0 ? duration : GanttUtil.durationOf(start, end);
  } else {
    this.duration = duration > 0 ? duration : 1;
    this.end = GanttUtil.endByDuration(start, this.duration);
  }
  this.dependsOn = [];
}
Task.serial = 0;

// A task of the project JSON: its dates read into the browser's local time.
Task.fromProject = function (data) {
  data = $.extend({}, data);
  $.each(["start", "end"], function (i, k) {
    var v = data[k], ms = Number(v);
    if (v !== undefined && v !== null && v !== "" && isFinite(ms)) data[k] = GanttUtil.fromProject(ms);
  });
  return new Task(data);
};

Task.prototype.isMilestone = function () { return this.startIsMilestone || this.endIsMilestone; };

// Moves the task to start on `ms`, keeping its length in days.
Task.prototype.moveTo = function (ms) {
  this.start = ms;
  this.end = GanttUtil.endByDuration(ms, this.duration);
};

Task.prototype.setDuration = function (days) {
  this.duration = Math.max(1, days);
  this.end = GanttUtil.endByDuration(this.start, this.duration);
};

Task.prototype.setEnd = function (ms) {
  this.end = GanttUtil.endOfDay(ms);
  this.duration = GanttUtil.durationOf(this.start, this.end);
};

// The task in the project JSON: its dates written back as the project's.
Task.prototype.toProject = function (rowOf) {
  var json = this.toJSON(rowOf);
  json.start = GanttUtil.toProject(json.start);
  json.end = GanttUtil.toProject(json.end);
  return json;
};

// The task's values, its dates in the browser's local time (the undo steps
// keep these); `rowOf` gives a task's row number.
Task.prototype.toJSON = function (rowOf) {
  var deps = [];
  $.each(this.dependsOn, function (i, d) {
    var row = rowOf(d.task);
    if (row > 0) deps.push(d.lag ? row + ":" + d.lag : String(row));
  });
  return {
    id: this.id, name: this.name, code: this.code, level: this.level, status: this.status,
    start: this.start, end: this.end, duration: this.duration, startIsMilestone: this.startIsMilestone,
    endIsMilestone: this.endIsMilestone, depends: deps.join(","), description: this.description,
    progress: this.progress, assigs: $.extend(true, [], this.assigs)
  };
};
