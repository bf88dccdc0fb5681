/*
 * MapQuery widget: feature popup.
 *
 *   $(el).mqPopup({map: "#mapId", title: "Feature popup", padding: 10,
 *                  contents: function (feature) {...}})
 *
 * A click on a feature of the map opens a popup over it with the title and the
 * feature's contents: what contents answers (text, or an element), else the
 * feature's attributes. The widget's element lists the feature last shown.
 */
(function ($) {
  "use strict";
  $.fn.mqPopup = function (options) {
    var o = $.extend({ map: null, title: "Feature popup", padding: 10, contents: null }, options);
    return this.each(function () {
      var mq = $(o.map).data("mapQuery");
      if (!mq || !$.MapQuery.popup) return;
      var $el = $(this).addClass("mq-popup-widget");
      var popup = $.MapQuery.popup(mq);
      mq.olMap.on("singleclick", function (e) {
        var feature = mq.olMap.forEachFeatureAtPixel(e.pixel, function (f) { return f; });
        if (!feature) { popup.close(); return; }
        var f = $.MapQuery.featureOf(feature);
        popup.open(e.coordinate, o.title, $.MapQuery.featureContents(f, o.contents), o.padding);
        $el.text(String(o.title));
      });
    });
  };
})(jQuery);
