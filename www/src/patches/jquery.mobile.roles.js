/*
 * What a screen reader reads of jQuery Mobile's widgets, mended where 1.4 gets it wrong.
 * - A list's divider is a list item whose text is a heading of the list's part (1.4 makes the item itself a
 *   heading, which a list may not hold, and gives it no level): the item stays an item and its content is
 *   wrapped in a heading of level 2, below the page's title (level 1).
 * - A flip switch (a slider made of a select) is a slider from 0 to the number of its options less one: its
 *   value is the chosen option's place, its value text that option's text (1.4 gives the option's value, a
 *   text where a number belongs). Its two captions only show the state the handle already tells: they are
 *   hidden from screen readers (1.4 makes them pictures without a name).
 * - A custom select menu's button is named by the select's label and then its shown text (with no choice
 *   made the button shows a blank and had no name at all).
 * - A fixed toolbar leaves the page's zoom alone (1.4 forbids zooming while such a page shows, which a user
 *   who needs a larger text cannot undo).
 * - A link or button shown disabled (the classes "ui-disabled" or "ui-state-disabled", which the pages and
 *   the widgets put on and take off) says it is disabled.
 */
(function ($) {
	"use strict";
	if (!$ || !$.mobile || !$.widget) return;

	if ($.mobile.listview) {
		$.widget("mobile.listview", $.mobile.listview, {
			refresh: function () {
				var result = this._super.apply(this, arguments);
				this.element.children("li.ui-li-divider").each(function () {
					var li = $(this).removeAttr("role");
					if (li.children(".zq-li-heading").length) return;
					li.wrapInner("<span class='zq-li-heading' role='heading' aria-level='2'></span>");
					// A count bubble stays the item's own, beside the heading.
					li.children(".zq-li-heading").children(".ui-li-count").appendTo(li);
				});
				return result;
			}
		});
	}

	if ($.mobile.slider) {
		$.widget("mobile.slider", $.mobile.slider, {
			_create: function () {
				var result = this._super.apply(this, arguments);
				if (this._labels) this._labels.removeAttr("role").attr("aria-hidden", "true");
				this._zqValueNow();
				return result;
			},
			refresh: function () {
				var result = this._super.apply(this, arguments);
				this._zqValueNow();
				return result;
			},
			_zqValueNow: function () {
				if (!this.isToggleSwitch || !this.handle) return;
				var options = this.element.find("option"), now = this.handle.attr("aria-valuenow"),
					at = this.element[0].selectedIndex;
				if (options.eq(at).attr("value") !== now) {
					options.each(function (i) {
						if ($(this).attr("value") === now) { at = i; return false; }
					});
				}
				if (at >= 0) this.handle.attr("aria-valuenow", at);
			}
		});
	}

	if ($.mobile.selectmenu) {
		$.widget("mobile.selectmenu", $.mobile.selectmenu, {
			_create: function () {
				var result = this._super.apply(this, arguments);
				var label = this.label && this.label.first();
				if (!this.options.nativeMenu && this.button && this.button.is("a") && label && label.length) {
					if (!label.attr("id")) label.attr("id", this.selectId + "-label");
					this.button.attr("aria-labelledby", label.attr("id") + " " + this.buttonId);
				}
				return result;
			}
		});
	}

	if ($.mobile.toolbar && $.mobile.toolbar.prototype.options.disablePageZoom !== undefined) {
		$.mobile.toolbar.prototype.options.disablePageZoom = false;
	}

	var DISABLED = /(^|\s)ui-(state-)?disabled(\s|$)/;
	function mark(el) {
		if (el.nodeType !== 1 || !(el.tagName === "A" || el.tagName === "BUTTON" || el.getAttribute("role") === "button")) return;
		// Only the mark this layer set is taken off again: a widget's own stays as the widget left it.
		if (DISABLED.test(el.className)) {
			if (el.getAttribute("aria-disabled") !== "true") {
				el.setAttribute("aria-disabled", "true");
				el.zqDisabledMark = true;
			}
		} else if (el.zqDisabledMark) {
			el.removeAttribute("aria-disabled");
			el.zqDisabledMark = false;
		}
	}
	function markWithin(root) {
		mark(root);
		if (root.querySelectorAll) $.each(root.querySelectorAll("a, button, [role=button]"), function () { mark(this); });
	}
	if (window.MutationObserver) {
		$(function () {
			markWithin(document.body);
			new MutationObserver(function (changes) {
				for (var i = 0; i < changes.length; i++) {
					if (changes[i].type === "attributes") mark(changes[i].target);
					else for (var j = 0; j < changes[i].addedNodes.length; j++) markWithin(changes[i].addedNodes[j]);
				}
			}).observe(document.body, { childList: true, subtree: true, attributes: true, attributeFilter: ["class"] });
		});
	}
})(window.jQuery);
