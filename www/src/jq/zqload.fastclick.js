/*
 * Fast click loader (desktop pages): on touch screens a tap clicks at once instead of after the
 * browser's delay; the click that the browser sends afterwards is swallowed. Mouse pages are untouched.
 */
(function (window, document, $) {
	"use strict";
	var MOVE = 10, GHOST_MS = 400;
	function attach(root) {
		var $root = $(root || document.body), start = null, lastFast = null;
		if ($root.data("zqFastClick")) { return; }
		$root.data("zqFastClick", true);
		root = $root[0];
		root.addEventListener("touchstart", function (e) {
			var t = e.touches[0];
			start = { x: t.clientX, y: t.clientY, target: e.target };
		}, true);
		root.addEventListener("touchmove", function (e) {
			var t = e.touches[0];
			if (start && (Math.abs(t.clientX - start.x) > MOVE || Math.abs(t.clientY - start.y) > MOVE)) { start = null; }
		}, true);
		root.addEventListener("touchend", function (e) {
			if (!start || start.target !== e.target || /^(select|input|textarea)$/i.test(e.target.tagName)) { start = null; return; }
			var target = start.target;
			start = null;
			e.preventDefault();
			lastFast = { time: new Date().getTime(), target: target };
			var ev = document.createEvent("MouseEvents");
			ev.initMouseEvent("click", true, true, window, 1, 0, 0, 0, 0, false, false, false, false, 0, null);
			ev.zqFastClick = true;
			target.dispatchEvent(ev);
		}, true);
		root.addEventListener("click", function (e) {
			if (e.zqFastClick || !lastFast) { return; }
			if (new Date().getTime() - lastFast.time < GHOST_MS) {
				e.stopPropagation();
				e.preventDefault();
			}
		}, true);
	}
	window.ZQFastClick = {
		isTouch: ("ontouchstart" in window) || (window.navigator.maxTouchPoints > 0),
		attach: attach
	};
	$(function () {
		if (window.ZQFastClick.isTouch) { attach(document.body); }
	});
}(window, document, jQuery));
