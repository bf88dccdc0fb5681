/*
 * The roles a screen reader reads of the step wizard, mended after every change of its headers and buttons.
 * jQuery Steps makes each header's list item the tab and leaves the link inside it (a tab takes no control
 * inside it): the link becomes the tab, with the item's selected and disabled state, and the item only holds
 * it. The buttons' list is a menu of links that are its items: the list items between them hold them only, and
 * a button's disabled state is its link's (a hidden item hides its link).
 * The plugin itself keeps reading the items' classes ("current", "disabled"), which stay.
 */
(function ($) {
	"use strict";
	$.fn.steps.zqRoles = function (wizard) {
		wizard.find(".steps > ul > li").each(function () {
			var $li = $(this);
			$li.attr("role", "presentation").removeAttr("aria-selected").removeAttr("aria-disabled");
			$li.children("a").attr({
				role: "tab",
				"aria-selected": $li.hasClass("current") ? "true" : "false",
				"aria-disabled": $li.hasClass("disabled") ? "true" : "false"
			});
		});
		wizard.find(".actions > ul > li").each(function () {
			var $li = $(this);
			$li.attr("role", "presentation").removeAttr("aria-disabled").removeAttr("aria-hidden");
			$li.children("a").attr("aria-disabled", $li.hasClass("disabled") ? "true" : "false");
		});
	};
})(jQuery);
