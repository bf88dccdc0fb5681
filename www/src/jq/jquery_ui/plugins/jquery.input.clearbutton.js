/*
 * Clear button: a small button at the right end of an input that empties it.
 *   $(input).inputClearBtn({className, title, onClear})
 *   $(input).data("inputMethods").showbutton(bool) / .hidebutton() / .adjustPosition()
 *   $(input).data("button").isVisible()
 * The button shows while the input holds text.
 */
(function ($) {
	"use strict";
	$.fn.inputClearBtn = function (opts) {
		var o = $.extend({ className: "zq-input-clear-btn", title: "Clear", onClear: null }, opts);
		return this.each(function () {
			var $in = $(this);
			if ($in.data("inputMethods")) { return; }
			var $btn = $("<span role='button'>\u00d7</span>").addClass(o.className).attr("title", o.title).css({
				position: "absolute", cursor: "pointer", display: "none", lineHeight: "1", fontSize: "14px", color: "#888",
				zIndex: 10
			}).insertAfter($in);
			var methods = {
				adjustPosition: function () {
					var p = $in.position();
					$btn.css({ left: p.left + $in.outerWidth() - $btn.outerWidth() - 4 + "px",
						top: p.top + Math.round(($in.outerHeight() - $btn.outerHeight()) / 2) + "px" });
				},
				showbutton: function (show) {
					if (show === false) { methods.hidebutton(); return; }
					$btn.show();
					methods.adjustPosition();
				},
				hidebutton: function () { $btn.hide(); },
				update: function () { methods.showbutton($in.val() !== "" && !$in.prop("disabled") && !$in.prop("readonly")); }
			};
			$btn.isVisible = function () { return $btn.is(":visible"); };
			$btn.bind("mousedown", function (e) { e.preventDefault(); }).bind("click", function () {
				$in.val("").trigger("change").trigger("keyup").focus();
				methods.hidebutton();
				if (typeof o.onClear === "function") { o.onClear.call($in[0]); }
			});
			$in.bind("input.zqclear keyup.zqclear change.zqclear", methods.update);
			$in.data("inputMethods", methods).data("button", $btn);
			methods.update();
		});
	};
}(jQuery));
