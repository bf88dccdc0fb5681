/*!
 * Paging of a tab bar that is too long for its tabs: .tabs("paging", options) shows one page
 * of tabs at a time, with a previous and a next button at the ends of the bar.
 *
 * Options (each may also be changed later with .tabs("option", name, value)):
 *   tabsPerPage     how many tabs a page holds; 0 or false: as many as fit in the bar
 *   cycle           the next button on the last page goes to the first one (and back)
 *   follow          changing the page makes its first tab (going back: its last) active
 *   followOnActive  a tab that becomes active brings its page with it
 *   activeOnAdd     a tab added to the bar becomes active (and its page is shown)
 *   nextButton      the next button's content (HTML), "&#187" by default
 *   prevButton      the previous button's content (HTML), "&#171" by default
 *
 * The buttons are no list items: the tabs' numbers (the items of the bar) stay as they are.
 * Neither do they stand in the list, which screen readers read as a list of tabs only: the
 * previous button comes before it and the next one after it (the order Tab walks), both laid
 * over the bar's ends, where the list leaves them room.
 * Tabs off the current page get the class "ui-tabs-paging-hidden" and are not displayed.
 */
(function ($) {
	"use strict";

	var defaults = {
		tabsPerPage: 0,
		cycle: false,
		follow: false,
		followOnActive: false,
		activeOnAdd: false,
		nextButton: "&#187",
		prevButton: "&#171"
	};

	function button(kind) {
		return $("<span role='button' tabindex='0'></span>")
			.addClass("ui-tabs-paging-button ui-tabs-paging-" + kind + " ui-state-default ui-corner-top")
			.css({ position: "absolute", cursor: "pointer", padding: ".5em .6em",
				margin: kind === "prev" ? "1px .2em 0 0" : "1px 0 0 .2em", "border-bottom-width": 0, "white-space": "nowrap" });
	}

	function px(el, name) {
		return parseFloat(el.css(name)) || 0;
	}

	$.widget("ui.tabs", $.ui.tabs, {
		paging: function (options) {
			var self = this;
			this._pagingOptions = $.extend({}, defaults, this._pagingOptions, options || {});
			if (!this._pagingButtons) {
				var prev = button("prev"), next = button("next");
				this._pagingButtons = prev.add(next);
				this.tablist.before(prev).after(next);
				this._pagingPage = -1;
				this._pagingNs = ".tabspaging" + this.uuid;
				this._pagingButtons.on("click" + this._pagingNs, function () {
					self._pagingStep($(this).hasClass("ui-tabs-paging-prev") ? -1 : 1);
				}).on("keydown" + this._pagingNs, function (e) {
					if (e.keyCode === $.ui.keyCode.ENTER || e.keyCode === $.ui.keyCode.SPACE) {
						e.preventDefault();
						$(this).click();
					}
				}).on("mouseenter" + this._pagingNs + " mouseleave" + this._pagingNs, function (e) {
					$(this).toggleClass("ui-state-hover", e.type === "mouseenter" &&
						!$(this).hasClass("ui-state-disabled"));
				});
				this.element.on("tabsactivate" + this._pagingNs, function (e, ui) {
					if (e.target === self.element[0] && self._pagingOptions.followOnActive) {
						self._pagingToTab(self.tabs.index(ui.newTab));
					}
				}).on("tabsadd" + this._pagingNs, function (e, ui) {
					if (e.target === self.element[0] && self._pagingOptions.activeOnAdd) {
						self.option("active", ui.index);
						self._pagingToTab(ui.index);
					}
				});
				var timer = null;
				$(window).on("resize" + this._pagingNs, function () {
					clearTimeout(timer);
					timer = setTimeout(function () { self._pagingLayout(); }, 50);
				});
			}
			this._pagingLayout();
			return this;
		},

		refresh: function () {
			var result = this._super();
			if (this._pagingButtons) {
				this._pagingLayout();
			}
			return result;
		},

		_setOption: function (key, value) {
			this._super(key, value);
			if (this._pagingButtons && Object.prototype.hasOwnProperty.call(defaults, key)) {
				this._pagingOptions[key] = value;
				this._pagingLayout();
			}
		},

		_destroy: function () {
			if (this._pagingButtons) {
				this._pagingButtons.remove();
				this.tablist.css({ "padding-left": "", "padding-right": "" });
				this.tabs.removeClass("ui-tabs-paging-hidden").css("display", "");
				this.element.off(this._pagingNs);
				$(window).off(this._pagingNs);
				this._pagingButtons = null;
			}
			this._super();
		},

		/** The pages: [first, last] tab numbers of each. */
		_pagingPages: function () {
			var o = this._pagingOptions, tabs = this.tabs, n = tabs.length, pages = [], i,
				per = Number(o.tabsPerPage) || 0;
			if (per > 0) {
				for (i = 0; i < n; i += per) {
					pages.push([i, Math.min(i + per, n) - 1]);
				}
				return pages.length ? pages : [[0, -1]];
			}
			var room = this.tablist.width(), widths = [], total = 0;
			tabs.each(function () {
				var w = $(this).outerWidth(true);
				widths.push(w);
				total += w;
			});
			if (total <= room || n === 0) {
				return [[0, n - 1]];
			}
			this._pagingButtons.css("display", "");
			this._pagingButtons.each(function () {
				room -= $(this).outerWidth(true);
			});
			room -= 2;
			var start = 0, used = 0;
			for (i = 0; i < n; i++) {
				if (i > start && used + widths[i] > room) {
					pages.push([start, i - 1]);
					start = i;
					used = 0;
				}
				used += widths[i];
			}
			pages.push([start, n - 1]);
			return pages;
		},

		/** Pages the bar again (tabs added or removed, another width, other options). */
		_pagingLayout: function () {
			var o = this._pagingOptions, b = this._pagingButtons,
				active = this.tabs.index(this.active),
				// The tab the page shown so far starts with keeps its page; at first the active
				// tab's page is shown.
				first = this.tabs.index(this.tabs.not(".ui-tabs-paging-hidden").first());
			if (active >= 0 && this._pagingPage < 0) {
				first = active;
			}
			b.first().html(o.prevButton);
			b.last().html(o.nextButton);
			this.tabs.removeClass("ui-tabs-paging-hidden").css("display", "");
			b.css("display", "none");
			this.tablist.css({ "padding-left": "", "padding-right": "" });
			this._pages = this._pagingPages();
			this._pagingToTab(Math.max(first, 0));
		},

		/** Shows the page that holds tab `index`. */
		_pagingToTab: function (index) {
			for (var p = 0; p < this._pages.length; p++) {
				if (index >= this._pages[p][0] && index <= this._pages[p][1]) {
					this._pagingShow(p);
					return;
				}
			}
			this._pagingShow(0);
		},

		_pagingShow: function (page) {
			var pages = this._pages, range = pages[page], b = this._pagingButtons,
				cycle = this._pagingOptions.cycle, many = pages.length > 1;
			this._pagingPage = page;
			this.tabs.each(function (i) {
				var off = i < range[0] || i > range[1];
				$(this).toggleClass("ui-tabs-paging-hidden", off).css("display", off ? "none" : "");
			});
			b.css("display", many ? "" : "none");
			this._pagingPlace(many);
			b.first().toggleClass("ui-state-disabled", !cycle && page === 0)
				.attr("aria-disabled", !cycle && page === 0);
			b.last().toggleClass("ui-state-disabled", !cycle && page === pages.length - 1)
				.attr("aria-disabled", !cycle && page === pages.length - 1);
			this.element.attr("data-paging-page", page).attr("data-paging-pages", pages.length);
		},

		/** The list makes room at its ends for the buttons (`shown`) and they are laid there, as high as
		 *  its tabs; without them it has its own padding again. */
		_pagingPlace: function (shown) {
			var list = this.tablist, b = this._pagingButtons, prev = b.first(), next = b.last();
			list.css({ "padding-left": "", "padding-right": "" });
			if (!shown) {
				return;
			}
			var padLeft = px(list, "padding-left"), padRight = px(list, "padding-right"),
				at = list.offset(),
				top = at.top + px(list, "border-top-width") + px(list, "padding-top"),
				left = at.left + px(list, "border-left-width") + padLeft,
				right = at.left + list.outerWidth() - px(list, "border-right-width") - padRight;
			list.css({ "padding-left": padLeft + prev.outerWidth(true), "padding-right": padRight + next.outerWidth(true) });
			// The offsets asked for are those of the buttons' borders; their margins stay theirs.
			prev.offset({ top: top + px(prev, "margin-top"), left: left + px(prev, "margin-left") });
			next.offset({ top: top + px(next, "margin-top"), left: right - next.outerWidth() - px(next, "margin-right") });
		},

		/** One page back (-1) or on (1). */
		_pagingStep: function (delta) {
			var n = this._pages.length, page = this._pagingPage + delta;
			if (page < 0 || page >= n) {
				if (!this._pagingOptions.cycle || n < 2) {
					return;
				}
				page = (page + n) % n;
			}
			this._pagingShow(page);
			if (this._pagingOptions.follow) {
				this.option("active", this._pages[page][delta > 0 ? 0 : 1]);
			}
		}
	});
})(jQuery);
