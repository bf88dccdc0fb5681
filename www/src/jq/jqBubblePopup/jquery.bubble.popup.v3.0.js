/*
 * Bubble pop-ups beside elements, written for the suite after the jQuery Bubble Popup 3.0
 * interface: $(el).CreateBubblePopup(options), ShowBubblePopup(options), HideBubblePopup(),
 * ShowAllBubblePopups(), SetBubblePopupOptions(options), SetBubblePopupInnerHtml(html, save) and
 * RemoveBubblePopup(). The content (innerHtml) is HTML.
 *
 * Options: position ("left", "top", "right", "bottom"), align ("left", "center", "right" above
 * or below; "top", "middle", "bottom" beside), distance (the gap, "20px"), width, height,
 * divStyle, tableStyle, innerHtmlStyle (CSS maps of the bubble, its box and its content), tail
 * ({align, hidden}), dropShadow, alwaysVisible (kept inside the window), selectable,
 * manageMouseEvents (show and hide with the mouse), mouseOver ("show": the pointer entering shows
 * the bubble, any other word hides it), mouseOut ("hide": the pointer leaving hides it, any other
 * word shows it), openingSpeed, closingSpeed, openingDelay, closingDelay (ms), baseClass,
 * themeName (one of the sixteen colours: azure ... yellow, all-azure ... all-yellow), themePath
 * (the folder of the themes' style sheets, "<themePath><themeName>.css"), themeMargins,
 * afterShown and afterHidden (called with the element as this) and hideElementId (ids of
 * elements whose click hides the bubble).
 */
(function ($) {
	"use strict";

	var KEY = "zqBubblePopup", seq = 0, loadedThemes = {};

	var defaults = {
		position: "top", align: "center", distance: "20px", width: null, height: null,
		divStyle: {}, tableStyle: {}, innerHtml: "", innerHtmlStyle: {}, tail: { align: "center", hidden: false },
		dropShadow: true, alwaysVisible: true, selectable: true, manageMouseEvents: true,
		mouseOver: "show", mouseOut: "hide", openingSpeed: 250, closingSpeed: 250, openingDelay: 0, closingDelay: 0,
		baseClass: "jquerybubblepopup", themeName: "azure", themePath: "jquerybubblepopup-theme/",
		themeMargins: { total: "13px", difference: "10px" }, afterShown: null, afterHidden: null, hideElementId: []
	};

	function px(v, fallback) {
		var n = parseInt(v, 10);
		return isNaN(n) ? fallback : n;
	}

	function loadTheme(o) {
		var name = String(o.themeName || "azure").replace(/[^a-z-]/g, "");
		var href = String(o.themePath || "") + name + ".css";
		if (!loadedThemes[href]) {
			loadedThemes[href] = true;
			$("<link rel=\"stylesheet\" type=\"text/css\">").attr("href", href).appendTo("head");
		}
		return name;
	}

	function Bubble(el, options) {
		this.el = $(el);
		this.id = "jquerybubblepopup-" + (++seq);
		this.options = $.extend(true, {}, defaults);
		this.visible = false;
		this.setOptions(options);
		this.bind();
	}

	Bubble.prototype.setOptions = function (options) {
		var o = this.options;
		$.each(options || {}, function (k, v) {
			o[k] = v !== null && typeof v === "object" && !$.isArray(v) ? $.extend(true, {}, v) : v;
		});
		if (!$.isArray(o.hideElementId)) o.hideElementId = o.hideElementId ? [o.hideElementId] : [];
		this.build();
	};

	Bubble.prototype.build = function () {
		var o = this.options, theme = loadTheme(o), wasVisible = this.visible;
		if (this.box) this.box.remove();
		this.box = $("<div><div class=\"" + o.baseClass + "-box\"><div class=\"" + o.baseClass + "-innerHtml\"></div></div>" +
			"<div class=\"" + o.baseClass + "-tail\"></div></div>")
			.attr("id", this.id)
			.addClass(o.baseClass + " " + o.baseClass + "-" + theme + " " + o.baseClass + "-" + o.position)
			.css({ position: "absolute", display: "none", zIndex: 10000 })
			.css(o.divStyle || {});
		this.box.toggleClass(o.baseClass + "-shadow", !!o.dropShadow);
		if (!o.selectable) this.box.css({ "user-select": "none", "-webkit-user-select": "none" });
		var inner = this.box.children().first().css(o.tableStyle || {});
		if (o.width !== null && o.width !== undefined && o.width !== "") inner.css("width", o.width);
		if (o.height !== null && o.height !== undefined && o.height !== "") inner.css("height", o.height);
		inner.children().first().css(o.innerHtmlStyle || {}).html(o.innerHtml === null || o.innerHtml === undefined ? "" : String(o.innerHtml));
		var tail = this.box.children().last().addClass(o.baseClass + "-tail-" + ((o.tail && o.tail.align) || "center"));
		if (o.tail && o.tail.hidden) tail.hide();
		this.box.appendTo("body");
		var self = this;
		this.box.on("mouseenter." + KEY, function () { self.cancelTimer(); })
			.on("mouseleave." + KEY, function () { if (self.options.manageMouseEvents && self.options.mouseOut === "hide") self.later(false); });
		if (wasVisible) { this.visible = false; this.show(true); }
	};

	Bubble.prototype.bind = function () {
		var self = this;
		this.el.on("mouseenter." + KEY, function () {
			if (!self.options.manageMouseEvents) return;
			self.later(self.options.mouseOver === "show");
		}).on("mouseleave." + KEY, function () {
			if (!self.options.manageMouseEvents) return;
			self.later(self.options.mouseOut !== "hide");
		});
		$(document).on("click." + KEY + this.id, function (e) {
			var ids = self.options.hideElementId;
			for (var i = 0; i < ids.length; i++) {
				if (e.target && (e.target.id === ids[i] || $(e.target).closest("#" + ids[i]).length)) { self.hide(); return; }
			}
		});
	};

	Bubble.prototype.cancelTimer = function () {
		if (this.timer) clearTimeout(this.timer);
		this.timer = null;
	};

	Bubble.prototype.later = function (show) {
		var self = this, delay = show ? this.options.openingDelay : this.options.closingDelay;
		this.cancelTimer();
		this.timer = setTimeout(function () { self.timer = null; if (show) self.show(); else self.hide(); }, delay || 0);
	};

	Bubble.prototype.place = function () {
		var o = this.options, el = this.el, box = this.box, gap = px(o.distance, 20);
		var off = el.offset(), w = el.outerWidth(), h = el.outerHeight(), bw = box.outerWidth(), bh = box.outerHeight();
		var pos = o.position, left, top, win = $(window);
		function compute() {
			if (pos === "top" || pos === "bottom") {
				top = pos === "top" ? off.top - bh - gap : off.top + h + gap;
				left = o.align === "left" ? off.left : o.align === "right" ? off.left + w - bw : off.left + (w - bw) / 2;
			} else {
				left = pos === "left" ? off.left - bw - gap : off.left + w + gap;
				top = o.align === "top" ? off.top : o.align === "bottom" ? off.top + h - bh : off.top + (h - bh) / 2;
			}
		}
		compute();
		if (o.alwaysVisible) {
			var flip = { top: "bottom", bottom: "top", left: "right", right: "left" };
			if ((pos === "top" && top < win.scrollTop()) || (pos === "bottom" && top + bh > win.scrollTop() + win.height()) ||
				(pos === "left" && left < win.scrollLeft()) || (pos === "right" && left + bw > win.scrollLeft() + win.width())) {
				pos = flip[pos];
				compute();
			}
			left = Math.max(win.scrollLeft(), left);
			top = Math.max(win.scrollTop(), top);
		}
		box.removeClass(o.baseClass + "-top " + o.baseClass + "-bottom " + o.baseClass + "-left " + o.baseClass + "-right")
			.addClass(o.baseClass + "-" + pos).css({ left: Math.round(left) + "px", top: Math.round(top) + "px" });
	};

	Bubble.prototype.show = function (now) {
		var self = this;
		this.cancelTimer();
		if (this.visible) return;
		this.visible = true;
		this.box.stop(true, true).css({ display: "block", opacity: 0 });
		this.place();
		this.box.animate({ opacity: 1 }, now ? 0 : this.options.openingSpeed, function () {
			if (typeof self.options.afterShown === "function") self.options.afterShown.call(self.el[0]);
		});
	};

	Bubble.prototype.hide = function () {
		var self = this;
		this.cancelTimer();
		if (!this.visible) return;
		this.visible = false;
		this.box.stop(true, true).animate({ opacity: 0 }, this.options.closingSpeed, function () {
			self.box.css("display", "none");
			if (typeof self.options.afterHidden === "function") self.options.afterHidden.call(self.el[0]);
		});
	};

	Bubble.prototype.remove = function () {
		this.cancelTimer();
		this.el.off("." + KEY).removeData(KEY);
		$(document).off("click." + KEY + this.id);
		if (this.box) this.box.remove();
	};

	function each(set, fn) {
		return set.each(function () {
			var b = $.data(this, KEY);
			if (b) fn(b);
		});
	}

	$.fn.CreateBubblePopup = function (options) {
		return this.each(function () {
			var b = $.data(this, KEY);
			if (b) b.remove();
			$.data(this, KEY, new Bubble(this, options));
		});
	};
	$.fn.RemoveBubblePopup = function () { return each(this, function (b) { b.remove(); }); };
	$.fn.ShowBubblePopup = function (options) {
		return each(this, function (b) {
			if (options) b.setOptions(options);
			b.show();
		});
	};
	$.fn.HideBubblePopup = function () { return each(this, function (b) { b.hide(); }); };
	$.fn.ShowAllBubblePopups = function () {
		$("*").filter(function () { return !!$.data(this, KEY); }).each(function () { $.data(this, KEY).show(); });
		return this;
	};
	$.fn.SetBubblePopupOptions = function (options) { return each(this, function (b) { b.setOptions(options || {}); }); };
	$.fn.SetBubblePopupInnerHtml = function (html, save) {
		return each(this, function (b) {
			var text = html === null || html === undefined ? "" : String(html);
			b.box.find("." + b.options.baseClass + "-innerHtml").html(text);
			if (save !== false) b.options.innerHtml = text;
			if (b.visible) b.place();
		});
	};
}(jQuery));
