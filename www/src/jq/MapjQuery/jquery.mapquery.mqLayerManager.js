/*
 * MapQuery widget: layer manager.
 *
 *   $(el).mqLayerManager({map: "#mapId", title: "Layer Manager"})
 *
 * Lists the map's layers, top first, each with a box that shows or hides it, a
 * slider for its opacity and its legend; the list follows the map's changes.
 */
(function ($) {
  "use strict";
  var seq = 0;
  $.fn.mqLayerManager = function (options) {
    var o = $.extend({ map: null, title: "Layer Manager" }, options);
    return this.each(function () {
      var $map = $(o.map), mq = $map.data("mapQuery");
      if (!mq) return;
      var $el = $(this).empty().addClass("mq-layermanager");
      if (o.title) $("<div class='mq-layermanager-title'></div>").text(String(o.title)).appendTo($el);
      var $list = $("<ul class='mq-layermanager-list'></ul>").appendTo($el);
      function draw() {
        $list.empty();
        $.each(mq.layers(), function (i, layer) {
          var id = "mqlm" + ++seq;
          var $item = $("<li class='mq-layermanager-layer'></li>").attr("data-layer", layer.id).appendTo($list);
          $("<input type='checkbox' class='mq-layermanager-visible'>").attr("id", id).prop("checked", layer.visible())
            .on("change", function () { layer.visible(this.checked); }).appendTo($item);
          $("<label class='mq-layermanager-label'></label>").attr("for", id).text(String(layer.label)).appendTo($item);
          $("<input type='range' class='mq-layermanager-opacity' min='0' max='100' step='5'>")
            .attr("aria-label", "Opacity of " + layer.label).val(Math.round(layer.opacity() * 100))
            .on("input change", function () { layer.opacity(+this.value / 100); }).appendTo($item);
          if ($.MapQuery.legend) $item.append($.MapQuery.legend(layer));
        });
      }
      draw();
      $map.on("mqLayersChanged", function () {
        // A change made through this list keeps the focus where it is.
        if (!$.contains($el[0], document.activeElement)) draw();
      });
    });
  };
})(jQuery);
