/*
 * A small colour picker for the paint canvas's menu: $(el).wColorPicker({color, onSelect(hex)}) opens a
 * grid of colour swatches below the element; a click picks one and closes it, Escape or a click
 * elsewhere closes it. $(el).wColorPicker("close") closes it from outside.
 */
(function ($) {
  var COLORS = ["#000000", "#444444", "#888888", "#CCCCCC", "#FFFFFF", "#FF0000", "#FF8800", "#FFFF00",
    "#88FF00", "#00FF00", "#00FF88", "#00FFFF", "#0088FF", "#0000FF", "#8800FF", "#FF00FF", "#FF0088", "#884400"];

  function close($el) {
    var $p = $el.data("wColorPicker");
    if ($p) $p.remove();
    $el.removeData("wColorPicker");
    $(document).off(".wColorPicker");
  }

  $.fn.wColorPicker = function (opts) {
    return this.each(function () {
      var $el = $(this);
      close($el);
      if (opts === "close") return;
      var o = $.extend({ color: "#000000", onSelect: $.noop }, opts);
      var $p = $('<div class="_wColorPicker" role="listbox" aria-label="Colours"></div>');
      $.each(COLORS, function (i, c) {
        $('<button type="button" class="_wColorPicker_swatch" role="option"></button>')
          .css("background-color", c).attr({ title: c, "aria-label": c, "data-color": c,
            "aria-selected": String(c.toUpperCase() === String(o.color).toUpperCase()) })
          .appendTo($p);
      });
      var pos = $el.position();
      $p.css({ left: pos.left, top: pos.top + $el.outerHeight() }).insertAfter($el);
      $p.on("click", "button", function (e) {
        e.stopPropagation();
        var c = $(this).attr("data-color");
        close($el);
        o.onSelect.call($el[0], c);
      });
      $el.data("wColorPicker", $p);
      setTimeout(function () {
        $(document).on("click.wColorPicker", function (e) { if (!$.contains($p[0], e.target)) close($el); })
          .on("keydown.wColorPicker", function (e) { if (e.keyCode === 27) close($el); });
      }, 0);
    });
  };
})(jQuery);
