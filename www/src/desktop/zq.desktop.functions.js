/*
 * Page functions that the desktop components' generated code calls: the date picker's
 * disabled days, the progress bar's caption, the default button and the lightbox links.
 * (Built into the desktop page helper, after the shared page functions.)
 */
(function (window, document, $) {
	"use strict";

	// ---------------------------------------------------------------------------------------
	// Date picker: disabled days
	// ---------------------------------------------------------------------------------------

	// "dd-mm-yyyy" (any non-digit separator, padding optional) -> "y-m-d" key, or null.
	function dayKeyOfText(text) {
		var m = /^\s*(\d{1,2})\D(\d{1,2})\D(\d{4})\s*$/.exec(String(text));
		if (!m) { return null; }
		return (+m[3]) + "-" + (+m[2]) + "-" + (+m[1]);
	}
	function dayKeyOfDate(d) {
		return d.getFullYear() + "-" + (d.getMonth() + 1) + "-" + d.getDate();
	}

	/**
	 * The date picker's beforeShowDay answer for `date`: [false, "zq-disabled-day"] when the
	 * day is one of `days` (texts "dd-mm-yyyy") or, with `untilToday`, lies before the current
	 * day; [true, ""] otherwise. Only the calendar day counts, not the time of day.
	 */
	window.ZQCheckDisabledDays = function (date, days, untilToday) {
		if (!(date instanceof Date) || isNaN(date.getTime())) { return [true, ""]; }
		if (untilToday) {
			var now = new Date();
			var today = new Date(now.getFullYear(), now.getMonth(), now.getDate());
			var day = new Date(date.getFullYear(), date.getMonth(), date.getDate());
			if (day < today) { return [false, "zq-disabled-day"]; }
		}
		if (days && days.length) {
			var key = dayKeyOfDate(date);
			for (var i = 0; i < days.length; i++) {
				if (dayKeyOfText(days[i]) === key) { return [false, "zq-disabled-day"]; }
			}
		}
		return [true, ""];
	};

	// ---------------------------------------------------------------------------------------
	// Progress bar caption
	// ---------------------------------------------------------------------------------------

	// Whole-number percentage of value/max, an exact half going to the even neighbour (as the
	// server rounds its first caption); integers are divided exactly, without float error.
	function percentOf(value, max) {
		if (!(max > 0)) { return 0; }
		if (value === Math.floor(value) && max === Math.floor(max)) {
			var n = value * 100, q = Math.floor(n / max), twiceRest = 2 * (n - q * max);
			if (twiceRest > max || (twiceRest === max && q % 2 !== 0)) { q += 1; }
			return q;
		}
		var p = value / max * 100, r = Math.round(p);
		if (Math.abs(p - Math.floor(p) - 0.5) < 1e-9) { r = Math.floor(p) % 2 === 0 ? Math.floor(p) : Math.floor(p) + 1; }
		return r;
	}
	window.ZQProgressPercent = percentOf;

	/**
	 * Writes the progress bar's caption into its ".progresslabel" span from the widget's
	 * current value and maximum: captionType 1 the percentage ("25 %"), 2 the value. A bar
	 * rendered without caption gets the span (in its value element), so a caption switched
	 * on during a callback shows. A zero maximum shows "0 %"; an indeterminate bar no text.
	 */
	window.DisplayPBValue = function ($bar, captionType) {
		$bar = $($bar);
		return $bar.each(function () {
			var $b = $(this);
			if (!$b.data("progressbar") && !$b.data("ui-progressbar")) { return; }
			var value = $b.progressbar("value"), max = $b.progressbar("option", "max");
			var $pl = $b.find(".progresslabel");
			if (!$pl.length) {
				var $pb = $b.children().first();
				$pl = $("<span></span>").addClass("progresslabel").appendTo($pb.length ? $pb : $b);
			}
			var text;
			if (value === false) {
				text = "";
			} else if (+captionType === 1) {
				text = percentOf(+value, +max) + " %";
			} else if (+captionType === 2) {
				text = String(value);
			} else {
				return;
			}
			$pl.text(text);
		});
	};

	// ---------------------------------------------------------------------------------------
	// Default buttons: Enter in an input of a form clicks that form's default button
	// ---------------------------------------------------------------------------------------

	var registrations = [], registrationCount = 0;

	// Inputs whose Enter key means "confirm": text-like inputs and selects; not text areas
	// (new line), not buttons (Enter clicks them already).
	var NOT_CONFIRMING = /^(button|submit|reset|image|file|hidden)$/i;
	function confirmsOnEnter(el) {
		var tag = el.nodeName.toLowerCase();
		if (tag === "select") { return true; }
		return tag === "input" && !NOT_CONFIRMING.test(el.type || "");
	}

	function formOf(el) {
		return el.form || $(el).closest("form")[0] || null;
	}

	function usable(el) {
		return document.documentElement.contains(el) && !el.disabled && !$(el).hasClass("ui-state-disabled") &&
			!$(el).hasClass("ui-button-disabled") && $(el).is(":visible");
	}

	// The usable registered button of the form with the lowest order (the first registered
	// among equal orders).
	function defaultButtonFor(form) {
		var best = null;
		for (var i = 0; i < registrations.length; i++) {
			var r = registrations[i];
			if (formOf(r.element) !== form || !usable(r.element)) { continue; }
			if (!best || r.order < best.order || (r.order === best.order && r.seq < best.seq)) { best = r; }
		}
		return best;
	}

	function onKeyDown(e) {
		if (e.which !== 13 || e.isDefaultPrevented() || e.altKey || e.ctrlKey || e.metaKey || e.shiftKey) { return; }
		var oe = e.originalEvent;
		if (oe && (oe.isComposing || oe.keyCode === 229)) { return; }
		var input = e.target;
		if (!confirmsOnEnter(input)) { return; }
		var r = defaultButtonFor(formOf(input));
		if (!r || r.element === input) { return; }
		e.preventDefault(); // no form submit: the default button's click does the work
		// Focus moves first, as with a mouse click, so the edit posts its change.
		try { r.element.focus(); } catch (ignore) { /* not focusable */ }
		$(r.element).trigger("click");
	}

	function listen() {
		if (listen.done) { return; }
		listen.done = true;
		$(document).on("keydown.vclDefaultButton", "input,select", onKeyDown);
	}

	function Registration(element, order) {
		this.element = element;
		this.order = order;
		this.seq = ++registrationCount;
	}
	/** Unregisters the button: Enter no longer clicks it. */
	Registration.prototype.remove = function () {
		var i = $.inArray(this, registrations);
		if (i >= 0) { registrations.splice(i, 1); }
		if ($.data(this.element, "vclDefaultButton") === this) { $.removeData(this.element, "vclDefaultButton"); }
	};

	/**
	 * Registers each element as a default button of its form (options.order ranks several:
	 * the lowest wins). The registration object is kept under data("vclDefaultButton");
	 * its remove() unregisters. Registering again replaces the earlier registration.
	 */
	$.fn.vclDefaultButton = function (options) {
		var order = options && options.order !== undefined && options.order !== null ? +options.order : -1;
		if (isNaN(order)) { order = -1; }
		listen();
		return this.each(function () {
			var old = $.data(this, "vclDefaultButton");
			if (old && typeof old.remove === "function") { old.remove(); }
			var r = new Registration(this, order);
			registrations.push(r);
			$.data(this, "vclDefaultButton", r);
		});
	};
	/** The current registrations (for the debug console and tests). */
	$.fn.vclDefaultButton.registrations = function () { return registrations.slice(); };

	// ---------------------------------------------------------------------------------------
	// Lightbox links (FancyBox 1.3.4, Slimbox 2)
	// ---------------------------------------------------------------------------------------

	function byId(id) {
		return id ? document.getElementById(String(id)) : null;
	}

	/**
	 * Makes the control's content reachable through the hidden link that FancyBox or Slimbox is
	 * bound to next: a link without an address gets the picture's address for a picture
	 * control, else the control's own element as inline content ("#id"); clicking the control
	 * (outside its form fields) opens the link. Safe to call again for the same pair.
	 */
	window.prepareFancySlimElem = function (elemId, anchorId) {
		var a = byId(anchorId);
		if (!a) { return; }
		var el = byId(elemId), $a = $(a), href = $a.attr("href");
		if (!el) { return; }
		if (!href || href === "#") {
			var $img = el.nodeName.toLowerCase() === "img" ? $(el) : $(el).children("img").first();
			// Only picture controls get the picture's address: a label with a picture in it
			// still shows as a whole.
			var pic = $img.length && ($img[0] === el || $(el).children().length === 1) ? $img.attr("src") : "";
			$a.attr("href", pic || "#" + el.id);
		}
		$(el).off("click.zqFancySlim").on("click.zqFancySlim", function (e) {
			if ($(e.target).closest("input,select,textarea,button,a[href]").length) { return; }
			// Content shown inside the lightbox (inline content is moved there) opens nothing.
			if ($(el).closest("#fancybox-wrap,#lbCenter,#lbOverlay").length) { return; }
			$(byId(anchorId)).trigger("click");
		});
	};
}(window, document, jQuery));
