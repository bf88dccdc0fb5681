/*
 * Mobile page helper: which click event to bind, full-height content, collapsible-set state.
 * (The shared page functions are built into this file in front of this part.)
 */
(function (window, document, $) {
	"use strict";

	/**
	 * The event name(s) to bind for a "click" on the element of that id: the fast tap event where
	 * the page has it, otherwise jQuery Mobile's virtual click.
	 */
	window.checkClickEvent = function (id) {
		var $el = id ? $("#" + id) : $();
		if ($el.is("select,input[type=checkbox],input[type=radio]")) { return "change"; }
		return $.event.special.fastclick ? "fastclick" : "vclick";
	};

	/** Sizes the content element (the event's data) to what the window leaves below the header and above the footer. */
	window.DoFullContentHeight = function (event) {
		var d = event && event.data, $c = $(d && d.content ? d.content : d);
		if (!$c.length) { return; }
		var $page = $c.closest(".ui-page"), used = 0;
		$page.children(".ui-header,.ui-footer,[data-role=header],[data-role=footer]").each(function () {
			used += $(this).outerHeight();
		});
		var h = $(window).height() - used - ($c.outerHeight() - $c.height());
		$c.addClass("zq-full-content").height(Math.max(0, h));
	};

	/**
	 * Writes "index=true|false,..." (true: expanded) for every block of class tabClass into the input
	 * of that name and marks it changed.
	 */
	window.ZQUpdateAccHiddenInput = function (inputName, tabClass) {
		var parts = [];
		// Each block by its own index in the set and its collapsed state, as the server keeps them.
		$("." + tabClass).each(function () {
			parts.push($(this).data("acctabindex") + "=" + ($(this).hasClass("ui-collapsible-collapsed") ? "true" : "false"));
		});
		return window.ZQSetHiddenInputVal(inputName, parts.join(","));
	};
}(window, document, jQuery));
