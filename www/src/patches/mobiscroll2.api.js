/*
 * The wheel picker under Mobiscroll 2.5.2's names, on the 2.0.3-compatible picker above it:
 *   $(el).mobiscroll().<preset>(options)   starts it (date, time, datetime; the presets present)
 *   $(el).mobiscroll("<method>", ...)       setValue(values, fill), option, show, hide, enable,
 *                                          disable, isDisabled, getDate, destroy
 * display "modal", "inline", "bubble" (next to its input), "top" and "bottom"; showNow with nowText;
 * animate names a class ("dw-anim-<name>"); lang picks the texts a language file registered in
 * $.mobiscroll.i18n; theme the option values of a theme script and its class.
 */
(function ($) {
  "use strict";
  $.mobiscroll = $.scroller;
  // 2.5 fades its box in unless told otherwise.
  $.scroller.defaults.animate = "fade";
  $.fn.mobiscroll = function (method) {
    if (typeof method === "string") return $.fn.scroller.apply(this, arguments);
    var el = this, api = {};
    $.each($.scroller.presets, function (name, preset) {
      if (typeof preset !== "function") return;
      api[name] = function (options) { return el.scroller($.extend({}, options, { preset: name })); };
    });
    return api;
  };
})(jQuery);
