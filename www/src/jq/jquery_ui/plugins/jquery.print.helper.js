/*
 * Print bridge: draws the element with html2canvas first and prints the picture with the
 * jQuery.print plugin, so that the printout looks like the screen (widgets, canvases and
 * computed styles included).
 */
(function (window, document, $) {
	"use strict";

	// Bridge-only members of the print options; the plugin never sees them.
	var BRIDGE_ONLY = ["html2canvasclonecss", "html2canvasclonestyle", "useHTML2Canvas"];

	function log(level, text) {
		if (window.debug && typeof window.debug[level] === "function") { window.debug[level](text); }
	}

	// Print options in the plugin's names: the old "addGlobalStyles" is "globalStyles" now.
	function pluginOptions(printOptions) {
		var o = $.extend({}, printOptions);
		$.each(BRIDGE_ONLY, function (i, k) { delete o[k]; });
		if ("addGlobalStyles" in o) {
			if (!("globalStyles" in o)) { o.globalStyles = !!o.addGlobalStyles; }
			delete o.addGlobalStyles;
		}
		return o;
	}

	// Changes made to the element for drawing; undo() puts everything back as it was.
	function Changes() {
		this.steps = [];
	}
	Changes.prototype.attr = function ($el, name, value) {
		var self = this;
		$el.each(function () {
			var el = this, had = el.hasAttribute(name), old = el.getAttribute(name);
			el.setAttribute(name, value);
			self.steps.push(function () { if (had) { el.setAttribute(name, old); } else { el.removeAttribute(name); } });
		});
	};
	Changes.prototype.undo = function () {
		while (this.steps.length) { this.steps.pop()(); }
	};

	// Keeps the element's style attribute and class list, to restore them after drawing.
	function keepLook(changes, el) {
		var style = el.getAttribute("style"), cls = el.getAttribute("class");
		changes.steps.push(function () {
			if (style === null) { el.removeAttribute("style"); } else { el.setAttribute("style", style); }
			if (cls === null) { el.removeAttribute("class"); } else { el.setAttribute("class", cls); }
		});
	}

	/**
	 * Prints $target through the jQuery.print plugin with bridge.printOptions. Unless the
	 * options switch it off (useHTML2Canvas false, or no html2canvas on the page), the target
	 * is drawn to a canvas first and its picture is printed. While drawing, the target wears
	 * the classes of printOptions.html2canvasclonecss and the styles of
	 * printOptions.html2canvasclonestyle; with bridge.scrollable its whole scrolled content is
	 * drawn, not only the visible part. Elements matching noPrintSelector are left out.
	 * Returns a promise (jQuery Deferred) resolved with the canvas once the print was sent.
	 */
	window.ZQPrintBridge = function ($target, bridge) {
		bridge = bridge || {};
		var printOptions = bridge.printOptions || {}, done = $.Deferred();
		var $t = $($target).first();
		if (!$t.length) { $t = $("body"); }
		var opts = pluginOptions(printOptions);
		var useCanvas = printOptions.useHTML2Canvas !== false && typeof window.html2canvas === "function";
		if (typeof $.fn.print !== "function") {
			log("error", "ZQPrintBridge: the print plugin is not on the page");
			return done.reject("no print plugin").promise();
		}
		if (!useCanvas) {
			if (printOptions.useHTML2Canvas !== false) { log("warn", "ZQPrintBridge: html2canvas is not on the page; printing the element"); }
			$t.print(opts);
			return done.resolve(null).promise();
		}

		var el = $t[0], changes = new Changes();
		keepLook(changes, el);
		if (printOptions.html2canvasclonecss) { $t.addClass(String(printOptions.html2canvasclonecss)); }
		if (printOptions.html2canvasclonestyle && typeof printOptions.html2canvasclonestyle === "object") {
			$t.css(printOptions.html2canvasclonestyle);
		}
		var noPrint = opts.noPrintSelector === undefined ? ".no-print" : opts.noPrintSelector;
		if (noPrint) { changes.attr($t.find(noPrint), "data-html2canvas-ignore", "true"); }
		var scrollTop = el.scrollTop, scrollLeft = el.scrollLeft;
		if (bridge.scrollable && el !== document.body) {
			// Let the element grow to its whole content for the drawing.
			var w = Math.max(el.scrollWidth, $t.width()), h = Math.max(el.scrollHeight, $t.height());
			$t.css({ overflow: "visible", height: h + "px", width: w + "px", "max-height": "none", "max-width": "none" });
		}
		var finished = false;
		var restore = function () {
			if (finished) { return; }
			finished = true;
			changes.undo();
			el.scrollTop = scrollTop;
			el.scrollLeft = scrollLeft;
		};
		var h2cOptions = {
			onrendered: function (canvas) {
				restore();
				var src;
				try {
					src = canvas.toDataURL("image/png");
				} catch (e) {
					// A picture from another site taints the canvas: print the element itself.
					log("warn", "ZQPrintBridge: the drawing cannot be read (" + e + "); printing the element");
					$t.print(opts);
					done.resolve(null);
					return;
				}
				var $img = $("<img>").attr({ src: src, alt: "" }).css({ "max-width": "100%" });
				var $holder = $("<div class='zq-print-bridge'></div>").append($img);
				$holder.print(opts);
				done.resolve(canvas);
			},
		};
		try {
			var p = window.html2canvas(el, h2cOptions);
			if (p && typeof p.then === "function") {
				p.then(null, function (err) {
					restore();
					log("error", "ZQPrintBridge: drawing failed: " + err);
					done.reject(err);
				});
			}
		} catch (e) {
			restore();
			log("error", "ZQPrintBridge: drawing failed: " + e);
			done.reject(e);
		}
		return done.promise();
	};
}(window, document, jQuery));
