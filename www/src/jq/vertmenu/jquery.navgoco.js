/*
 * navgoco: an accordion-style navigation menu of nested lists.
 *
 *   $(ul).navgoco(options)            starts the menu on a root list
 *   $(ul).navgoco("toggle", open)     opens or closes every sub-list
 *   $(ul).navgoco("toggle", open, i)  the sub-list of index i (and, opening, its parents)
 *
 * Every sub-list carries its index as data("index") (and data-index). A click on an entry's
 * anchor calls onClickBefore with `this` as the anchor (arguments: the event and the sub-list
 * or false), opens or closes its sub-list, marks the anchor visited (visitedCss) and calls
 * onClickAfter. An entry whose li has the class "ui-state-disabled" ignores clicks. The event
 * "internalSelect" on an anchor marks it visited without a click. With `save` the open lists
 * are kept in a cookie ($.cookie, when the page has it). With `uiThemeroller` the menu wears
 * jQuery UI's classes and its carets are jQuery UI icons (expandedUIIcon, collapsedUIIcon).
 */
(function ($) {
	"use strict";

	var DISABLED = "ui-state-disabled";

	function Navgoco(el, options) {
		this.$el = $(el);
		this.options = options;
		this.state = {};
		this.init();
	}

	Navgoco.prototype = {
		init: function () {
			var self = this, o = self.options;
			self.$el.addClass("navgoco");
			if (o.uiThemeroller) { self.$el.addClass("navgoco-ui ui-widget ui-widget-content ui-corner-all"); }
			if (o.save) { self._load(); }
			self.$el.find("ul").each(function (idx) {
				var $ul = $(this);
				$ul.attr("data-index", idx).data("index", idx);
				if (o.save && self.state.hasOwnProperty(idx)) {
					$ul.parent().addClass(o.openClass);
					$ul.show();
				} else if (o.openClass && $ul.parent().hasClass(o.openClass)) {
					$ul.show();
					self.state[idx] = 1;
				} else {
					$ul.hide();
				}
			});
			self.$el.find("li > a").each(function () {
				var $a = $(this);
				if (o.uiThemeroller) { $a.addClass("ui-state-default"); }
				if ($a.next("ul").length) {
					var $caret = $("<span class=\"navgoco-caret\"></span>");
					if (o.uiThemeroller) {
						$caret.addClass("ui-icon");
					} else {
						$caret.html(o.caret);
					}
					$a.append($caret);
					self._caret($a.next("ul"));
				}
			});
			self.$el.on("click.navgoco", "li > a", function (event) { self._click(this, event); });
			self.$el.on("click.navgoco", ".navgoco-caret", function (event) {
				event.stopPropagation();
				event.preventDefault();
				var $sub = $(this).closest("a").next("ul");
				if ($sub.length && !$(this).closest("li").hasClass(DISABLED)) {
					self._toggle($sub, $sub.is(":hidden"));
					self._save();
				}
			});
			self.$el.on("internalSelect.navgoco", "li > a", function (event) {
				event.stopPropagation();
				self._visit($(this));
			});
			if (o.uiThemeroller) {
				self.$el.on("mouseenter.navgoco", "li > a", function () { $(this).addClass("ui-state-hover"); });
				self.$el.on("mouseleave.navgoco", "li > a", function () { $(this).removeClass("ui-state-hover"); });
			}
		},

		_click: function (anchor, event) {
			var self = this, o = self.options, $a = $(anchor);
			event.stopPropagation();
			if ($a.closest("li").hasClass(DISABLED)) {
				event.preventDefault();
				return;
			}
			var $sub = $a.next("ul"), sub = $sub.length ? $sub : false;
			var href = $a.attr("href");
			var isAnchor = !href || href === "#" || /^javascript:/i.test(href);
			if (isAnchor) { event.preventDefault(); }
			o.onClickBefore.call(anchor, event, sub);
			self._visit($a);
			if (sub && isAnchor) {
				self._toggle($sub, $sub.is(":hidden"));
				self._save();
			} else if (o.accordion) {
				var allowed = self.state = self._parents($a);
				self.$el.find("ul").filter(":visible").each(function () {
					var $ul = $(this);
					if (!allowed.hasOwnProperty($ul.data("index"))) { self._toggle($ul, false); }
				});
				self._save();
			}
			o.onClickAfter.call(anchor, event, sub);
		},

		_visit: function ($a) {
			var css = this.options.visitedCss;
			if (!css) { return; }
			this.$el.find("li > a").not($a).removeClass(css);
			$a.addClass(css);
		},

		_caret: function ($ul, open) {
			var o = this.options, $caret = $ul.prev("a").children(".navgoco-caret");
			if (typeof open === "undefined") { open = $ul.css("display") !== "none"; }
			if (!o.uiThemeroller) {
				$caret.toggleClass("navgoco-caret-open", !!open);
				return;
			}
			$caret.removeClass(o.expandedUIIcon + " " + o.collapsedUIIcon).addClass(open ? o.expandedUIIcon : o.collapsedUIIcon);
		},

		_toggle: function ($sub, open) {
			var self = this, o = self.options;
			var idx = $sub.data("index"), $parent = $sub.parent();
			o.onToggleBefore.call(this, $sub, open);
			if (open) {
				if (o.openClass) { $parent.addClass(o.openClass); }
				self.state[idx] = 1;
				if (o.accordion) {
					var allowed = self._parents($sub);
					self.$el.find("ul").filter(":visible").each(function () {
						var $ul = $(this);
						if (!allowed.hasOwnProperty($ul.data("index"))) { self._toggle($ul, false); }
					});
					self.state = allowed;
					self.state[idx] = 1;
				}
				$sub.stop(true, true).slideDown(o.slide);
			} else {
				if (o.openClass) { $parent.removeClass(o.openClass); }
				delete self.state[idx];
				$sub.stop(true, true).slideUp(o.slide);
			}
			self._caret($sub, open);
			o.onToggleAfter.call(this, $sub, open);
		},

		_parents: function ($el) {
			var result = {};
			$el.parents("ul").each(function () {
				var idx = $(this).data("index");
				if (typeof idx !== "undefined") { result[idx] = 1; }
			});
			var own = $el.is("ul") ? $el.data("index") : undefined;
			if (typeof own !== "undefined") { result[own] = 1; }
			return result;
		},

		_cookieName: function () { return (this.options.cookie && this.options.cookie.name) || "navgoco"; },

		_load: function () {
			if (!$.cookie) { return; }
			var text = $.cookie(this._cookieName()), state = null;
			try { state = text ? JSON.parse(text) : null; } catch (e) { state = null; }
			if (state && typeof state === "object") {
				var id = this.$el.attr("id") || "";
				this.state = state.hasOwnProperty(id) && state[id] && typeof state[id] === "object" ? state[id] : {};
			}
		},

		_save: function () {
			if (!this.options.save || !$.cookie) { return; }
			var c = this.options.cookie || {}, name = this._cookieName(), all = {}, id = this.$el.attr("id") || "";
			try { all = JSON.parse($.cookie(name) || "{}") || {}; } catch (e) { all = {}; }
			all[id] = this.state;
			var opts = { path: c.path || "/" };
			if (c.expires) { opts.expires = c.expires; }
			$.cookie(name, JSON.stringify(all), opts);
		},

		toggle: function (open) {
			var self = this, indexes = Array.prototype.slice.call(arguments, 1);
			var $uls = self.$el.find("ul");
			if (!indexes.length) {
				$uls.each(function () { self._toggle($(this), open); });
			} else {
				$.each(indexes, function (i, idx) {
					var $sub = $uls.filter(function () { return $(this).data("index") === idx; });
					if (!$sub.length) { return; }
					if (open) {
						// the sub-list's own parents open first
						$sub.parents("ul").filter(":hidden").each(function () {
							if ($(this).data("index") !== undefined) { self._toggle($(this), true); }
						});
					}
					self._toggle($sub, open);
				});
			}
			self._save();
		}
	};

	$.fn.navgoco = function (options) {
		if (typeof options === "string") {
			var args = Array.prototype.slice.call(arguments, 1);
			return this.each(function () {
				var inst = $(this).data("navgoco");
				if (inst && typeof inst[options] === "function" && options.charAt(0) !== "_") { inst[options].apply(inst, args); }
			});
		}
		return this.each(function () {
			if ($(this).data("navgoco")) { return; }
			var o = $.extend(true, {}, $.fn.navgoco.defaults, options || {});
			$.each(["onClickBefore", "onClickAfter", "onToggleBefore", "onToggleAfter"], function (i, n) {
				if (typeof o[n] !== "function") { o[n] = $.noop; }
			});
			$(this).data("navgoco", new Navgoco(this, o));
		});
	};

	$.fn.navgoco.defaults = {
		caret: "<span class=\"caret\"></span>",
		accordion: false,
		openClass: "ui-state-active",
		save: true,
		cookie: { name: "navgoco", expires: false, path: "/" },
		slide: { duration: 400, easing: "swing" },
		onClickBefore: $.noop,
		onClickAfter: $.noop,
		onToggleBefore: $.noop,
		onToggleAfter: $.noop,
		uiThemeroller: true,
		autoHeight: false,
		expandedUIIcon: "ui-icon-triangle-1-n",
		collapsedUIIcon: "ui-icon-triangle-1-s",
		visitedCss: "ui-state-active"
	};
})(jQuery);
