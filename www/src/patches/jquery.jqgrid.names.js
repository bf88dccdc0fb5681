/*
 * Names for the fields and buttons the grid builds in the browser, which it leaves without one (a screen reader
 * reads "edit text" or "check box" and nothing more): the pager's page field and rows-per-page list, the row
 * check boxes, the search toolbar's fields, the check boxes of a check-box column, the fields of the search and
 * edit dialogs and the caption's collapse button; a cell's picture gets its column's header as its text. Each takes the text the grid shows for it (the column's header,
 * the dialog's caption cell, the search form's label) or the grid's own texts. The pager's layout table says it is a layout table
 * (the grid calls it a row, which a row of no grid is not).
 * Every grid box and grid dialog is mended when it is built and whenever its content changes.
 */
(function ($) {
	"use strict";
	if (!$ || !$.fn || !$.fn.jqGrid) return;

	function named(el) {
		return el.getAttribute("aria-label") || el.getAttribute("aria-labelledby") || el.getAttribute("title") ||
			(el.id && el.ownerDocument.querySelector("label[for='" + el.id.replace(/['\\]/g, "\\$&") + "']")) ||
			$(el).closest("label").length;
	}
	function text(el) { return el ? $.trim($(el).text()) : ""; }
	function label(el, value) { if (value && !named(el)) el.setAttribute("aria-label", value); }
	// The header text of column `name` of the grid whose table has the id `gridId`.
	function header(gridId, name) { return text(document.getElementById("jqgh_" + gridId + "_" + name)); }

	function mend(box) {
		var gridId = box.id.replace(/^gbox_/, "");
		$(box).find(".ui-pg-table[role=row]").attr("role", "presentation");
		$(box).find("input.ui-pg-input").each(function () { label(this, "Page"); });
		$(box).find("select.ui-pg-selbox").each(function () { label(this, "Rows per page"); });
		$(box).find("a.ui-jqgrid-titlebar-close").each(function () {
			this.setAttribute("role", "button");
			label(this, "Show or hide the grid");
		});
		$(box).find("input.cbox").each(function () {
			label(this, this.id === "cb_" + gridId ? "Select all rows" : "Select row");
		});
		$(box).find(".ui-search-toolbar :input[id^='gs_']").each(function () {
			label(this, "Search " + header(gridId, this.id.slice(3)));
		});
		// A field inside a cell: the column's header names it.
		$(box).find("td[aria-describedby] :input").each(function () {
			var col = $(this).closest("td").attr("aria-describedby");
			if (col.indexOf(gridId + "_") === 0) label(this, header(gridId, col.slice(gridId.length + 1)));
		});
		// A picture of a cell (the picture formatter) shows the column's value: the header names it too.
		$(box).find("td[aria-describedby] img:not([alt])").each(function () {
			var col = $(this).closest("td").attr("aria-describedby");
			if (col.indexOf(gridId + "_") === 0) this.setAttribute("alt", header(gridId, col.slice(gridId.length + 1)));
		});
		// A header check box: its column's header.
		$(box).find("th :input").each(function () { label(this, text($(this).closest("th"))); });
	}

	// The search and edit dialogs: each field is named by the caption cell of its row.
	function mendDialog(dialog) {
		$(dialog).find(":input").not(":button, [type=hidden]").each(function () {
			var cell = $(this).closest("tr").find("td.CaptionTD, td.ui-search-label, td.columns").first();
			label(this, text(cell) || (this.name ? this.name : ""));
		});
	}

	var WATCHED = "div.ui-jqgrid, div.ui-jqdialog, form.filterform";
	var queued = false;
	function mendAll() {
		queued = false;
		$("div.ui-jqgrid[id^='gbox_']").each(function () { mend(this); });
		$("div.ui-jqdialog, div.searchFilter").each(function () { mendDialog(this); });
		// The custom search form (filterGrid) labels its fields "for" the column, not for their ids "sg_<column>".
		$("form.filterform :input[id^='sg_']").each(function () {
			var name = this.id.slice(3);
			label(this, text($(this.form).find("label").filter(function () { return this.htmlFor === name; })[0]));
		});
	}
	function queue() {
		if (queued) return;
		queued = true;
		setTimeout(mendAll, 0);
	}
	if (window.MutationObserver) {
		var watching = false;
		$(function () {
			if (watching) return;
			watching = true;
			new MutationObserver(function (changes) {
				for (var i = 0; i < changes.length; i++) {
					var t = changes[i].target;
					if (t.nodeType === 1 && $(t).closest(WATCHED).length ||
						$(changes[i].addedNodes).filter(WATCHED).length) { queue(); return; }
				}
			}).observe(document.body, { childList: true, subtree: true });
			queue();
		});
	}
})(window.jQuery);
