/*
 * MapQuery legend: $.MapQuery.legend(layer) answers the element showing a
 * layer's legend ({url, msg}): the picture at url and the message, or nothing.
 * Used by the layer manager.
 */
(function ($) {
  "use strict";
  $.MapQuery = $.MapQuery || {};
  $.MapQuery.legend = function (layer) {
    var legend = layer && layer.legend;
    if (!legend || (!legend.url && !legend.msg)) return $();
    var $legend = $("<div class='mq-legend'></div>");
    if (legend.url) $("<img>").attr({ src: String(legend.url), alt: "Legend of " + layer.label }).appendTo($legend);
    if (legend.msg) $("<span class='mq-legend-msg'></span>").text(String(legend.msg)).appendTo($legend);
    return $legend;
  };
})(jQuery);
