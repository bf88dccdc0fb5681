/*
 * imagesLoaded takes a list of jQuery objects as the list of their elements: the event binder
 * passes the pictures it watches as an array of jQuery expressions, and imagesLoaded itself only
 * looks at the array's items (a jQuery object there would hold no picture for it).
 */
(function (window) {
	"use strict";
	var original = window.imagesLoaded;
	if (typeof original !== "function") { return; }
	function isList(item) {
		return item && typeof item === "object" && !item.nodeType && typeof item.length === "number";
	}
	function flatten(elem) {
		if (!Array.isArray(elem)) { return elem; }
		var out = [];
		elem.forEach(function (item) {
			if (isList(item)) { Array.prototype.push.apply(out, Array.prototype.slice.call(item)); }
			else if (item) { out.push(item); }
		});
		return out;
	}
	var wrapped = function (elem, options, onAlways) {
		return original(flatten(elem), options, onAlways);
	};
	wrapped.prototype = original.prototype;
	Object.keys(original).forEach(function (k) { wrapped[k] = original[k]; });
	window.imagesLoaded = wrapped;
}(window));
