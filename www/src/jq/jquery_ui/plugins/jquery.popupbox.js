/*
 * Popup box: an element of the page that a control opens next to itself.
 *   $("#control").popupbox({popboxElem: "#elem", control, close: ".closepopbox", popboxWidth, popboxHeight,
 *     popboxZIndex, positionOptions, showEffect, hideEffect, onOpen, onClose,
 *     triggerType: "element"|"image"|"mixed", showImage, removePBElemStyle})
 * "element" opens on a click into the control, "image" on a click of a small button beside it,
 * "mixed" on both. A click outside or on the close selector closes it.
 * Methods: $("#control").popupbox("open"|"close"|"isOpen").
 */
(function ($) {
	"use strict";
	var KEY = "zqPopupBox";
	function effect($el, method, eff, done) {
		var name = eff && eff.effect, opts = (eff && eff.options) || {}, speed = eff && eff.speed;
		if (name && $.effects && $.effects.effect && $.effects.effect[name]) { $el[method](name, opts, speed || 200, done); }
		else { $el[method](); if (done) { done(); } }
	}
	$.fn.popupbox = function (options) {
		if (typeof options === "string") {
			var api = this.data(KEY);
			if (!api) { return options === "isOpen" ? false : this; }
			return options === "isOpen" ? api.isOpen() : (api[options] && api[options](), this);
		}
		var o = $.extend({ close: ".closepopbox", popboxWidth: 0, popboxHeight: 0, popboxZIndex: -1, positionOptions: null,
			showEffect: null, hideEffect: null, onOpen: null, onClose: null, triggerType: "element", showImage: false,
			removePBElemStyle: true }, options);
		return this.each(function () {
			var $ctl = $(this), $box = $(o.popboxElem);
			if (!$box.length) { return; }
			var open = false, $img = $();
			if (o.removePBElemStyle) { $box.removeAttr("style"); }
			$box.addClass("zq-popupbox").hide().appendTo(document.body).css("position", "absolute");
			if (o.popboxWidth > 0) { $box.width(o.popboxWidth); }
			if (o.popboxHeight > 0) { $box.height(o.popboxHeight); }
			if (o.popboxZIndex >= 0) { $box.css("z-index", o.popboxZIndex); }
			var api = {
				isOpen: function () { return open; },
				open: function () {
					if (open) { return; }
					open = true;
					$box.show();
					var pos = $.extend({ my: "left top", at: "left bottom", collision: "flipfit" }, o.positionOptions, { of: $ctl });
					if ($.fn.position && $.ui) { $box.position(pos); }
					$box.hide();
					effect($box, "show", o.showEffect);
					if (typeof o.onOpen === "function") { o.onOpen.call($ctl[0]); }
				},
				close: function () {
					if (!open) { return; }
					open = false;
					effect($box, "hide", o.hideEffect);
					if (typeof o.onClose === "function") { o.onClose.call($ctl[0]); }
				}
			};
			$ctl.data(KEY, api);
			if (o.triggerType === "image" || o.triggerType === "mixed" || o.showImage) {
				$img = $("<span class='zq-popupbox-trigger ui-icon ui-icon-triangle-1-s' role='button'></span>").insertAfter($ctl)
					.bind("click", function (e) { e.stopPropagation(); if (open) { api.close(); } else { api.open(); } });
			}
			if (o.triggerType === "element" || o.triggerType === "mixed") {
				$ctl.bind("click.zqpopupbox focus.zqpopupbox", function (e) { e.stopPropagation(); api.open(); });
			}
			$box.bind("click", function (e) {
				if ($(e.target).closest(o.close).length) { api.close(); }
				e.stopPropagation();
			});
			$(document).bind("click", function (e) {
				if (open && !$(e.target).closest($ctl.add($img).add($box)).length) { api.close(); }
			});
		});
	};
}(jQuery));
