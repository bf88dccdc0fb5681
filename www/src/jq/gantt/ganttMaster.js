// GanttMaster: the editor. `init(element, {dateFormat})` builds the grid and
// the chart inside the element; `loadProject`/`saveProject` take and give the
// project JSON, whose dates (also those of `addTask` and `moveTask`) pass
// GanttUtil.fromProject and toProject; the server's commands arrive as
// events of the element in the namespace ".gantt"; every change is one step
// of the undo stack, which `checkpoint()` empties (the project as loaded is
// the base).
function GanttMaster() {
  this.tasks = [];
  this.resources = [];
  this.roles = [];
  this.currentTask = null;
  this.canWrite = true;
  this.canWriteOnParent = true;
  this.dateFormat = "dd/mm/yy";
  this.rowHeight = 28;
  this.statusColors = { STATUS_ACTIVE: "#66FF99", STATUS_DONE: "#0099FF", STATUS_FAILED: "#660066",
    STATUS_SUSPENDED: "#fbb11e", STATUS_UNDEFINED: "#ffffff" };
  this.__undoStack = [];
  this.__redoStack = [];
}

GanttMaster.prototype.init = function (element, options) {
  var self = this;
  this.element = $(element);
  if (options && options.dateFormat) this.dateFormat = options.dateFormat;
  this.grid = new GridEditor(this);
  this.gantt = new GanttDrawer(this);
  // Both halves scroll: each can take the focus, so that the keyboard scrolls it too.
  this.workSpace = $("<div class='ganttWorkSpace'><div class='ganttGridBox' tabindex='0' role='region'></div>" +
    "<div class='ganttSplitter'></div><div class='ganttChartBox' tabindex='0' role='region'></div></div>");
  this.workSpace.find(".ganttGridBox").attr("aria-label", window.GanttMessages.TASKS);
  this.workSpace.find(".ganttChartBox").attr("aria-label", window.GanttMessages.CHART);
  this.workSpace.find(".ganttGridBox").append(this.grid.element);
  this.workSpace.find(".ganttChartBox").append(this.gantt.element);
  this.element.append(this.workSpace);
  this.workSpace.find(".ganttSplitter").resizableColumns(this.workSpace.find(".ganttGridBox"));
  // The grid and the chart scroll their rows together.
  var gridBox = this.workSpace.find(".ganttGridBox"), chartBox = this.workSpace.find(".ganttChartBox");
  chartBox.on("scroll", function () { gridBox.scrollTop(chartBox.scrollTop()); });
  gridBox.on("scroll", function () { chartBox.scrollTop(gridBox.scrollTop()); });
  var commands = {
    deleteCurrentTask: "deleteCurrentTask", indentCurrentTask: "indentCurrentTask", outdentCurrentTask: "outdentCurrentTask",
    addAboveCurrentTask: "addAboveCurrentTask", addBelowCurrentTask: "addBelowCurrentTask",
    moveUpCurrentTask: "moveUpCurrentTask", moveDownCurrentTask: "moveDownCurrentTask",
    undo: "undo", redo: "redo", zoomMinus: "zoomMinus", zoomPlus: "zoomPlus"
  };
  $.each(commands, function (event, method) {
    self.element.on(event + ".gantt", function (e) { e.stopPropagation(); self[method](); });
  });
  $(window).on("resize.rc", function () { self.element.oneTime(50, "ganttResize", function () { self.resize(); }); });
  this.resize();
  this.redraw();
};

// --- the project -------------------------------------------------------------------------------------

GanttMaster.prototype.loadProject = function (project) {
  // Lines of a project (the server's line event) are joined and read.
  if ($.isArray(project) && project.length && typeof project[0] === "string") {
    try { project = JSON.parse(project.join("")); } catch (e) { project = {}; }
  }
  if (!project || typeof project !== "object" || $.isArray(project)) project = {};
  var self = this;
  this.resources = $.isArray(project.resources) ? $.extend(true, [], project.resources) : [];
  this.roles = $.isArray(project.roles) ? $.extend(true, [], project.roles) : [];
  this.canWrite = project.canWrite !== false;
  this.canWriteOnParent = project.canWriteOnParent !== false;
  if (project.statuscolors) {
    $.each(["active", "done", "failed", "suspended", "undefined"], function (i, s) {
      if (project.statuscolors[s]) self.statusColors["STATUS_" + s.toUpperCase()] = project.statuscolors[s];
    });
  }
  this.tasks = $.map($.isArray(project.tasks) ? project.tasks : [], function (t) { return Task.fromProject(t); });
  this.linkDepends();
  var row = parseInt(project.selectedRow, 10);
  this.currentTask = this.tasks[row >= 0 && row < this.tasks.length ? row : 0] || null;
  this.redraw();
};

// "depends" (row numbers, "2:1" with a lag) into references to the tasks.
GanttMaster.prototype.linkDepends = function () {
  var tasks = this.tasks;
  $.each(tasks, function (i, task) {
    task.dependsOn = [];
    $.each(String(task.depends || "").split(","), function (j, part) {
      var bits = $.trim(part).split(":"), row = window.parseIntStrict(bits[0]), lag = window.parseIntStrict(bits[1] || "0");
      if (row >= 1 && row <= tasks.length && tasks[row - 1] !== task) task.dependsOn.push({ task: tasks[row - 1], lag: lag > 0 ? lag : 0 });
    });
  });
};

GanttMaster.prototype.saveProject = function () {
  var tasks = this.tasks, statuscolors = {}, self = this;
  var rowOf = function (t) { return tasks.indexOf(t) + 1; };
  $.each(this.statusColors, function (k, v) { statuscolors[k.substring(7).toLowerCase()] = v; });
  return {
    tasks: $.map(tasks, function (t) { return t.toProject(rowOf); }),
    resources: $.extend(true, [], this.resources),
    roles: $.extend(true, [], this.roles),
    selectedRow: Math.max(0, tasks.indexOf(self.currentTask)),
    canWrite: this.canWrite,
    canWriteOnParent: this.canWriteOnParent,
    statuscolors: statuscolors
  };
};

GanttMaster.prototype.getTask = function (id) {
  for (var i = 0; i < this.tasks.length; i++) if (this.tasks[i].id === String(id)) return this.tasks[i];
  return undefined;
};

// --- undo --------------------------------------------------------------------------------------------

GanttMaster.prototype.snapshot = function () {
  var tasks = this.tasks, rowOf = function (t) { return tasks.indexOf(t) + 1; };
  return { tasks: $.map(tasks, function (t) { return t.toJSON(rowOf); }), current: tasks.indexOf(this.currentTask) };
};

GanttMaster.prototype.restore = function (state) {
  this.tasks = $.map(state.tasks, function (t) { return new Task(t); });
  this.linkDepends();
  this.currentTask = this.tasks[state.current] || this.tasks[0] || null;
  this.redraw();
};

// The project as it is now is the base: nothing to undo or redo.
GanttMaster.prototype.checkpoint = function () {
  this.__undoStack = [];
  this.__redoStack = [];
};

// Runs `fn` as one step of the undo stack, when the project may be edited;
// when `fn` refuses (returns false), whatever it had changed is put back.
GanttMaster.prototype.change = function (fn) {
  if (!this.canWrite) { this.redraw(); return false; }
  var before = this.snapshot();
  if (fn.call(this) === false) { this.restore(before); return false; }
  // Parents take their dates from their children, once the step changed dates or rows.
  if (this.datesOrTreeChanged(before) && !this.fitParents()) { this.restore(before); return false; }
  this.__undoStack.push(before);
  this.__redoStack = [];
  this.redraw();
  return true;
};

// True when the rows, their levels or a task's dates differ from `state`.
GanttMaster.prototype.datesOrTreeChanged = function (state) {
  if (state.tasks.length !== this.tasks.length) return true;
  for (var i = 0; i < this.tasks.length; i++) {
    var t = this.tasks[i], s = state.tasks[i];
    if (t.id !== s.id || t.level !== s.level || t.start !== s.start || t.end !== s.end) return true;
  }
  return false;
};

// Every parent, the deepest first, starts with the earliest start and ends
// with the latest end of its block (itself and the rows below it). A parent
// that now ends later takes the tasks that depend on it along, which can
// make other parents grow in turn: this goes on until no parent changes.
// False when a task that must change cannot be edited, or when the plan
// never settles (a task that depends on its own parent): the step is then
// refused.
GanttMaster.prototype.fitParents = function () {
  for (var round = 0; round <= this.tasks.length; round++) {
    var later = [];
    for (var i = this.tasks.length - 1; i >= 0; i--) {
      var parent = this.tasks[i];
      if (!this.isParent(parent)) continue;
      var b = this.blockOf(parent), start = parent.start, end = parent.end;
      for (var j = b.index + 1; j < b.index + b.count; j++) {
        start = Math.min(start, this.tasks[j].start);
        end = Math.max(end, this.tasks[j].end);
      }
      if (start === parent.start && end === parent.end) continue;
      if (!this.canEdit(parent)) return false;
      if (end > parent.end) later.push(parent);
      parent.start = start;
      parent.end = end;
      parent.duration = GanttUtil.durationOf(start, end);
    }
    if (!later.length) return true;
    for (var k = 0; k < later.length; k++) if (!this.reschedule(later[k])) return false;
  }
  return false;
};

GanttMaster.prototype.undo = function () {
  if (!this.canWrite || !this.__undoStack.length) return;
  this.__redoStack.push(this.snapshot());
  this.restore(this.__undoStack.pop());
};

GanttMaster.prototype.redo = function () {
  if (!this.canWrite || !this.__redoStack.length) return;
  this.__undoStack.push(this.snapshot());
  this.restore(this.__redoStack.pop());
};

// --- the tree ----------------------------------------------------------------------------------------

GanttMaster.prototype.isParent = function (task) {
  var i = this.tasks.indexOf(task), next = this.tasks[i + 1];
  return !!next && next.level > task.level;
};

// A task and the rows below it of a deeper level.
GanttMaster.prototype.blockOf = function (task) {
  var i = this.tasks.indexOf(task), n = 1;
  while (i + n < this.tasks.length && this.tasks[i + n].level > task.level) n++;
  return { index: i, count: n };
};

GanttMaster.prototype.canEdit = function (task) {
  return this.canWrite && (this.canWriteOnParent || !this.isParent(task));
};

GanttMaster.prototype.selectTask = function (task, keepFocus) {
  this.currentTask = task;
  this.grid.element.find("tr.taskEditRow").removeClass("rowSelected").filter(function () { return $(this).attr("taskid") === task.id; }).addClass("rowSelected");
  this.gantt.element.find(".taskBox").removeClass("selected").filter(function () { return $(this).attr("taskid") === task.id; }).addClass("selected");
  if (!keepFocus) this.element.trigger("taskSelected.gantt", [task]);
};

// --- the commands ------------------------------------------------------------------------------------

GanttMaster.prototype.addTask = function (data, index) {
  var task = Task.fromProject(data);
  this.change(function () {
    var at = parseInt(index, 10);
    if (!(at >= 0 && at <= this.tasks.length)) at = this.tasks.length;
    this.tasks.splice(at, 0, task);
    this.currentTask = task;
  });
  return task;
};

// `ms` is a date of the project JSON.
GanttMaster.prototype.moveTask = function (task, ms) {
  if (!task) return false;
  var start = GanttUtil.fromProject(Number(ms));
  return this.change(function () {
    if (!this.canEdit(task)) return false;
    // A parent takes its block along by the same number of days, and the
    // tasks moved with it their dependants.
    var b = this.blockOf(task), block = this.tasks.slice(b.index + 1, b.index + b.count);
    var days = GanttUtil.daysBetween(task.start, start);
    task.moveTo(start);
    $.each(block, function (i, t) { t.moveTo(GanttUtil.addDays(t.start, days)); });
    if (!this.reschedule(task)) return false;
    for (var i = 0; i < block.length; i++) if (!this.reschedule(block[i])) return false;
    return true;
  });
};

// --- dependencies ------------------------------------------------------------------------------------

// The first day a task may start on: the day after the last of the tasks it
// depends on ends, plus that link's lag in days.
GanttMaster.prototype.earliestStart = function (task) {
  var min = -Infinity;
  $.each(task.dependsOn, function (i, d) {
    min = Math.max(min, GanttUtil.startOfDay(GanttUtil.addDays(d.task.end, 1 + d.lag)));
  });
  return min;
};

// Moves `task` by whole days (it keeps its time of day and its length) so
// that it starts no earlier than its predecessors allow; a parent takes the
// rows of its block along by as many days. True when it moved.
GanttMaster.prototype.keepAfterPredecessors = function (task) {
  var earliest = this.earliestStart(task);
  if (GanttUtil.startOfDay(task.start) >= earliest) return false;
  var days = GanttUtil.daysBetween(task.start, earliest), b = this.blockOf(task);
  for (var i = b.index; i < b.index + b.count; i++) this.tasks[i].moveTo(GanttUtil.addDays(this.tasks[i].start, days));
  return true;
};

// The tasks that depend on `task`.
GanttMaster.prototype.dependantsOf = function (task) {
  return $.grep(this.tasks, function (t) { return $.grep(t.dependsOn, function (d) { return d.task === task; }).length > 0; });
};

// The tasks that depend on `task` or on a row of its block: those a move of
// the task can push.
GanttMaster.prototype.successorsOf = function (task) {
  var b = this.blockOf(task), found = [];
  for (var i = b.index; i < b.index + b.count; i++)
    $.each(this.dependantsOf(this.tasks[i]), function (j, t) { if (found.indexOf(t) < 0) found.push(t); });
  return found;
};

// After `task`'s dates changed, inside a step: the task starts no earlier
// than its predecessors allow, and every task depending on it or on a row of
// its block, directly or along a chain, that would now start before its
// predecessors allow moves later, with its own block; a task moved earlier
// leaves its dependants where they are. Each is
// looked at once, after all of its predecessors that the change can move; a
// loop of dependencies is followed until it comes back to a task it passed.
// False when a task that must move cannot be edited: the step is then
// refused as a whole.
GanttMaster.prototype.reschedule = function (task) {
  var self = this, open = [], done = [], order = [];
  var visit = function (t) {
    open.push(t);
    $.each(self.successorsOf(t), function (i, next) {
      if (open.indexOf(next) < 0 && done.indexOf(next) < 0) visit(next);
    });
    open.pop();
    done.push(t);
    order.unshift(t);
  };
  visit(task);
  this.keepAfterPredecessors(task);
  for (var i = 1; i < order.length; i++)
    if (this.keepAfterPredecessors(order[i]) && !this.canEdit(order[i])) return false;
  return true;
};

GanttMaster.prototype.insertNear = function (below) {
  var cur = this.currentTask;
  this.change(function () {
    var at = cur ? this.tasks.indexOf(cur) + (below ? this.blockOf(cur).count : 0) : this.tasks.length;
    var start = cur ? GanttUtil.startOfDay(cur.start) : GanttUtil.startOfDay(Date.now());
    var task = new Task({ level: cur ? cur.level : 0, start: start, duration: 1 });
    this.tasks.splice(at, 0, task);
    this.currentTask = task;
  });
  this.grid.element.find("tr.rowSelected input[name=name]").focus();
};

GanttMaster.prototype.addAboveCurrentTask = function () { this.insertNear(false); };
GanttMaster.prototype.addBelowCurrentTask = function () { this.insertNear(true); };

GanttMaster.prototype.deleteCurrentTask = function () {
  var cur = this.currentTask;
  if (!cur) return;
  this.change(function () {
    if (!this.canEdit(cur)) return false;
    var b = this.blockOf(cur), gone = this.tasks.splice(b.index, b.count);
    $.each(this.tasks, function (i, t) { t.dependsOn = $.grep(t.dependsOn, function (d) { return gone.indexOf(d.task) < 0; }); });
    this.currentTask = this.tasks[Math.min(b.index, this.tasks.length - 1)] || null;
  });
};

// One level deeper (at most one below the row above), or one level up; the
// task's own children go with it.
GanttMaster.prototype.shiftLevel = function (delta) {
  var cur = this.currentTask;
  if (!cur) return;
  this.change(function () {
    if (!this.canEdit(cur)) return false;
    var b = this.blockOf(cur), prev = this.tasks[b.index - 1];
    if (delta > 0 && (!prev || prev.level < cur.level)) return false;
    if (delta < 0 && cur.level === 0) return false;
    for (var i = b.index; i < b.index + b.count; i++) this.tasks[i].level += delta;
  });
};

GanttMaster.prototype.indentCurrentTask = function () { this.shiftLevel(1); };
GanttMaster.prototype.outdentCurrentTask = function () { this.shiftLevel(-1); };

// Swaps the task (with its children) with its sibling above or below.
GanttMaster.prototype.moveCurrent = function (up) {
  var cur = this.currentTask;
  if (!cur) return;
  this.change(function () {
    if (!this.canEdit(cur)) return false;
    var b = this.blockOf(cur), tasks = this.tasks, other;
    if (up) {
      var j = b.index - 1;
      while (j >= 0 && tasks[j].level > cur.level) j--;
      if (j < 0 || tasks[j].level !== cur.level) return false;
      other = this.blockOf(tasks[j]);
      var moved = tasks.splice(b.index, b.count);
      Array.prototype.splice.apply(tasks, [other.index, 0].concat(moved));
    } else {
      var next = tasks[b.index + b.count];
      if (!next || next.level !== cur.level) return false;
      other = this.blockOf(next);
      var below = tasks.splice(other.index, other.count);
      Array.prototype.splice.apply(tasks, [b.index, 0].concat(below));
    }
  });
};

GanttMaster.prototype.moveUpCurrentTask = function () { this.moveCurrent(true); };
GanttMaster.prototype.moveDownCurrentTask = function () { this.moveCurrent(false); };

GanttMaster.prototype.zoomPlus = function () {
  if (this.gantt.zoomIndex < GanttUtil.zooms.length - 1) { this.gantt.zoomIndex++; this.gantt.redraw(); }
};
GanttMaster.prototype.zoomMinus = function () {
  if (this.gantt.zoomIndex > 0) { this.gantt.zoomIndex--; this.gantt.redraw(); }
};

// --- drawing -----------------------------------------------------------------------------------------

GanttMaster.prototype.redraw = function () {
  if (!this.grid) return;
  this.grid.redraw();
  this.gantt.redraw();
  this.element.toggleClass("ganttReadOnly", !this.canWrite);
};

// The project on screen becomes editable or read-only as it stands: its
// tasks and undo steps stay (undo and redo wait while it is read-only).
GanttMaster.prototype.setCanWrite = function (canWrite) {
  this.canWrite = canWrite !== false;
  this.redraw();
};

// An empty editor with the same settings.
GanttMaster.prototype.reset = function () {
  this.tasks = [];
  this.currentTask = null;
  this.checkpoint();
  this.redraw();
};

// Lays the work space out in the element's size.
GanttMaster.prototype.resize = function () {
  if (!this.workSpace) return;
  var h = this.element.height();
  this.workSpace.css("height", Math.max(120, h) + "px");
};
