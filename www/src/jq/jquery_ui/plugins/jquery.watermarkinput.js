/*
 * Watermark input: a hint shown in an empty input. The hint is the input's placeholder, never
 * its value, so a form posts only what the user typed.
 *   $(input).watermark(text[, {className}])
 *   $(input).WatermarkActivate() / .WatermarkUnactivate()   show / drop this input's hint
 *   $.watermark.HideAll() / $.watermark.ShowAll()           every hinted input of the page
 */
(function ($) {
	"use strict";
	var KEY = "zqWatermark";
	function apply(el) {
		var d = $.data(el, KEY);
		if (!d) { return; }
		if (d.active && !$.watermark.hidden) {
			el.setAttribute("placeholder", d.text);
			$(el).addClass(d.className);
		} else {
			el.removeAttribute("placeholder");
			$(el).removeClass(d.className);
		}
	}
	$.fn.watermark = function (text, opts) {
		opts = $.extend({ className: "watermark" }, opts);
		return this.each(function () {
			$.data(this, KEY, { text: text === undefined ? "" : String(text), className: opts.className, active: true });
			$(this).addClass("zq-watermarked");
			apply(this);
		});
	};
	$.fn.WatermarkActivate = function () {
		return this.each(function () { var d = $.data(this, KEY); if (d) { d.active = true; apply(this); } });
	};
	$.fn.WatermarkUnactivate = function () {
		return this.each(function () { var d = $.data(this, KEY); if (d) { d.active = false; apply(this); } });
	};
	$.watermark = {
		hidden: false,
		HideAll: function () { $.watermark.hidden = true; $(".zq-watermarked").each(function () { apply(this); }); },
		ShowAll: function () { $.watermark.hidden = false; $(".zq-watermarked").each(function () { apply(this); }); }
	};
}(jQuery));
