/*
 * Our additions to jQuery contextMenu: the item type "zqcustom" (the element "#<zqcustomId>"
 * moved into the item) and the menu option "uiTheme" (the menu drawn in the jQuery UI theme).
 */
(function ($) {
	"use strict";
	if (!$.contextMenu) { return; }

	$("<style type='text/css'>" +
		".context-menu-list.zq-cm-uitheme{padding:2px}" +
		".context-menu-list.zq-cm-uitheme .context-menu-item{background:none;border:1px solid transparent}" +
		".context-menu-list.zq-cm-uitheme .context-menu-item.hover{border-width:1px}" +
		".context-menu-item .zq-cm-icon{display:inline-block;vertical-align:middle;margin-right:4px}" +
		".context-menu-item.zq-cm-has-icon{background-image:none}" +
		"</style>").appendTo("head");

	$.contextMenu.types = $.contextMenu.types || {};
	$.contextMenu.types.zqcustom = function (item, opt, root) {
		// The id may come with or without its "#".
		var id = String(item.zqcustomId || "").replace(/^#/, "");
		var $content = $(id ? document.getElementById(id) : []);
		this.addClass("context-menu-zqcustom");
		// The menu is built once and kept, so the element lives in its item from now on.
		if ($content.length) {
			$content.appendTo(this).show();
		}
	};

	function themed(menu) {
		menu.find(".context-menu-list").addBack(".context-menu-list")
			.addClass("zq-cm-uitheme ui-widget ui-widget-content ui-corner-all");
		menu.find(".context-menu-item").not(".context-menu-separator")
			.unbind(".zqtheme")
			.bind("mouseenter.zqtheme", function () { $(this).addClass("ui-state-hover"); })
			.bind("mouseleave.zqtheme", function () { $(this).removeClass("ui-state-hover"); });
	}

	var original = $.contextMenu;
	var wrapper = function (operation, options) {
		if (typeof operation === "object" && operation && operation.uiTheme) {
			var o = operation, show = o.events && o.events.show;
			o.className = ((o.className || "") + " zq-cm-uitheme ui-widget ui-widget-content ui-corner-all").replace(/^ /, "");
			o.events = $.extend({}, o.events, {
				show: function (opt) {
					themed(opt.$menu);
					return show ? show.apply(this, arguments) : true;
				}
			});
		}
		return original.apply(this, arguments);
	};
	$.extend(wrapper, original);
	$.contextMenu = wrapper;
}(jQuery));
