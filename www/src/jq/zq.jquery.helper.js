/*
 * Desktop page helper: the resize hooks of the framework's client objects.
 * (The shared page functions and the desktop components' page functions are built into this
 * file in front of this part.)
 */
(function (window, document, $) {
	"use strict";

	/**
	 * Runs the layout step `layout` between the client objects' hooks: OnZQBeforeResize(),
	 * then the layout, then OnZQResize(rect) with the control's new rectangle, then OnZQAfterResize().
	 * Each hook runs with `this` = the control's element.
	 */
	window.ZQRunResizeHooks = function (layout) {
		var objs = window.ZQIWCLObjects();
		$.each(objs, function (i, it) {
			window.ZQRunIWCLHook(it.obj, it.name, "OnZQBeforeResize");
		});
		var result = typeof layout === "function" ? layout() : undefined;
		$.each(objs, function (i, it) {
			if (typeof it.obj.OnZQResize === "function") {
				window.ZQRunIWCLHook(it.obj, it.name, "OnZQResize", window.ZQRectOf(it.name));
			}
		});
		$.each(objs, function (i, it) {
			window.ZQRunIWCLHook(it.obj, it.name, "OnZQAfterResize");
		});
		return result;
	};

	// When the framework resizes through the body's handler, wrap its layout step once it exists.
	function wrapBodyResize() {
		var f = window.Body_OnResize;
		if (typeof f !== "function" || f.zqWrapped) { return; }
		var wrapped = function (event) {
			var self = this, args = arguments;
			return window.ZQRunResizeHooks(function () { return f.apply(self, args); });
		};
		wrapped.zqWrapped = true;
		window.Body_OnResize = wrapped;
	}
	$(wrapBodyResize);
}(window, document, jQuery));
