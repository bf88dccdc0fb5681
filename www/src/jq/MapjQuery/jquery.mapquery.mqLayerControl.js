/*
 * MapQuery widget: layer control.
 *
 *   $(el).mqLayerControl({map: "#mapId"})
 *
 * A box per layer of the map, top first, that shows or hides it.
 */
(function ($) {
  "use strict";
  var seq = 0;
  $.fn.mqLayerControl = function (options) {
    var o = $.extend({ map: null }, options);
    return this.each(function () {
      var $map = $(o.map), mq = $map.data("mapQuery");
      if (!mq) return;
      var $el = $(this).empty().addClass("mq-layercontrol");
      function draw() {
        $el.empty();
        $.each(mq.layers(), function (i, layer) {
          var id = "mqlc" + ++seq;
          var $row = $("<div class='mq-layercontrol-layer'></div>").appendTo($el);
          $("<input type='checkbox'>").attr("id", id).prop("checked", layer.visible())
            .on("change", function () { layer.visible(this.checked); }).appendTo($row);
          $("<label></label>").attr("for", id).text(String(layer.label)).appendTo($row);
        });
      }
      draw();
      $map.on("mqLayersChanged", function () { if (!$.contains($el[0], document.activeElement)) draw(); });
    });
  };
})(jQuery);
