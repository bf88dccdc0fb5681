/*
 * Input format: keeps an input to a number or letter format while the user types.
 *   $(input).format({type, precision, decimal, allow_negative, autofix})
 * type: "decimal" (number with decimals), "integer", "alphabet", "alphanumeric";
 * precision: most digits after the separator; decimal: the separator ("."); allow_negative:
 * a leading "-"; autofix: on leaving the field, complete or cut the number to the precision.
 */
(function ($) {
	"use strict";
	function esc(c) { return c.replace(/[\-\[\]\/\{\}\(\)\*\+\?\.\\\^\$\|]/g, "\\$&"); }
	function cleaner(o) {
		var d = o.decimal, neg = o.allow_negative;
		return function (v) {
			if (o.type === "alphabet") { return v.replace(/[^A-Za-z\u00c0-\u024f ]/g, ""); }
			if (o.type === "alphanumeric") { return v.replace(/[^A-Za-z0-9\u00c0-\u024f ]/g, ""); }
			var minus = neg && /^\s*-/.test(v) ? "-" : "";
			v = v.replace(new RegExp("[^0-9" + (o.type === "decimal" ? esc(d) : "") + "]", "g"), "");
			if (o.type === "decimal") {
				var i = v.indexOf(d);
				if (i >= 0) {
					var frac = v.slice(i + d.length).split(d).join("");
					if (o.precision >= 0) { frac = frac.slice(0, o.precision); }
					v = v.slice(0, i) + d + frac;
				}
			}
			return minus + v;
		};
	}
	function fix(o, v) {
		if (o.type !== "decimal" || v === "" || v === "-") { return v === "-" ? "" : v; }
		var parts = v.split(o.decimal), intPart = parts[0] === "" || parts[0] === "-" ? parts[0] + "0" : parts[0];
		var frac = (parts[1] || "");
		if (o.precision > 0) {
			while (frac.length < o.precision) { frac += "0"; }
			return intPart + o.decimal + frac;
		}
		return intPart;
	}
	$.fn.format = function (opts) {
		var o = $.extend({ type: "decimal", precision: 2, decimal: ".", allow_negative: false, autofix: false }, opts);
		if (o.type === "float" || o.type === "number") { o.type = "decimal"; }
		if (o.type === "integer") { o.precision = 0; }
		var clean = cleaner(o);
		return this.each(function () {
			var $el = $(this);
			$el.unbind(".zqformat").bind("input.zqformat keyup.zqformat paste.zqformat", function () {
				var v = $el.val(), c = clean(v);
				if (c !== v) { $el.val(c); }
			});
			if (o.autofix) {
				$el.bind("blur.zqformat", function () { $el.val(fix(o, clean($el.val()))); });
			}
		});
	};
}(jQuery));
