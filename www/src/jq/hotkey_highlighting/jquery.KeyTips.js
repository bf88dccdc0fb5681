/*
 * KeyTips: shows the access keys of a page while Alt is held down.
 *
 *   $("body").keyTips(options);   // starts (again) on the elements below the body
 *   $.keyTips.show(); $.keyTips.hide(); $.keyTips.destroy();
 *
 * Options: highlightMode "popup" (a tip with the class popupClass beside every
 * element that has an accesskey, placed by offsets[label|button|anchor|text|
 * other]) or "toggleClass" (highlightClass on the elements); accessKeyTag: a
 * one-letter element of that tag inside an element's text gives the element
 * (a label: the input it is for) that letter as its access key.
 */
(function ($) {
  var defaults = {
    highlightClass: "KeyTips__highlighted",
    popupClass: "KeyTips__popup",
    highlightMode: "popup",
    accessKeyTag: "em",
    offsets: {
      label: { left: -20, top: 2 },
      button: { left: -3, top: -3 },
      anchor: { left: -2, top: 9 },
      text: { left: -3, top: -3 },
      other: { left: -3, top: -3 }
    }
  };
  var state = null;

  function kindOf(el) {
    var tag = el.tagName.toLowerCase(), type = (el.getAttribute("type") || "text").toLowerCase();
    if (tag === "label") return "label";
    if (tag === "button" || (tag === "input" && /^(button|submit|reset|image)$/.test(type))) return "button";
    if (tag === "a") return "anchor";
    if (tag === "textarea" || (tag === "input" && !/^(checkbox|radio|file|hidden)$/.test(type))) return "text";
    return "other";
  }

  function markAccessKeys(root, tag) {
    if (!tag) return;
    root.find(tag).each(function () {
      var letter = $.trim($(this).text());
      if (letter.length !== 1) return;
      var owner = $(this).parent();
      var target = owner;
      if (owner.is("label") && owner.attr("for")) {
        var input = document.getElementById(owner.attr("for"));
        if (input) target = $(input);
      }
      if (!target.attr("accesskey")) target.attr("accesskey", letter.toLowerCase());
    });
  }

  function show() {
    if (!state || state.shown) return;
    state.shown = true;
    var o = state.options;
    state.root.find("[accesskey]").filter(":visible").each(function () {
      var el = $(this);
      if (o.highlightMode === "toggleClass") {
        el.addClass(o.highlightClass);
        state.highlighted.push(el);
        return;
      }
      var off = o.offsets[kindOf(this)] || o.offsets.other || { left: 0, top: 0 };
      var pos = el.offset();
      var tip = $("<span></span>").addClass(o.popupClass).text(String(el.attr("accesskey")).toUpperCase())
        .css({ position: "absolute", left: pos.left + (off.left || 0), top: pos.top + (off.top || 0) })
        .appendTo(document.body);
      state.tips.push(tip);
    });
  }

  function hide() {
    if (!state || !state.shown) return;
    state.shown = false;
    $.each(state.tips, function () { this.remove(); });
    $.each(state.highlighted, function () { this.removeClass(state.options.highlightClass); });
    state.tips = [];
    state.highlighted = [];
  }

  function destroy() {
    if (!state) return;
    hide();
    $(document).off(".keyTips");
    $(window).off(".keyTips");
    state = null;
  }

  $.fn.keyTips = function (options) {
    destroy();
    state = {
      root: this, options: $.extend(true, {}, defaults, options || {}), shown: false, tips: [], highlighted: []
    };
    markAccessKeys(this, state.options.accessKeyTag);
    $(document).on("keydown.keyTips", function (e) {
      if (e.keyCode === 18) show();
      else if (!e.altKey) hide();
    }).on("keyup.keyTips", function (e) {
      if (e.keyCode === 18) hide();
    }).on("mousedown.keyTips", hide);
    $(window).on("blur.keyTips", hide);
    return this;
  };

  $.keyTips = { show: show, hide: hide, destroy: destroy, active: function () { return state !== null; } };
})(jQuery);
