/*
 * jquery.ui.selectmenu: a themed single-choice menu over a SELECT (the jQuery UI widget "selectmenu"),
 * written for this suite with the calls its select menu makes of the 1.5.0pre plugin.
 *
 *   $("#sel").selectmenu({style: "dropdown"|"popup", width, menuWidth, handleWidth, maxHeight, format(text, option),
 *                         typeAhead, bgImage, wrapperElement, appendTo, positionOptions, escapeHtml,
 *                         icons: [{find: ".cls", icon: "ui-icon-x"}], open(e, o), close(e, o), change(e, o),
 *                         select(e, o)})
 *
 * The SELECT is hidden; a button "<id>-button" shows the chosen option and opens a list "<id>-menu" of the
 * options (an OPTGROUP becomes a heading). Captions are shown as text; a `format` function of the page may
 * return markup. An option found by an icon's `find` selector gets a span of class
 * "ui-selectmenu-item-icon" (plus the icon's classes) in its entry. The events get
 * {index: position among the SELECT's options, value, option: the OPTION}; "change" only when the choice
 * moved (or is the first one of a SELECT that had no OPTION selected), "select" on every choice of the user.
 *
 * Methods: "open", "close", "enable"/"disable" (the widget; with an option index that option; with an index
 * and "optgroup" that group), "index" and "value" (read, or choose without an event), "option", "destroy".
 * Calling .selectmenu() again rebuilds the button and the list from the SELECT.
 */
(function ($) {
	"use strict";

	$.widget("ui.selectmenu", {
		options: {
			transferClasses: true,
			style: "dropdown",
			width: 0,
			menuWidth: 0,
			handleWidth: 26,
			maxHeight: 0,
			format: null,
			typeAhead: 1000,
			bgImage: null,
			wrapperElement: "",
			appendTo: "body",
			positionOptions: null,
			escapeHtml: false,
			icons: null,
			open: null,
			close: null,
			change: null,
			select: null
		},

		_create: function () {
			var self = this, id = this.element.attr("id") || "selectmenu";
			this.ids = [id + "-button", id + "-menu"];
			this.element.hide();
			this.button = $("<a href=\"#\" role=\"button\" class=\"ui-selectmenu ui-widget ui-state-default ui-corner-all\"></a>")
				.attr({ id: this.ids[0], tabindex: this.element.attr("tabindex") || 0, "aria-haspopup": true })
				.append("<span class=\"ui-selectmenu-status\"></span><span class=\"ui-selectmenu-icon ui-icon ui-icon-triangle-1-s\"></span>")
				.insertAfter(this.element);
			if (this.options.wrapperElement) { this.button.wrap(this.options.wrapperElement); }
			this.list = $("<ul class=\"ui-selectmenu-menu ui-widget ui-widget-content ui-corner-all\" role=\"listbox\"></ul>")
				.attr("id", this.ids[1]).hide().appendTo(this.options.appendTo || "body");
			this._typed = "";
			// A SELECT without a selected OPTION shows its first one, but nothing is chosen yet: the first
			// choice is a change even when it is the OPTION shown.
			this._chosen = this.element.find("option").filter(function () { return this.defaultSelected; }).length > 0;
			this._on(this.button, {
				click: function (e) { e.preventDefault(); this.toggle(e); },
				keydown: function (e) { this._key(e); },
				mouseenter: function () { if (!this.options.disabled) { this.button.addClass("ui-state-hover"); } },
				mouseleave: function () { this.button.removeClass("ui-state-hover"); },
				focus: function () { this.button.addClass("ui-state-focus"); },
				blur: function () { this.button.removeClass("ui-state-focus"); }
			});
			this._on(this.list, {
				"click li.ui-selectmenu-item": function (e) {
					e.preventDefault();
					var li = $(e.currentTarget);
					if (li.hasClass("ui-state-disabled")) { return; }
					this._choose(+li.attr("data-index"), e);
					this.close(e);
					this.button.focus();
				}
			});
			this._outside = function (e) {
				if (self.isOpen && !$(e.target).closest(self.button.add(self.list)).length) { self.close(e); }
			};
			$(document).on("mousedown", this._outside);
		},

		_init: function () { this._build(); },

		// The button and the list from the SELECT as it is now.
		_build: function () {
			var self = this, o = this.options, list = this.list.empty();
			this.button.toggleClass("ui-selectmenu-popup", o.style === "popup")
				.toggleClass("ui-selectmenu-dropdown", o.style !== "popup");
			if (o.width) { this.button.css("width", o.width); }
			this.list.css("width", o.menuWidth || (o.width ? o.width : this.button.outerWidth()));
			if (o.maxHeight) { this.list.css({ "max-height": o.maxHeight, "overflow-y": "auto" }); }
			this.element.find("option").each(function (i) {
				var opt = $(this), group = opt.parent("optgroup");
				if (group.length && opt.is(group.children("option").first())) {
					$("<li class=\"ui-selectmenu-group\" role=\"presentation\"></li>").text(group.attr("label") || "")
						.toggleClass("ui-state-disabled", !!group.prop("disabled")).appendTo(list);
				}
				var li = $("<li class=\"ui-selectmenu-item\" role=\"option\"><a href=\"#\" tabindex=\"-1\"></a></li>")
					.attr("data-index", i).addClass(opt.attr("class") || "")
					.toggleClass("ui-state-disabled", !!(opt.prop("disabled") || group.prop("disabled")))
					.toggleClass("ui-selectmenu-group-item", group.length > 0)
					.appendTo(list);
				var a = li.children("a");
				if (typeof o.format === "function") { a.html(o.format(opt.text(), opt)); } else { a.text(opt.text()); }
				$.each(o.icons || [], function (k, icon) {
					if (icon && icon.find && opt.is(icon.find)) {
						a.prepend($("<span class=\"ui-selectmenu-item-icon ui-icon\"></span>").addClass(icon.icon || ""));
						li.addClass("ui-selectmenu-hasIcon");
					}
				});
			});
			this._setDisabled(!!o.disabled);
			this._show();
		},

		// The button shows the chosen option.
		_show: function () {
			var opt = this.element.find("option").eq(this.element[0].selectedIndex), status = this.button.children(".ui-selectmenu-status");
			if (typeof this.options.format === "function" && opt.length) { status.html(this.options.format(opt.text(), opt)); } else { status.text(opt.text()); }
			this.list.children("li.ui-selectmenu-item").removeClass("ui-selectmenu-item-selected ui-state-active")
				.filter("[data-index=" + this.element[0].selectedIndex + "]").addClass("ui-selectmenu-item-selected ui-state-active");
		},

		_event: function (index) {
			var opt = this.element.find("option").eq(index);
			return { index: index, value: opt.val(), option: opt[0] };
		},

		// The user chose the option at `index`.
		_choose: function (index, e) {
			var before = this.element[0].selectedIndex, chosen = this._chosen;
			this.element[0].selectedIndex = index;
			this._chosen = true;
			this._show();
			this._trigger("select", e, this._event(index));
			if (before !== index || !chosen) {
				this.element.trigger("change");
				this._trigger("change", e, this._event(index));
			}
		},

		_move: function (step, e) {
			var items = this.list.children("li.ui-selectmenu-item").not(".ui-state-disabled"), at = -1, cur = this.element[0].selectedIndex;
			items.each(function (k) { if (+$(this).attr("data-index") === cur) { at = k; } });
			var next = items.eq(Math.max(0, Math.min(items.length - 1, at + step)));
			if (next.length) { this._choose(+next.attr("data-index"), e); }
		},

		_key: function (e) {
			var k = $.ui.keyCode;
			if (this.options.disabled) { return; }
			switch (e.keyCode) {
			case k.UP: case k.LEFT: e.preventDefault(); this._move(-1, e); break;
			case k.DOWN: case k.RIGHT: e.preventDefault(); this._move(1, e); break;
			case k.ENTER: case k.SPACE: e.preventDefault(); this.toggle(e); break;
			case k.ESCAPE: case k.TAB: this.close(e); break;
			default:
				if (e.which > 31) { this._typeAhead(String.fromCharCode(e.which).toLowerCase(), e); }
			}
		},

		_typeAhead: function (c, e) {
			var self = this;
			window.clearTimeout(this._typeTimer);
			this._typed += c;
			this._typeTimer = window.setTimeout(function () { self._typed = ""; }, this.options.typeAhead || 1000);
			var typed = this._typed;
			this.list.children("li.ui-selectmenu-item").not(".ui-state-disabled").each(function () {
				if ($(this).text().toLowerCase().indexOf(typed) === 0) { self._choose(+$(this).attr("data-index"), e); return false; }
			});
		},

		toggle: function (e) { if (this.isOpen) { this.close(e); } else { this.open(e); } },

		open: function (e) {
			if (this.options.disabled || this.isOpen) { return; }
			this.isOpen = true;
			this.list.show().position($.extend({ my: "left top", at: "left bottom", of: this.button, collision: "flip" },
				this.options.positionOptions || {}));
			this.button.addClass("ui-selectmenu-open ui-state-active");
			this._trigger("open", e, this._event(this.element[0].selectedIndex));
		},

		close: function (e) {
			if (!this.isOpen) { return; }
			this.isOpen = false;
			this.list.hide();
			this.button.removeClass("ui-selectmenu-open ui-state-active");
			this._trigger("close", e, this._event(this.element[0].selectedIndex));
		},

		enable: function (index, type) { this._status(false, index, type); },
		disable: function (index, type) { this._status(true, index, type); },

		_status: function (off, index, type) {
			if (index === undefined) { this._setDisabled(off); return; }
			var target = type === "optgroup" ? this.element.find("optgroup").eq(index) : this.element.find("option").eq(index);
			target.prop("disabled", off);
			this._build();
		},

		_setDisabled: function (off) {
			this.options.disabled = off;
			this.element.prop("disabled", off);
			this.button.toggleClass("ui-state-disabled", off).attr("aria-disabled", off);
			if (off) { this.close(); }
		},

		index: function (value) {
			if (arguments.length) {
				this.element[0].selectedIndex = +value;
				this._chosen = true;
				this._show();
				return this;
			}
			return this.element[0].selectedIndex;
		},

		value: function (value) {
			if (arguments.length) {
				this.element.val(value);
				this._chosen = true;
				this._show();
				return this;
			}
			return this.element.val();
		},

		_setOption: function (key, value) {
			this._super(key, value);
			if (key === "disabled") { this._setDisabled(!!value); } else { this._build(); }
		},

		_destroy: function () {
			$(document).off("mousedown", this._outside);
			this.list.remove();
			if (this.options.wrapperElement) { this.button.unwrap(); }
			this.button.remove();
			this.element.show();
		}
	});
}(jQuery));
