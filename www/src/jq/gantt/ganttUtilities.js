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
  // The project JSON (the server's, a loaded file, a save) carries a date as
  // its wall-clock value written as if it were UTC: a task's days are the
  // same for every visitor, whatever the zones of the server and the
  // browser. Inside the editor a date is that wall clock in the browser's
  // local time. Every date comes in through fromProject and goes out
  // through toProject.
  fromProject: function (ms) {
    var u = new Date(ms), y = u.getUTCFullYear();
    var d = new Date(y, u.getUTCMonth(), u.getUTCDate(), u.getUTCHours(), u.getUTCMinutes(), u.getUTCSeconds(), u.getUTCMilliseconds());
    if (y >= 0 && y < 100) d.setFullYear(y);
    return d.getTime();
  },
  toProject: function (ms) {
    var l = new Date(ms), y = l.getFullYear();
    var d = new Date(Date.UTC(y, l.getMonth(), l.getDate(), l.getHours(), l.getMinutes(), l.getSeconds(), l.getMilliseconds()));
    if (y >= 0 && y < 100) d.setUTCFullYear(y);
    return d.getTime();
  },
  // Coarse to fine: months, weeks, days; the width of a day in pixels.
  zooms: [{ unit: "m", dayWidth: 4 }, { unit: "w", dayWidth: 12 }, { unit: "d", dayWidth: 28 }]
};
