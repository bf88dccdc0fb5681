/*
 * jQuery.print compatibility (appended to the plugin): pages pass the 1.0 option name
 * "addGlobalStyles", which the plugin now calls "globalStyles".
 */
(function ($) {
	"use strict";
	var print = $.fn.print;
	if (typeof print !== "function" || print.zqCompat) { return; }
	function mapOptions(o) {
		if (!o || typeof o !== "object" || o.jquery || o.nodeType || !("addGlobalStyles" in o)) { return o; }
		var m = $.extend({}, o);
		if (!("globalStyles" in m)) { m.globalStyles = !!m.addGlobalStyles; }
		delete m.addGlobalStyles;
		return m;
	}
	var compat = function () {
		var args = $.map(arguments, function (a) { return [mapOptions(a)]; });
		return print.apply(this, args);
	};
	compat.zqCompat = true;
	$.print = $.fn.print = compat;
}(jQuery));
