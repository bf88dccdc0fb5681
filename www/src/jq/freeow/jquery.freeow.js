/*
 * Growl-like notifications inside a container: $(container).freeow(title, message, options).
 * Written for the suite after the jQuery Freeow 1.0.2 interface (title and message are HTML).
 *
 * Options: autoHide (true), autoHideDelay (3000 ms), prepend (true: the newest on top),
 * classes (["smokey"]; "gray", "osx", "simple" and "error" style the box), startStyle,
 * showStyle, hideStyle (CSS property maps of the animation; null: the defaults),
 * showDuration (250), hideDuration (500), onClick and onHover (called with the box as this;
 * answering false from onClick keeps the box).
 */
(function ($) {
	"use strict";

	var defaults = {
		autoHide: true,
		autoHideDelay: 3000,
		prepend: true,
		classes: ["smokey"],
		startStyle: null,
		showStyle: null,
		showDuration: 250,
		hideStyle: null,
		hideDuration: 500,
		onClick: null,
		onHover: null
	};

	function pick(value, fallback) {
		return value === null || value === undefined ? fallback : value;
	}

	function Freeow(container, title, message, options) {
		var self = this, o = $.extend({}, defaults, options || {});
		if (!$.isArray(o.classes)) o.classes = o.classes ? [String(o.classes)] : [];
		this.options = o;
		this.element = $("<div class=\"freeow-box\"><div class=\"background\"><div class=\"content\">" +
			"<h2></h2><p></p></div></div><span class=\"icon\"></span><span class=\"close\"></span></div>");
		$.each(o.classes, function (i, c) { self.element.addClass(String(c)); });
		this.element.find("h2").html(title === undefined || title === null ? "" : String(title));
		this.element.find("p").html(message === undefined || message === null ? "" : String(message));
		this.element.data("freeow", this);
		this.element.css(pick(o.startStyle, { opacity: 0 }));
		if (o.prepend) $(container).prepend(this.element);
		else $(container).append(this.element);

		this.element.on("click", function (e) {
			if (typeof o.onClick === "function" && o.onClick.call(self.element[0], e) === false) return;
			self.hide();
		});
		this.element.on("mouseenter", function (e) {
			if (typeof o.onHover === "function") o.onHover.call(self.element[0], e);
			self.stopTimer();
		}).on("mouseleave", function () {
			self.startTimer();
		});
		this.element.animate(pick(o.showStyle, { opacity: 1 }), o.showDuration);
		this.startTimer();
	}

	Freeow.prototype.startTimer = function () {
		var self = this;
		this.stopTimer();
		if (this.options.autoHide) this.timer = setTimeout(function () { self.hide(); }, this.options.autoHideDelay);
	};
	Freeow.prototype.stopTimer = function () {
		if (this.timer) clearTimeout(this.timer);
		this.timer = null;
	};
	Freeow.prototype.hide = function () {
		var el = this.element;
		this.stopTimer();
		el.stop(true).animate(pick(this.options.hideStyle, { opacity: 0 }), this.options.hideDuration, function () {
			el.remove();
		});
	};

	$.fn.freeow = function (title, message, options) {
		return this.each(function () {
			new Freeow(this, title, message, options);
		});
	};
	$.fn.freeow.defaults = defaults;
}(jQuery));
