/*
 * MapQuery widget: feature information.
 *
 *   $(el).mqFeatureInfo({map: "#mapId", title: "Feature information",
 *                        contents: function (feature) {...}})
 *
 * A click on a feature of the map shows, in the widget's element, the title and
 * the feature's contents: what contents answers (text, or an element), else
 * the feature's attributes as a list. feature.data holds the attributes.
 */
(function ($) {
  "use strict";
  $.fn.mqFeatureInfo = function (options) {
    var o = $.extend({ map: null, title: "Feature information", contents: null }, options);
    return this.each(function () {
      var mq = $(o.map).data("mapQuery");
      if (!mq) return;
      var $el = $(this).empty().addClass("mq-featureinfo");
      $("<div class='mq-featureinfo-title'></div>").text(String(o.title)).appendTo($el);
      var $body = $("<div class='mq-featureinfo-body'></div>").appendTo($el);
      mq.olMap.on("singleclick", function (e) {
        var feature = mq.olMap.forEachFeatureAtPixel(e.pixel, function (f) { return f; });
        $body.empty();
        if (!feature) return;
        var c = $.MapQuery.featureContents($.MapQuery.featureOf(feature), o.contents);
        if (c && (c.jquery || c.nodeType)) $body.append(c);
        else $body.text(c == null ? "" : String(c));
      });
    });
  };
})(jQuery);
