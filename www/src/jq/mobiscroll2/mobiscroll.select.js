/*
 * The wheel picker's "select" preset: the wheels of a hidden native select (with group:true its
 * optgroups as a first wheel labelled groupLabel), the chosen caption shown in the input
 * "#<select id>_dummy" (made when missing, class inputClass). "Set" selects the option;
 * inst.getSelectVal() answers its value. Disabled options and the values in `invalid` cannot be
 * chosen. Captions are written as text.
 */
(function ($) {
  "use strict";
  $.scroller.presets.select = function (inst) {
    var s = inst.settings, el = inst.el, id = el.attr("id");
    var dummy = $("#" + id + "_dummy");
    if (!dummy.length)
      dummy = $("<input type='text'>").attr("id", id + "_dummy").addClass(s.inputClass || "").insertAfter(el);
    var label = s.label || $("label[for='" + id + "']").text();
    if (label) dummy.attr("aria-label", label);
    el.hide();
    var invalid = (s.invalid || []).map(String);
    var options = el.find("option").map(function () {
      var o = $(this), group = o.parent("optgroup");
      return { val: o.attr("value"), text: o.text(), group: group.length ? el.find("optgroup").index(group) : -1,
        ok: !o.prop("disabled") && invalid.indexOf(o.attr("value")) < 0 };
    }).get().filter(function (o) { return o.ok; });
    var groups = el.find("optgroup").map(function () { return $(this).attr("label"); }).get();
    var grouped = !!s.group && groups.length > 0;
    function optionWheel(group) {
      var list = options.filter(function (o) { return !grouped || o.group === group; });
      return { type: "o", label: s.label || "", exact: true, keys: list.map(function (o) { return o.val; }),
        values: list.map(function (o) { return o.text; }) };
    }
    function byVal(v) { for (var i = 0; i < options.length; i++) if (options[i].val == v) return options[i]; return null; }
    function chosen(values) { return byVal(values[grouped ? 1 : 0]); }
    var groupWheel = { type: "g", exact: true, label: s.groupLabel || "Groups", keys: groups.map(function (g, i) { return i; }), values: groups };
    var initial = byVal(el.val());
    if (initial && !dummy.val()) dummy.val(initial.text);
    return {
      input: dummy,
      wheels: grouped ? [groupWheel, optionWheel(0)] : [optionWheel(-1)],
      wheelsFor: grouped ? function (values) {
        var g = +values[0];
        if (groupWheel.keys.indexOf(g) < 0) g = 0;
        return [groupWheel, optionWheel(g)];
      } : null,
      formatResult: function (values) { var o = chosen(values); return o ? o.text : ""; },
      parseValue: function () {
        var o = byVal(el.val()) || options[0];
        return o ? (grouped ? [o.group, o.val] : [o.val]) : [];
      },
      // The server sends the option's value alone.
      fromServer: function (values) {
        var o = byVal(values[0]);
        return o && grouped ? [o.group, o.val] : values;
      },
      getSelectVal: function (values) { var o = chosen(values); return o ? o.val : ""; },
      onSet: function (values) { var o = chosen(values); if (o) el.val(o.val); }
    };
  };
})(jQuery);
