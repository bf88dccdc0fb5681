/*! circliful: a percentage circle read from the element's data attributes (MIT) */
// The early circliful form: $(el).circliful() reads "dimension", "text",
// "info", "fontsize", "percent", "fgcolor", "bgcolor", "fill", "type"
// ("half"), "total", "border" ("outline", "inline"), "icon", "iconsize",
// "iconcolor", "animationstep", "startdegree" and "bordersize" from the
// element's data attributes, draws the circle on a canvas (animated up to the
// percentage) and shows the text and info in the middle. Texts are set as
// text, never as markup.
(function ($) {
  "use strict";
  function num(v, d) { var n = parseFloat(v); return isNaN(n) ? d : n; }
  $.fn.circliful = function () {
    return this.each(function () {
      var $el = $(this), d = $el.data();
      var size = num(d.dimension, 200), percent = Math.max(0, Math.min(100, num(d.percent, 0)));
      var half = d.type === "half", width = num(d.bordersize, 10), step = num(d.animationstep, 1);
      var fg = d.fgcolor || "#556b2f", bg = d.bgcolor || "#eeeeee", fill = d.fill || "";
      var start = num(d.startdegree, 0) * Math.PI / 180, border = d.border || "";
      $el.empty().addClass("circliful").css({ width: size + "px", height: (half ? size / 2 : size) + "px" });
      var canvas = $("<canvas/>").attr({ width: size, height: size }).appendTo($el)[0];
      var text = $("<span class='circle-text'/>").css({ lineHeight: (half ? size / 2 : size) + "px",
        fontSize: d.fontsize || "15px", width: size + "px" }).appendTo($el);
      if (d.icon) $("<i/>").addClass("fa " + d.icon).css({ fontSize: d.iconsize || "20px", color: d.iconcolor || "#999999" })
        .appendTo(text);
      text.append(document.createTextNode(d.text === undefined ? "" : String(d.text)));
      if (d.info) $("<span class='circle-info'/>").text(String(d.info)).appendTo($el)
        .css({ top: (half ? size / 4 : size / 2 + 14) + "px", width: size + "px" });
      var ctx = canvas.getContext("2d"), r = size / 2 - width, full = half ? Math.PI : 2 * Math.PI;
      var from = (half ? Math.PI : 1.5 * Math.PI) + start, shown = 0;
      function draw(p) {
        ctx.clearRect(0, 0, size, size);
        ctx.lineWidth = width;
        if (fill) { ctx.beginPath(); ctx.arc(size / 2, size / 2, r, 0, 2 * Math.PI); ctx.fillStyle = fill; ctx.fill(); }
        ctx.beginPath();
        ctx.arc(size / 2, size / 2, border === "inline" ? r - width / 2 : r, from, from + full);
        ctx.lineWidth = border === "outline" ? width + 4 : width;
        ctx.strokeStyle = bg;
        ctx.stroke();
        ctx.beginPath();
        ctx.lineWidth = width;
        ctx.arc(size / 2, size / 2, r, from, from + full * p / 100);
        ctx.strokeStyle = fg;
        ctx.stroke();
      }
      (function grow() {
        shown = Math.min(percent, shown + (step > 0 ? step : percent));
        draw(shown);
        if (shown < percent) setTimeout(grow, 10);
      })();
    });
  };
})(jQuery);
