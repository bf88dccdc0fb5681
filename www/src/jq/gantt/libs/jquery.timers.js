// One-shot and repeating timers kept on an element under a label, so that a
// new timer of the same label replaces the old one (the editor's deferred
// redraw after a resize).
(function ($) {
  function timers(el) {
    return $.data(el, "zqTimers") || $.data(el, "zqTimers", {});
  }
  $.fn.oneTime = function (delay, label, fn) {
    if (typeof label === "function") { fn = label; label = "default"; }
    return this.each(function () {
      var t = timers(this), el = this;
      if (t[label]) clearTimeout(t[label]);
      t[label] = setTimeout(function () { delete t[label]; fn.call(el); }, delay);
    });
  };
  $.fn.stopTime = function (label) {
    return this.each(function () {
      var t = timers(this);
      $.each(label ? [label] : Object.keys(t), function (i, l) { if (t[l]) { clearTimeout(t[l]); delete t[l]; } });
    });
  };
})(jQuery);
