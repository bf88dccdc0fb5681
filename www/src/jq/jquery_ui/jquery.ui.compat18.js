/*!
 * jQuery UI 1.8 API on jQuery UI 1.10: the calls our generated pages make.
 * Tabs: select/add/remove/url/rotate/length/abort methods, the select/show/add/remove/load/
 *   enable/disable events with ui.tab, ui.panel, ui.index, the selected/idPrefix/tabTemplate/
 *   panelTemplate/spinner/cookie/cache/ajaxOptions/fx/deselectable options and the
 *   "ui-tabs-hide"/"ui-tabs-selected" classes.
 * Accordion: changestart/change events, autoHeight/fillSpace/clearStyle/navigation options,
 *   headerSelected icon, selector "active", activate/resize methods.
 * Dialog: the title id "ui-dialog-title-<element id>", the title as HTML, zIndex (the higher of it and
 *   the last one used, plus one, at open and moveToTop; the overlay just below), disabled with
 *   enable/disable (the "ui-dialog-disabled ui-state-disabled" classes on the box). 1.8's "stack"
 *   option is accepted and does nothing more; string and array positions come from 1.10's own
 *   back-compat (leave $.uiBackCompat unset).
 * Every widget: its instance under data(<widget name>) as well, as 1.8 kept it.
 */
(function ($, undefined) {
	"use strict";

	// 1.8 hid inactive tab panels with this class; pages and themes still test it.
	$(function () {
		$("<style type='text/css'>.ui-tabs .ui-tabs-hide{display:none!important}</style>").prependTo("head");
	});

	// ---- instance under the short data key -------------------------------------------------
	var createWidget = $.Widget.prototype._createWidget,
		destroyWidget = $.Widget.prototype.destroy;
	$.Widget.prototype._createWidget = function (options, element) {
		createWidget.apply(this, arguments);
		if (this.element && this.element[0]) {
			$.data(this.element[0], this.widgetName, this);
		}
	};
	$.Widget.prototype.destroy = function () {
		var el = this.element && this.element[0];
		destroyWidget.apply(this, arguments);
		if (el) {
			$.removeData(el, this.widgetName);
		}
	};

	// ---- tabs ----------------------------------------------------------------------------
	var tabCounter = 0;

	function hrefIndex(widget, index) {
		if (typeof index === "string") {
			index = widget.anchors.index(widget.anchors.filter("[href$='" + index.replace(/'/g, "\\'") + "']"));
		}
		return index;
	}

	$.widget("ui.tabs", $.ui.tabs, {
		options: {
			selected: null,
			ajaxOptions: null,
			cache: false,
			cookie: null,
			fx: null,
			idPrefix: "ui-tabs-",
			panelTemplate: "<div></div>",
			tabTemplate: "<li><a href='#{href}'><span>#{label}</span></a></li>",
			spinner: "<em>Loading&#8230;</em>"
		},

		_create: function () {
			var o = this.options, active;
			this._compat = { show: null, hide: null, rotation: null };
			// 1.8's show/hide were event callbacks; 1.10 reads them as animations.
			if ($.isFunction(o.show)) { this._compat.show = o.show; o.show = null; }
			if ($.isFunction(o.hide)) { this._compat.hide = o.hide; o.hide = null; }
			if (o.fx) {
				var fx = $.isArray(o.fx) ? o.fx : [o.fx, o.fx];
				o.hide = this._fxToAnimation(fx[0]);
				o.show = this._fxToAnimation(fx[1]);
			}
			if (o.selected !== null && o.selected !== undefined) {
				o.active = o.selected < 0 ? false : o.selected;
			}
			if (o.cookie && $.cookie) {
				active = parseInt($.cookie(this._cookieName()), 10);
				if (!isNaN(active)) {
					o.active = active < 0 ? false : active;
				}
			}
			this._super();
			this._on({
				tabsbeforeload: this._compatBeforeLoad
			});
			this._compatClasses();
			o.selected = this.options.active === false ? -1 : this.options.active;
			if (this.active.length) {
				this._compatEvent("show", null, this._ui18(this.active));
			}
		},

		_fxToAnimation: function (fx) {
			if (!fx) { return null; }
			return { effect: fx.height ? "blind" : "fade", duration: fx.duration || "normal" };
		},

		_cookieName: function () {
			var c = this.options.cookie;
			return (c && c.name) || "ui-tabs-" + (this.element.attr("id") || "");
		},

		_tabId: function (tab) {
			var a = tab.find(".ui-tabs-anchor")[0] || tab.find("a")[0];
			var title = a && a.title && a.title.replace(/\s/g, "_").replace(/[^\w\u00c0-\uFFFF\-]/g, "");
			return tab.attr("aria-controls") || title || this.options.idPrefix + (++tabCounter);
		},

		// The 1.8 ui object: the anchor, the panel and the tab's index.
		_ui18: function (tab) {
			tab = $(tab);
			var li = tab.closest("li");
			return {
				tab: li.find(".ui-tabs-anchor")[0] || li.find("a")[0],
				panel: this._getPanelForTab(li)[0],
				index: this.tabs.index(li)
			};
		},

		// Fires a 1.8 event whose callback 1.10 would read as an option of another meaning.
		_compatEvent: function (type, event, ui) {
			var cb = this._compat[type],
				ev = $.Event(event);
			ev.type = (this.widgetEventPrefix + type).toLowerCase();
			ev.target = this.element[0];
			this.element.trigger(ev, ui);
			if (cb && cb.call(this.element[0], ev, ui) === false) {
				ev.preventDefault();
			}
			return !ev.isDefaultPrevented();
		},

		_trigger: function (type, event, data) {
			if (type === "beforeActivate") {
				var target = data.newTab.length ? data.newTab : data.oldTab;
				if (this._super("select", event, this._ui18(target)) === false) {
					return false;
				}
			} else if (type === "activate") {
				var res = this._super(type, event, data);
				this._compatClasses();
				this.options.selected = this.options.active === false ? -1 : this.options.active;
				if (this.options.cookie && $.cookie) {
					$.cookie(this._cookieName(), this.options.selected, this.options.cookie);
				}
				if (data.oldTab.length) {
					this._compatEvent("hide", event, this._ui18(data.oldTab));
				}
				if (data.newTab.length) {
					this._compatEvent("show", event, this._ui18(data.newTab));
				}
				return res;
			} else if (type === "load") {
				return this._super(type, event, this._ui18(data.tab));
			}
			return this._super(type, event, data);
		},

		_compatClasses: function () {
			var activePanel = this.active.length ? this._getPanelForTab(this.active) : $();
			this.panels.not(activePanel).addClass("ui-tabs-hide");
			activePanel.removeClass("ui-tabs-hide");
			this.tabs.removeClass("ui-tabs-selected");
			this.active.addClass("ui-tabs-selected");
		},

		_compatBeforeLoad: function (event, ui) {
			var o = this.options,
				panel = ui.panel,
				span = ui.tab.find(".ui-tabs-anchor span").first();
			if (o.cache && panel.data("cache.tabs")) {
				event.preventDefault();
				return;
			}
			if (o.ajaxOptions) {
				var ao = o.ajaxOptions;
				$.each(ao, function (k, v) {
					if (!$.isFunction(v)) { ui.ajaxSettings[k] = v; }
				});
				if (ao.success) { ui.jqXHR.done(function (r, s) { ao.success.call(this, r, s, ui.jqXHR); }); }
				if (ao.error) {
					ui.jqXHR.fail(function (xhr, s, e) { ao.error.call(this, xhr, s, ui.tabs ? ui.tab.index() : 0, ui.tab); });
				}
			}
			if (o.spinner && span.length) {
				var html = span.html();
				span.html(o.spinner);
				ui.jqXHR.always(function () { span.html(html); });
			}
			ui.jqXHR.done(function () {
				if (o.cache) { panel.data("cache.tabs", true); }
			});
		},

		_setOption: function (key, value) {
			if (key === "selected") {
				key = "active";
				value = value < 0 ? false : value;
			}
			if (key === "fx") {
				var fx = $.isArray(value) ? value : [value, value];
				this.options.hide = this._fxToAnimation(fx[0]);
				this.options.show = this._fxToAnimation(fx[1]);
			}
			this._super(key, value);
			if (key === "active") {
				this._compatClasses();
				this.options.selected = this.options.active === false ? -1 : this.options.active;
			}
		},

		refresh: function () {
			this._super();
			this._compatClasses();
			this.options.selected = this.options.active === false ? -1 : this.options.active;
		},

		select: function (index) {
			index = hrefIndex(this, index);
			if (index === -1) {
				if (this.options.collapsible && this.options.active !== false) {
					this._setOption("active", false);
				}
				return this;
			}
			this._setOption("active", index);
			return this;
		},

		add: function (url, label, index) {
			var o = this.options;
			if (index === undefined || index < 0) {
				index = this.anchors.length;
			}
			var li = $(o.tabTemplate.replace(/#\{href\}/g, url).replace(/#\{label\}/g, label)),
				id = url.indexOf("#") === 0 ? url.replace("#", "") : this._tabId(li);
			li.addClass("ui-state-default ui-corner-top").data("ui-tabs-destroy", true);
			li.attr("aria-controls", id);
			var doInsertAfter = index < this.tabs.length;
			var panel = this.element.find("#" + id);
			if (!panel.length) {
				panel = $(o.panelTemplate).attr("id", id).data("ui-tabs-destroy", true);
			}
			panel.addClass("ui-tabs-panel ui-widget-content ui-corner-bottom ui-tabs-hide").hide();
			if (doInsertAfter) {
				this.tabs.eq(index).before(li);
				this._getPanelForTab(this.tabs.eq(index)).before(panel);
			} else {
				li.appendTo(this.tablist);
				if (this.panels.length) { panel.insertAfter(this.panels.last()); } else { panel.appendTo(this.element); }
			}
			if ($.isArray(o.disabled)) {
				o.disabled = $.map(o.disabled, function (n) { return n >= index ? ++n : n; });
			}
			this.refresh();
			if (this.tabs.length === 1 && o.active === false) {
				this.option("active", 0);
			}
			this._trigger("add", null, this._ui18(this.tabs.eq(index)));
			return this;
		},

		remove: function (index) {
			index = hrefIndex(this, index);
			var o = this.options,
				tab = this.tabs.eq(index);
			if (!tab.length) { return this; }
			var ui = this._ui18(tab),
				panel = this._getPanelForTab(tab);
			// Like 1.8: the neighbour takes over before the active tab goes.
			if (tab.hasClass("ui-tabs-active") && this.anchors.length > 1) {
				this._setOption("active", index + (index + 1 < this.anchors.length ? 1 : -1));
			}
			tab.remove();
			panel.remove();
			o.disabled = $.map($.grep($.isArray(o.disabled) ? o.disabled : [], function (n) { return n !== index; }),
				function (n) { return n >= index ? --n : n; });
			this.refresh();
			this._trigger("remove", null, ui);
			return this;
		},

		url: function (index, url) {
			this.anchors.eq(index).attr("href", url).removeData("cache.tabs");
			this._getPanelForTab(this.tabs.eq(index)).removeData("cache.tabs");
			return this;
		},

		rotate: function (ms, continuing) {
			var self = this, r = this._compat.rotation;
			if (r) {
				clearTimeout(r.timer);
				this.element.off(".tabsrotate");
				this.tabs.off(".tabsrotate");
				this._compat.rotation = null;
			}
			if (!ms) {
				return this;
			}
			r = this._compat.rotation = { timer: null };
			var next = function () {
				r.timer = setTimeout(function () {
					var t = self.options.active === false ? -1 : self.options.active;
					self._setOption("active", (t + 1) % self.anchors.length);
				}, ms);
			};
			this.element.on("tabsactivate.tabsrotate", next);
			if (!continuing) {
				this.tabs.on("click.tabsrotate", function (e) {
					if (e.originalEvent) { self.rotate(null); }
				});
			}
			next();
			return this;
		},

		_destroy: function () {
			this.rotate(null);
			this.panels.removeClass("ui-tabs-hide");
			this.tabs.removeClass("ui-tabs-selected");
			this._super();
		}
	});

	// Added afterwards: a "length" member in the literal would make jQuery walk it as an array.
	$.ui.tabs.prototype.length = function () {
		return this.anchors.length;
	};

	// ---- tabs: what 1.8 had beyond the above ---------------------------------------------
	// The "enable"/"disable" events of enable(i)/disable(i), "abort", "deselectable" (1.8's
	// name of collapsible) and the tab bar found among the element's own children first, so
	// that a list inside a panel (another tabs control) is never taken for it.
	$.widget("ui.tabs", $.ui.tabs, {
		_create: function () {
			if (this.options.deselectable) {
				this.options.collapsible = true;
			}
			this._super();
		},

		_setOption: function (key, value) {
			if (key === "deselectable") {
				this._super("collapsible", !!value);
			}
			this._super(key, value);
		},

		_getList: function () {
			var own = this.element.children("ol,ul").first();
			return this.tablist || (own.length ? own : this._super());
		},

		_tabDisabled: function (index) {
			return this.tabs.eq(index).hasClass("ui-state-disabled");
		},

		enable: function (index) {
			if (index === undefined) {
				return this._super();
			}
			index = this._getIndex(index);
			var was = this._tabDisabled(index);
			this._super(index);
			if (was && !this._tabDisabled(index)) {
				this._trigger("enable", null, this._ui18(this.tabs.eq(index)));
			}
			return this;
		},

		disable: function (index) {
			if (index === undefined) {
				return this._super();
			}
			index = this._getIndex(index);
			var was = this._tabDisabled(index);
			this._super(index);
			if (!was && this._tabDisabled(index)) {
				this._trigger("disable", null, this._ui18(this.tabs.eq(index)));
			}
			return this;
		},

		abort: function () {
			if (this.xhr) {
				this.xhr.abort();
				delete this.xhr;
			}
			this.panels.stop(true, true);
			return this;
		}
	});

	// ---- accordion -----------------------------------------------------------------------
	function accordionOptions(o) {
		if (o.autoHeight === false && !o.fillSpace && !o.clearStyle) { o.heightStyle = "content"; }
		if (o.clearStyle) { o.heightStyle = "content"; }
		if (o.fillSpace) { o.heightStyle = "fill"; }
		if (o.icons && o.icons.headerSelected && !o.icons.activeHeader) { o.icons.activeHeader = o.icons.headerSelected; }
		if (o.animated !== undefined) { // 1.10 has no "animated": only a page sets it
			o.animate = accordionAnimate(o.animated);
		}
	}

	// 1.8's animations by name: "slide" is the widget's own, "bounceslide" bounces
	// when a pane above opens; any other name is taken as an easing.
	function accordionAnimate(animated) {
		if (animated === false || animated === "false") { return false; }
		if (animated === "bounceslide") {
			return { duration: 200, easing: "swing", down: { duration: 1000, easing: "easeOutBounce" } };
		}
		if (typeof animated === "string" && animated !== "slide" && $.easing && $.easing[animated]) {
			return { easing: animated };
		}
		return {};
	}

	// "first child" (the server's word for "no pane chosen") opens the first pane.
	function accordionSelector(widget, value) {
		if (value === "first child") { return 0; }
		var idx = widget.headers.index(widget.headers.filter(value));
		return idx < 0 ? false : idx;
	}

	$.widget("ui.accordion", $.ui.accordion, {
		options: {
			autoHeight: true,
			fillSpace: false,
			clearStyle: false,
			navigation: false,
			navigationFilter: function () {
				return this.href.toLowerCase() === location.href.toLowerCase();
			}
		},

		_create: function () {
			var o = this.options;
			accordionOptions(o);
			if (typeof o.active === "string" || (o.active && o.active.jquery) || (o.active && o.active.nodeType)) {
				this._selectorActive = o.active;
				o.active = 0;
			}
			this._super();
			if (this._selectorActive !== undefined) {
				var idx = accordionSelector(this, this._selectorActive);
				if (idx !== false && idx !== this.options.active) { this._setOption("active", idx); }
				delete this._selectorActive;
			}
			if (o.navigation) {
				var current = this.element.find("a").filter(o.navigationFilter).eq(0);
				if (current.length) {
					var header = current.closest(".ui-accordion-header");
					var idx2 = header.length ? this.headers.index(header)
						: this.headers.index(current.closest(".ui-accordion-content").prev());
					if (idx2 >= 0) { this._setOption("active", idx2); }
				}
			}
		},

		_setOption: function (key, value) {
			if (key === "active" && (typeof value === "string" || (value && (value.jquery || value.nodeType)))) {
				value = accordionSelector(this, value);
			}
			if (key === "animated") {
				this.options.animated = value;
				this._super("animate", accordionAnimate(value));
				return;
			}
			if (key === "autoHeight" || key === "fillSpace" || key === "clearStyle") {
				this.options[key] = value;
				var t = $.extend({}, this.options);
				accordionOptions(t);
				this._super("heightStyle", t.heightStyle || "auto");
				return;
			}
			this._super(key, value);
		},

		_trigger: function (type, event, data) {
			if (type === "beforeActivate" || type === "activate") {
				var options = this.options;
				if (type === "beforeActivate") {
					// 1.8's changestart saw the pane being opened in options.active
					// (false while collapsing); 1.10 still holds the old one here.
					options = $.extend({}, this.options, {
						active: data.newHeader && data.newHeader.length ? this.headers.index(data.newHeader) : false
					});
				}
				var ui = {
					newHeader: data.newHeader, oldHeader: data.oldHeader,
					newContent: data.newPanel, oldContent: data.oldPanel,
					options: options
				};
				var res = this._super(type, event, data);
				if (res === false) { return false; }
				return this._super(type === "activate" ? "change" : "changestart", event, ui);
			}
			return this._super(type, event, data);
		},

		activate: function (index) {
			this._setOption("active", index);
			return this;
		},

		resize: function () {
			this.refresh();
			return this;
		}
	});

	// ---- dialog --------------------------------------------------------------------------
	$.widget("ui.dialog", $.ui.dialog, {
		options: {
			zIndex: 1000,
			stack: true
		},

		_create: function () {
			this._super();
			if (this.options.disabled) {
				this._compatDisabled(true);
			}
		},

		_createTitlebar: function () {
			this._super();
			var id = "ui-dialog-title-" + (this.element.attr("id") || this.element.uniqueId().attr("id"));
			this.uiDialogTitlebar.find(".ui-dialog-title").attr("id", id);
			this.uiDialog.attr("aria-labelledby", id);
		},

		// 1.8 wrote the title as markup (1.10 as text): pages send an icon and a caption span.
		_title: function (title) {
			if (this.options.title) {
				title.html(this.options.title);
			} else {
				title.html("&#160;");
			}
		},

		_moveToTop: function (event, silent) {
			var moved = this._super(event, silent);
			this._compatZIndex();
			return moved;
		},

		_compatZIndex: function () {
			var d = $.ui.dialog, z = parseInt(this.options.zIndex, 10);
			if (!isNaN(z) && z > d.maxZ) {
				d.maxZ = z;
			}
			if (this.overlay) {
				d.maxZ += 1;
				this.overlay.css("z-index", d.maxZ);
			}
			d.maxZ += 1;
			this.uiDialog.css("z-index", d.maxZ);
		},

		_compatDisabled: function (value) {
			this.options.disabled = !!value;
			this.uiDialog.toggleClass("ui-dialog-disabled ui-state-disabled", !!value).attr("aria-disabled", !!value);
		},

		enable: function () {
			this._compatDisabled(false);
			return this;
		},

		disable: function () {
			this._compatDisabled(true);
			return this;
		},

		_setOption: function (key, value) {
			if (key === "disabled") {
				this._compatDisabled(value);
				return;
			}
			this._super(key, value);
		}
	});
	$.ui.dialog.maxZ = 0;
}(jQuery));
