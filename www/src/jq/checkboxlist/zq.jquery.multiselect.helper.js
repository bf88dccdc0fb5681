/*
 * Page functions of the check-box list (the multiselect widget under jq/checkboxlist/):
 *   UpdateHiddenInputValue(widget, name)  the values of the widget's checked boxes, joined
 *                                         by "^", into the hidden input `name`, their number
 *                                         into `name` + "_COUNT"; both marked for posting.
 *                                         A value holding "^" or starting with a double
 *                                         quote is written quoted, its quotes doubled.
 *   _multiselectSetSelected(box, state)   checks or unchecks boxes of an open widget (and
 *                                         their options) without a click, then updates the
 *                                         widget's text and the hidden inputs.
 */
(function ($) {
  "use strict";

  function quoted(value) {
    value = String(value);
    if (value.indexOf("^") < 0 && value.charAt(0) !== "\"") return value;
    return "\"" + value.replace(/"/g, "\"\"") + "\"";
  }

  window.UpdateHiddenInputValue = function (widget, name) {
    var $widget = $(widget);
    if (!$widget.length || !($widget.data("echMultiselect") || $widget.data("ech-multiselect") ||
        $widget.data("multiselect"))) return;
    var $checked = $widget.multiselect("getChecked");
    var values = [];
    $checked.each(function () { values.push(quoted(this.value)); });
    window.ZQSetHiddenInputVal(name, values.join("^"));
    window.ZQSetHiddenInputVal(name + "_COUNT", String($checked.length));
  };

  window._multiselectSetSelected = function (box, state) {
    var $boxes = $(box);
    if (!$boxes.length) return;
    var checked = !!state;
    var selects = [];
    $boxes.each(function () {
      this.checked = checked;
      $(this).attr("aria-selected", checked ? "true" : null);
      // The widget names its boxes "multiselect_" + the SELECT's id.
      var id = String(this.name || "").replace(/^multiselect_/, "");
      var select = id ? document.getElementById(id) : null;
      if (!select) return;
      var value = this.value;
      $(select).find("option").filter(function () { return this.value === value; }).prop("selected", checked);
      if ($.inArray(select, selects) < 0) selects.push(select);
    });
    $.each(selects, function () {
      var $select = $(this);
      $select.multiselect("update");
      window.UpdateHiddenInputValue($select, this.id.replace(/_JQ$/, "") + "_CHECKED");
    });
  };
})(jQuery);
