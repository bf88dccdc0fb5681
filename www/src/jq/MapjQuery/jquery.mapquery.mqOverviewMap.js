/*
 * MapQuery widget: overview map.
 *
 *   $(el).mqOverviewMap({map: "#mapId", title: "", position: ["right", "bottom"],
 *                        width: 300, height: 200})
 *
 * A small map of the main map's base layer, drawn in a box of the given size at
 * the given corner of the widget's element, with the main map's view outlined.
 */
(function ($) {
  "use strict";
  $.fn.mqOverviewMap = function (options) {
    var o = $.extend({ map: null, title: "", position: ["right", "bottom"], width: 300, height: 200 }, options);
    var pos = $.isArray(o.position) ? o.position : ["right", "bottom"];
    var horizontal = pos[0] === "left" ? "left" : "right";
    var vertical = pos[1] === "top" ? "top" : "bottom";
    return this.each(function () {
      var mq = $(o.map).data("mapQuery");
      if (!mq) return;
      var $el = $(this).empty().addClass("mq-overviewmap");
      if ($el.css("position") === "static") $el.css("position", "relative");
      var $box = $("<div class='mq-overviewmap-box'></div>").css({ position: "absolute", width: (+o.width || 300) + "px" })
        .css(horizontal, 0).css(vertical, 0).appendTo($el);
      if (o.title) $("<div class='mq-overviewmap-title'></div>").text(String(o.title)).appendTo($box);
      var $target = $("<div class='mq-overviewmap-map'></div>").css("height", (+o.height || 200) + "px").appendTo($box);
      // The lowest layer with tiles is the base map.
      var base = null;
      mq.olMap.getLayers().forEach(function (l) { if (!base && l instanceof ol.layer.Tile && l.getSource()) base = l; });
      var layers = base ? [new ol.layer.Tile({ source: base.getSource() })] : [];
      var control = new ol.control.OverviewMap({
        target: $target[0], layers: layers, collapsed: false, collapsible: false,
        view: new ol.View({ projection: mq.olMap.getView().getProjection() })
      });
      mq.olMap.addControl(control);
      $el.data("mqOverviewMap", control);
    });
  };
})(jQuery);
