/*
 * The markup editor's server calls, after markItUp has been applied to the textarea:
 *   $(textarea).zqmarkitup()                                   marks the editor ready
 *   $(textarea).zqmarkitup("replaceCaretSelection", {text, insPos})
 *       the text replaces the selection (or goes in at the caret); the caret then stands "before" or
 *       "after" it, or the text is selected ("select"). The textarea raises "input", as typing does,
 *       so that the new text goes back with the next request.
 */
(function ($) {
  "use strict";

  function changed(area) {
    var e;
    try {
      e = new Event("input", { bubbles: true });
    } catch (x) {
      e = document.createEvent("Event");
      e.initEvent("input", true, false);
    }
    area.dispatchEvent(e);
  }

  var methods = {
    replaceCaretSelection: function (area, arg) {
      arg = arg || {};
      var text = arg.text === undefined || arg.text === null ? "" : String(arg.text);
      var start = area.selectionStart, end = area.selectionEnd, top = area.scrollTop;
      area.focus();
      area.value = area.value.substring(0, start) + text + area.value.substring(end);
      if (arg.insPos === "before") {
        area.setSelectionRange(start, start);
      } else if (arg.insPos === "select") {
        area.setSelectionRange(start, start + text.length);
      } else {
        area.setSelectionRange(start + text.length, start + text.length);
      }
      area.scrollTop = top;
      changed(area);
    }
  };

  $.fn.zqmarkitup = function (method, arg) {
    return this.each(function () {
      if (method === undefined) {
        $(this).addClass("zqmarkitup");
        return;
      }
      if (methods[method]) { methods[method](this, arg); }
    });
  };
})(jQuery);
