/*!
 * The tabs' helper: the content of a sheet that names a load URL comes into its panel each
 * time the panel is shown; a sheet the server renders on request (its tab's link is the
 * sheet's data URL) is asked once until the next page, unless its link says it is always
 * asked again ("data-ajaxalways"); sheets start below a tab bar that wraps onto more rows
 * than the tabs leave room for.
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

	// The sheets sit at the tabs' fixed top (the room the tabs leave for their bar): a bar
	// that wraps onto a second row would cover them. A sheet then starts below the bar and
	// gives up as much of its height, and it is back at its place once the bar is short
	// again. A sheet the server renders on request sits in a panel of no size: it is the
	// sheet inside that moves.
	function sheetsOf(tabs) {
		return tabs.children(".ui-tabs-panel").map(function () {
			var panel = $(this);
			return panel.height() || !panel.children().length ? this : panel.children().get();
		});
	}

	function fitSheets(tabs) {
		var nav = tabs.children("ul.ui-tabs-nav");
		if (tabs.hasClass("ui-tabs-below") || !nav.length) {
			return;
		}
		var below = nav.is(":visible") ? nav.position().top + nav.outerHeight(true) : 0;
		sheetsOf(tabs).each(function () {
			var sheet = $(this), placed = sheet.data("zqPlaced");
			if (sheet.css("position") !== "absolute") {
				return;
			}
			// The server may have placed the sheet anew since: its style is then the place.
			if (!placed || this.style.top !== placed.shownTop || this.style.height !== placed.shownHeight) {
				placed = { top: parseFloat(this.style.top) || 0, height: parseFloat(this.style.height) };
			}
			var top = Math.max(placed.top, Math.ceil(below));
			this.style.top = top + "px";
			if (!isNaN(placed.height)) {
				this.style.height = Math.max(0, placed.height - (top - placed.top)) + "px";
			}
			placed.shownTop = this.style.top;
			placed.shownHeight = this.style.height;
			sheet.data("zqPlaced", placed);
		});
	}

	$(document).on("tabscreate", function (event) {
		var tabs = $(event.target), nav = tabs.children("ul.ui-tabs-nav")[0];
		fitSheets(tabs);
		if (nav && window.ResizeObserver) {
			new window.ResizeObserver(function () {
				fitSheets(tabs);
			}).observe(nav);
		}
	});
	$(document).on("tabsactivate tabsload tabsadd tabsremove", function (event) {
		fitSheets($(event.target).closest(".ui-tabs"));
	});
	$(window).on("resize", function () {
		$(".ui-tabs").each(function () {
			fitSheets($(this));
		});
	});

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
