// The splitter between the editor's grid and its chart: dragging it gives the
// grid more or less of the width.
(function ($) {
  $.fn.resizableColumns = function (left, onMove) {
    return this.each(function () {
      var bar = $(this), box = bar.parent();
      bar.on("mousedown.resizableColumns", function (e) {
        e.preventDefault();
        var x0 = e.pageX, w0 = left.outerWidth();
        $(document).on("mousemove.resizableColumns", function (m) {
          var w = Math.max(80, Math.min(box.width() - 80, w0 + m.pageX - x0));
          left.css("width", w + "px");
          if (onMove) onMove(w);
        }).on("mouseup.resizableColumns", function () {
          $(document).off(".resizableColumns");
        });
      });
    });
  };
})(jQuery);
