/*
 * The wheel picker's presets "date", "time" and "datetime". Date text follows dateFormat (the
 * jQuery UI date picker's letters: d dd D DD m mm M MM y yy), time text timeFormat (h hh 12-hour,
 * H HH 24-hour, i ii minutes, s ss seconds, a A am/pm); the wheels follow dateOrder and
 * timeWheels. The values the server sends take the hour as 0 to 23: a 12-hour wheel and the
 * am/pm wheel are both set from it (an am/pm entry sent as text "0"/"1" goes with the hour as
 * typed). Days listed in invalid.dates cannot be chosen: the wheels move on to the next day.
 */
(function ($) {
  "use strict";

  var TOKENS = /('[^']*'|DD|D|dd|d|MM|M|mm|m|yy|y|HH|H|hh|h|ii|i|ss|s|A|a|.)/g;
  function tokens(fmt) { return String(fmt || "").match(TOKENS) || []; }
  function pad(n) { return (n < 10 ? "0" : "") + n; }

  function datetime(inst, kind) {
    var s = $.extend({
      dateFormat: "mm/dd/yy", dateOrder: "mmddy", timeFormat: "hh:ii A", timeWheels: "hhiiA", separator: " ",
      startYear: new Date().getFullYear() - 10, endYear: new Date().getFullYear() + 10,
      stepHour: 1, stepMinute: 1, stepSecond: 1, minDate: null, maxDate: null,
      monthNames: ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
        "November", "December"],
      monthNamesShort: ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"],
      dayNames: ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"],
      dayNamesShort: ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"],
      dayText: "Day", monthText: "Month", yearText: "Year", hourText: "Hours", minuteText: "Minutes",
      secText: "Seconds", ampmText: "&nbsp;"
    }, inst.settings);
    // Empty lists from the server leave the plugin's own names.
    ["monthNames", "monthNamesShort", "dayNames", "dayNamesShort"].forEach(function (n) {
      if (!s[n] || !s[n].length) s[n] = $.scroller.presets.names[n];
    });
    var hasDate = kind !== "time", hasTime = kind !== "date";
    var wheels = [];
    function range(a, b, st) { var r = []; for (var v = a; v <= b; v += st || 1) r.push(v); return r; }
    function wheel(type, label, keys, show) {
      wheels.push({ type: type, label: label, keys: keys, values: keys.map(show) });
    }
    if (hasDate) {
      var order = s.dateOrder, seen = {};
      for (var c = 0; c < order.length; c++) {
        var l = order.charAt(c).toLowerCase();
        if (seen[l] || "dmy".indexOf(l) < 0) continue;
        seen[l] = true;
        if (l === "d")
          wheel("d", s.dayText, range(1, 31), order.indexOf("dd") >= 0 ? pad : String);
        else if (l === "m")
          wheel("m", s.monthText, range(0, 11), order.indexOf("MM") >= 0 ? function (m) { return s.monthNames[m]; }
            : order.indexOf("M") >= 0 ? function (m) { return s.monthNamesShort[m]; }
            : order.indexOf("mm") >= 0 ? function (m) { return pad(m + 1); } : function (m) { return String(m + 1); });
        else
          wheel("y", s.yearText, range(+s.startYear, +s.endYear), String);
      }
    }
    if (hasTime) {
      var tw = s.timeWheels, tseen = {};
      for (var t = 0; t < tw.length; t++) {
        var ch = tw.charAt(t), k = ch.toLowerCase();
        if (tseen[k]) continue;
        if (k === "h") {
          tseen[k] = true;
          var h12 = ch === "h", two = tw.indexOf(ch + ch) >= 0;
          wheel(h12 ? "h12" : "h", s.hourText, h12 ? range(0, 11, s.stepHour) : range(0, 23, s.stepHour),
            function (h) { var v = h12 && h === 0 ? 12 : h; return two ? pad(v) : String(v); });
        } else if (k === "i" || k === "s") {
          tseen[k] = true;
          var twoDigits = tw.indexOf(ch + ch) >= 0;
          wheel(k, k === "i" ? s.minuteText : s.secText, range(0, 59, k === "i" ? s.stepMinute : s.stepSecond),
            twoDigits ? pad : String);
        } else if (k === "a") {
          tseen[k] = true;
          wheel("a", $("<div>").html(s.ampmText).text(), [0, 1],
            ch === "A" ? function (v) { return v ? "PM" : "AM"; } : function (v) { return v ? "pm" : "am"; });
        }
      }
    }
    function index(type) { for (var i = 0; i < wheels.length; i++) if (wheels[i].type === type) return i; return -1; }

    // The date parts of wheel values (now for the parts without a wheel).
    function parts(values) {
      var now = new Date(), p = { y: now.getFullYear(), m: now.getMonth(), d: now.getDate(), h: 0, i: 0, s: 0 };
      if (!hasDate) p = { y: 1970, m: 0, d: 1, h: 0, i: 0, s: 0 };
      wheels.forEach(function (w, i) {
        if (values[i] === undefined || values[i] === null) return;
        var v = +values[i];
        if (w.type === "h12") p.h = (p.h >= 12 ? 12 : 0) + v;
        else if (w.type === "a") p.h = (p.h % 12) + (v ? 12 : 0);
        else p[w.type] = v;
      });
      return p;
    }
    function toValues(p) {
      return wheels.map(function (w) {
        if (w.type === "h12") return p.h % 12;
        if (w.type === "a") return p.h >= 12 ? 1 : 0;
        return p[w.type];
      });
    }
    function date(p) { return new Date(p.y, p.m, p.d, p.h, p.i, p.s); }
    function asDate(v) {
      if (!v) return null;
      var d = v instanceof Date ? v : new Date(v);
      return isNaN(d.getTime()) ? null : d;
    }

    function format(fmt, p) {
      var wd = date(p).getDay();
      return tokens(fmt).map(function (tk) {
        switch (tk) {
          case "d": return String(p.d);
          case "dd": return pad(p.d);
          case "D": return s.dayNamesShort[wd];
          case "DD": return s.dayNames[wd];
          case "m": return String(p.m + 1);
          case "mm": return pad(p.m + 1);
          case "M": return s.monthNamesShort[p.m];
          case "MM": return s.monthNames[p.m];
          case "y": return pad(p.y % 100);
          case "yy": return String(p.y);
          case "H": return String(p.h);
          case "HH": return pad(p.h);
          case "h": return String(p.h % 12 || 12);
          case "hh": return pad(p.h % 12 || 12);
          case "i": return String(p.i);
          case "ii": return pad(p.i);
          case "s": return String(p.s);
          case "ss": return pad(p.s);
          case "a": return p.h >= 12 ? "pm" : "am";
          case "A": return p.h >= 12 ? "PM" : "AM";
          default: return tk.charAt(0) === "'" && tk.length > 1 ? tk.slice(1, -1) : tk;
        }
      }).join("");
    }
    // Reads `text` in `fmt` into `p`; the text left over, or null when it does not fit.
    function read(fmt, text, p) {
      var list = tokens(fmt), pm = null;
      for (var n = 0; n < list.length; n++) {
        var tk = list[n], m;
        if (/^(dd?|mm?|yy?|HH?|hh?|ii?|ss?)$/.test(tk)) {
          m = /^\s*(\d{1,4})/.exec(text);
          if (!m) return null;
          var v = +m[1];
          text = text.slice(m[0].length);
          switch (tk.charAt(0)) {
            case "d": p.d = v; break;
            case "m": p.m = v - 1; break;
            case "y": p.y = tk === "y" && v < 100 ? 2000 + v : v; break;
            case "H": p.h = v; break;
            case "h": p.h = v % 12; break;
            case "i": p.i = v; break;
            case "s": p.s = v; break;
          }
        } else if (/^(MM?|DD?)$/.test(tk)) {
          var names = tk === "MM" ? s.monthNames : tk === "M" ? s.monthNamesShort : tk === "DD" ? s.dayNames : s.dayNamesShort;
          var found = -1;
          names.forEach(function (nm, i) { if (found < 0 && text.indexOf(nm) === 0) found = i; });
          if (found < 0) return null;
          text = text.slice(names[found].length);
          if (tk.charAt(0) === "M") p.m = found;
        } else if (tk === "a" || tk === "A") {
          m = /^\s*(am|pm)/i.exec(text);
          if (!m) return null;
          pm = m[1].toLowerCase() === "pm";
          text = text.slice(m[0].length);
        } else {
          var lit = tk.charAt(0) === "'" && tk.length > 1 ? tk.slice(1, -1) : tk;
          if (text.indexOf(lit) !== 0) {
            if ($.trim(lit) !== "") return null;
            text = text.replace(/^\s*/, "");
            continue;
          }
          text = text.slice(lit.length);
        }
      }
      if (pm !== null) p.h = p.h % 12 + (pm ? 12 : 0);
      return text;
    }
    var invalidDays = ((s.invalid && s.invalid.dates) || []).map(asDate).filter(Boolean);
    function invalid(d) {
      for (var n = 0; n < invalidDays.length; n++) {
        var x = invalidDays[n];
        if (x.getFullYear() === d.getFullYear() && x.getMonth() === d.getMonth() && x.getDate() === d.getDate()) return true;
      }
      return false;
    }
    function pattern() {
      return (hasDate ? s.dateFormat : "") + (hasDate && hasTime ? "'" + s.separator + "'" : "") + (hasTime ? s.timeFormat : "");
    }

    return {
      wheels: wheels,
      formatResult: function (values) { return format(pattern(), parts(values)); },
      parseValue: function (text) {
        var p = parts([]);
        if (!hasDate) {
          var now = new Date();
          p.h = now.getHours();
          p.i = now.getMinutes();
        }
        if (!text || read(pattern(), String(text), p) === null) {
          var n = new Date();
          p = { y: n.getFullYear(), m: n.getMonth(), d: n.getDate(), h: n.getHours(), i: n.getMinutes(), s: n.getSeconds() };
        }
        return toValues(p);
      },
      // The days past the month's end and the dates outside the limits are moved back in.
      validate: function (values) {
        var p = parts(values);
        if (hasDate) {
          var last = new Date(p.y, p.m + 1, 0).getDate();
          if (p.d > last) p.d = last;
          var d = date(p), min = asDate(s.minDate), max = asDate(s.maxDate);
          if (min && d < min) d = min;
          if (max && d > max) d = max;
          // A day that cannot be chosen gives way to the next one that can (or the one before).
          for (var step = 1, tries = 0; invalid(d) && tries < 732; tries++) {
            var next = new Date(d.getFullYear(), d.getMonth(), d.getDate() + step, d.getHours(), d.getMinutes(), d.getSeconds());
            if ((max && next > max) || (min && next < min)) { step = -step; continue; }
            d = next;
          }
          p = { y: d.getFullYear(), m: d.getMonth(), d: d.getDate(), h: d.getHours(), i: d.getMinutes(), s: d.getSeconds() };
          var y = wheels[index("y")];
          if (y && y.keys.indexOf(p.y) < 0) p.y = Math.min(Math.max(p.y, y.keys[0]), y.keys[y.keys.length - 1]);
        }
        return toValues(p).map(function (v, i) {
          var keys = wheels[i].keys;
          if (keys.indexOf(v) >= 0) return v;
          return keys.reduce(function (a, b) { return Math.abs(b - v) < Math.abs(a - v) ? b : a; });
        });
      },
      // The server's values: the hour as 0 to 23 sets a 12-hour wheel and the am/pm wheel; the
      // am/pm entry it sends is passed over.
      // An am/pm entry given as text ("0", "1") goes with the hour as typed (1 to 12).
      fromServer: function (values) {
        var h = index("h12"), a = index("a");
        if (h < 0 || a < 0 || values[h] === undefined) return values;
        var out = values.slice(), hour = +values[h];
        out[h] = hour % 12;
        out[a] = typeof values[a] === "string" ? +values[a] : hour >= 12 ? 1 : 0;
        return out;
      },
      getDate: function (values) { return date(parts(values)); }
    };
  }

  $.scroller.presets.names = {
    monthNames: ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
      "November", "December"],
    monthNamesShort: ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"],
    dayNames: ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"],
    dayNamesShort: ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"]
  };
  $.scroller.presets.date = function (inst) { return datetime(inst, "date"); };
  $.scroller.presets.time = function (inst) { return datetime(inst, "time"); };
  $.scroller.presets.datetime = function (inst) { return datetime(inst, "datetime"); };
})(jQuery);
