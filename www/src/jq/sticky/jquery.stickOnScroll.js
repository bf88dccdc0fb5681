/*
 * jquery.stickOnScroll: keeps an element at the top of its viewport while the viewport scrolls, until a
 * footer element reaches it.
 *
 *   $(el).stickOnScroll(options)            watches the viewport's scrolling
 *   $(el).stickOnScroll("option", name, value)
 *   $(el).stickyPanel("unstick")            releases a stuck element (back to its own place)
 *   $(el).stickyPanel("destroy")            releases it and stops watching
 *
 * Options: topOffset (pixels kept free above the stuck element), bottomOffset (pixels kept free above the
 * footer element), stickClass (class added while stuck), setParentOnStick (the parent keeps the element's
 * height while it is stuck, so the page does not jump), setWidthOnStick (the stuck element keeps its
 * width), onStick($ele) / onUnStick($ele) (called when it sticks or is released), viewport (the scrolling
 * element, a jQuery object: the window by default; the element sticks at the top of its visible part) and
 * footerElement (a jQuery object: once its top reaches the element's bottom, the element is pushed up with it).
 * The state lies under data "stickyPanel.state": {stuck, viewport, ...}; "unstick" releases the element
 * until the next scroll event.
 */
(function ($, window) {
	"use strict";

	var KEY = "stickyPanel.state";
	var defaults = {
		topOffset: 0, bottomOffset: 0, stickClass: "", setParentOnStick: false, setWidthOnStick: false,
		onStick: null, onUnStick: null, viewport: null, footerElement: null
	};
	var seq = 0;

	function isWindow($v) { return $v[0] === window || $v[0] === document; }

	function State($el, options) {
		this.$el = $el;
		this.options = $.extend({}, defaults, options || {});
		this.stuck = false;
		this.ns = ".stickOnScroll" + (++seq);
		this.bind();
	}

	State.prototype = {
		viewport: function () {
			var v = this.options.viewport;
			var $v = v ? $(v) : $(window);
			if (!$v.length) { $v = $(window); }
			return $v[0] === document ? $(window) : $v;
		},
		bind: function () {
			var self = this;
			this.$viewport = this.viewport();
			this.$viewport.on("scroll" + this.ns, function () { self.check(); });
			if (!isWindow(this.$viewport)) { $(window).on("scroll" + this.ns, function () { self.check(); }); }
			$(window).on("resize" + this.ns, function () { self.check(); });
		},
		unbind: function () {
			this.$viewport.off(this.ns);
			$(window).off(this.ns);
		},
		// Where the element sits unstuck, measured on the page.
		home: function () {
			var $el = this.$el;
			if (!this.stuck) {
				this.origin = {
					position: $el[0].style.position, top: $el[0].style.top, left: $el[0].style.left,
					width: $el[0].style.width, zIndex: $el[0].style.zIndex
				};
				this.offset = $el.offset();
				this.width = $el.outerWidth();
				this.height = $el.outerHeight();
			}
			return this.offset;
		},
		// The top of the viewport's visible part, on the page.
		viewTop: function () {
			var $v = this.$viewport, w = $(window).scrollTop();
			return isWindow($v) ? w : Math.max(w, $v.offset().top);
		},
		check: function () {
			var o = this.options, home = this.home();
			var top = this.viewTop() + (parseInt(o.topOffset, 10) || 0);
			var windowTop = $(window).scrollTop();
			if (top > home.top) {
				var fixedTop = top - windowTop;
				var $footer = o.footerElement ? $(o.footerElement) : $();
				if ($footer.length) {
					var limit = $footer.offset().top - (parseInt(o.bottomOffset, 10) || 0) - this.height - windowTop;
					if (fixedTop > limit) { fixedTop = limit; }
				}
				this.stick(fixedTop, home.left - $(window).scrollLeft());
			} else if (this.stuck) {
				this.unstick();
			}
		},
		stick: function (fixedTop, fixedLeft) {
			var $el = this.$el, o = this.options, first = !this.stuck;
			if (first && o.setParentOnStick) {
				var $p = $el.parent();
				this.parentHeight = $p[0].style.height;
				$p.css("height", $p.height());
			}
			var css = { position: "fixed", top: fixedTop + "px", left: fixedLeft + "px", zIndex: 9000 };
			if (o.setWidthOnStick) { css.width = this.width + "px"; }
			$el.css(css);
			this.stuck = true;
			if (first) {
				if (o.stickClass) { $el.addClass(o.stickClass); }
				if (typeof o.onStick === "function") { o.onStick.call($el[0], $el); }
			}
		},
		unstick: function () {
			if (!this.stuck) { return; }
			var $el = this.$el, o = this.options, r = this.origin || {};
			$el.css({ position: r.position || "", top: r.top || "", left: r.left || "", width: r.width || "", zIndex: r.zIndex || "" });
			if (o.setParentOnStick) { $el.parent().css("height", this.parentHeight || ""); }
			if (o.stickClass) { $el.removeClass(o.stickClass); }
			this.stuck = false;
			if (typeof o.onUnStick === "function") { o.onUnStick.call($el[0], $el); }
		},
		option: function (name, value) {
			if (value === undefined) { return this.options[name]; }
			this.unstick();
			this.unbind();
			this.options[name] = value;
			this.bind();
			this.check();
			return undefined;
		},
		destroy: function () {
			this.unstick();
			this.unbind();
			this.$el.removeData(KEY);
		}
	};

	$.fn.stickOnScroll = function (options) {
		var args = Array.prototype.slice.call(arguments, 1), result;
		this.each(function () {
			var $el = $(this), state = $el.data(KEY);
			if (typeof options === "string") {
				if (!state) { return; }
				if (options === "option") {
					var r = state.option(args[0], args[1]);
					if (r !== undefined && result === undefined) { result = r; }
				} else if (options === "unstick") { state.unstick(); } else if (options === "destroy") { state.destroy(); }
				return;
			}
			if (state) { state.destroy(); }
			state = new State($el, options);
			$el.data(KEY, state);
			state.check();
		});
		return result === undefined ? this : result;
	};

	// The methods under the name the server's scripts use.
	$.fn.stickyPanel = function () {
		return this.stickOnScroll.apply(this, arguments);
	};
})(jQuery, window);
