/*
 * Which style sheets and scripts a page already has: used when a callback brings new
 * content that needs files (the old method builds tags, the lazy method loads the rest).
 */
(function (window, document) {
	"use strict";
	if (!window.GLoadedScripts) {
		window.GLoadedScripts = [];
	}

	// Absolute address of a URL as the browser resolves it against the page.
	function absUrl(url) {
		var a = document.createElement("a");
		a.href = url;
		return a.href;
	}
	function noQuery(url) {
		return url.replace(/[?#].*$/, "");
	}
	// True when a link or script of this address (with or without its query) is in the page
	// or was loaded through one of these functions.
	function inPage(url, isCss) {
		var abs = absUrl(url), bare = noQuery(abs), i, nodes, u;
		nodes = isCss ? document.getElementsByTagName("link") : document.getElementsByTagName("script");
		for (i = 0; i < nodes.length; i++) {
			u = isCss ? nodes[i].href : nodes[i].src;
			if (u && (u === abs || noQuery(u) === bare)) { return true; }
		}
		return false;
	}
	function isLoaded(url, isCss) {
		var abs = absUrl(url), bare = noQuery(abs), i, u;
		if (inPage(url, isCss)) { return true; }
		for (i = 0; i < window.GLoadedScripts.length; i++) {
			u = absUrl(window.GLoadedScripts[i]);
			if (u === abs || noQuery(u) === bare) { return true; }
		}
		return false;
	}
	function markLoaded(url) {
		window.GLoadedScripts.push(url);
	}
	function attr(text) {
		return String(text).replace(/&/g, "&amp;").replace(/"/g, "&quot;").replace(/</g, "&lt;");
	}

	window.ZQIsFileLoaded = isLoaded;
	// Only what the page holds as elements (tags handed out but not inserted do not count).
	window.ZQIsFileInPage = inPage;
	window.ZQAbsoluteUrl = absUrl;

	/** The URLs of the list that the page does not have yet, in list order, without repeats. */
	window.ZQFilterLoadedFiles = function (list, isCss) {
		var out = [], seen = {}, i, abs;
		for (i = 0; i < (list || []).length; i++) {
			abs = absUrl(list[i]);
			if (seen[abs] || isLoaded(list[i], !!isCss)) { continue; }
			seen[abs] = true;
			out.push(list[i]);
		}
		return out;
	};

	/** Markup of a style-sheet link for the URL, or "" when the page has it already. */
	window.AddLinkTags = function (url) {
		if (isLoaded(url, true)) { return ""; }
		markLoaded(url);
		return "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + attr(url) + "\" />";
	};

	/** Markup of a script tag for the URL, or "" when the page has it already. */
	window.AddScriptTags = function (url) {
		if (isLoaded(url, false)) { return ""; }
		markLoaded(url);
		return "<script type=\"text/javascript\" src=\"" + attr(url) + "\"></" + "script>";
	};
}(window, document));
