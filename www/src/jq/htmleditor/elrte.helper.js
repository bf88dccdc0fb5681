/*
 * The HTML editor's helper: the editor follows the size of its control's element (_container) when
 * "responsiveToContainer" is on, looking every "updateSizeInterval" ms (50 by default) and refreshing
 * only when that size changed; "resizable" off keeps the size it started with.
 */
(function ($) {
  if (!window.elRTE) return;
  elRTE.afterCreate = function (rte) {
    var o = rte.o, $c = o._container ? $(o._container) : $();
    if (!$c.length || o.responsiveToContainer === false || o.resizable === false) return;
    var last = $c.width() + "x" + $c.height();
    rte.sizeTimer = setInterval(function () {
      if (!document.body.contains(rte.editor[0])) {
        clearInterval(rte.sizeTimer);
        return;
      }
      var now = $c.width() + "x" + $c.height();
      if (now !== last) {
        last = now;
        rte.refreshSize();
      }
    }, Math.max(parseInt(o.updateSizeInterval, 10) || 50, 20));
  };
})(jQuery);
