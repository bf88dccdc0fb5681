/*
 * Three widgets answer to $.fn.multiselect: the check-box list's (jQuery UI MultiSelect Widget,
 * $.ech.multiselect), the two-list multi-select's ($.uix.multiselect) and the grid's column chooser
 * (ui.multiselect, $.ui.multiselect). Whichever file loads last would take every call. This bridge,
 * at the end of all three files, keeps them all: a call goes to the widget that created the element;
 * an element without a widget gets the column chooser's inside a grid's column chooser dialog, the
 * two-list multi-select when a "multiselectChange" handler is bound to it already (its start-up
 * script binds one before the widget is made; the check-box list never does), else the check-box
 * list.
 */
(function ($) {
  "use strict";
  var NAMES = ["ech", "uix", "ui"];
  var reg = $.zqMultiselectBridge = $.zqMultiselectBridge || { ctor: {}, fn: {} };
  // The file that ends here defined one widget's constructor and its $.fn.multiselect.
  $.each(NAMES, function (i, ns) {
    var ctor = $[ns] && $[ns].multiselect;
    if (ctor && reg.ctor[ns] !== ctor && $.fn.multiselect && !$.fn.multiselect.zqBridge) {
      reg.ctor[ns] = ctor;
      reg.fn[ns] = $.fn.multiselect;
    }
  });

  function widgetOf(el) {
    if (reg.fn.ui && ($.data(el, "ui-multiselect") || $(el).closest("[id^='colchooser_']").length)) return reg.fn.ui;
    if (reg.fn.uix && $.data(el, "uix-multiselect")) return reg.fn.uix;
    if (reg.fn.ech && $.data(el, "ech-multiselect")) return reg.fn.ech;
    var events = $._data(el, "events");
    if (reg.fn.uix && events && events.multiselectChange) return reg.fn.uix;
    return reg.fn.ech || reg.fn.uix || reg.fn.ui;
  }

  var bridge = function () {
    var args = arguments, result = this, first = true;
    this.each(function () {
      var fn = widgetOf(this);
      if (!fn) return;
      var r = fn.apply($(this), args);
      // A method that answers a value answers it for the first element, as the widgets do.
      if (first && r !== undefined && !(r && r.jquery && r.length === 1 && r[0] === this)) result = r;
      first = false;
    });
    return result;
  };
  bridge.zqBridge = true;
  $.fn.multiselect = bridge;
})(jQuery);
