/*!
 * The pivot table's aggregator names: PivotTable.js 1.6.3 keys its aggregators by English labels
 * ("Count", "Count Unique Values", ...); the server names them "count", "countUnique", ... . This
 * layer keys the same aggregators by those names, in that order, so that the menu shows them, the
 * layout posts them back and "count" (the first) is the default; the fixed pivot makes its aggregator
 * with $.pivotUtilities.aggregators["sum"](["Amount"]).
 */
(function ($) {
  "use strict";

  if (!$.pivotUtilities) { return; }
  var table = $.pivotUtilities.aggregators;
  var names = [
    ["count", "Count"], ["countUnique", "Count Unique Values"], ["listUnique", "List Unique Values"],
    ["sum", "Sum"], ["intSum", "Integer Sum"], ["average", "Average"], ["sumOverSum", "Sum over Sum"],
    ["ub80", "80% Upper Bound"], ["lb80", "80% Lower Bound"],
    ["sumAsFractionOfTotal", "Sum as Fraction of Total"], ["sumAsFractionOfRow", "Sum as Fraction of Rows"],
    ["sumAsFractionOfCol", "Sum as Fraction of Columns"],
    ["countAsFractionOfTotal", "Count as Fraction of Total"],
    ["countAsFractionOfRow", "Count as Fraction of Rows"],
    ["countAsFractionOfCol", "Count as Fraction of Columns"]
  ];
  var found = {}, i, k;
  for (i = 0; i < names.length; i++) { found[names[i][0]] = table[names[i][1]]; }
  // The one table serves the menu (the English locale's) and the scripts: it is changed in place.
  for (k in table) { if (Object.prototype.hasOwnProperty.call(table, k)) { delete table[k]; } }
  for (i = 0; i < names.length; i++) { table[names[i][0]] = found[names[i][0]]; }
}(jQuery));

/*!
 * What the interactive pivot's controls are, for assistive technology: the layout table is no data
 * table, the areas that hold the attributes are lists, and the menus and the filter boxes' search
 * fields have names. Written after the plugin builds its table and after every refresh (the value
 * menus are made again then).
 */
(function ($) {
  "use strict";

  if (!$.fn.pivotUI) { return; }
  function name(el, label) { if (!el.getAttribute("aria-label")) { el.setAttribute("aria-label", label); } }
  function describe(root) {
    root.find("table.pvtUi").attr("role", "presentation");
    root.find("td.pvtAxisContainer").attr("role", "list");
    root.find("select.pvtRenderer").each(function () { name(this, "Renderer"); });
    root.find("select.pvtAggregator").each(function () { name(this, "Aggregator"); });
    root.find("select.pvtAttrDropdown").each(function (i) { name(this, "Attribute " + (i + 1)); });
    root.find("input.pvtSearch").each(function () { name(this, "Filter values"); });
  }
  var pivotUI = $.fn.pivotUI;
  $.fn.pivotUI = function (input, inputOpts, overwrite, locale) {
    var root = this, opts = $.extend({}, inputOpts), refresh = opts.onRefresh;
    opts.onRefresh = function () {
      describe(root);
      return refresh ? refresh.apply(this, arguments) : undefined;
    };
    var result = pivotUI.call(this, input, opts, overwrite, locale);
    describe(root);
    return result;
  };
}(jQuery));
