/*
 * Helpers of the searchable drop-down (select2 under jq/dropdown/):
 *   ZQIsRTL(element)                      whether the element is laid out right to left;
 *   ZQHighlightDropDown(element, cls, on) marks (or unmarks) the visible widget of a
 *                                         validated SELECT or INPUT with the error class;
 *   validator method "zqjqdropdown"       a single drop-down is filled when its value is
 *                                         not empty (the plugin's "required" sees the
 *                                         SELECT's placeholder option as a choice).
 */
(function ($) {
  "use strict";

  window.ZQIsRTL = function (element) {
    var $el = $(element);
    if (!$el.length) return false;
    var dir = $el.closest("[dir]").attr("dir");
    if (dir) return String(dir).toLowerCase() === "rtl";
    return $el.css("direction") === "rtl";
  };

  // The mark goes on the element too: the widget copies the element's
  // classes to its container whenever an attribute of the element changes
  // (the validation plugin sets aria-invalid), which would drop a mark put
  // on the container alone.
  window.ZQHighlightDropDown = function (element, errorClass, on) {
    if (!element || !element.id) return;
    var $container = $("#s2id_" + element.id.replace(/([^\w-])/g, "\\$1"));
    var target = $(element).add($container);
    var classes = String(errorClass || "");
    if (on) target.addClass(classes);
    else target.removeClass(classes);
  };

  function filled(value, element) {
    var v = $(element).val();
    if ($.isArray(v)) return v.length > 0;
    return v !== null && v !== undefined && $.trim(String(v)) !== "";
  }

  // The validation plugin may come after this file (it is linked by the
  // first validated control of the page): the method is added as soon as
  // the plugin is there.
  function addMethod() {
    if (!$.validator || $.validator.methods.zqjqdropdown) return;
    $.validator.addMethod("zqjqdropdown", filled, function () { return $.validator.messages.required; });
  }
  window.ZQAddDropDownValidator = addMethod;
  addMethod();
  $(addMethod);
})(window.ZQJQuery || jQuery);
