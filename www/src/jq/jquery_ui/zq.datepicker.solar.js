/* The solar Hijri (Persian) calendar on the jQuery UI datepicker, for the
 * "fa" locale: the popup shows solar months and days and writes and reads
 * solar texts, in the server's calendar.
 *
 * The widget keeps its state (selected, drawn, minimum and maximum dates) as
 * Gregorian dates: only what the visitor sees and the texts change. A
 * picker is solar when its settings carry `zqSolar` (the "fa" locale sets
 * it; the pickers extend their options with the locale). The date-time
 * add-on formats and parses through $.datepicker.formatDate/parseDate and
 * _getFormatConfig, so its texts follow, whichever file loads first.
 *
 * The calendar is the server's arithmetic one: the tables between the
 * ENGINE markers are the server's own (a unit test compares them), and the
 * serial of a day is the server's date value + offset (day 1 of year 1 is 0).
 */
(function ($) {
  "use strict";
  var dp = $.datepicker;
  if (!dp || dp._zqSolarLayer) return;
  dp._zqSolarLayer = true;

  var ENGINE = /*ENGINE*/{
    "cycleDays": 12053,
    "offset": 466699,
    "years": [366, 365, 365, 365, 366, 365, 365, 365, 366, 365, 365, 365, 366, 365, 365, 365,
      366, 365, 365, 365, 365, 366, 365, 365, 365, 366, 365, 365, 365, 366, 365, 365],
    "months": [[31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 29], [31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 30]],
    "monthNames": [" فروردين", "ارديبهشت", "   خرداد", "     تير", "   مرداد", "  شهريور", "     مهر", "    آبان",
      "     آذر", "      دى", "    بهمن", "   اسفند"],
    "monthNamesShort": ["فرورد", "ارديب", "خرداد", "  تير", "مرداد", "شهريو", "  مهر", " آبان", "  آذر", "  دى",
      " بهمن", "اسفند"],
    "dayNames": [" يكشنبه ", " دوشنبه ", "سه شنبه ", "چهارشنبه", "پنج شنبه", "  جمعه  ", "  شنبه  "],
    "dayNamesShort": [" يك ", " دو ", " سه ", "چهار", " پنج", "جمعه", "شنبه"]
  }/*ENGINE*/;

  var DAY = 864e5, EPOCH = Date.UTC(1899, 11, 30);

  function isLeap(y) {
    var r = y % 33;
    return (r <= 20 && r % 4 === 1) || (r >= 21 && r % 4 === 2);
  }
  function monthTable(y) { return ENGINE.months[isLeap(y) ? 1 : 0]; }
  // The date value of the server (days since 30 December 1899) of a local day, and back.
  function valueOf(date) {
    return Math.round((Date.UTC(date.getFullYear(), date.getMonth(), date.getDate()) - EPOCH) / DAY);
  }
  function dateOf(value) {
    var u = new Date(EPOCH + value * DAY), d = new Date(u.getUTCFullYear(), u.getUTCMonth(), u.getUTCDate());
    if (u.getUTCFullYear() < 100) d.setFullYear(u.getUTCFullYear());
    return d;
  }
  /** {y, m (0-11), d} of a local day; null before solar year 1. */
  function toSolar(date) {
    var n = valueOf(date) + ENGINE.offset, r, y = 1, m = 0, t;
    if (!(n >= 0)) return null;
    r = n % ENGINE.cycleDays;
    while (y <= 32 && r >= ENGINE.years[y - 1]) r -= ENGINE.years[y++ - 1];
    y += Math.floor(n / ENGINE.cycleDays) * 33;
    t = monthTable(y);
    while (m < 11 && r >= t[m]) r -= t[m++];
    return { y: y, m: m, d: r + 1 };
  }
  /** The local day of a solar date (month 0-11); null for no such day. */
  function fromSolar(y, m, d) {
    var t, n, i;
    if (!(y >= 1 && y <= 9999 && m >= 0 && m <= 11)) return null;
    t = monthTable(y);
    if (!(d >= 1 && d <= t[m])) return null;
    n = Math.floor((y - 1) / 33) * ENGINE.cycleDays;
    for (i = 0; i < (y - 1) % 33; ++i) n += ENGINE.years[i];
    for (i = 0; i < m; ++i) n += t[i];
    return dateOf(n + d - 1 - ENGINE.offset);
  }

  function names(settings, key) { return (settings && settings[key]) || ENGINE[key]; }
  function pad(n, len) {
    var s = String(n);
    while (s.length < len) s = "0" + s;
    return s;
  }

  // Texts: the widget's format letters (d dd D DD m mm M MM y yy, quoted
  // literals) with solar numbers and names.
  var baseFormat = dp.formatDate;
  dp.formatDate = function (format, date, settings) {
    if (!(settings && settings.zqSolar) || !date) return baseFormat.apply(this, arguments);
    var s = toSolar(date), out = "", i, c, n, literal = false;
    if (!s) return "";
    for (i = 0; i < format.length; ++i) {
      c = format.charAt(i);
      if (literal) {
        if (c === "'" && format.charAt(i + 1) !== "'") literal = false;
        else out += c === "'" ? format.charAt(++i) : c;
        continue;
      }
      n = 1;
      while (format.charAt(i + n) === c && "dDmMy".indexOf(c) >= 0) ++n;
      switch (c) {
        case "d": out += n > 1 ? pad(s.d, 2) : s.d; i += Math.min(n, 2) - 1; break;
        case "D": out += names(settings, n > 1 ? "dayNames" : "dayNamesShort")[date.getDay()]; i += Math.min(n, 2) - 1; break;
        case "m": out += n > 1 ? pad(s.m + 1, 2) : s.m + 1; i += Math.min(n, 2) - 1; break;
        case "M": out += names(settings, n > 1 ? "monthNames" : "monthNamesShort")[s.m]; i += Math.min(n, 2) - 1; break;
        case "y": out += n > 1 ? pad(s.y, 4) : pad(s.y % 100, 2); i += Math.min(n, 2) - 1; break;
        case "'":
          if (format.charAt(i + 1) === "'") { out += "'"; ++i; } else literal = true;
          break;
        default: out += c;
      }
    }
    return out;
  };

  function solarParse(format, value, settings) {
    if (value === null || value === undefined) throw "Invalid arguments";
    value = typeof value === "object" ? value.toString() : value + "";
    if (value === "") return null;
    var pos = 0, i, c, n, y = -1, m = -1, d = -1, literal = false, found;
    function number(maxLen) {
      var match = value.substring(pos).match(new RegExp("^\\d{1," + maxLen + "}"));
      if (!match) throw "Missing number at position " + pos;
      pos += match[0].length;
      return parseInt(match[0], 10);
    }
    function name(list) {
      var k, best = -1;
      for (k = 0; k < list.length; ++k)
        if (value.substr(pos, list[k].length).toLowerCase() === list[k].toLowerCase() &&
            (best < 0 || list[k].length > list[best].length)) best = k;
      if (best < 0) throw "Unknown name at position " + pos;
      pos += list[best].length;
      return best;
    }
    for (i = 0; i < format.length; ++i) {
      c = format.charAt(i);
      if (literal) {
        if (c === "'" && format.charAt(i + 1) !== "'") literal = false;
        else if (value.charAt(pos++) !== (c === "'" ? format.charAt(++i) : c)) throw "Unexpected literal at position " + (pos - 1);
        continue;
      }
      n = 1;
      while (format.charAt(i + n) === c && "dDmMy".indexOf(c) >= 0) ++n;
      n = Math.min(n, 2);
      switch (c) {
        case "d": d = number(2); i += n - 1; break;
        case "D": name(names(settings, n > 1 ? "dayNames" : "dayNamesShort")); i += n - 1; break;
        case "m": m = number(2) - 1; i += n - 1; break;
        case "M": m = name(names(settings, n > 1 ? "monthNames" : "monthNamesShort")); i += n - 1; break;
        case "y":
          y = number(n > 1 ? 4 : 2);
          if (n === 1 || y < 100) y += Math.floor(toSolar(new Date()).y / 100) * 100;
          i += n - 1;
          break;
        case "'":
          if (format.charAt(i + 1) === "'") {
            if (value.charAt(pos++) !== "'") throw "Unexpected literal at position " + (pos - 1);
            ++i;
          } else literal = true;
          break;
        default:
          if (value.charAt(pos++) !== c) throw "Unexpected literal at position " + (pos - 1);
      }
    }
    if (pos < value.length) throw "Extra/unparsed characters found in date: " + value.substring(pos);
    found = fromSolar(y, m, d);
    if (!found) throw "Invalid date";
    return found;
  }
  function parserOver(base) {
    return function (format, value, settings) {
      return settings && settings.zqSolar ? solarParse(format, value, settings) : base.apply(this, arguments);
    };
  }
  // The date-time add-on reads the date part with the parser it found on
  // loading (and wraps the public one to cut a time off): loaded before this
  // file, its own copy becomes solar.
  if (dp._base_parseDate) dp._base_parseDate = parserOver(dp._base_parseDate);
  else dp.parseDate = parserOver(dp.parseDate);

  var baseConfig = dp._getFormatConfig;
  dp._getFormatConfig = function (inst) {
    var config = baseConfig.apply(this, arguments);
    config.zqSolar = this._get(inst, "zqSolar");
    return config;
  };

  // The month on show: the solar month of the selected day until the visitor steps.
  function view(inst) {
    if (!inst.zqView) {
      var s = toSolar(new Date(inst.selectedYear, inst.selectedMonth, inst.selectedDay)) || { y: 1, m: 0 };
      inst.zqView = { y: s.y, m: s.m };
    }
    return inst.zqView;
  }

  var baseSetDateFromField = dp._setDateFromField;
  dp._setDateFromField = function (inst) {
    delete inst.zqView;
    return baseSetDateFromField.apply(this, arguments);
  };

  var baseAdjustDate = dp._adjustDate;
  dp._adjustDate = function (id, offset, period) {
    var target = $(id), inst = this._getInst(target[0]), v, months;
    if (!inst || !this._get(inst, "zqSolar") || period === "D") {
      if (inst) delete inst.zqView;
      return baseAdjustDate.apply(this, arguments);
    }
    if (this._isDisabledDatepicker(target[0])) return;
    if (!offset) {
      delete inst.zqView;  // back to the selected day (today, a chosen month)
    } else {
      v = view(inst);
      months = v.y * 12 + v.m + (period === "Y" ? offset * 12 : offset);
      if (months >= 12) inst.zqView = { y: Math.floor(months / 12), m: months % 12 };
    }
    this._updateDatepicker(inst);
  };

  var baseSelectDay = dp._selectDay;
  dp._selectDay = function (id, month, year, td) {
    var target = $(id), inst = this._getInst(target[0]), day;
    if (!inst || !this._get(inst, "zqSolar")) return baseSelectDay.apply(this, arguments);
    if ($(td).hasClass(this._unselectableClass) || this._isDisabledDatepicker(target[0])) return;
    // The cell's link shows the solar day; the Gregorian one is its data.
    day = +td.getAttribute("data-zq-day");
    inst.selectedDay = inst.currentDay = day;
    inst.selectedMonth = inst.currentMonth = month;
    inst.selectedYear = inst.currentYear = year;
    this._selectDate(id, this._formatDate(inst, day, month, year));
  };

  function escapeHtml(text) {
    return String(text).replace(/[&<>"']/g, function (c) {
      return { "&": "&amp;", "<": "&lt;", ">": "&gt;", "\"": "&quot;", "'": "&#39;" }[c];
    });
  }

  var baseGenerateHTML = dp._generateHTML;
  dp._generateHTML = function (inst) {
    if (!this._get(inst, "zqSolar")) return baseGenerateHTML.apply(this, arguments);
    var that = this, v = view(inst), isRTL = this._get(inst, "isRTL"),
      firstDay = parseInt(this._get(inst, "firstDay"), 10) || 0,
      dayNames = this._get(inst, "dayNames"), dayNamesMin = this._get(inst, "dayNamesMin"),
      monthNames = this._get(inst, "monthNames"),
      beforeShowDay = this._get(inst, "beforeShowDay"),
      minDate = this._getMinMaxDate(inst, "min"), maxDate = this._getMinMaxDate(inst, "max"),
      today = valueOf(new Date()),
      selected = inst.currentDay ? valueOf(new Date(inst.currentYear, inst.currentMonth, inst.currentDay)) : null,
      first = fromSolar(v.y, v.m, 1), length = monthTable(v.y)[v.m],
      lead = (first.getDay() - firstDay + 7) % 7,
      prevText = this._get(inst, "prevText"), nextText = this._get(inst, "nextText"),
      html, dow, cell, date, shown, daySettings, unselectable, classes;
    html = "<div class='ui-datepicker-header ui-widget-header ui-helper-clearfix ui-corner-all'>" +
      "<a class='ui-datepicker-prev ui-corner-all' data-handler='prev' data-event='click' title='" +
      escapeHtml(prevText) + "'><span class='ui-icon ui-icon-circle-triangle-" + (isRTL ? "e" : "w") + "'>" +
      escapeHtml(prevText) + "</span></a>" +
      "<a class='ui-datepicker-next ui-corner-all' data-handler='next' data-event='click' title='" +
      escapeHtml(nextText) + "'><span class='ui-icon ui-icon-circle-triangle-" + (isRTL ? "w" : "e") + "'>" +
      escapeHtml(nextText) + "</span></a>" +
      "<div class='ui-datepicker-title'><span class='ui-datepicker-month'>" + escapeHtml($.trim(monthNames[v.m])) +
      "</span>&#xa0;<span class='ui-datepicker-year'>" + v.y + "</span></div></div>" +
      "<table class='ui-datepicker-calendar'><thead><tr>";
    for (dow = 0; dow < 7; ++dow) {
      var day = (dow + firstDay) % 7;
      html += "<th" + (day === 5 ? " class='ui-datepicker-week-end'" : "") + "><span title='" +
        escapeHtml($.trim(dayNames[day])) + "'>" + escapeHtml($.trim(dayNamesMin[day])) + "</span></th>";
    }
    html += "</tr></thead><tbody>";
    for (cell = 0; cell < Math.ceil((lead + length) / 7) * 7; ++cell) {
      if (cell % 7 === 0) html += "<tr>";
      shown = cell - lead + 1;
      if (shown < 1 || shown > length) {
        html += "<td class='ui-datepicker-other-month ui-datepicker-unselectable ui-state-disabled'>&#xa0;</td>";
      } else {
        date = fromSolar(v.y, v.m, shown);
        daySettings = beforeShowDay ? beforeShowDay.apply(inst.input ? inst.input[0] : null, [date]) : [true, ""];
        unselectable = !daySettings[0] || (minDate && date < minDate) || (maxDate && date > maxDate);
        classes = (daySettings[1] || "") + (unselectable ? " " + that._unselectableClass + " ui-state-disabled" : "") +
          (valueOf(date) === selected ? " " + that._currentClass : "") +
          (valueOf(date) === today ? " ui-datepicker-today" : "");
        html += "<td class='" + escapeHtml($.trim(classes)) + "'" +
          (daySettings[2] ? " title='" + escapeHtml(daySettings[2]) + "'" : "") +
          (unselectable ? "" : " data-handler='selectDay' data-event='click' data-month='" + date.getMonth() +
            "' data-year='" + date.getFullYear() + "' data-zq-day='" + date.getDate() + "'") + ">" +
          (unselectable ? "<span class='ui-state-default'>" + shown + "</span>"
            : "<a class='ui-state-default" + (valueOf(date) === today ? " ui-state-highlight" : "") +
              (valueOf(date) === selected ? " ui-state-active" : "") + "' href='#'>" + shown + "</a>") + "</td>";
      }
      if (cell % 7 === 6) html += "</tr>";
    }
    html += "</tbody></table>";
    if (this._get(inst, "showButtonPanel")) {
      html += "<div class='ui-datepicker-buttonpane ui-widget-content'>" +
        "<button type='button' class='ui-datepicker-current ui-state-default ui-priority-secondary ui-corner-all' " +
        "data-handler='today' data-event='click'>" + escapeHtml(this._get(inst, "currentText")) + "</button>" +
        (inst.inline ? "" : "<button type='button' class='ui-datepicker-close ui-state-default ui-priority-primary " +
          "ui-corner-all' data-handler='hide' data-event='click'>" + escapeHtml(this._get(inst, "closeText")) +
          "</button>") + "</div>";
    }
    return html;
  };

  // The "fa" locale: solar names; its pickers are solar.
  if (dp.regional.fa) {
    $.extend(dp.regional.fa, {
      zqSolar: true,
      monthNames: ENGINE.monthNames.slice(),
      monthNamesShort: ENGINE.monthNamesShort.slice(),
      dayNames: ENGINE.dayNames.slice(),
      dayNamesShort: ENGINE.dayNamesShort.slice(),
      dayNamesMin: $.map(ENGINE.dayNamesShort, function (n) { return $.trim(n); })
    });
  }

  // For tests of the layer: the day of a solar date, and the solar date of a day.
  dp.zqSolar = { toSolar: toSolar, fromSolar: fromSolar };
})(jQuery);
