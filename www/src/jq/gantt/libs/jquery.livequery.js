// The editor's stand-in for livequery: runs a function on the elements a
// selector matches now. The editor binds its own handlers when it draws, so
// nothing has to be watched for later.
(function ($) {
  $.fn.livequery = function (fn) {
    if (typeof fn === "function") this.each(fn);
    return this;
  };
})(jQuery);
