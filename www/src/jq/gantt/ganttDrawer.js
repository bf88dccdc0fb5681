// The chart beside the grid: a time scale at the zoom's unit, a bar per task
// (its progress inside, a milestone as a diamond) on its task's row, and a
// line from each task it depends on to its start.
function GanttDrawer(master) {
  this.master = master;
  this.zoomIndex = 1;
  this.element = $("<div class='ganttChart'><div class='ganttScale'></div><div class='ganttBody'></div></div>");
}

GanttDrawer.prototype.zoom = function () { return GanttUtil.zooms[this.zoomIndex].unit; };
GanttDrawer.prototype.dayWidth = function () { return GanttUtil.zooms[this.zoomIndex].dayWidth; };

// The first day shown: a few days before the earliest task (a Monday at the
// week zoom, the first of a month at the month zoom).
GanttDrawer.prototype.computeRange = function () {
  var tasks = this.master.tasks, min = Infinity, max = -Infinity;
  $.each(tasks, function (i, t) { min = Math.min(min, t.start); max = Math.max(max, t.end); });
  if (!isFinite(min)) { min = GanttUtil.startOfDay(Date.now()); max = min; }
  var start = GanttUtil.addDays(GanttUtil.startOfDay(min), -3), d = new Date(start), unit = this.zoom();
  if (unit === "w") start = GanttUtil.addDays(start, -((d.getDay() + 6) % 7));
  if (unit === "m") start = new Date(d.getFullYear(), d.getMonth(), 1).getTime();
  this.startMillis = start;
  this.days = Math.max(GanttUtil.daysBetween(start, max) + 14, Math.ceil(600 / this.dayWidth()));
};

GanttDrawer.prototype.x = function (ms) { return GanttUtil.daysBetween(this.startMillis, ms) * this.dayWidth(); };

GanttDrawer.prototype.drawScale = function () {
  var scale = this.element.find(".ganttScale").empty(), m = window.GanttMessages, unit = this.zoom(), w = this.dayWidth();
  var html = [];
  for (var i = 0; i < this.days;) {
    var ms = GanttUtil.addDays(this.startMillis, i), d = new Date(ms), span, label;
    if (unit === "d") { span = 1; label = String(d.getDate()); }
    else if (unit === "w") { span = 7; label = d.getDate() + " " + m.MONTHS[d.getMonth()]; }
    else { span = new Date(d.getFullYear(), d.getMonth() + 1, 0).getDate() - d.getDate() + 1; label = m.MONTHS[d.getMonth()] + " " + d.getFullYear(); }
    span = Math.min(span, this.days - i);
    html.push("<div class='ganttScaleCell' data-date='" + d.format("yy-mm-dd") + "' style='left:" + (i * w) + "px;width:" +
      (span * w - 1) + "px'>" + window.htmlEscape(label) + "</div>");
    i += span;
  }
  scale.html(html.join("")).css("width", this.days * w + "px");
};

GanttDrawer.prototype.redraw = function () {
  var master = this.master, self = this, rowH = master.rowHeight;
  this.computeRange();
  this.drawScale();
  var body = this.element.find(".ganttBody").empty().css({ width: this.days * this.dayWidth() + "px", height: master.tasks.length * rowH + "px" });
  var colors = master.statusColors;
  $.each(master.tasks, function (row, task) {
    var bar = $.JST.createFromTemplate({ id: task.id, progress: task.progress,
      title: task.name + " " + new Date(task.start).format(master.dateFormat) + " - " + new Date(task.end).format(master.dateFormat) }, "TASKBAR");
    var left = self.x(task.start), width = Math.max(self.dayWidth(), (GanttUtil.daysBetween(task.start, task.end) + 1) * self.dayWidth());
    bar.css({ left: left + "px", top: row * rowH + 5 + "px", width: width + "px", height: rowH - 10 + "px",
      "background-color": colors[task.status] || "#ffffff" });
    if (task.isMilestone()) bar.addClass("milestone").css({ width: rowH - 12 + "px", height: rowH - 12 + "px", left: left - (rowH - 12) / 2 + "px" });
    if (master.isParent(task)) bar.addClass("parent");
    if (task === master.currentTask) bar.addClass("selected");
    bar.on("click", function () { master.selectTask(task); });
    body.append(bar);
  });
  this.drawLinks(body);
};

// Lines from the end of each task's predecessors to its start, in one SVG.
GanttDrawer.prototype.drawLinks = function (body) {
  var master = this.master, self = this, rowH = master.rowHeight, paths = [];
  $.each(master.tasks, function (row, task) {
    $.each(task.dependsOn, function (i, dep) {
      var from = master.tasks.indexOf(dep.task);
      if (from < 0) return;
      var x1 = self.x(dep.task.end) + self.dayWidth(), y1 = from * rowH + rowH / 2;
      var x2 = self.x(task.start), y2 = row * rowH + rowH / 2;
      paths.push("<path class='taskLink' d='M" + x1 + "," + y1 + " H" + (x1 + 6) + " V" + y2 + " H" + x2 + "'></path>");
    });
  });
  if (paths.length)
    body.append("<svg class='ganttLinks' aria-hidden='true' width='" + body.width() + "' height='" + body.height() + "'>" + paths.join("") + "</svg>");
};
