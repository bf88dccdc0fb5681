// Day arithmetic in the browser's local time (a day is a calendar day, so a
// change of daylight-saving time moves nothing) and the zoom levels.
var GanttDay = 864e5;
var GanttUtil = {
  startOfDay: function (ms) { var d = new Date(ms); d.setHours(0, 0, 0, 0); return d.getTime(); },
  endOfDay: function (ms) { var d = new Date(ms); d.setHours(23, 59, 59, 999); return d.getTime(); },
  addDays: function (ms, days) { var d = new Date(ms); d.setDate(d.getDate() + days); return d.getTime(); },
  // Whole days from the day of `a` to the day of `b`.
  daysBetween: function (a, b) { return Math.round((GanttUtil.startOfDay(b) - GanttUtil.startOfDay(a)) / GanttDay); },
  // The end of the last day of a task `days` long that starts on `start`'s day.
  endByDuration: function (start, days) { return GanttUtil.endOfDay(GanttUtil.addDays(start, Math.max(1, days) - 1)); },
  durationOf: function (start, end) { return Math.max(1, GanttUtil.daysBetween(start, end) + 1); },
  // Coarse to fine: months, weeks, days; the width of a day in pixels.
  zooms: [{ unit: "m", dayWidth: 4 }, { unit: "w", dayWidth: 12 }, { unit: "d", dayWidth: 28 }]
};
