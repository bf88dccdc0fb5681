/*
 * Helpers of the searchable drop-down (select2 under jq/dropdown/):
 *   ZQIsRTL(element)                      whether the element is laid out right to left;
 *   ZQHighlightDropDown(element, cls, on) marks (or unmarks) the visible widget of a
 *                                         validated SELECT or INPUT with the error class;
 *   validator method "zqjqdropdown"       a single drop-down is filled when its value is
 *                                         not empty (the plugin's "required" sees the
 *                                         SELECT's placeholder option as a choice);
 *   ZQJoinDropDownValidator(v, element)   a drop-down joins a form validator another
 *                                         control made: its hidden element is checked
 *                                         and marked on the visible widget;
 *   the single widget's clear             also clears a choice the server wrote itself.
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

  // The validator of a form is made by the first control that asks, with its
  // settings: it skips hidden elements (the drop-down's SELECT or INPUT sits
  // hidden behind its widget) and marks the element itself. A drop-down that
  // comes later is checked all the same and marked where it is seen; the
  // other controls keep what their settings say.
  window.ZQJoinDropDownValidator = function (validator, element) {
    if (!validator || !element) return;
    var s = validator.settings;
    var ignore = s.ignore;
    s.ignore = function (i, el) {
      if (el === element) return false;
      return ignore ? $(el).is(ignore) : false;
    };
    $.each(["highlight", "unhighlight"], function (k, name) {
      var previous = s[name];
      s[name] = function (el, errorClass, validClass) {
        if (previous) previous.call(this, el, errorClass, validClass);
        if (el === element) window.ZQHighlightDropDown(el, errorClass, name === "highlight");
      };
    });
  };
  addMethod();
  $(addMethod);

  // A choice the server shows by itself (its text in the chosen span, its
  // value in the element) leaves the widget without data of its own, and the
  // widget's clear does nothing without it: the choice would stay shown and
  // held, and go back to the server with the next opening of the list. Such
  // a choice is cleared all the same, with the widget's own events.
  function clearWrittenChoice() {
    var s2 = window.Select2;
    var single = s2 && s2["class"] && s2["class"].single;
    if (!single || single.prototype.zqClearsWrittenChoice) return;
    var clear = single.prototype.clear;
    single.prototype.clear = function (triggerChange) {
      var held = this.select ? "" : this.opts.element.val();
      if (this.selection.data("select2-data") || held === "" || held === null || held === undefined)
        return clear.apply(this, arguments);
      var chosen = this.selection.find(".select2-chosen");
      var data = { id: held, text: chosen.text() };
      var evt = $.Event("select2-clearing");
      this.opts.element.trigger(evt);
      if (evt.isDefaultPrevented()) return;
      this.opts.element.val("");
      chosen.empty();
      this.setPlaceholder();
      if (triggerChange !== false) {
        this.opts.element.trigger({ type: "select2-removed", val: held, choice: data });
        this.triggerChange({ removed: data });
      }
    };
    single.prototype.zqClearsWrittenChoice = true;
  }
  clearWrittenChoice();
  $(clearWrittenChoice);
})(window.ZQJQuery || jQuery);
