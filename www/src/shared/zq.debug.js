/*
 * The "debug" object exists on every page: generated code logs through it in every mode.
 * Without the debug console it forwards to the browser console and keeps the last messages.
 */
(function (window) {
	"use strict";
	if (typeof window.IWZQDEBUG === "undefined") {
		window.IWZQDEBUG = false;
	}
	if (window.debug && window.debug.zqConsole) {
		return; // the debug console came first and owns the object
	}
	var c = window.console || {},
		kept = [];
	function make(level, target) {
		return function () {
			var args = Array.prototype.slice.call(arguments);
			kept.push({ level: level, text: args.join(" ") });
			if (kept.length > 200) { kept.shift(); }
			var f = c[target] || c.log;
			if (f) { f.apply(c, args); }
		};
	}
	window.debug = {
		zqConsole: false,
		messages: kept,
		log: make("log", "log"),
		info: make("info", "info"),
		warn: make("warn", "warn"),
		error: make("error", "error"),
		debug: make("debug", "log")
	};
}(window));
