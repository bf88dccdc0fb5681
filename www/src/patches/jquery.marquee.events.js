/*
 * jQuery.Marquee event layer (appended to the plugin): the plugin raises "beforeStarting",
 * "finished", "paused" and "resumed" as events of the element, while pages hand the four
 * handlers in with the options. The layer binds the handlers an options object carries to
 * the element (replacing the ones an earlier start bound) and drops them on "destroy".
 */
(function ($) {
	"use strict";
	var marquee = $.fn.marquee;
	if (typeof marquee !== "function" || marquee.zqEvents) { return; }
	var EVENTS = ["beforeStarting", "finished", "paused", "resumed"], NS = ".zqMarquee";
	var layer = function (options) {
		if (options === "destroy") {
			this.off(NS);
		} else if (options && typeof options === "object") {
			var $el = this.off(NS);
			$.each(EVENTS, function (i, name) {
				if (typeof options[name] === "function") { $el.on(name + NS, options[name]); }
			});
		}
		return marquee.apply(this, arguments);
	};
	layer.zqEvents = true;
	layer.defaults = marquee.defaults;
	$.fn.marquee = layer;
}(jQuery));
