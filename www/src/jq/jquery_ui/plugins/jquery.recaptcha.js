/*
 * The first-generation reCAPTCHA on a page: $(el).reCaptchalize(options) loads the service's
 * legacy script once (options.jsfileurl) and creates the widget in the element with the public
 * key, theme, language, tab index, the widget's own texts and the callback. The callback the
 * server writes starts with ZQRecaptchaAttachEvents(<name>), which keeps the two hidden inputs
 * (options.hChallenge, options.hResponde) in step with the widget, so the challenge id and the
 * user's answer go to the server with the next submit or callback.
 */
(function ($, window, document) {
	"use strict";
	var NS = ".zqrecaptcha";

	function inputNames(htmlName) {
		var o = $(document.getElementById(htmlName)).data("zqRecaptcha") || {};
		return {
			challenge: o.hChallenge || htmlName + "_CHALLENGE",
			response: o.hResponde || htmlName + "_RESPONSE"
		};
	}

	function sync(names) {
		var R = window.Recaptcha;
		if (typeof R !== "object" || R === null) { return; }
		window.ZQSetHiddenInputVal(names.challenge, R.get_challenge() || "");
		window.ZQSetHiddenInputVal(names.response, R.get_response() || "");
	}

	/** Keeps <htmlName>_CHALLENGE and <htmlName>_RESPONSE in step with the widget. */
	window.ZQRecaptchaAttachEvents = function (htmlName) {
		var names = inputNames(htmlName);
		sync(names);
		// The widget re-creates its answer field on reload and type switches: listen on the document.
		$(document).off(NS + htmlName)
			.on("input" + NS + htmlName + " change" + NS + htmlName + " keyup" + NS + htmlName,
				"#recaptcha_response_field", function () { sync(names); })
			.on("focusin" + NS + htmlName, "#recaptcha_response_field", function () { sync(names); });
	};

	function create(el, o) {
		window.Recaptcha.create(o.publicKey || "", el.id, {
			theme: o.theme,
			lang: o.lang,
			tabindex: o.tabindex,
			custom_translations: o.custom_translations,
			callback: o.callback
		});
	}

	$.fn.reCaptchalize = function (options) {
		var o = $.extend({}, $.fn.reCaptchalize.defaults, options);
		return this.each(function () {
			var el = this;
			if (!el.id) { return; }
			$(el).data("zqRecaptcha", { hChallenge: o.hChallenge, hResponde: o.hResponde });
			if (typeof window.Recaptcha === "object" && window.Recaptcha !== null) {
				create(el, o);
				return;
			}
			var script = window.ZQLoadGoogleAPI(o.jsfileurl);
			if (!script) { return; }
			var go = function () {
				script.removeEventListener("load", go);
				if (typeof window.Recaptcha === "object" && window.Recaptcha !== null) { create(el, o); }
			};
			script.addEventListener("load", go);
		});
	};
	// The options the server leaves out when they are these.
	$.fn.reCaptchalize.defaults = {
		theme: "red",
		lang: "en",
		tabindex: 0,
		publicKey: "",
		jsfileurl: "https://www.google.com/recaptcha/api/js/recaptcha_ajax.js"
	};
}(jQuery, window, document));
