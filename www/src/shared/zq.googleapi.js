/*
 * Loads an outside API's browser script (the reCAPTCHA service's) into the page once.
 * Built into both page helpers and the reCAPTCHA helper: whichever comes first owns the record
 * of what was asked, the later copies use it.
 */
(function (window, document) {
	"use strict";
	if (typeof window.ZQLoadGoogleAPI === "function") {
		return;
	}
	// script path (without its query) -> { el, ready, waiting: [callback names], urls: {address: true} }
	var byPath = {};

	function absUrl(url) {
		var a = document.createElement("a");
		a.href = url;
		return a.href;
	}
	function param(url, name) {
		var m = new RegExp("[?&]" + name + "=([^&#]*)").exec(url);
		if (!m) { return ""; }
		try { return decodeURIComponent(m[1].replace(/\+/g, " ")); } catch (e) { return ""; }
	}
	// The page's ready callback that the loader names (onload= for reCAPTCHA, callback= for the
	// other Google loaders), looked up as a dotted global name.
	function callbackNamed(name) {
		if (!/^[A-Za-z_$][\w$]*(\.[A-Za-z_$][\w$]*)*$/.test(name)) { return null; }
		var f = window, parts = name.split("."), i;
		for (i = 0; i < parts.length && f; i++) { f = f[parts[i]]; }
		return typeof f === "function" ? f : null;
	}
	function runCallback(name) {
		var f = callbackNamed(name);
		if (f) { f(); } else if (window.debug) { window.debug.warn("ZQLoadGoogleAPI: no callback " + name); }
	}

	function markReady(entry) {
		if (entry.ready) { return; }
		entry.ready = true;
		var waiting = entry.waiting;
		entry.waiting = [];
		setTimeout(function () {
			for (var i = 0; i < waiting.length; i++) { runCallback(waiting[i]); }
		}, 0);
	}

	// The API is ready when the loader has called the page's callback (reCAPTCHA's script
	// loads more before it does); without a callback, when the script has loaded.
	function watchReady(entry, cb) {
		var parts = cb ? cb.split(".") : [], owner = window, i;
		for (i = 0; i < parts.length - 1 && owner; i++) { owner = owner[parts[i]]; }
		var name = parts[parts.length - 1], orig = owner && name ? owner[name] : null;
		if (typeof orig !== "function") {
			entry.el.onload = function () { markReady(entry); };
			return;
		}
		owner[name] = function () {
			owner[name] = orig;
			try {
				return orig.apply(this, arguments);
			} finally {
				markReady(entry);
			}
		};
	}

	/**
	 * Loads the script of that address into the page, once. A second request for the same
	 * script with another ready callback (two captchas on one page) does not load the API a
	 * second time: that callback runs once the API is ready. Returns the script element.
	 */
	window.ZQLoadGoogleAPI = function (url) {
		if (!url) { return null; }
		var abs = absUrl(url), path = abs.replace(/[?#].*$/, ""), entry = byPath[path];
		var cb = param(abs, "onload") || param(abs, "callback");
		if (entry) {
			if (entry.urls[abs] || !cb) { return entry.el; }
			entry.urls[abs] = true;
			if (entry.ready) {
				setTimeout(function () { runCallback(cb); }, 0);
			} else {
				entry.waiting.push(cb);
			}
			return entry.el;
		}
		var el = document.createElement("script");
		el.type = "text/javascript";
		el.async = true;
		el.defer = true;
		el.src = url;
		entry = byPath[path] = { el: el, ready: false, waiting: [], urls: {} };
		entry.urls[abs] = true;
		watchReady(entry, cb);
		el.onerror = function () {
			delete byPath[path];
			if (window.debug) { window.debug.error("ZQLoadGoogleAPI: could not load " + url); }
		};
		(document.head || document.getElementsByTagName("head")[0]).appendChild(el);
		return el;
	};
}(window, document));
