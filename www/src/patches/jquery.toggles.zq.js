/*! The calls the toggle button makes of jQuery Toggles 4.0.0 that it does not have itself (MIT) */
// - options "disabled" (the element gets the class "disabled", which the plugin reads),
//   "transition" (a jQuery easing of that name, else "swing") and "jqueryui" (jQuery UI state
//   classes instead of a theme);
// - $(el).togglesState(disabled);
// - the events "toggleOn" and "toggleOff" switch the toggle (and it reports the change as usual);
// - starting the plugin again on an element (a new set of options) replaces the old switch.
(function ($) {
  "use strict";
  var start = $.fn.toggles;
  if (!start) return;

  function jqueryUi(el, on) {
    el.toggleClass("toggles-jqueryui", on);
    if (!on) return;
    el.find(".toggle-slide").addClass("ui-widget ui-corner-all");
    el.find(".toggle-on").addClass("ui-state-active");
    el.find(".toggle-off").addClass("ui-state-default");
    el.find(".toggle-blob").addClass("ui-state-default ui-corner-all");
  }

  function bindTriggers(el) {
    if (el.data("zqToggleTriggers")) return;
    el.data("zqToggleTriggers", true);
    el.on("toggleOn toggleOff", function (e) {
      if (e.target !== this) return;
      var t = el.data("toggles");
      if (t) t.toggle(e.type === "toggleOn");
    });
  }

  $.fn.toggles = function (opts) {
    if (typeof opts === "boolean") return start.call(this, opts);
    var o = $.extend({}, opts || {});
    var disabled = !!o.disabled, ui = !!o.jqueryui;
    if (o.transition && !o.easing) o.easing = $.easing && $.easing[o.transition] ? o.transition : "swing";
    delete o.disabled;
    delete o.jqueryui;
    delete o.transition;
    return this.each(function () {
      var el = $(this);
      start.call(el, o);
      el.toggleClass("disabled", disabled);
      jqueryUi(el, ui);
      bindTriggers(el);
    });
  };

  $.fn.togglesState = function (disabled) {
    return this.each(function () {
      $(this).toggleClass("disabled", !!disabled);
    });
  };
})(jQuery);
