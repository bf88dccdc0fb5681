/*
 * Special event "fastclick" for mobile pages: $(el).bind("fastclick", fn) fires on a tap
 * (touchend without movement) at once, and on a mouse click where there is no touch.
 */
(function ($) {
	"use strict";
	var MOVE = 10;
	$.event.special.fastclick = {
		setup: function () {
			var $el = $(this), start = null, touched = 0;
			$el.bind("touchstart.fastclick", function (e) {
				var t = e.originalEvent.touches[0];
				start = { x: t.clientX, y: t.clientY };
			}).bind("touchmove.fastclick", function (e) {
				var t = e.originalEvent.touches[0];
				if (start && (Math.abs(t.clientX - start.x) > MOVE || Math.abs(t.clientY - start.y) > MOVE)) { start = null; }
			}).bind("touchend.fastclick", function (e) {
				if (!start) { return; }
				start = null;
				touched = new Date().getTime();
				e.type = "fastclick";
				$.event.dispatch.call(this, e);
			}).bind("click.fastclick", function (e) {
				if (new Date().getTime() - touched < 500) { return; } // the tap was handled already
				e.type = "fastclick";
				$.event.dispatch.call(this, e);
			});
		},
		teardown: function () {
			$(this).unbind(".fastclick");
		}
	};
}(jQuery));
