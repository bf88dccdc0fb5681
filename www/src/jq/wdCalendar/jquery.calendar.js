/*
 * A small calendar in the manner of wdCalendar: day, week and month views over events loaded
 * from a data URL, with drawing, moving and resizing boxes written back through three more URLs.
 *
 *   $(el).bcalendar(options)            starts (or starts again) the calendar on el
 *   $(el).gotoDate(date) .nextRange() .previousRange() .reload() .swtichView("day"|"week"|"month")
 *   $(el).BcalGetOp()                   the options in force, with eventItems (the events held)
 *   el.bcal.qd(type)                    deletes the event whose details are shown
 *   el.bcal.releaseDragEvent()          drops the box being drawn (after a quickAddHandler)
 *
 * An event is an array of 16: id, subject, start, end, all day, cross day, recurring, colour
 * index, editable, location, participants, user data, title, content, hint, icon. The answer
 * of the "Get" URL is {events: [...]}; the three writes answer {IsSuccess, Data, error}.
 * Requests carry dates in the language's "fulldayvalue" format, with " H:mm" for times; the
 * writes always go as POST through the page's jQuery (its request token rides along), "method"
 * governs the "Get" request only. Stages of the request callbacks: 1 Get, 2 Add, 3 Update,
 * 4 Delete. Boxes snap to 2 x intervalTime minutes. Texts of events are always put in as text.
 */
(function ($) {
  "use strict";

  // [header/border, box, header text] of the colour indexes when the page gives no colour sets;
  // the headers dark enough for their white text to read.
  var PALETTE = [
    ["#4871CC", "#A4BDFC", "#FFFFFF"], ["#A32929", "#E6A1A1", "#FFFFFF"], ["#B1365F", "#E8A7BD", "#FFFFFF"],
    ["#7A367A", "#D1A7D1", "#FFFFFF"], ["#5229A3", "#BBA6E6", "#FFFFFF"], ["#29527A", "#A3BDD6", "#FFFFFF"],
    ["#2952A3", "#A3B8E6", "#FFFFFF"], ["#197E71", "#9CD9D0", "#FFFFFF"], ["#28754E", "#A3D1BA", "#FFFFFF"],
    ["#0D7813", "#99D69D", "#FFFFFF"], ["#4C7E00", "#C6E699", "#FFFFFF"], ["#75750C", "#E0E09C", "#FFFFFF"],
    ["#886E00", "#F0DC99", "#FFFFFF"], ["#A35D00", "#F5C899", "#FFFFFF"], ["#B1440E", "#EBB59C", "#FFFFFF"],
    ["#865A5A", "#D6BDBD", "#FFFFFF"], ["#705770", "#CDBDCD", "#FFFFFF"], ["#4E5D6C", "#B8C0C9", "#FFFFFF"],
    ["#5A6986", "#BCC4D6", "#FFFFFF"], ["#4A716C", "#B4C9C6", "#FFFFFF"], ["#6E6E41", "#CACAB0", "#FFFFFF"],
    ["#8D6F47", "#D9C8B0", "#FFFFFF"]
  ];
  var DAY_KEYS = ["sun", "mon", "tue", "wed", "thu", "fri", "sat"];
  var MONTH_KEYS = ["jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"];
  var STAGE = { get: 1, add: 2, update: 3, remove: 4 };
  var MINUTE = 60000, DAY = 86400000;

  var defaults = {
    view: "week", showday: null, weekstartday: 1, readonly: false, enableDrag: true, method: "POST",
    extParam: [], url: "", quickAddUrl: "", quickUpdateUrl: "", quickDeleteUrl: "", height: false,
    startHour: 0, endHour: 24, lineHeight: 42, hourFormat: 24, colorArray: [], theme: 0, cacheEvents: true,
    allDaysMaxHeight: false, viewEventDlgStrFormat: "${SMMM} ${SDD} (${SDDD}), ${SHH}:${SNN}", fastCRUD: false,
    showEditBtnOnNewEvent: false, autoload: false, intervalTime: 15, eventItems: [],
    onBeforeRequestData: null, onAfterRequestData: null, onRequestDataError: null,
    ViewCmdhandler: null, quickAddHandler: null, EditCmdhandler: null, DeleteCmdhandler: null,
    ViewChangeCmdhandler: null
  };

  function texts() { return (window.i18n && window.i18n.xgcalendar) || {}; }
  function formats() { return texts().dateformat || {}; }
  function text(key, fallback) { var t = texts()[key]; return t === undefined ? fallback : t; }
  function pad(n) { return n < 10 ? "0" + n : String(n); }
  function dayName(d) { return formats()[DAY_KEYS[d.getDay()]] || DAY_KEYS[d.getDay()]; }
  function monthName(d) { return formats()[MONTH_KEYS[d.getMonth()]] || MONTH_KEYS[d.getMonth()]; }

  // The calendar's format letters: yyyy yy MM M dd d HH H hh h mm tt, W (day name), LL (month name).
  function formatDate(d, pattern) {
    return String(pattern).replace(/yyyy|yy|MM|M|dd|d|HH|H|hh|h|mm|tt|W|LL/g, function (t) {
      switch (t) {
        case "yyyy": return String(d.getFullYear());
        case "yy": return pad(d.getFullYear() % 100);
        case "MM": return pad(d.getMonth() + 1);
        case "M": return String(d.getMonth() + 1);
        case "dd": return pad(d.getDate());
        case "d": return String(d.getDate());
        case "HH": return pad(d.getHours());
        case "H": return String(d.getHours());
        case "hh": return pad(d.getHours() % 12 || 12);
        case "h": return String(d.getHours() % 12 || 12);
        case "mm": return pad(d.getMinutes());
        case "tt": return d.getHours() < 12 ? "am" : "pm";
        case "W": return dayName(d);
        default: return monthName(d);
      }
    });
  }

  // Dates come as Date objects (the page literal) or as "M/D/YYYY H:N:S" text (the data URL).
  function parseDate(v) {
    if (v instanceof Date) return new Date(v.getTime());
    if (typeof v === "number") return new Date(v);
    var m = /^\s*(\d{1,2})\/(\d{1,2})\/(\d{4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$/.exec(String(v || ""));
    if (!m) return null;
    return new Date(+m[3], +m[1] - 1, +m[2], +(m[4] || 0), +(m[5] || 0), +(m[6] || 0));
  }

  function dayStart(d) { return new Date(d.getFullYear(), d.getMonth(), d.getDate()); }
  function addDays(d, n) { return new Date(d.getFullYear(), d.getMonth(), d.getDate() + n, d.getHours(), d.getMinutes(), d.getSeconds()); }
  function sameDay(a, b) { return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate(); }
  function minutesOf(d) { return d.getHours() * 60 + d.getMinutes(); }
  function atMinutes(day, minutes) { return new Date(day.getFullYear(), day.getMonth(), day.getDate(), 0, minutes); }

  function valueText(d, withTime) {
    var s = formatDate(d, formats().fulldayvalue || "M/d/yyyy");
    return withTime ? s + " " + d.getHours() + ":" + pad(d.getMinutes()) : s;
  }

  function Calendar(el, options) {
    this.el = el;
    this.$el = $(el);
    this.op = options;
    this.op.view = /^(day|week|month)$/.test(options.view) ? options.view : "week";
    this.op.showday = parseDate(options.showday) || new Date();
    this.events = [];
    this.loaded = [];
    this.detail = null;
    this.temp = null;
    var self = this;
    $.each(options.eventItems || [], function (i, ev) { self.events.push(self.normalize(ev)); });
    el.bcal = {
      qd: function (type) { self.quickDelete(type); },
      releaseDragEvent: function () { self.releaseDrag(); }
    };
    this.render();
    if (options.autoload && options.url) this.load(false);
  }

  Calendar.prototype = {
    normalize: function (ev) {
      var e = $.makeArray(ev);
      while (e.length < 16) e.push(e.length === 11 ? null : (e.length >= 4 && e.length <= 8 ? 0 : ""));
      e[2] = parseDate(e[2]);
      e[3] = parseDate(e[3]) || e[2];
      return e;
    },

    snap: function () { return Math.max(1, Math.round(2 * (+this.op.intervalTime || 15))); },

    range: function () {
      var show = dayStart(this.op.showday), wsd = (+this.op.weekstartday || 0) % 7, start, days;
      if (this.op.view === "day") { start = show; days = 1; } else if (this.op.view === "week") {
        start = addDays(show, -((show.getDay() - wsd + 7) % 7));
        days = 7;
      } else {
        var first = new Date(show.getFullYear(), show.getMonth(), 1), offset = wsd - first.getDay();
        if (offset > 0) offset -= 7;
        start = addDays(first, offset);
        days = 35;
        var last = addDays(start, 34);
        if (last.getMonth() === show.getMonth() && last.getDate() < new Date(show.getFullYear(), show.getMonth() + 1, 0).getDate()) days = 42;
      }
      return { start: start, end: addDays(start, days), days: days };
    },

    colours: function (ev) {
      var idx = +ev[7];
      if (isNaN(idx) || idx < 0) idx = +this.op.theme || 0;
      var sets = this.op.colorArray && this.op.colorArray.length ? this.op.colorArray : PALETTE;
      var c = sets[idx % sets.length] || PALETTE[0];
      return { header: c[0] || PALETTE[0][0], box: c[1] || PALETTE[0][1], text: c[2] || "#FFFFFF" };
    },

    canChange: function (ev) { return !this.op.readonly && this.op.enableDrag && +ev[8] === 1; },

    timeText: function (d) {
      return +this.op.hourFormat === 12 ? formatDate(d, "h:mm") + (d.getHours() < 12 ? "am" : "pm") : formatDate(d, "HH:mm");
    },

    hourLabel: function (h) {
      if (+this.op.hourFormat === 12) return (h % 12 || 12) + (h < 12 || h === 24 ? " am" : " pm");
      return pad(h) + ":00";
    },

    // --- drawing -----------------------------------------------------------------------

    render: function () {
      var op = this.op, r = this.range();
      this.closeBubbles();
      this.$el.empty().addClass("bcal").toggleClass("bcal-readonly", !!op.readonly)
        .attr("data-view", op.view);
      this.root = $("<div class='bcal-root'></div>").appendTo(this.$el);
      if (op.height) this.root.css("height", +op.height + "px");
      if (op.view === "month") this.renderMonth(r); else this.renderDays(r);
      this.drawEvents();
    },

    renderDays: function (r) {
      var op = this.op, self = this;
      var head = $("<div class='wk-head'><div class='wk-gutter'></div></div>").appendTo(this.root);
      var allday = $("<div class='wk-allday'><div class='wk-gutter'></div></div>").appendTo(this.root);
      if (op.allDaysMaxHeight) allday.css({ "max-height": +op.allDaysMaxHeight + "px", "overflow-y": "auto" });
      var scroll = $("<div class='wk-scroll'></div>").appendTo(this.root);
      var hours = Math.max(1, (+op.endHour || 24) - (+op.startHour || 0)), lh = +op.lineHeight || 42;
      var grid = $("<div class='tg-timedevents'></div>").css("height", hours * lh + "px").appendTo(scroll);
      var gutter = $("<div class='tg-gutter'></div>").appendTo(grid);
      for (var h = 0; h < hours; h++)
        $("<div class='tg-hour'></div>").css("height", lh + "px").text(this.hourLabel(+op.startHour + h)).appendTo(gutter);
      var today = new Date();
      // A day's header and all-day cell stand over its column: the same width after the hour gutter.
      var width = "calc((100% - 50px) / " + r.days + ")";
      for (var i = 0; i < r.days; i++) {
        var day = addDays(r.start, i);
        $("<div class='wk-dayname'></div>").css("width", width).toggleClass("wk-today", sameDay(day, today))
          .attr("title", formatDate(day, formats().fulldayshow || "LL d yyyy"))
          .text(formatDate(day, formats().Md || "W M/d")).appendTo(head);
        $("<div class='wk-allday-col mv-event-container'></div>").css("width", width).data("day", day).appendTo(allday);
        $("<div class='tg-col'></div>").css({ width: width, left: "calc(50px + (100% - 50px) * " + i + " / " + r.days + ")",
          "background-size": "100% " + lh + "px" }).data("day", day).appendTo(grid);
      }
      this.grid = grid;
      if (op.height) {
        var rest = +op.height - head.outerHeight() - allday.outerHeight();
        scroll.css("height", Math.max(lh, rest) + "px");
      }
      // The hour grid's scroll bar takes its width from the columns: the rows above leave it out too.
      var bar = scroll[0].offsetWidth - scroll[0].clientWidth;
      head.css("padding-right", bar + "px");
      allday.css("padding-right", bar + "px");
      grid.on("mousedown", function (e) { self.gridDown(e); });
      allday.on("mousedown", ".wk-allday-col", function (e) { self.dayCellDown(e, $(this)); });
    },

    renderMonth: function (r) {
      var self = this, weeks = r.days / 7, show = this.op.showday, today = new Date();
      var head = $("<div class='mv-title-row'></div>").appendTo(this.root);
      for (var d = 0; d < 7; d++) $("<div class='mv-dayname'></div>").text(dayName(addDays(r.start, d))).appendTo(head);
      var body = $("<div class='mv-body'></div>").appendTo(this.root);
      for (var w = 0; w < weeks; w++) {
        var row = $("<div class='month-row'></div>").appendTo(body);
        for (d = 0; d < 7; d++) {
          var day = addDays(r.start, w * 7 + d);
          var cell = $("<div class='mv-day'></div>").data("day", day).toggleClass("mv-other", day.getMonth() !== show.getMonth())
            .toggleClass("mv-today", sameDay(day, today)).appendTo(row);
          $("<div class='mv-daynum'></div>").text(formatDate(day, day.getDate() === 1 ? (formats().Md3 || "LL d") : "d")).appendTo(cell);
          $("<div class='mv-event-container'></div>").appendTo(cell);
        }
      }
      if (this.op.height) {
        var rest = +this.op.height - head.outerHeight();
        body.find(".month-row").css("height", Math.floor(rest / weeks) + "px");
      }
      body.on("mousedown", ".mv-day", function (e) { self.dayCellDown(e, $(this)); });
    },

    isTimed: function (ev) { return !(+ev[4]) && !(+ev[5]) && sameDay(ev[2], new Date(ev[3].getTime() - 1 < ev[2].getTime() ? ev[2].getTime() : ev[3].getTime() - 1)); },

    drawEvents: function () {
      var self = this, r = this.range();
      this.$el.find("div.chip, div.rb-o").remove();
      var shown = $.grep(this.events, function (ev) { return ev[2] && ev[2] < r.end && ev[3] >= r.start; });
      shown.sort(function (a, b) { return a[2] - b[2] || b[3] - a[3]; });
      if (this.op.view === "month") {
        this.$el.find(".mv-day").each(function () { self.fillDay($(this).data("day"), $(this).find(".mv-event-container"), shown); });
        return;
      }
      this.$el.find(".wk-allday-col").each(function () {
        var col = $(this);
        self.fillDay(col.data("day"), col, $.grep(shown, function (ev) { return !self.isTimed(ev); }));
      });
      this.grid.find(".tg-col").each(function () {
        var col = $(this), day = col.data("day");
        self.placeTimed(col, $.grep(shown, function (ev) { return self.isTimed(ev) && sameDay(ev[2], day); }));
      });
    },

    // Boxes of the month view and of the all-day row: one per day the event covers.
    fillDay: function (day, holder, list) {
      var self = this, next = addDays(day, 1);
      $.each(list, function (i, ev) {
        if (!(ev[2] < next && (ev[3] > day || sameDay(ev[2], day)))) return;
        var c = self.colours(ev);
        var box = $("<div class='rb-o'></div>").css({ "background-color": c.header, color: c.text })
          .data("eventid", ev[0]).data("event", ev).attr("title", ev[14] || ev[1]);
        if (self.isTimed(ev)) $("<span class='rb-time'></span>").text(self.timeText(ev[2]) + " ").appendTo(box);
        $("<span class='rb-subject'></span>").text(ev[1]).appendTo(box);
        box.toggleClass("bcal-editable", self.canChange(ev)).appendTo(holder);
        box.on("mousedown", function (e) { self.boxDown(e, box, ev, "day"); });
      });
    },

    // Timed boxes of a day column: overlapping events share the width.
    placeTimed: function (col, list) {
      var self = this, op = this.op, lh = +op.lineHeight || 42, first = (+op.startHour || 0) * 60, lastMin = (+op.endHour || 24) * 60;
      var lanes = [], cluster = [], clusterEnd = -1;
      function flush() {
        $.each(cluster, function (i, item) { item.count = lanes.length; });
        lanes = []; cluster = [];
      }
      var items = $.map(list, function (ev) { return { ev: ev, a: minutesOf(ev[2]), b: Math.max(minutesOf(ev[2]) + 1, ev[3] - ev[2] >= DAY ? 1440 : minutesOf(ev[3]) || 1440) }; });
      $.each(items, function (i, item) {
        if (item.a >= clusterEnd) flush();
        var lane = 0;
        while (lane < lanes.length && lanes[lane] > item.a) lane++;
        lanes[lane] = item.b;
        item.lane = lane;
        cluster.push(item);
        clusterEnd = Math.max(clusterEnd, item.b);
      });
      flush();
      $.each(items, function (i, item) {
        var a = Math.max(item.a, first), b = Math.min(item.b, lastMin);
        if (b <= a) return;
        var ev = item.ev, c = self.colours(ev);
        var chip = $("<div class='chip'></div>").css({
          top: (a - first) / 60 * lh + "px", height: Math.max((b - a) / 60 * lh - 2, lh / 4) + "px",
          left: (100 * item.lane / item.count) + "%", width: (100 / item.count) + "%",
          "background-color": c.box, "border-color": c.header
        }).data("eventid", ev[0]).data("event", ev).attr("title", ev[14] || ev[1]);
        $("<div class='chip-time'></div>").css({ "background-color": c.header, color: c.text })
          .text(self.timeText(ev[2]) + " - " + self.timeText(ev[3])).appendTo(chip);
        $("<div class='chip-subject'></div>").text(ev[1]).appendTo(chip);
        if (ev[9]) $("<div class='chip-location'></div>").text(ev[9]).appendTo(chip);
        if (self.canChange(ev)) {
          chip.addClass("bcal-editable");
          $("<div class='resizer'></div>").appendTo(chip);
        }
        chip.appendTo(col);
        chip.on("mousedown", function (e) { self.boxDown(e, chip, ev, $(e.target).hasClass("resizer") ? "resize" : "move"); });
      });
    },

    // --- pointer work --------------------------------------------------------------------

    track: function (move, up) {
      var doc = $(document);
      doc.off(".bcaldrag").on("mousemove.bcaldrag", move).on("mouseup.bcaldrag", function (e) {
        doc.off(".bcaldrag");
        up(e);
      });
    },

    minuteAt: function (pageY) {
      var op = this.op, lh = +op.lineHeight || 42, y = pageY - this.grid.offset().top;
      var m = (+op.startHour || 0) * 60 + y / lh * 60, s = this.snap();
      return Math.max((+op.startHour || 0) * 60, Math.min((+op.endHour || 24) * 60, Math.floor(m / s) * s));
    },

    columnAt: function (pageX) {
      var found = null;
      this.grid.find(".tg-col").each(function () {
        var o = $(this).offset().left;
        if (pageX >= o && pageX < o + $(this).outerWidth()) found = $(this);
      });
      return found;
    },

    // Drawing in an empty slot of the time grid.
    gridDown: function (e) {
      if (e.which !== 1 || this.op.readonly || $(e.target).closest(".chip").length) return;
      var col = $(e.target).closest(".tg-col");
      if (!col.length) return;
      e.preventDefault();
      this.closeBubbles();
      var self = this, day = col.data("day"), s = this.snap(), from = this.minuteAt(e.pageY), to = from + s;
      var temp = $("<div class='chip bcal-temp'></div>").appendTo(col);
      function draw() {
        var lh = +self.op.lineHeight || 42, first = (+self.op.startHour || 0) * 60, a = Math.min(from, to), b = Math.max(from, to);
        temp.css({ top: (a - first) / 60 * lh + "px", height: (b - a) / 60 * lh - 2 + "px", left: 0, width: "100%" })
          .text(self.timeText(atMinutes(day, a)) + " - " + self.timeText(atMinutes(day, b)));
      }
      draw();
      this.track(function (m) {
        var at = self.minuteAt(m.pageY);
        to = at >= from ? Math.max(at + s, from + s) : at;
        draw();
      }, function () {
        var a = Math.min(from, to), b = Math.max(from, to);
        self.newEvent(atMinutes(day, a), atMinutes(day, b), false, temp);
      });
    },

    // Drawing over whole days: the month view's cells and the week's all-day row.
    dayCellDown: function (e, cell) {
      if (e.which !== 1 || this.op.readonly || $(e.target).closest(".rb-o").length) return;
      e.preventDefault();
      this.closeBubbles();
      var self = this, first = cell.data("day"), last = first, cells = cell.parent().parent().find(".mv-day, .wk-allday-col");
      function mark() {
        var a = first < last ? first : last, b = first < last ? last : first;
        cells.each(function () { var d = $(this).data("day"); $(this).toggleClass("bcal-selected", d >= a && d <= b); });
      }
      mark();
      this.track(function (m) {
        var under = $(document.elementFromPoint(m.clientX, m.clientY)).closest(".mv-day, .wk-allday-col");
        if (under.length && under.data("day")) { last = under.data("day"); mark(); }
      }, function () {
        var a = first < last ? first : last, b = first < last ? last : first;
        self.newEvent(a, new Date(b.getFullYear(), b.getMonth(), b.getDate(), 23, 59), true, cells);
      });
    },

    // A press on a box: a click shows its details; a drag moves it (or resizes it by its handle).
    boxDown: function (e, box, ev, mode) {
      if (e.which !== 1) return;
      e.preventDefault();
      e.stopPropagation();
      var self = this, x0 = e.pageX, y0 = e.pageY, moved = false, s = this.snap(), lh = +this.op.lineHeight || 42;
      var start = ev[2], end = ev[3], canDrag = this.canChange(ev);
      this.track(function (m) {
        if (!moved && Math.abs(m.pageX - x0) + Math.abs(m.pageY - y0) < 4) return;
        moved = true;
        if (!canDrag) return;
        self.closeBubbles();
        if (mode === "day") {
          var under = $(document.elementFromPoint(m.clientX, m.clientY)).closest(".mv-day, .wk-allday-col");
          if (!under.length || !under.data("day")) return;
          var shift = Math.round((under.data("day") - dayStart(ev[2])) / DAY);
          start = addDays(ev[2], shift); end = addDays(ev[3], shift);
          box.addClass("bcal-dragging").appendTo(under.hasClass("mv-day") ? under.find(".mv-event-container") : under);
          return;
        }
        var dm = Math.round((m.pageY - y0) / lh * 60 / s) * s, first = (+self.op.startHour || 0) * 60, lastMin = (+self.op.endHour || 24) * 60;
        if (mode === "resize") {
          end = new Date(Math.max(ev[3].getTime() + dm * MINUTE, ev[2].getTime() + s * MINUTE));
          if (minutesOf(end) > lastMin || !sameDay(end, ev[2])) end = atMinutes(ev[2], Math.min(lastMin, 1440));
          box.css("height", Math.max((end - start) / 60000 / 60 * lh - 2, lh / 4) + "px");
        } else {
          var col = self.columnAt(m.pageX) || box.parent(), len = ev[3] - ev[2], a = minutesOf(ev[2]) + dm;
          a = Math.max(first, Math.min(a, lastMin - Math.max(s, Math.round(len / MINUTE))));
          start = atMinutes(col.data("day"), a);
          end = new Date(start.getTime() + len);
          box.css({ top: (a - first) / 60 * lh + "px", left: 0, width: "100%" }).addClass("bcal-dragging").appendTo(col);
          box.find(".chip-time").text(self.timeText(start) + " - " + self.timeText(end));
        }
      }, function () {
        if (!moved) { self.showDetail(box, ev); return; }
        if (!canDrag) return;
        if (start.getTime() === ev[2].getTime() && end.getTime() === ev[3].getTime()) { self.drawEvents(); return; }
        self.update(ev, start, end);
      });
    },

    // --- bubbles --------------------------------------------------------------------------

    closeBubbles: function () {
      this.$el.find(".bbit-cal-quickadd, .bbit-cal-detail").remove();
    },

    bubbleAt: function (cls, anchor) {
      var b = $("<div></div>").addClass(cls).appendTo(this.$el), o = anchor.offset(), base = this.$el.offset();
      b.css({ left: Math.max(0, o.left - base.left) + "px", top: Math.max(0, o.top - base.top + anchor.outerHeight()) + "px" });
      $("<a href='javascript:void(0)' class='bbit-cal-close' title='Close'>x</a>").appendTo(b)
        .on("click", $.proxy(function () { this.releaseDrag(); }, this));
      return b;
    },

    newEvent: function (start, end, allday, marks) {
      var self = this, op = this.op;
      var ev = this.normalize(["0", "", start, end, allday ? 1 : 0, 0, 0, +op.theme || 0, 1]);
      this.temp = { ev: ev, marks: marks };
      var param = function (subject) {
        return [{ name: "CalendarTitle", value: subject }, { name: "CalendarStartTime", value: valueText(start, true) },
          { name: "CalendarEndTime", value: valueText(end, true) }, { name: "IsAllDayEvent", value: allday ? "1" : "0" },
          { name: "timezone", value: String(-new Date().getTimezoneOffset() / 60) }];
      };
      var anchor = marks.filter(".bcal-selected, .bcal-temp").first();
      var bubble = this.bubbleAt("bbit-cal-quickadd", anchor.length ? anchor : this.root);
      $("<div class='bbit-cal-title'></div>").text(text("dialogTitleNewEvent", "New event")).appendTo(bubble);
      $("<div class='bbit-cal-when'></div>").text(allday ? valueText(start, false) + " - " + valueText(end, false)
        : formatDate(start, formats().fulldayshow || "LL d yyyy") + ", " + this.timeText(start) + " - " + this.timeText(end)).appendTo(bubble);
      var label = $("<label class='bbit-cal-label'></label>").text(text("content", "Subject:")).appendTo(bubble);
      var input = $("<input type='text' class='bbit-cal-what'>").attr("placeholder", text("example", "")).appendTo(label);
      var error = $("<div class='bbit-cal-error'></div>").appendTo(bubble);
      var subjectOk = function () {
        var v = $.trim(input.val());
        if (!v || /[$<>]/.test(v)) { error.text(text("invalid_title", "Invalid subject")); return null; }
        return v;
      };
      var create = function () {
        var subject = subjectOk();
        if (subject === null) return;
        ev[1] = subject;
        if (typeof op.quickAddHandler === "function") {
          op.quickAddHandler.call(self.el, ev, param(subject));
          return;
        }
        self.add(ev, param(subject));
      };
      $("<button type='button' class='bbit-cal-create'></button>").text(text("create_event", "Create event")).appendTo(bubble).on("click", create);
      if (op.showEditBtnOnNewEvent && typeof op.EditCmdhandler === "function")
        $("<a href='javascript:void(0)' class='bbit-cal-editlink'></a>").text(text("update_detail", "Edit details")).appendTo(bubble)
          .on("click", function () {
            var subject = $.trim(input.val());
            self.releaseDrag();
            op.EditCmdhandler.call(self.el, ["0", subject, valueText(start, true), valueText(end, true), allday ? 1 : 0]);
          });
      input.on("keydown", function (k) { if (k.which === 13) create(); });
      input.focus();
    },

    releaseDrag: function () {
      if (this.temp) {
        this.temp.marks.filter(".bcal-temp").remove();
        this.temp.marks.removeClass("bcal-selected");
        this.temp = null;
      }
      this.closeBubbles();
    },

    detailTime: function (ev) {
      var s = ev[2], e = ev[3], self = this;
      return String(this.op.viewEventDlgStrFormat || "").replace(/\$\{([SE])(YYYY|MMM|MM|M|DDD|DD|D|HH|H|NN)\}/g, function (all, w, t) {
        var d = w === "S" ? s : e;
        switch (t) {
          case "YYYY": return String(d.getFullYear());
          case "MMM": return monthName(d);
          case "MM": return pad(d.getMonth() + 1);
          case "M": return String(d.getMonth() + 1);
          case "DDD": return dayName(d);
          case "DD": return pad(d.getDate());
          case "D": return String(d.getDate());
          case "HH": return +self.op.hourFormat === 12 ? pad(d.getHours() % 12 || 12) : pad(d.getHours());
          case "H": return String(+self.op.hourFormat === 12 ? d.getHours() % 12 || 12 : d.getHours());
          default: return pad(d.getMinutes()) + (+self.op.hourFormat === 12 ? (d.getHours() < 12 ? "am" : "pm") : "");
        }
      });
    },

    showDetail: function (box, ev) {
      var self = this, op = this.op;
      this.releaseDrag();
      this.detail = ev;
      var b = this.bubbleAt("bbit-cal-detail", box).data("eventid", ev[0]);
      $("<div class='bbit-cal-subject'></div>").text(ev[1]).appendTo(b);
      $("<div class='bbit-cal-time'></div>").text(+ev[4] ? text("allday_event", "All day event") + ": " + valueText(ev[2], false) : this.detailTime(ev)).appendTo(b);
      if (ev[9]) $("<div class='bbit-cal-location'></div>").text(text("location", "Location") + ": " + ev[9]).appendTo(b);
      if (ev[10]) $("<div class='bbit-cal-participants'></div>").text(text("participant", "Participant") + ": " + ev[10]).appendTo(b);
      if (ev[13]) $("<div class='bbit-cal-content'></div>").text(ev[13]).appendTo(b);
      var links = $("<div class='bbit-cal-links'></div>").appendTo(b), id = String(ev[0]);
      function link(cls, label, fn) { $("<a href='javascript:void(0)'></a>").addClass(cls).text(label).appendTo(links).on("click", fn); }
      if (typeof op.ViewCmdhandler === "function")
        link("bbit-cal-view", text("click_to_detail", "View details"), function () { op.ViewCmdhandler.call(self.el, [id]); });
      if (!op.readonly && +ev[8] === 1) {
        if (typeof op.EditCmdhandler === "function")
          link("bbit-cal-edit", text("update_detail", "Edit details"), function () {
            self.closeBubbles();
            op.EditCmdhandler.call(self.el, [id, ev[1], valueText(ev[2], true), valueText(ev[3], true), +ev[4] ? 1 : 0]);
          });
        link("bbit-cal-delete", text("i_delete", "Delete"), function () {
          if (typeof op.DeleteCmdhandler === "function") {
            op.DeleteCmdhandler.call(self.el, [id], function () { self.quickDelete("0"); });
            return;
          }
          if (op.fastCRUD || window.confirm(text("confirm_delete_event", "Delete?"))) self.quickDelete("0");
        });
      }
    },

    // --- data URLs ------------------------------------------------------------------------

    request: function (stage, url, type, params, done, failed) {
      var self = this, op = this.op;
      if (typeof op.onBeforeRequestData === "function") op.onBeforeRequestData.call(this.el, stage);
      this.$el.addClass("bcal-loading");
      var fail = function (data) {
        self.$el.removeClass("bcal-loading");
        if (failed) failed();
        if (typeof op.onRequestDataError === "function") op.onRequestDataError.call(self.el, stage, data);
      };
      $.ajax({ url: url, type: type, data: $.param(params), dataType: "json", cache: false })
        .done(function (data) {
          if (!data || data.error || (stage !== STAGE.get && !data.IsSuccess) || (stage === STAGE.get && !$.isArray(data.events))) {
            fail(data);
            return;
          }
          self.$el.removeClass("bcal-loading");
          done(data);
          if (typeof op.onAfterRequestData === "function") op.onAfterRequestData.call(self.el, stage);
        })
        .fail(function (xhr) { fail({ error: xhr.status + " " + xhr.statusText, responseText: xhr.responseText }); });
    },

    load: function (force) {
      var self = this, op = this.op, r = this.range();
      if (!op.url) return;
      if (!force && op.cacheEvents && $.grep(this.loaded, function (l) { return l.start <= r.start && l.end >= r.end; }).length) return;
      var params = [{ name: "showdate", value: valueText(op.showday, false) }, { name: "viewtype", value: op.view },
        { name: "timezone", value: String(-new Date().getTimezoneOffset() / 60) }].concat($.isArray(op.extParam) ? op.extParam : []);
      this.request(STAGE.get, op.url, String(op.method || "POST").toUpperCase() === "GET" ? "GET" : "POST", params, function (data) {
        var fresh = $.map(data.events, function (ev) { return [self.normalize(ev)]; });
        if (op.cacheEvents) {
          var ids = {};
          $.each(fresh, function (i, ev) { ids[String(ev[0])] = true; });
          self.events = $.grep(self.events, function (ev) { return !ids[String(ev[0])] && !(ev[2] >= r.start && ev[2] < r.end); }).concat(fresh);
          self.loaded.push(r);
        } else self.events = fresh;
        self.drawEvents();
      });
    },

    add: function (ev, params) {
      var self = this;
      if (this.op.fastCRUD) { this.events.push(ev); this.releaseDrag(); this.drawEvents(); }
      this.request(STAGE.add, this.op.quickAddUrl, "POST", params, function (data) {
        ev[0] = data.Data;
        if (!self.op.fastCRUD) { self.events.push(ev); self.releaseDrag(); }
        self.drawEvents();
      }, function () {
        if (self.op.fastCRUD) { self.events = $.grep(self.events, function (e) { return e !== ev; }); self.drawEvents(); }
      });
    },

    update: function (ev, start, end) {
      var self = this, before = [ev[2], ev[3]];
      var params = [{ name: "calendarId", value: String(ev[0]) }, { name: "CalendarStartTime", value: valueText(start, true) },
        { name: "CalendarEndTime", value: valueText(end, true) }, { name: "timezone", value: String(-new Date().getTimezoneOffset() / 60) }];
      if (this.op.fastCRUD) { ev[2] = start; ev[3] = end; }
      this.drawEvents();
      this.request(STAGE.update, this.op.quickUpdateUrl, "POST", params, function () {
        ev[2] = start; ev[3] = end;
        self.drawEvents();
      }, function () {
        ev[2] = before[0]; ev[3] = before[1];
        self.drawEvents();
      });
    },

    quickDelete: function (type) {
      var self = this, ev = this.detail;
      if (!ev) return;
      this.closeBubbles();
      var drop = function () { self.events = $.grep(self.events, function (e) { return e !== ev; }); self.detail = null; self.drawEvents(); };
      if (this.op.fastCRUD) drop();
      this.request(STAGE.remove, this.op.quickDeleteUrl, "POST", [{ name: "calendarId", value: String(ev[0]) }, { name: "type", value: String(type === undefined ? "0" : type) }],
        function () { if (!self.op.fastCRUD) drop(); },
        function () { if (self.op.fastCRUD) { self.events.push(ev); self.drawEvents(); } });
    },

    // --- moving around -------------------------------------------------------------------

    gotoDate: function (d) {
      var date = parseDate(d);
      if (!date) return;
      this.op.showday = date;
      this.render();
      this.load(false);
    },

    step: function (dir) {
      var s = this.op.showday;
      if (this.op.view === "day") s = addDays(s, dir);
      else if (this.op.view === "week") s = addDays(s, 7 * dir);
      else s = new Date(s.getFullYear(), s.getMonth() + dir, 1);
      this.gotoDate(s);
    },

    switchView: function (view) {
      // The view shown already stays as it is: a server that answers a view change by setting
      // its own view switches to the same view once more.
      if (!/^(day|week|month)$/.test(view) || view === this.op.view) return;
      this.op.view = view;
      this.render();
      this.load(false);
      if (typeof this.op.ViewChangeCmdhandler === "function") this.op.ViewChangeCmdhandler.call(this.el, [view]);
    },

    reload: function () {
      this.loaded = [];
      this.render();
      this.load(true);
    },

    options: function () {
      return $.extend({}, this.op, { eventItems: this.events.slice(0) });
    }
  };

  function each(jq, fn) {
    return jq.each(function () { var cal = $(this).data("bcalendar"); if (cal) fn(cal); });
  }

  $.fn.bcalendar = function (options) {
    return this.each(function () {
      var old = $(this).data("bcalendar");
      if (old) old.$el.off().empty();
      $(this).data("bcalendar", new Calendar(this, $.extend({}, defaults, options || {})));
    });
  };
  $.fn.bcalendar.defaults = defaults;
  $.fn.gotoDate = function (d) { return each(this, function (c) { c.gotoDate(d || new Date()); }); };
  $.fn.nextRange = function () { return each(this, function (c) { c.step(1); }); };
  $.fn.previousRange = function () { return each(this, function (c) { c.step(-1); }); };
  $.fn.reload = function () { return each(this, function (c) { c.reload(); }); };
  $.fn.swtichView = function (view) { return each(this, function (c) { c.switchView(view); }); };
  $.fn.BcalGetOp = function () { var c = this.first().data("bcalendar"); return c ? c.options() : null; };
})(jQuery);
