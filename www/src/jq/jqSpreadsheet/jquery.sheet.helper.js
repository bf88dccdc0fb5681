/*
 * The page's side of the server's spreadsheet component: the export of a
 * sheet to the server and the import of a file's text into it.
 *
 * ZQSpreadSheetExport(selector, url, exportId, trim, type) posts the sheets
 * of the element as JSON or XML text ("ssdata") with the server's one-time
 * id of the export ("fn") to the component's data URL; ZQSendLargeDataToUrl
 * adds the page's request token.
 * ZQSpreadSheetImport(selector, text, type) loads JSON or XML text into the
 * sheets (kept until the sheet starts when it does not exist yet).
 */
(function ($, window) {
	"use strict";

	function read(text, type) {
		return type === "xml" ? $.sheet.dts.toTables.xml(text) : $.sheet.dts.toTables.json(text);
	}

	window.ZQSpreadSheetExport = function (selector, url, exportId, trim, type) {
		var jS = $(selector).getSheet();
		if (!jS) { return false; }
		var data = type === "xml" ? $.sheet.dts.fromTables.xml(jS, !!trim) : JSON.stringify($.sheet.dts.fromTables.json(jS, !!trim));
		window.ZQSendLargeDataToUrl([{ name: "ssdata", value: data }, { name: "fn", value: exportId }], url);
		return true;
	};

	window.ZQSpreadSheetImport = function (selector, text, type) {
		var $el = $(selector), sheets;
		try { sheets = read(text, type); }
		catch (e) {
			// The sheets stay as they are; the sheet's error handler, else the console, hears why.
			var failed = $el.getSheet(), error = new Error("The sheets cannot be imported: " + e.message);
			if (failed && typeof failed.s.error === "function") { failed.s.error.call(failed.el, error); }
			else if (window.console) { window.console.warn(error.message); }
			return false;
		}
		var jS = $el.getSheet();
		if (jS) { jS.load(sheets); } else { $el.data("zqSheetImport", sheets); }
		return true;
	};
})(jQuery, window);
