/*!
 * jQuery Mobile 1.3 API on jQuery Mobile 1.4: the calls our generated pages make that 1.4 removed.
 * Loading message functions, "create" enhancement and the 1.3 button text classes.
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
	// 1.3 wrapped button captions in .ui-btn-inner > .ui-btn-text; generated code writes captions there.
	$.fn.zqButtonText = function (text) {
		return this.each(function () {
			var $b = $(this), $t = $b.find(".ui-btn-text");
			if ($t.length) { $t.text(text); } else if ($b.is("input")) { $b.val(text); if ($b.button) { try { $b.button("refresh"); } catch (e) { /* not enhanced yet */ } } } else { $b.text(text); }
		});
	};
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
