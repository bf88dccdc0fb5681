/*
 * Context-menu utilities: icons on menu items by index.
 */
(function (window, $) {
	"use strict";
	/**
	 * Puts an icon on item `index` (0-based, counting list items) of the menu list `listSel`:
	 * a jQuery UI icon class, or, with isImage true, a picture of that address sized w x h.
	 * The server names the list by its classes ("MENU1.context-menu-list"); a leading "." or "#"
	 * is accepted as well.
	 */
	window.ZQAddCMCustomIcon = function (listSel, index, classOrSrc, isImage, w, h) {
		if (typeof listSel === "string" && !/^[.#\[:]/.test(listSel)) { listSel = "." + listSel; }
		var $item = $(listSel).children("li").eq(index);
		if (!$item.length || !classOrSrc) { return $(); }
		$item.children(".zq-cm-icon").remove();
		var $icon;
		if (isImage) {
			$icon = $("<img class='zq-cm-icon zq-cm-icon-img' alt=''>").attr("src", classOrSrc);
			if (w) { $icon.attr("width", w); }
			if (h) { $icon.attr("height", h); }
		} else {
			$icon = $("<span class='zq-cm-icon ui-icon'></span>").addClass(classOrSrc);
		}
		$item.addClass("zq-cm-has-icon").prepend($icon);
		return $icon;
	};
}(window, jQuery));
