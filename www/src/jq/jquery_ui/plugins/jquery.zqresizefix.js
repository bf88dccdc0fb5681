/*
 * Resize fix: desktop pages without the body's onResize attribute resize through this
 * handler instead, throttled, with the client objects' hooks around the framework's layout.
 */
(function (window, $) {
	"use strict";
	function doResize() {
		var layout = window.Body_OnResize && window.Body_OnResize.zqWrapped ? null : window.Body_OnResize;
		var run = function () {
			if (typeof window.Body_OnResize === "function") { return window.Body_OnResize(); }
		};
		// A wrapped Body_OnResize runs the hooks itself.
		if (window.Body_OnResize && window.Body_OnResize.zqWrapped) { run(); return; }
		if (typeof window.ZQRunResizeHooks === "function") { window.ZQRunResizeHooks(layout ? run : null); }
		else { run(); }
	}
	var handler = $.debounce ? $.debounce(100, doResize) : doResize;
	$(window).bind("resize.zqresizefix", handler);
	window.ZQResizeFixHandler = doResize;
}(window, jQuery));
