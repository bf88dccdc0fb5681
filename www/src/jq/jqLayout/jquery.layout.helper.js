/*
 * The border layout's page side: its panes' fixed handlers call these to write a pane's state,
 * {"height","width","isClosed","isHidden"}, into the pane's input "<pane id>_DATA", which the
 * next submit or callback posts to the server.
 */
(function ($) {
  "use strict";

  function paneOf(panelElem) {
    var $p = panelElem && panelElem.jquery ? panelElem : $(panelElem);
    return $p.length && $p[0].id ? $p : null;
  }

  // A pane that is closed or hidden shows no size: its sizes go as 0, which keep the server's.
  function writeState($p, panelState) {
    var s = panelState || {}, shown = $p.is(":visible");
    var data = {
      height: shown ? Math.round($p.outerHeight()) : 0,
      width: shown ? Math.round($p.outerWidth()) : 0,
      isClosed: !!s.isClosed,
      isHidden: !!s.isHidden
    };
    ZQSetHiddenInputVal($p[0].id + "_DATA", JSON.stringify(data));
  }

  // Whenever the plugin gives a pane another size, the page's layout engine lays the pane's
  // children out in the pane's client area.
  $(document).on("layoutpaneresize", ".ui-layout-pane", function (e) {
    if (e.target !== this || typeof this.UpdateRects !== "function" || !$(this).is(":visible")) return;
    this.UpdateRects(this.clientWidth, this.clientHeight);
  });

  /** The state when a show, hide, open or close starts: written once the action has run. */
  window._updatePanelState = function (panelElem, panelState) {
    var $p = paneOf(panelElem);
    if (!$p) return;
    setTimeout(function () { writeState($p, panelState); }, 0);
  };

  /** The state when a resize of the pane ends. */
  window.jqlayout_zqresize = function (panelName, panelElem, panelState) {
    var $p = paneOf(panelElem);
    if (!$p) return true;
    writeState($p, panelState);
    return true;
  };
})(jQuery);
