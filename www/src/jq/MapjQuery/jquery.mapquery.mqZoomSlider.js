/*
 * MapQuery widget: zoom slider.
 *
 *   $(el).mqZoomSlider({map: "#mapId"})
 *
 * A slider from the map's least to its greatest zoom level; moving it zooms the
 * map, and zooming the map moves it.
 */
(function ($) {
  "use strict";
  $.fn.mqZoomSlider = function (options) {
    var o = $.extend({ map: null }, options);
    return this.each(function () {
      var mq = $(o.map).data("mapQuery");
      if (!mq) return;
      var view = mq.olMap.getView();
      var min = Math.floor(view.getMinZoom ? view.getMinZoom() : 0), max = Math.ceil(view.getMaxZoom ? view.getMaxZoom() : 28);
      var $el = $(this).empty().addClass("mq-zoomslider");
      var $input = $("<input type='range' step='1'>").attr({ min: min, max: max, "aria-label": "Zoom level" })
        .val(Math.round(view.getZoom() || 0)).appendTo($el);
      $input.on("input change", function () { view.setZoom(+this.value); });
      view.on("change:resolution", function () {
        var z = view.getZoom();
        if (typeof z === "number") $input.val(Math.round(z));
      });
    });
  };
})(jQuery);
