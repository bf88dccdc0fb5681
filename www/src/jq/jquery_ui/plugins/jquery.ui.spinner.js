/*
 * Spinner: a numeric INPUT with up and down buttons beside it (jQuery UI icon classes). Arrow keys step by
 * `step`, Page Up and Page Down by `largeStep`, the mouse wheel steps while the input has the focus, and a
 * held button repeats (`increment`: "slow", "fast" or a number of milliseconds).
 *   $(input).spinner({min, max, allowNull, group, point, prefix, suffix, places, step, largeStep,
 *                     mouseWheel, increment, className, showOn: "always"|"focus"|"hover"|"both",
 *                     upIconClass, downIconClass, format(num, places), parse(val), readOnly});
 *   .spinner("increment") / ("decrement") / ("value"[, v]) / ("enable") / ("disable")
 *   .spinner("showButtons"|"hideButtons", animate) / ("updateSize") / ("option", name[, value])
 *   .spinner("specialSetOption", name, value)   sets an option as it stands (a bound is not checked against
 *                                               the other one nor the value; call _procOptions() after)
 *   .data("spinner")._procOptions()             applies the options and keeps the value in its range
 * The buttons sit at the right end of the INPUT's parent. A value the spinner changes is shown formatted and
 * announced by a "change" event of the INPUT.
 * A number is read with the field's own separators: `point`, and `group` (when empty, "." beside a decimal
 * comma and "," beside any other point) between the digits in threes: "1.234,50", "1,234.5". "." also stands
 * for another decimal point (the keypad's key types it) where it cannot be a group. A text that is no number
 * is refused: the field shows its last number again, it never becomes 0.
 */
(function ($) {
	"use strict";

	function num(v) {
		if (v === null || v === undefined || v === "") { return null; }
		var n = typeof v === "number" ? v : parseFloat(v);
		return isNaN(n) ? null : n;
	}

	// The text without every `part` (a prefix or suffix), and without the part's own text less its blanks: a
	// prefix "€ " whose blank was deleted, or typed without it, still goes.
	function strip(s, part) {
		if (!part) { return s; }
		s = s.split(part).join("");
		var bare = $.trim(part);
		return bare && bare !== part ? s.split(bare).join("") : s;
	}

	// The thousands separator of a field: its `group`, else the one that goes with its decimal point.
	function groupOf(o) {
		return o.group || (o.point === "," ? "." : ",");
	}

	function escapeRe(s) { return s.replace(/[.*+?^${}()|[\]\\]/g, "\\$&"); }

	// The unsigned number `s` with the decimal point `point`, its whole part plain digits or digits in threes
	// between `group`s, as "<digits>.<digits>"; null for anything else.
	function unsigned(s, point, group) {
		var at = s.indexOf(point), whole = at < 0 ? s : s.slice(0, at), frac = at < 0 ? "" : s.slice(at + point.length);
		if (!/^\d*$/.test(frac) || (whole === "" && frac === "")) { return null; }
		if (!/^\d*$/.test(whole)) {
			if (!group || !new RegExp("^\\d{1,3}(" + escapeRe(group) + "\\d{3})+$").test(whole)) { return null; }
			whole = whole.split(group).join("");
		}
		return (whole || "0") + "." + (frac || "0");
	}

	// The number of a text without its prefix and suffix, trimmed and not empty; NaN when it is none.
	function readNumber(s, o) {
		var point = o.point || ".", group = groupOf(o), sign = /^[-+]/.test(s) ? s.charAt(0) : "";
		s = s.slice(sign.length);
		// An exponent, as the server writes a number from 1E15 and below 1E-4.
		var e = s.search(/[eE]/), exponent = e < 0 ? "" : s.slice(e);
		if (e >= 0) {
			if (!/^[eE][-+]?\d+$/.test(exponent)) { return NaN; }
			s = s.slice(0, e);
		}
		var n = unsigned(s, point, group);
		if (n === null && point !== "." && s.indexOf(point) < 0) { n = unsigned(s, ".", group === "." ? "" : group); }
		return n === null ? NaN : parseFloat((sign === "-" ? "-" : "") + n + exponent);
	}

	function placesOf(step) {
		var s = String(step), at = s.indexOf(".");
		return at < 0 ? 0 : s.length - at - 1;
	}

	var repeatDelays = { slow: [500, 100], fast: [300, 40] };

	$.widget("ui.spinner", {
		version: "1.25",
		options: {
			min: null,
			max: null,
			allowNull: false,
			group: "",
			point: ".",
			prefix: "",
			suffix: "",
			places: null,
			step: 1,
			largeStep: 10,
			mouseWheel: true,
			increment: "slow",
			className: null,
			showOn: "always",
			upIconClass: "ui-icon-triangle-1-n",
			downIconClass: "ui-icon-triangle-1-s",
			format: null,
			parse: null,
			readOnly: false
		},

		_create: function () {
			var $in = this.element, $box = $in.parent();
			this.box = $box;
			this.buttonWidth = 18;
			// The number the field last showed (null: empty); undefined until it showed one.
			this.good = undefined;
			if ($box.css("position") === "static") { $box.css("position", "relative"); }
			$in.addClass("ui-spinner-box").attr("autocomplete", "off");
			// The buttons are the mouse's: the arrow keys in the field do the same, so they are no Tab stop and
			// nothing for a screen reader to read.
			this.buttons = $("<div class='ui-spinner-buttons' aria-hidden='true'></div>").css({
				position: "absolute", top: 0, right: 0, width: this.buttonWidth + "px", height: "100%"
			});
			this.up = this._button("ui-spinner-up ui-corner-tr", 1);
			this.down = this._button("ui-spinner-down ui-corner-br", -1);
			this.buttons.append(this.up, this.down).insertAfter($in);
			this._on($in, {
				keydown: function (e) {
					var k = e.keyCode, keys = $.ui.keyCode, steps = null;
					if (k === keys.UP) { steps = 1; } else if (k === keys.DOWN) { steps = -1; }
					else if (k === keys.PAGE_UP) { steps = this._largeSteps(); }
					else if (k === keys.PAGE_DOWN) { steps = -this._largeSteps(); }
					if (steps === null) { return; }
					e.preventDefault();
					this._step(steps);
				},
				keypress: function (e) {
					// Only the characters of a number (and control keys) may be typed.
					if (!e.which || e.ctrlKey || e.metaKey || e.which < 32) { return; }
					var ch = String.fromCharCode(e.which), o = this.options;
					if (/[0-9\-+]/.test(ch) || ch === o.point || ch === groupOf(o) || ch === ".") { return; }
					e.preventDefault();
				},
				blur: function () {
					this._show(false, "focus");
					if (!this.options.readOnly && !this.options.disabled) { this._take(true); }
				},
				focus: function () { this._show(true, "focus"); },
				wheel: function (e) {
					if (!this.options.mouseWheel || document.activeElement !== $in[0]) { return; }
					var d = e.originalEvent && e.originalEvent.deltaY;
					if (!d) { return; }
					e.preventDefault();
					this._step(d < 0 ? 1 : -1);
				}
			});
			this._on($box, {
				mouseenter: function () { this._show(true, "hover"); },
				mouseleave: function () { this._show(false, "hover"); }
			});
			this._procOptions(true);
			this.updateSize();
			if (this.options.disabled) { this._setDisabled(true); }
		},

		_button: function (classes, dir) {
			var self = this, timer = null;
			var $b = $("<div role='button' class='ui-spinner-button ui-state-default'></div>").addClass(classes).css({
				position: "relative", height: "50%", cursor: "pointer", boxSizing: "border-box"
			});
			$("<span class='ui-icon'></span>").css({
				position: "absolute", left: "50%", top: "50%", marginLeft: "-8px", marginTop: "-8px"
			}).appendTo($b);
			function stop() {
				if (timer) { clearTimeout(timer); timer = null; }
				$b.removeClass("ui-state-active");
			}
			$b.on("mousedown", function (e) {
				e.preventDefault();
				if (self._locked()) { return; }
				$b.addClass("ui-state-active");
				self._step(dir);
				var delays = self._delays(), repeat = function () {
					self._step(dir);
					timer = setTimeout(repeat, delays[1]);
				};
				timer = setTimeout(repeat, delays[0]);
			}).on("mouseup mouseleave", stop).on("mouseenter", function () {
				if (!self._locked()) { $b.addClass("ui-state-hover"); }
			}).on("mouseleave", function () { $b.removeClass("ui-state-hover"); });
			return $b;
		},

		_delays: function () {
			var inc = this.options.increment;
			if (typeof inc === "number" && inc > 0) { return [inc * 4, inc]; }
			return repeatDelays[inc] || repeatDelays.slow;
		},

		_largeSteps: function () {
			var o = this.options;
			return o.step ? o.largeStep / o.step : 1;
		},

		_locked: function () { return this.options.disabled || this.options.readOnly; },

		_show: function (show, why) {
			var on = this.options.showOn;
			if (on === "always") { this.buttons.show(); return; }
			if (why !== "init" && on !== why && on !== "both") { return; }
			if (!show && on === "both" && (this.element.is(":focus") || this.box.is(":hover"))) { return; }
			this.buttons.toggle(!!show);
		},

		// The number of a text: null when it holds nothing but the prefix, suffix and blanks, NaN when it is
		// no number.
		_parse: function (val) {
			var o = this.options;
			if (typeof o.parse === "function") { return num(o.parse.call(this.element[0], val)); }
			var s = $.trim(strip(strip(String(val == null ? "" : val), o.prefix), o.suffix));
			return s === "" ? null : readNumber(s, o);
		},

		// The number the field stands for: its text's, or the last one it showed while its text is no number.
		_current: function () {
			var n = this._parse(this.element.val());
			if (n === n) { return n; }
			return this.good === undefined ? null : this.good;
		},

		// Takes the text as it stands and shows its number formatted; a text that is no number gives way to
		// the last number shown (a text the field never had a number for stays as it is).
		_take: function (announce) {
			var n = this._parse(this.element.val());
			if (n !== n) {
				if (this.good === undefined) { return; }
				n = this.good;
			}
			this._setValue(n, announce);
		},

		_format: function (n) {
			var o = this.options;
			if (n === null) { return ""; }
			if (typeof o.format === "function") { return String(o.format.call(this.element[0], n, this.places)); }
			var s = Math.abs(n).toFixed(this.places), at = s.indexOf("."), whole = at < 0 ? s : s.slice(0, at);
			var frac = at < 0 ? "" : s.slice(at + 1);
			if (o.group) { whole = whole.replace(/\B(?=(\d{3})+(?!\d))/g, o.group); }
			return o.prefix + (n < 0 ? "-" : "") + whole + (frac ? o.point + frac : "") + o.suffix;
		},

		_clamp: function (n) {
			var o = this.options;
			if (n === null) {
				if (o.allowNull) { return null; }
				n = 0;
			}
			if (this.max !== null && n > this.max) { n = this.max; }
			if (this.min !== null && n < this.min) { n = this.min; }
			return parseFloat(n.toFixed(this.places));
		},

		_setValue: function (n, announce) {
			var $in = this.element, before = $in.val(), good = this._clamp(n), text = this._format(good);
			this.good = good;
			$in.val(text);
			if (announce && text !== before) { $in[0].dispatchEvent(new Event("change", { bubbles: true })); }
		},

		_step: function (steps) {
			if (this._locked()) { return; }
			var o = this.options, current = this._current();
			if (current === null) { current = this.min !== null && this.min > 0 ? this.min : 0; steps = 0; }
			this._setValue(current + steps * (o.step || 1), true);
		},

		_procOptions: function (init) {
			var o = this.options;
			this.min = num(o.min);
			this.max = num(o.max);
			this.places = o.places === null || o.places === undefined || o.places === "" ? placesOf(o.step) : +o.places;
			this.up.find(".ui-icon").attr("class", "ui-icon " + o.upIconClass);
			this.down.find(".ui-icon").attr("class", "ui-icon " + o.downIconClass);
			if (this.className) { this.box.removeClass(this.className); }
			this.className = o.className;
			if (o.className) { this.box.addClass(o.className); }
			this.element.prop("readOnly", !!o.readOnly);
			this.buttons.toggleClass("ui-state-disabled", !!(o.readOnly || o.disabled));
			this._show(o.showOn === "always", "init");
			if (init && this.element.val() === "" && o.allowNull) {
				this.good = null;
				return;
			}
			this._take(!init);
		},

		_setOption: function (key, value) {
			this._super(key, value);
			if (key === "disabled") { this._setDisabled(value); return; }
			this._procOptions(false);
		},

		_setDisabled: function (disabled) {
			this.element.prop("disabled", !!disabled).toggleClass("ui-state-disabled", !!disabled);
			this.buttons.toggleClass("ui-state-disabled", !!(disabled || this.options.readOnly));
		},

		specialSetOption: function (key, value) { this.options[key] = value; },

		increment: function () { this._step(1); },

		decrement: function () { this._step(-1); },

		value: function (v) {
			if (v === undefined) { return this._clamp(this._current()); }
			this._setValue(num(v), true);
		},

		showButtons: function (animate) { if (animate) { this.buttons.fadeIn("fast"); } else { this.buttons.show(); } },

		hideButtons: function (animate) { if (animate) { this.buttons.fadeOut("fast"); } else { this.buttons.hide(); } },

		updateSize: function () {
			var $in = this.element;
			$in.css({ boxSizing: "border-box", width: Math.max(0, this.box.width() - this.buttonWidth) + "px",
				height: this.box.height() + "px" });
		},

		_destroy: function () {
			this.buttons.remove();
			this.element.removeClass("ui-spinner-box");
			if (this.className) { this.box.removeClass(this.className); }
		}
	});
}(jQuery));
