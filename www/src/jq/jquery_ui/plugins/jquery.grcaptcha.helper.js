/*
 * reCAPTCHA helper: the two page functions the captcha's script calls, ZQLoadGoogleAPI (built
 * in front of this part) and ZQSetHiddenInputVal. The page helper's fuller ZQSetHiddenInputVal
 * wins when the page links it; this one serves pages without it.
 */
(function (window, document) {
	"use strict";
	if (typeof window.ZQSetHiddenInputVal === "function") {
		return;
	}
	var FIELDS = { INPUT: 1, TEXTAREA: 1, SELECT: 1 };
	/** Stores the value in the input of that name (created in the first form when missing). */
	window.ZQSetHiddenInputVal = function (name, value) {
		var list = document.getElementsByName(name), el = null, i;
		for (i = 0; i < list.length && !el; i++) { if (FIELDS[list[i].nodeName]) { el = list[i]; } }
		if (!el) {
			el = document.createElement("input");
			el.type = "hidden";
			el.name = name;
			el.id = name;
			(document.forms[0] || document.body).appendChild(el);
		}
		el.value = value === null || value === undefined ? "" : String(value);
		if (typeof window.AddChangedControl === "function") { window.AddChangedControl(name); }
		return el;
	};
}(window, document));
