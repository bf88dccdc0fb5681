/*!
 * ColorPicker: a small hue/saturation/brightness colour picker on jQuery, under the names of
 * Stefan Petre's ColorPicker that the colour picker control writes:
 *   $(el).ColorPicker(options), $(el).ColorPickerSetColor(colour), $(el).ColorPickerShow(),
 *   $(el).ColorPickerHide(), $(el).ColorPickerDestroy().
 * Options: eventName (the element's event that opens the popup), color ("#rrggbb", "rrggbb",
 * {r,g,b} or {h,s,b}), flat (the picker inside the element, always shown), livePreview,
 * onBeforeShow/onShow/onHide(colpkr) (onShow or onHide answering false keeps the popup as it is),
 * onChange/onSubmit(hsb, hex, rgb) (hex: six lower-case digits without "#"), previewOnly (the
 * element only shows the colour) and dblClickOpts {pickColor, closeOnDblClick, onDblClick(event)}.
 */
(function ($) {
	"use strict";

	var SIZE = 150, ids = 0;
	var defaults = {
		eventName: "click", color: "ff0000", flat: false, livePreview: true, previewOnly: false,
		onShow: null, onBeforeShow: null, onHide: null, onChange: null, onSubmit: null,
		dblClickOpts: { pickColor: false, closeOnDblClick: false, onDblClick: null }
	};

	function clamp(v, lo, hi) { return Math.min(hi, Math.max(lo, v)); }

	/* Six lower-case hexadecimal digits of a colour text ("#abc" and "abc" too), or null. */
	function hexOf(text) {
		var m = /^#?([0-9a-f]{6}|[0-9a-f]{3})$/i.exec($.trim(String(text)));
		if (!m) { return null; }
		var h = m[1].toLowerCase();
		return h.length === 3 ? h.charAt(0) + h.charAt(0) + h.charAt(1) + h.charAt(1) + h.charAt(2) + h.charAt(2) : h;
	}
	function hexToRgb(hex) {
		var n = parseInt(hex, 16);
		return { r: (n >> 16) & 255, g: (n >> 8) & 255, b: n & 255 };
	}
	function rgbToHex(rgb) {
		return $.map([rgb.r, rgb.g, rgb.b], function (v) {
			var s = clamp(Math.round(v), 0, 255).toString(16);
			return s.length === 1 ? "0" + s : s;
		}).join("");
	}
	function rgbToHsb(rgb) {
		var max = Math.max(rgb.r, rgb.g, rgb.b), min = Math.min(rgb.r, rgb.g, rgb.b), d = max - min, h = 0;
		if (d !== 0) {
			if (max === rgb.r) { h = (rgb.g - rgb.b) / d; } else if (max === rgb.g) { h = 2 + (rgb.b - rgb.r) / d; } else { h = 4 + (rgb.r - rgb.g) / d; }
			h *= 60;
			if (h < 0) { h += 360; }
		}
		return { h: h, s: max === 0 ? 0 : d * 100 / max, b: max * 100 / 255 };
	}
	function hsbToRgb(hsb) {
		var h = (hsb.h % 360) / 60, s = hsb.s / 100, v = hsb.b * 255 / 100;
		var i = Math.floor(h), f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
		var rgb = [[v, t, p], [q, v, p], [p, v, t], [p, q, v], [t, p, v], [v, p, q]][i % 6];
		return { r: Math.round(rgb[0]), g: Math.round(rgb[1]), b: Math.round(rgb[2]) };
	}
	/* A colour option as HSB, or null. */
	function toHsb(col) {
		if (col && typeof col === "object") {
			if ("h" in col && "s" in col && "b" in col) {
				return { h: clamp(+col.h || 0, 0, 360), s: clamp(+col.s || 0, 0, 100), b: clamp(+col.b || 0, 0, 100) };
			}
			if ("r" in col && "g" in col && "b" in col) {
				return rgbToHsb({ r: clamp(+col.r || 0, 0, 255), g: clamp(+col.g || 0, 0, 255), b: clamp(+col.b || 0, 0, 255) });
			}
			return null;
		}
		var hex = hexOf(col);
		return hex ? rgbToHsb(hexToRgb(hex)) : null;
	}

	var MARKUP =
		'<div class="colorpicker">' +
		'<div class="colorpicker_color"><div class="colorpicker_sat"></div><div class="colorpicker_val"></div>' +
		'<div class="colorpicker_selector"></div></div>' +
		'<div class="colorpicker_hue"><div class="colorpicker_hue_arrow"></div></div>' +
		'<div class="colorpicker_new_color" title="New"></div><div class="colorpicker_current_color" title="Current"></div>' +
		'<div class="colorpicker_hex"><label>#<input type="text" maxlength="6" size="6" spellcheck="false"></label></div>' +
		'<button type="button" class="colorpicker_submit">OK</button>' +
		'</div>';

	function Picker(el, options) {
		var self = this;
		this.el = $(el);
		this.opt = $.extend({}, defaults, options);
		this.opt.dblClickOpts = $.extend({}, defaults.dblClickOpts, options && options.dblClickOpts);
		this.ns = ".colorpicker" + (++ids);
		this.current = toHsb(this.opt.color) || toHsb(defaults.color);
		this.color = $.extend({}, this.current);
		var calId = (el.id || "colorpicker" + ids) + "_colorpicker";
		// The popup of an element rendered again in its place goes with it.
		$(document.getElementById(calId)).remove();
		this.cal = $(MARKUP).attr("id", calId);
		this.cal.data("colorpickerId", this.cal.attr("id"));
		this.cal.on("mousedown", ".colorpicker_color", function (e) { self.drag(e, $(this), "sb"); })
			.on("mousedown", ".colorpicker_hue", function (e) { self.drag(e, $(this), "h"); })
			.on("click", ".colorpicker_submit", function () { self.submit(); })
			.on("click", ".colorpicker_current_color", function () { self.setColor(self.current, true); })
			.on("input keyup change", ".colorpicker_hex input", function () { self.typed(this.value); })
			.on("keydown", ".colorpicker_hex input", function (e) {
				if (e.keyCode !== 13) { return; }
				e.preventDefault();
				self.typed(this.value);
				self.submit();
			})
			.on("dblclick", function (e) { self.dblClick(e); });
		if (this.opt.flat) {
			this.cal.addClass("colorpicker_flat").appendTo(this.el).show();
		} else {
			this.cal.appendTo(document.body);
			if (!this.opt.previewOnly) {
				var events = $.map(String(this.opt.eventName).split(/\s+/), function (n) { return n ? n + self.ns : null; });
				this.el.on(events.join(" "), function () { self.show(); return false; });
			}
		}
		this.paint(true);
	}

	Picker.prototype = {
		hex: function () { return rgbToHex(hsbToRgb(this.color)); },
		args: function () { return [$.extend({}, this.color), this.hex(), hsbToRgb(this.color)]; },
		call: function (fn, that, args) { return typeof fn === "function" ? fn.apply(that, args) : undefined; },
		/* Shows the colour in the square, the hue bar, the previews and (unless typed there) the field. */
		paint: function (field) {
			var c = this.color, cal = this.cal;
			cal.find(".colorpicker_color").css("background-color", "#" + rgbToHex(hsbToRgb({ h: c.h, s: 100, b: 100 })));
			cal.find(".colorpicker_selector").css({ left: Math.round(c.s * SIZE / 100) + "px", top: Math.round(SIZE - c.b * SIZE / 100) + "px" });
			cal.find(".colorpicker_hue_arrow").css("top", Math.round(SIZE - c.h * SIZE / 360) + "px");
			cal.find(".colorpicker_new_color").css("background-color", "#" + this.hex());
			cal.find(".colorpicker_current_color").css("background-color", "#" + rgbToHex(hsbToRgb(this.current)));
			if (field) { cal.find(".colorpicker_hex input").val(this.hex()); }
		},
		/* Six digits typed into the field become the new colour. */
		typed: function (text) {
			var hsb = /^[0-9a-f]{6}$/i.test(text) ? toHsb(text) : null;
			if (hsb && rgbToHex(hsbToRgb(hsb)) !== this.hex()) { this.color = hsb; this.paint(false); this.changed(); }
		},
		changed: function () { this.call(this.opt.onChange, this.cal.get(0), this.args()); },
		drag: function (e, area, what) {
			var self = this, doc = $(document);
			e.preventDefault();
			function move(ev) {
				var off = area.offset(), x = clamp(ev.pageX - off.left, 0, SIZE), y = clamp(ev.pageY - off.top, 0, SIZE);
				if (what === "h") {
					self.color.h = Math.round(360 * (SIZE - y) / SIZE);
				} else {
					self.color.s = Math.round(100 * x / SIZE);
					self.color.b = Math.round(100 * (SIZE - y) / SIZE);
				}
				self.paint(true);
				self.changed();
				return false;
			}
			move(e);
			doc.on("mousemove" + this.ns, move).on("mouseup" + this.ns, function () { doc.off("mousemove" + self.ns).off("mouseup" + self.ns); return false; });
		},
		setColor: function (hsb, notify) {
			this.color = $.extend({}, hsb);
			this.paint(true);
			if (notify) { this.changed(); }
		},
		submit: function () {
			this.current = $.extend({}, this.color);
			this.paint(false);
			this.call(this.opt.onSubmit, this.el.get(0), this.args().concat([this.el.get(0)]));
		},
		dblClick: function (e) {
			var d = this.opt.dblClickOpts;
			this.call(d.onDblClick, this.el.get(0), [e]);
			if (d.pickColor) { this.submit(); }
			if (d.closeOnDblClick) { this.hide(); }
		},
		show: function () {
			var self = this, el = this.el, cal = this.cal;
			if (this.opt.flat || cal.is(":visible")) { return; }
			this.call(this.opt.onBeforeShow, el.get(0), [cal.get(0)]);
			var off = el.offset(), top = off.top + el.outerHeight(), left = off.left, win = $(window);
			if (top + 182 > win.scrollTop() + win.height() && off.top - 182 >= win.scrollTop()) { top = off.top - 182; }
			if (left + 262 > win.scrollLeft() + win.width()) { left = Math.max(win.scrollLeft(), win.scrollLeft() + win.width() - 262); }
			cal.css({ left: left + "px", top: top + "px" });
			if (this.call(this.opt.onShow, el.get(0), [cal.get(0)]) !== false) { cal.show(); }
			$(document).on("mousedown" + this.ns, function (ev) {
				if (!$(ev.target).closest(cal).length && !$(ev.target).closest(el).length) { self.hide(); }
			});
		},
		hide: function () {
			var cal = this.cal;
			if (this.opt.flat || !cal.is(":visible")) { return; }
			if (this.call(this.opt.onHide, this.el.get(0), [cal.get(0)]) !== false) { cal.hide(); }
			$(document).off("mousedown" + this.ns);
		},
		destroy: function () {
			$(document).off(this.ns);
			this.el.off(this.ns).removeData("colorpicker");
			this.cal.remove();
		}
	};

	function each(self, fn) {
		return self.each(function () {
			var p = $(this).data("colorpicker");
			if (p) { fn(p, this); }
		});
	}

	$.fn.extend({
		ColorPicker: function (options) {
			return this.each(function () {
				if (!$(this).data("colorpicker")) { $(this).data("colorpicker", new Picker(this, options || {})); }
			});
		},
		/* Moves the picker to a colour (the current one too); text that is no colour is ignored. */
		ColorPickerSetColor: function (col) {
			var hsb = toHsb(col);
			if (!hsb) { return this; }
			return each(this, function (p) {
				p.current = $.extend({}, hsb);
				p.setColor(hsb, false);
				if (!p.opt.flat) { p.el.css("background-color", "#" + p.hex()); }
			});
		},
		ColorPickerShow: function () { return each(this, function (p) { p.show(); }); },
		ColorPickerHide: function () { return each(this, function (p) { p.hide(); }); },
		ColorPickerDestroy: function () { return each(this, function (p) { p.destroy(); }); }
	});
}(jQuery));
