/*
 * toolbar: a pop-up bar of icon buttons attached to an element.
 *
 *   $(el).toolbar(options)   the bar takes the "a" elements of options.content (a selector of a holder
 *                            element, which stays hidden) and opens and closes when el is clicked
 *   $(el).toolbar("show")    opens the bar beside the element
 *   $(el).toolbar("hide")    closes it
 *
 * Options: content, position ("top", "bottom", "left" or "right" of the element), hideOnClick (a click
 * elsewhere on the page closes the bar), useUITheme (the bar and its buttons wear jQuery UI's classes),
 * toolbarShown and toolbarHidden (called with the event, `this` the element; the element also gets the
 * events "toolbarShown" and "toolbarHidden"). The buttons are moved into the bar, not copied: their ids,
 * handlers and titles stay theirs. A click on a button triggers "toolbarItemClick" on the element.
 */
(function ($) {
	"use strict";

	var POSITIONS = { top: 1, bottom: 1, left: 1, right: 1 };

	function Toolbar(el, options) {
		this.$el = $(el);
		this.options = options;
		this.shown = false;
		this.init();
	}

	Toolbar.prototype = {
		init: function () {
			var self = this, o = self.options;
			if (!POSITIONS.hasOwnProperty(o.position)) { o.position = "top"; }
			self.$bar = $("<div class=\"tool-container\"><div class=\"tool-items\"></div><div class=\"arrow\"></div></div>")
				.addClass("tool-" + o.position).hide().appendTo("body");
			if (self.$el.attr("id")) { self.$bar.attr("id", self.$el.attr("id") + "_TOOLBAR"); }
			var $holder = o.content ? $(o.content) : $();
			$holder.hide();
			var $items = $holder.find("a").addClass("tool-item");
			self.$bar.find(".tool-items").append($items);
			if (o.useUITheme) {
				self.$bar.addClass("ui-widget ui-widget-content ui-corner-all");
				$items.addClass("ui-state-default ui-corner-all").hover(
					function () { $(this).addClass("ui-state-hover"); },
					function () { $(this).removeClass("ui-state-hover"); });
			}
			self.$bar.on("click.toolbar", ".tool-item", function (event) {
				self.$el.trigger("toolbarItemClick", this);
				if (!$(this).attr("href") || /^javascript:/i.test($(this).attr("href"))) { event.preventDefault(); }
			});
			self.$el.on("click.toolbar", function (event) {
				event.stopPropagation();
				if (self.shown) { self.hide(event); } else { self.show(event); }
			});
			self.outside = function (event) {
				if (!self.options.hideOnClick || !self.shown || $(event.target).closest(self.$bar).length || $(event.target).closest(self.$el).length) { return; }
				self.hide(event);
			};
			$(document).on("click.toolbar", self.outside);
			$(window).on("resize.toolbar", function () { if (self.shown) { self.place(); } });
		},

		place: function () {
			var o = this.options, $el = this.$el, $bar = this.$bar;
			var off = $el.offset(), w = $el.outerWidth(), h = $el.outerHeight();
			var bw = $bar.outerWidth(), bh = $bar.outerHeight(), gap = 10, pos;
			switch (o.position) {
				case "bottom": pos = { left: off.left + w / 2 - bw / 2, top: off.top + h + gap }; break;
				case "left": pos = { left: off.left - bw - gap, top: off.top + h / 2 - bh / 2 }; break;
				case "right": pos = { left: off.left + w + gap, top: off.top + h / 2 - bh / 2 }; break;
				default: pos = { left: off.left + w / 2 - bw / 2, top: off.top - bh - gap };
			}
			$bar.css({ position: "absolute", left: Math.max(0, Math.round(pos.left)), top: Math.max(0, Math.round(pos.top)) });
		},

		show: function (event) {
			if (this.shown) { return; }
			this.shown = true;
			this.$bar.show();
			this.place();
			this.$el.addClass("pressed");
			this._fire("toolbarShown", event);
		},

		hide: function (event) {
			if (!this.shown) { return; }
			this.shown = false;
			this.$bar.hide();
			this.$el.removeClass("pressed");
			this._fire("toolbarHidden", event);
		},

		_fire: function (name, event) {
			var e = $.Event(name, { originalEvent: event && event.originalEvent });
			if (typeof this.options[name] === "function") { this.options[name].call(this.$el[0], e); }
			this.$el.trigger(e);
		}
	};

	$.fn.toolbar = function (options) {
		if (typeof options === "string") {
			return this.each(function () {
				var inst = $(this).data("toolbarObj");
				if (inst && (options === "show" || options === "hide")) { inst[options](); }
			});
		}
		return this.each(function () {
			if ($(this).data("toolbarObj")) { return; }
			var o = $.extend({}, $.fn.toolbar.defaults, options || {});
			$(this).data("toolbarObj", new Toolbar(this, o));
		});
	};

	$.fn.toolbar.defaults = {
		content: "",
		position: "top",
		hideOnClick: false,
		useUITheme: false,
		toolbarShown: null,
		toolbarHidden: null
	};
})(jQuery);
