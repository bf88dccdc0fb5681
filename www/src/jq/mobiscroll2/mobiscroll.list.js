/*
 * The wheel picker's "treelist" and "image" presets over a list of entries (li with data-val):
 * a tree list shows one wheel per level of the chosen path (a nested ul/ol holds an entry's
 * sub-entries), an image list one wheel of its entries. The entries' HTML is the page's own
 * markup. The text is the chosen values, each followed by a blank (a tree) or the value (an
 * image), shown in the input "#<list id>_dummy" (made when missing; hidden without showInput).
 */
(function ($) {
  "use strict";
  function listPreset(inst, tree) {
    var s = inst.settings, el = inst.el, id = el.attr("id");
    var dummy = $("#" + id + "_dummy");
    if (!dummy.length)
      dummy = $("<input type='text'>").attr("id", id + "_dummy").addClass(s.inputClass || "").insertAfter(el);
    var label = $("label[for='" + id + "']").text();
    if (label) dummy.attr("aria-label", label);
    if (s.showInput === false) dummy.hide();
    el.hide();
    var invalid = (s.invalid || []).map(String);
    function own(li) {
      var c = $(li).clone();
      c.children("ul,ol").remove();
      return c.html();
    }
    function wheelOf(lis, level) {
      lis = lis.filter(function () { return invalid.indexOf(String($(this).attr("data-val"))) < 0; });
      return { type: "l" + level, label: "", html: true, exact: true, lis: lis,
        keys: lis.map(function () { return String($(this).attr("data-val")); }).get(),
        values: lis.map(function () { return own(this); }).get() };
    }
    function wheelsFor(values) {
      var wheels = [], lis = el.children("li");
      for (var level = 0; lis.length; level++) {
        var w = wheelOf(lis, level);
        if (!w.keys.length) break;
        wheels.push(w);
        if (!tree) break;
        var k = w.keys.indexOf(String(values[level]));
        lis = $(w.lis[k < 0 ? 0 : k]).children("ul,ol").children("li");
      }
      return wheels;
    }
    return {
      input: dummy,
      wheels: wheelsFor([]),
      wheelsFor: tree ? wheelsFor : null,
      formatResult: function (values) {
        return tree ? values.map(function (v) { return v + " "; }).join("") : String(values[0] === undefined ? "" : values[0]);
      },
      parseValue: function () { return []; }
    };
  }
  $.scroller.presets.treelist = function (inst) { return listPreset(inst, true); };
  $.scroller.presets.image = function (inst) { return listPreset(inst, false); };
})(jQuery);
