/*!
 * jQuery Mobile 1.3 API on jQuery Mobile 1.4: the calls our generated pages make that 1.4 removed.
 * Loading message functions, "create" enhancement, the 1.3 button caption markup and .button() on links.
 */
(function ($, window) {
	"use strict";
	var m = $.mobile;
	if (!m) { return; }
	if (!m.showPageLoadingMsg) {
		m.showPageLoadingMsg = function (theme, msgText, textonly) {
			return m.loading("show", { theme: theme, text: msgText, textVisible: !!msgText, textonly: textonly });
		};
	}
	if (!m.hidePageLoadingMsg) {
		m.hidePageLoadingMsg = function () { return m.loading("hide"); };
	}
	if (m.loadingMessage === undefined) { m.loadingMessage = "loading"; }
	// 1.3 enhanced new markup on "create"; 1.4 still listens but prefers enhanceWithin.
	if (!$.fn.enhanceWithin) {
		$.fn.enhanceWithin = function () { return this.trigger("create"); };
	}
	// 1.3's button caption markup: an enhanced link, input or toolbar button carries its caption in
	// span.ui-btn-inner > span.ui-btn-text (also after button("refresh")); the generated caption
	// setters write there. 1.4 keeps the caption as the button's own text.
	var captionSpans = function (el) {
		var $el = $(el), $inner, $text;
		if ($el.children(".ui-btn-inner").length) { return; }
		$inner = $("<span class='ui-btn-inner'><span class='ui-btn-text'></span></span>");
		$text = $inner.children();
		if ($el.hasClass("ui-input-btn")) {
			// An input's wrapper: its caption is the text before the input.
			$el.contents().filter(function () { return this.nodeType === 3; }).each(function () {
				$text.append(document.createTextNode(this.nodeValue));
			}).remove();
			$el.prepend($inner);
		} else {
			$text.append($el.contents());
			$el.append($inner);
		}
	};
	var buttonMarkup = $.fn.buttonMarkup;
	if (buttonMarkup) {
		$.fn.buttonMarkup = function () {
			var result = buttonMarkup.apply(this, arguments);
			this.filter("a").each(function () { captionSpans(this); });
			return result;
		};
		$.extend($.fn.buttonMarkup, buttonMarkup);
	}
	if (m.button) {
		var refresh = m.button.prototype.refresh;
		m.button.prototype.refresh = function () {
			var result = refresh.apply(this, arguments);
			if (this.wrapper && this.wrapper.hasClass("ui-input-btn")) { captionSpans(this.wrapper); }
			return result;
		};
	}
	// 1.3's .button() on an anchor enhances it as a link button (1.4 would wrap it like an input): the
	// re-render of a link button calls it, and its enable, disable, option and refresh calls work.
	var button = $.fn.button;
	if (button && $.fn.buttonMarkup) {
		$.fn.button = function (options) {
			var links = this.filter("a"), o;
			if (!links.length) { return button.apply(this, arguments); }
			if (options === "enable") {
				links.removeClass("ui-disabled");
			} else if (options === "disable") {
				links.addClass("ui-disabled");
			} else if (options === "option" && arguments.length > 2) {
				o = {};
				o[arguments[1]] = arguments[2];
				links.buttonMarkup(o);
			} else if (typeof options === "string") {
				links.each(function () { captionSpans(this); });
			} else {
				links.buttonMarkup(options || {});
			}
			if (this.length > links.length) { button.apply(this.not("a"), arguments); }
			return this;
		};
	}
}(jQuery, window));

/*!
 * Touch listeners that may cancel: Chrome treats touchstart and touchmove listeners on the document
 * as passive, so the sliders' preventDefault while a finger drags a handle is refused (an error in
 * the console, and the page scrolls under the finger). jQuery 1.x adds its listeners without
 * options; these two events are added with { passive: false } instead.
 */
(function ($) {
	"use strict";
	$.each(["touchstart", "touchmove"], function (i, name) {
		var special = $.event.special[name] || ($.event.special[name] = {});
		if (special.setup) { return; }
		special.setup = function (data, namespaces, handle) {
			if (!this.addEventListener) { return false; }
			this.addEventListener(name, handle, { passive: false });
			return true;
		};
	});
}(jQuery));

/*!
 * 1.3's "expand" and "collapse" of a collapsible block: 1.4 fires "collapsibleexpand" and
 * "collapsiblecollapse" only. The generated collapsible sets bind the 1.3 names on the set, where
 * the block's events arrive as they bubble.
 */
(function ($, document) {
	"use strict";
	$(document).on("collapsibleexpand collapsiblecollapse", function (e) {
		$(e.target).trigger(e.type === "collapsibleexpand" ? "expand" : "collapse");
	});
}(jQuery, document));
// The list view: 1.4 has no nested lists, so childPages answers no pages; its filter form
// ("ui-filterable") also carries 1.3's class "ui-listview-filter", which the list view's styles and
// margin lines name.
(function ($) {
	if ($.mobile && $.mobile.listview && !$.mobile.listview.prototype.childPages) {
		$.widget("mobile.listview", $.mobile.listview, {
			childPages: function () { return $(); }
		});
	}
	$(document).on("filterablecreate", function (e) {
		$(e.target).prev("form.ui-filterable").addClass("ui-listview-filter");
	});
}(jQuery));

// The mobile signature pad is started again at every showing of its page: jSignature 2.1.3 would
// stack a second canvas on a pad it already drew, so a pad keeps the one it has.
(function ($) {
	function once() {
		var plugin = $.fn.jSignature;
		if (!plugin || plugin.zqOnce) { return; }
		var guarded = function (method) {
			if (method !== undefined && typeof method !== "object") { return plugin.apply(this, arguments); }
			var args = arguments;
			return this.each(function () {
				if (!$(this).find("canvas.jSignature").length) { plugin.apply($(this), args); }
			});
		};
		$.extend(guarded, plugin);
		guarded.zqOnce = true;
		$.fn.jSignature = guarded;
	}
	$(once);
	$(document).on("pagebeforeshow", once);
}(jQuery));

// Navbar items: 1.4's navbar leaves an item's caption as the link's own text; the server's caption
// setter writes into 1.3's span.ui-btn-inner > span.ui-btn-text, so each item gets those spans.
(function ($) {
	$(document).on("navbarcreate", function (event) {
		$(event.target).find("li > a").each(function () {
			var $a = $(this), $inner;
			if ($a.children(".ui-btn-inner").length) { return; }
			$inner = $("<span class='ui-btn-inner'><span class='ui-btn-text'></span></span>");
			$inner.children().append($a.contents());
			$a.append($inner);
		});
	});
}(jQuery));
