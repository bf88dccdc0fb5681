/*
 * The jQuery UI look of the step wizard (jquery.ui.steps.js): the wizard, its headers, its
 * content and its buttons take the theme's widget and state classes, refreshed after every
 * change of the current step and of the buttons.
 */
(function ($) {
	"use strict";
	$.fn.steps.zqTheme = function (wizard) {
		wizard.addClass("ui-widget zq-steps-ui");
		wizard.children(".content").addClass("ui-widget-content ui-corner-all");
		wizard.find(".steps > ul > li").each(function () {
			var $li = $(this);
			$li.addClass("ui-state-default ui-corner-top")
				.toggleClass("ui-state-active", $li.hasClass("current"))
				.toggleClass("ui-state-disabled", $li.hasClass("disabled"));
		});
		wizard.find(".actions > ul > li").each(function () {
			var $li = $(this);
			$li.children("a").addClass("ui-button ui-widget ui-state-default ui-corner-all")
				.toggleClass("ui-state-disabled", $li.hasClass("disabled"));
		});
	};
	$(document).on("mouseenter mouseleave", ".zq-steps-ui > .actions a, .zq-steps-ui > .steps li:not(.disabled) a",
		function (e) {
			$(this).toggleClass("ui-state-hover", e.type === "mouseenter");
		});
})(jQuery);
