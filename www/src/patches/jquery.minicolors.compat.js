/*
 * The mini colours input writes minicolors 2.0's options: "position" as a jQuery UI position
 * object ({my, at}), "swatchPosition" ("left" or "right") and "textfield" (false: only the
 * swatch), and "dblClickPick". minicolors 2.1 reads "position" as text such as "bottom left" (an
 * object makes it throw) and knows none of the others. This layer turns the object into that text
 * (the panel above when "at" names the top, right-aligned when "my" names the right), marks the
 * wrapper with "minicolors-swatch-left|right" and "minicolors-no-textfield" for the style sheet,
 * and with dblClickPick a double click in the panel closes it on the colour picked.
 */
(function ($) {
	"use strict";
	var plugin = $.fn.minicolors;
	if (!plugin || plugin.zqCompat) { return; }

	function positionText(p) {
		if (typeof p === "string") { return p; }
		var at = String((p && p.at) || ""), my = String((p && p.my) || "");
		return (/top/.test(at) ? "top" : "bottom") + " " + (/right/.test(my) ? "right" : "left");
	}

	function start(inputs, options) {
		var settings = $.extend({}, options), compat = {};
		$.each(["swatchPosition", "textfield", "dblClickPick"], function (i, name) {
			if (name in settings) { compat[name] = settings[name]; delete settings[name]; }
		});
		if (settings.position !== undefined) { settings.position = positionText(settings.position); }
		var result = plugin.call(inputs, settings);
		inputs.each(function () {
			var input = $(this), wrapper = input.parent(".minicolors");
			// A restart ("settings") keeps what the first start said.
			var c = $.extend({ swatchPosition: "left", textfield: true, dblClickPick: false },
				input.data("minicolors-compat"), compat);
			input.data("minicolors-compat", c);
			wrapper.removeClass("minicolors-swatch-left minicolors-swatch-right")
				.addClass(c.swatchPosition === "right" ? "minicolors-swatch-right" : "minicolors-swatch-left")
				.toggleClass("minicolors-no-textfield", c.textfield === false)
				.off("dblclick.zqminicolors");
			if (c.dblClickPick === true) {
				wrapper.on("dblclick.zqminicolors", ".minicolors-panel", function () { plugin.call(input, "hide"); });
			}
		});
		return result;
	}

	$.fn.minicolors = function (method, data) {
		if (method === undefined || method === null || typeof method === "object") { return start(this, method); }
		if (method === "create") { return start(this, data); }
		return plugin.apply(this, arguments);
	};
	$.fn.minicolors.zqCompat = true;
}(jQuery));
