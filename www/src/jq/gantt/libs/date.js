// Dates written and read in the jQuery UI notation the server sends
// ("dd/mm/yy": d, dd day; o, oo day of year; D, DD day name; m, mm month;
// M, MM month name; y two-digit year, yy four-digit year; '...' literal text).
// Dates are the browser's local time.
(function () {
  var M = function () { return window.GanttMessages || {}; };
  function pad(n, len) { n = String(n); while (n.length < len) n = "0" + n; return n; }
  function tokens(format) {
    var out = [], i = 0;
    while (i < format.length) {
      var c = format.charAt(i);
      if (c === "'") {
        var j = format.indexOf("'", i + 1);
        if (j < 0) j = format.length;
        out.push({ lit: j === i + 1 ? "'" : format.substring(i + 1, j) });
        i = j + 1;
      } else if ("dDmMyo".indexOf(c) >= 0) {
        var k = i;
        while (k < format.length && format.charAt(k) === c) k++;
        out.push({ tok: format.substring(i, Math.min(k, i + 2)) });
        i = Math.min(k, i + 2);
      } else {
        out.push({ lit: c });
        i++;
      }
    }
    return out;
  }
  function dayOfYear(d) {
    return Math.round((new Date(d.getFullYear(), d.getMonth(), d.getDate()) - new Date(d.getFullYear(), 0, 1)) / 864e5) + 1;
  }
  Date.prototype.format = function (format) {
    var d = this, m = M();
    return tokens(format || "dd/mm/yy").map(function (t) {
      if (t.lit !== undefined) return t.lit;
      switch (t.tok) {
        case "d": return String(d.getDate());
        case "dd": return pad(d.getDate(), 2);
        case "o": return String(dayOfYear(d));
        case "oo": return pad(dayOfYear(d), 3);
        case "D": return (m.DAYS_SHORT || [])[d.getDay()];
        case "DD": return (m.DAYS_LONG || [])[d.getDay()];
        case "m": return String(d.getMonth() + 1);
        case "mm": return pad(d.getMonth() + 1, 2);
        case "M": return (m.MONTHS || [])[d.getMonth()];
        case "MM": return (m.MONTHS_LONG || [])[d.getMonth()];
        case "y": return pad(d.getFullYear() % 100, 2);
        default: return String(d.getFullYear());
      }
    }).join("");
  };
  // The date a text gives in that format (midnight, local time), or null.
  Date.parseString = function (text, format) {
    var ts = tokens(format || "dd/mm/yy"), pos = 0, day = 1, month = 0, year = new Date().getFullYear(), m = M();
    text = String(text || "");
    function num(max) {
      var r = /^\d+/.exec(text.substring(pos, pos + max));
      if (!r) throw "no number";
      pos += r[0].length;
      return parseInt(r[0], 10);
    }
    function name(list) {
      for (var i = 0; i < (list || []).length; i++)
        if (text.substr(pos, list[i].length).toLowerCase() === list[i].toLowerCase()) { pos += list[i].length; return i; }
      throw "no name";
    }
    try {
      for (var i = 0; i < ts.length; i++) {
        var t = ts[i];
        if (t.lit !== undefined) {
          if (text.substr(pos, t.lit.length) !== t.lit) return null;
          pos += t.lit.length;
        } else if (t.tok === "d" || t.tok === "dd") day = num(2);
        else if (t.tok === "m" || t.tok === "mm") month = num(2) - 1;
        else if (t.tok === "M") month = name(m.MONTHS);
        else if (t.tok === "MM") month = name(m.MONTHS_LONG);
        else if (t.tok === "D") name(m.DAYS_SHORT);
        else if (t.tok === "DD") name(m.DAYS_LONG);
        else if (t.tok === "y") year = 2000 + num(2);
        else if (t.tok === "yy") year = num(4);
        else num(3);
      }
    } catch (e) {
      return null;
    }
    if (pos !== text.length) return null;
    var date = new Date(year, month, day);
    return date.getFullYear() === year && date.getMonth() === month && date.getDate() === day ? date : null;
  };
})();
