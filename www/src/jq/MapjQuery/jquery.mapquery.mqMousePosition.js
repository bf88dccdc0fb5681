/*
 * MapQuery widget: mouse position.
 *
 *   $(el).mqMousePosition({map: "#mapId", precision: 2, x: "x", y: "y"})
 *
 * Shows where the pointer is over the map, in degrees of longitude (x) and
 * latitude (y), with the given number of decimals and the given names.
 */
(function ($) {
  "use strict";
  $.fn.mqMousePosition = function (options) {
    var o = $.extend({ map: null, precision: 2, x: "x", y: "y" }, options);
    var digits = Math.max(0, Math.min(20, Math.floor(+o.precision) || 0));
    return this.each(function () {
      var mq = $(o.map).data("mapQuery");
      if (!mq) return;
      var map = mq.olMap;
      var $el = $(this).empty().addClass("mq-mouseposition");
      function part(cls, name) {
        var $p = $("<span></span>").addClass(cls).appendTo($el);
        $("<span class='mq-mouseposition-name'></span>").text(String(name) + ": ").appendTo($p);
        return $("<span class='mq-mouseposition-value'></span>").text("\u2013").appendTo($p);
      }
      var $x = part("mq-mouseposition-x", o.x);
      $el.append(" ");
      var $y = part("mq-mouseposition-y", o.y);
      map.on("pointermove", function (e) {
        var p = ol.proj.transform(e.coordinate, map.getView().getProjection(), "EPSG:4326");
        $x.text(p[0].toFixed(digits));
        $y.text(p[1].toFixed(digits));
      });
      $(map.getViewport()).on("mouseleave", function () { $x.text("\u2013"); $y.text("\u2013"); });
    });
  };
})(jQuery);
