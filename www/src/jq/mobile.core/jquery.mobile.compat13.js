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
