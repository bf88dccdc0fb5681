/*
 * The panel list's page side.
 *
 * ZQGetPanelIndex($ul, e): the index of the item a click on the list hit (its "data-pnlindex"), or
 * nothing for a click beside the items, on a sub-header or on a disabled item.
 *
 * ZQListFilter(input, $ul, triggers, delay, foundClass): filters the list's items by the text typed
 * into the input. An item matches when its "filtertext" holds the typed text (any case); matches
 * get the class foundClass, the others are hidden; a sub-header stays while one of its items
 * matches. Once the text narrows the list to one item, the events named in triggers ("click",
 * "focus") are triggered on it. The filter runs `delay` milliseconds after the last key.
 */
(function ($) {
  "use strict";

  var SUBHEADER = "panellist-nav-item-li-subheader";
  var DISABLED = ["vorn-disable-events", "ui-state-disabled"];

  function isDisabled($li) {
    for (var i = 0; i < DISABLED.length; i++) {
      if ($li.hasClass(DISABLED[i])) { return true; }
    }
    return false;
  }

  window.ZQGetPanelIndex = function ($ul, e) {
    var list = $($ul)[0], target = e && e.target;
    if (!list || !target) { return undefined; }
    var $li = $(target).closest("li[data-pnlindex]");
    if (!$li.length || !$.contains(list, $li[0]) || $li.hasClass(SUBHEADER) || isDisabled($li)) { return undefined; }
    var text = String($li.attr("data-pnlindex"));
    return /^\d+$/.test(text) ? parseInt(text, 10) : undefined;
  };

  window.ZQListFilter = function (input, $ul, triggers, delay, foundClass) {
    var $input = $(input), $list = $($ul);
    if (!$input.length || !$list.length) { return; }
    var events = $.isArray(triggers) ? triggers : [];
    var wait = Math.max(0, parseInt(delay, 10) || 0);
    var found = String(foundClass || "");
    var timer = null, lastText = null, lastSingle = null;

    function apply() {
      timer = null;
      var text = $.trim(String($input.val() || "")).toLowerCase();
      if (text === lastText) { return; }
      lastText = text;
      var $items = $list.children("li"), matches = [], $header = null, headerShown = false;
      $items.each(function () {
        var $li = $(this);
        if ($li.hasClass(SUBHEADER)) {
          if ($header && !headerShown && text) { $header.hide(); }
          $header = $li;
          headerShown = !text;
          $li.show();
          if (found) { $li.removeClass(found); }
          return;
        }
        var own = String($li.attr("filtertext") || "").toLowerCase();
        var hit = !text || own.indexOf(text) >= 0;
        $li.toggle(hit);
        if (found) { $li.toggleClass(found, !!text && hit); }
        if (hit) {
          headerShown = true;
          if (text) { matches.push($li); }
        }
      });
      if ($header && !headerShown && text) { $header.hide(); }
      var single = matches.length === 1 ? matches[0] : null;
      if (single && (!lastSingle || lastSingle[0] !== single[0]) && !isDisabled(single)) {
        for (var i = 0; i < events.length; i++) {
          if (events[i] === "click" || events[i] === "focus") { single.trigger(events[i]); }
        }
      }
      lastSingle = single;
    }

    $input.off(".zqlistfilter").on("keyup.zqlistfilter input.zqlistfilter change.zqlistfilter", function () {
      if (timer) { clearTimeout(timer); }
      timer = setTimeout(apply, wait);
    });
    if ($.trim(String($input.val() || ""))) { apply(); }
  };
})(jQuery);
