// The test control's widget: shows its title, calls its click option when
// clicked, and takes option changes from the server's setters.
(function ($) {
  "use strict";
  window.zqtestInits = window.zqtestInits || 0;
  $.fn.zqtest = function (opts, name, value) {
    return this.each(function () {
      var el = $(this);
      if (opts === "option") {
        var o = el.data("zqtest");
        o[name] = value;
        el.text(o.title);
        return;
      }
      var state = $.extend({}, opts);
      el.data("zqtest", state);
      window.zqtestInits++;
      el.text(state.title);
      el.on("click", function (e) {
        var cur = el.data("zqtest");
        if (cur && typeof cur.click === "function") cur.click.call(this, e);
      });
    });
  };
})(jQuery);
