/*
 * Debug console: a panel at the foot of the page that lists what scripts log through the
 * "debug" object (log, info, warn, error) and, with IWZQDEBUG, the page's uncaught errors.
 */
(function (window, document, $) {
	"use strict";
	var queue = [], $panel = null, $list = null;

	function esc(t) {
		return String(t).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
	}
	function show(level, text) {
		if (!$list) { queue.push([level, text]); return; }
		var $row = $("<li class='zq-debug-" + level + "'></li>").html("<b>" + level + "</b> " + esc(text));
		$list.append($row);
		$panel.find(".zq-debug-count").text($list.children().length);
		$list.scrollTop($list[0].scrollHeight);
	}
	function build() {
		$panel = $("<div id='zq-debug-console' class='zq-debug-console'>" +
			"<div class='zq-debug-head'>Debug console (<span class='zq-debug-count'>0</span>)" +
			" <a href='#' class='zq-debug-clear'>clear</a> <a href='#' class='zq-debug-toggle'>hide</a></div>" +
			"<ul class='zq-debug-list'></ul></div>").appendTo(document.body);
		$list = $panel.find(".zq-debug-list");
		$panel.find(".zq-debug-clear").click(function () { $list.empty(); $panel.find(".zq-debug-count").text(0); return false; });
		$panel.find(".zq-debug-toggle").click(function () {
			$list.toggle();
			$(this).text($list.is(":visible") ? "hide" : "show");
			return false;
		});
		$.each(queue, function (i, m) { show(m[0], m[1]); });
		queue = [];
	}
	function make(level) {
		return function () {
			var text = Array.prototype.slice.call(arguments).join(" ");
			messages.push({ level: level, text: text });
			show(level, text);
		};
	}
	var messages = [];
	window.debug = {
		zqConsole: true,
		messages: messages,
		log: make("log"), info: make("info"), warn: make("warn"), error: make("error"), debug: make("debug")
	};
	window.onerror = (function (previous) {
		return function (msg, url, line) {
			if (window.IWZQDEBUG) { window.debug.error(msg + " (" + url + ":" + line + ")"); }
			return previous ? previous.apply(this, arguments) : false;
		};
	}(window.onerror));
	$(build);
}(window, document, jQuery));
