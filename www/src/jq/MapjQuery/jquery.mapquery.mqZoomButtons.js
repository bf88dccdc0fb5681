/*
 * MapQuery widget: zoom buttons.
 *
 *   $(el).mqZoomButtons({map: "#mapId", home: false})
 *
 * A "+" and a "-" button zoom the map in and out by one level; with home set, a
 * third button brings the map back to the centre and zoom it had when the
 * widget started.
 */
(function ($) {
  "use strict";
  $.fn.mqZoomButtons = function (options) {
    var o = $.extend({ map: null, home: false }, options);
    return this.each(function () {
      var mq = $(o.map).data("mapQuery");
      if (!mq) return;
      var view = mq.olMap.getView();
      var start = { center: view.getCenter(), zoom: view.getZoom() };
      var $el = $(this).empty().addClass("mq-zoombuttons");
      function button(cls, text, label, action) {
        $("<button type='button'></button>").addClass(cls).text(text).attr({ title: label, "aria-label": label })
          .on("click", function (e) { e.preventDefault(); action(); }).appendTo($el);
      }
      function zoomBy(delta) {
        var z = view.getZoom();
        if (typeof z === "number") view.setZoom(Math.max(0, z + delta));
      }
      button("mq-zoombuttons-plus", "+", "Zoom in", function () { zoomBy(1); });
      button("mq-zoombuttons-minus", "\u2212", "Zoom out", function () { zoomBy(-1); });
      if (o.home) {
        button("mq-zoombuttons-home", "\u2302", "Zoom to the start", function () {
          if (start.center) view.setCenter(start.center);
          if (typeof start.zoom === "number") view.setZoom(start.zoom);
        });
      }
    });
  };
})(jQuery);
