/*
 * The roles a screen reader reads of the accordion. jQuery UI calls the accordion a tab list whose tabs
 * are its headers, but its panes stand in that list too (a tab list holds tabs only) and a header may hold a
 * link of its own (a tab takes no control inside it). Here, as an accordion is read: each header is a button
 * that says whether its pane is open (aria-expanded) and which pane that is (aria-controls), each pane a
 * region named by its header, and a link inside a header is plain text: the header takes the clicks and keys,
 * and keeps its place in the tab order. Destroying the widget gives the links back their address.
 */
(function ($) {
	"use strict";
	if (!$ || !$.ui || !$.ui.accordion) return;

	$.widget("ui.accordion", $.ui.accordion, {
		_refresh: function () {
			this._super();
			this._zqRoles();
		},
		_toggle: function (data) {
			this._super(data);
			this._zqRoles();
		},
		_destroy: function () {
			this.headers.find("a[data-zq-href]").each(function () {
				this.setAttribute("href", this.getAttribute("data-zq-href"));
				this.removeAttribute("data-zq-href");
			});
			this._super();
		},
		_zqRoles: function () {
			this.element.removeAttr("role");
			this.headers.attr("role", "button").removeAttr("aria-selected");
			this.headers.find("a[href]").each(function () {
				this.setAttribute("data-zq-href", this.getAttribute("href"));
				this.removeAttribute("href");
			});
			this.headers.next().attr("role", "region");
		}
	});
})(window.jQuery);

/*
 * The roles a screen reader reads of the tabs. jQuery UI makes each list item the tab and leaves the link
 * inside it, whose address it reads to find the tab's panel or load it (a tab takes no control inside it):
 * between two calls of the widget the link is the tab, with the item's selected, disabled and controlled
 * panel and its place in the tab order, and the item only holds it. Every call of the widget (a click, a key,
 * a method, a refresh) first gives the item its attributes back, so that jQuery UI, the 1.8 methods and the
 * paging read and write the list items as they always did; a tab that had the focus gives it to its link.
 */
(function ($) {
	"use strict";
	if (!$ || !$.ui || !$.ui.tabs) return;

	var MOVED = ["aria-controls", "aria-selected", "aria-disabled", "aria-expanded", "tabindex"];
	function move(from, to) {
		for (var i = 0; i < MOVED.length; i++) {
			if (from.hasAttribute(MOVED[i])) {
				to.setAttribute(MOVED[i], from.getAttribute(MOVED[i]));
				from.removeAttribute(MOVED[i]);
			} else {
				to.removeAttribute(MOVED[i]);
			}
		}
	}
	function anchorOf(li) {
		return $(li).children(".ui-tabs-anchor")[0];
	}

	function wrap() {
		return function () {
			if (!this._zqCalls) this._zqUnflip();
			this._zqCalls = (this._zqCalls || 0) + 1;
			try {
				return this._super.apply(this, arguments);
			} finally {
				if (--this._zqCalls === 0) this._zqFlip();
			}
		};
	}
	// A plain walk: the 1.8 methods give the prototype a "length" (a function), which $.each takes for a list's.
	var proto = $.ui.tabs.prototype, base = $.Widget.prototype, wrapped = {};
	for (var name in proto) {
		if ($.isFunction(proto[name]) && proto[name] !== base[name] && name !== "constructor" && name !== "length") {
			wrapped[name] = wrap();
		}
	}
	wrapped._zqFlip = function () {
		var focused = document.activeElement;
		this._zqFlipped = $(this.tabs || []).filter("[role=tab]").each(function () {
			var a = anchorOf(this);
			if (!a) return;
			move(this, a);
			a.setAttribute("role", "tab");
			this.setAttribute("role", "presentation");
			this.removeAttribute("aria-labelledby");
			if (this === focused) a.focus();
		});
	};
	wrapped._zqUnflip = function () {
		$(this._zqFlipped || []).filter("[role=presentation]").each(function () {
			var a = anchorOf(this);
			if (!a) return;
			move(a, this);
			a.setAttribute("role", "presentation");
			a.setAttribute("tabindex", "-1");
			this.setAttribute("role", "tab");
			if (a.id) this.setAttribute("aria-labelledby", a.id);
		});
		this._zqFlipped = null;
	};
	$.widget("ui.tabs", $.ui.tabs, wrapped);

	// The slider's handles are links without text: each is read as a slider with its value, its bounds and the
	// name of the slider (a group named by the page; a range's handles are its "from" and its "to").
	if ($.ui.slider) {
		$.widget("ui.slider", $.ui.slider, {
			_refreshValue: function () {
				this._super();
				var that = this, o = this.options, name = this.element.attr("aria-label"), many = this.handles.length > 1;
				this.handles.each(function (i) {
					$(this).attr({
						role: "slider",
						"aria-valuemin": o.min,
						"aria-valuemax": o.max,
						"aria-valuenow": many ? that.values(i) : that.value(),
						"aria-orientation": o.orientation,
						"aria-label": name ? (many ? name + (i === 0 ? ", from" : ", to") : name) : null
					});
				});
			}
		});
	}
})(window.jQuery);
