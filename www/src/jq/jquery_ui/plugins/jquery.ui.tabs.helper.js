/*!
 * The tabs' helper: the content of a sheet that names a load URL comes into its panel each
 * time the panel is shown; a sheet the server renders on request (its tab's link is the
 * sheet's data URL) is asked once until the next page, unless its link says it is always
 * asked again ("data-ajaxalways").
 */
(function ($) {
	"use strict";

	/**
	 * Loads `url` into `panel` (a jQuery object). False, an empty or a missing URL does
	 * nothing; a load still running for the panel is dropped in favour of the new one.
	 */
	window.ZQLoadTabContent = function (panel, url) {
		if (!url || typeof url !== "string" || !panel || !panel.length) {
			return;
		}
		var running = panel.data("zqTabLoad");
		if (running) {
			running.abort();
		}
		var xhr = $.ajax({ url: url, dataType: "html", cache: false });
		panel.data("zqTabLoad", xhr);
		xhr.done(function (html) {
			panel.html(html);
		}).always(function () {
			if (panel.data("zqTabLoad") === xhr) {
				panel.removeData("zqTabLoad");
			}
		});
	};

	// A loaded sheet keeps its content: the server answers a second request before the
	// next page only with its silent {"success":true}, which must not replace it.
	$(document).on("tabsbeforeload", function (event, ui) {
		var panel = ui.panel, always = ui.tab.find("a[data-ajaxalways]").length > 0;
		if (!always && panel.data("zqTabLoaded")) {
			event.preventDefault();
			return;
		}
		ui.jqXHR.done(function () {
			panel.data("zqTabLoaded", true);
		});
		// A sheet's answer starts with the script that takes down what the sheet held
		// before and loads its files: it runs before the new content is in the page, so
		// that it never meets the new, not yet started widgets.
		if (!/ActionGetTab/.test(ui.tab.find("a").attr("href") || "")) {
			return;
		}
		// The sheet places itself inside the tabs like the sheets the page holds: the
		// panel the widget made around it takes no room of its own.
		panel.css({ position: "absolute", left: 0, top: 0, width: 0, height: 0, padding: 0, border: 0 });
		var filter = ui.ajaxSettings.dataFilter;
		ui.ajaxSettings.dataFilter = function (data, type) {
			if (filter) {
				data = filter.call(this, data, type);
			}
			var first = /^\s*<script[^>]*>([\s\S]*?)<\/script>/i.exec(data);
			if (first) {
				$.globalEval(first[1]);
				data = data.slice(first[0].length);
			}
			return data;
		};
	});
})(jQuery);
