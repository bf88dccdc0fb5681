/* The HTML snippet showcase's own script: counts its loads, so the page shows it ran once. */
(function (window) {
	"use strict";
	window.zqSnippetNoteLoads = (window.zqSnippetNoteLoads || 0) + 1;
	window.zqSnippetNoteReady = function (text) {
		var el = document.getElementById("zqSnippetState");
		if (el) { el.textContent = text; }
	};
}(window));
