/*
 * LazyLoad: LazyLoad.css(urls, callback, obj, context) and LazyLoad.js(urls, callback, obj, context).
 * Scripts load one after the other in list order, style sheets together; the callback runs once
 * all have loaded (or failed), as callback.call(context, obj). An empty list calls back at once.
 */
(function (window, document) {
	"use strict";
	function list(urls) {
		if (!urls) { return []; }
		return typeof urls === "string" ? [urls] : Array.prototype.slice.call(urls);
	}
	function node(type, url, done) {
		var el;
		if (type === "css") {
			el = document.createElement("link");
			el.rel = "stylesheet";
			el.type = "text/css";
			el.href = url;
		} else {
			el = document.createElement("script");
			el.type = "text/javascript";
			el.async = false;
			el.src = url;
		}
		el.className = "lazyload";
		el.onload = function () { done(true); };
		el.onerror = function () { done(false); };
		(document.head || document.getElementsByTagName("head")[0]).appendChild(el);
		if (window.GLoadedScripts) { window.GLoadedScripts.push(url); }
	}
	function finish(callback, obj, context) {
		if (typeof callback === "function") { callback.call(context || window, obj); }
	}
	window.LazyLoad = {
		css: function (urls, callback, obj, context) {
			var l = list(urls), left = l.length;
			if (!left) { finish(callback, obj, context); return; }
			for (var i = 0; i < l.length; i++) {
				node("css", l[i], function () { if (--left === 0) { finish(callback, obj, context); } });
			}
		},
		js: function (urls, callback, obj, context) {
			var l = list(urls), i = 0;
			var next = function () {
				if (i >= l.length) { finish(callback, obj, context); return; }
				node("js", l[i++], next);
			};
			next();
		}
	};
}(window, document));
