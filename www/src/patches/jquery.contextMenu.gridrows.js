/*
 * The grid's header rows are rows (role "row") for a screen reader, where jqGrid made them "rowheader", a
 * cell's role. The selectors a grid gives the context menu for its column headers still find them by that
 * role ("tr[role=rowheader].ui-jqgrid-labels"): the menu reads them as the label rows they name, when it is
 * made and when it is taken down, so that the same selector string finds its menu again.
 */
(function ($) {
	"use strict";
	if (!$ || !$.contextMenu) return;

	var HEADER_ROW = /tr\[role=(["']?)rowheader\1\]\.ui-jqgrid-labels/g;
	function mapped(selector) {
		return typeof selector === "string" ? selector.replace(HEADER_ROW, "tr.ui-jqgrid-labels") : selector;
	}
	var plugin = $.contextMenu;
	$.contextMenu = function (operation, options) {
		if (typeof operation !== "string") {
			options = operation;
			operation = "create";
		}
		if (typeof options === "string") options = mapped(options);
		else if (options && typeof options.selector === "string") options = $.extend({}, options, { selector: mapped(options.selector) });
		return plugin.call(this, operation, options);
	};
	$.extend($.contextMenu, plugin);
})(window.jQuery);
