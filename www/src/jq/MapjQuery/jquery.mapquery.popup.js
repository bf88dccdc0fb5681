/*
 * MapQuery popup: $.MapQuery.popup(mq) answers a popup of the map: an overlay
 * with a title, a close button and a body, opened at a map coordinate.
 *   popup.open(coordinate, title, contentsElementOrText, padding)  popup.close()
 * Text is put in as text; an element is put in as it is.
 */
(function ($) {
  "use strict";
  $.MapQuery = $.MapQuery || {};
  $.MapQuery.popup = function (mq) {
    var $box = $("<div class='mq-popup' role='dialog'></div>").hide();
    var $head = $("<div class='mq-popup-head'></div>").appendTo($box);
    var $title = $("<span class='mq-popup-title'></span>").appendTo($head);
    $("<button type='button' class='mq-popup-close' aria-label='Close'>\u00d7</button>").appendTo($head)
      .on("click", function (e) { e.preventDefault(); popup.close(); });
    var $body = $("<div class='mq-popup-body'></div>").appendTo($box);
    var overlay = new ol.Overlay({ element: $box[0], positioning: "bottom-center", offset: [0, -8], stopEvent: true });
    mq.olMap.addOverlay(overlay);
    var popup = {
      element: $box,
      open: function (coordinate, title, contents, padding) {
        $title.text(String(title || ""));
        $body.empty().css("padding", (Math.max(0, +padding || 0)) + "px");
        if (contents && (contents.jquery || contents.nodeType)) $body.append(contents);
        else $body.text(contents == null ? "" : String(contents));
        $box.show();
        overlay.setPosition(coordinate);
      },
      close: function () { overlay.setPosition(undefined); $box.hide(); }
    };
    return popup;
  };
})(jQuery);
