/*
 * What the map component's scripts call beside gmap3: the centre and zoom written into the map's
 * input, and the arguments an event kept on the map element.
 */
(function (window) {
	"use strict";

	// "lat=<lat>,lng=<lng>,zoom=<zoom>" into the input named `inputName`, marked to go with the next request.
	window.ZQUpdateHiddenInpMapData = function (map, inputName) {
		if (!map || !map.getCenter) { return; }
		var center = map.getCenter(), inputs = document.getElementsByName(inputName);
		if (!center || !inputs.length) { return; }
		inputs[0].value = "lat=" + center.lat() + ",lng=" + center.lng() + ",zoom=" + map.getZoom();
		if (typeof window.AddChangedControl === "function") { window.AddChangedControl(inputName); }
	};

	// Argument `index` of the call kept as data("currEventParams") on `$el`, or the value at the dotted
	// `path` inside it; undefined when there is none.
	window.ZQGetEventParamsFromData = function ($el, index, path) {
		var args = $el && $el.data ? $el.data("currEventParams") : null;
		if (!args) { return undefined; }
		var value = args[index];
		if (path) {
			var parts = String(path).split(".");
			for (var i = 0; i < parts.length && value != null; i++) { value = value[parts[i]]; }
		}
		return value;
	};
})(window);
