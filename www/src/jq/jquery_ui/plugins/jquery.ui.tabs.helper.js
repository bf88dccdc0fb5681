/*!
 * The tabs' helper: the content of a sheet that names a load URL comes into its panel each
 * time the panel is shown.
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
})(jQuery);
