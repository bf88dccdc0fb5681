/*
 * jQuery File Download: the dialog options a page passes are merged into the plugin's
 * default dialog options ({modal: true}) instead of replacing them, so that a dialog
 * given only a title stays modal unless "modal" says otherwise.
 */
(function ($) {
	"use strict";
	var fileDownload = $.fileDownload;
	if (typeof fileDownload !== "function" || fileDownload.zqCompat) { return; }
	var compat = function (fileUrl, options) {
		if (options && options.dialogOptions && typeof options.dialogOptions === "object") {
			options = $.extend({}, options, { dialogOptions: $.extend({ modal: true }, options.dialogOptions) });
		}
		return fileDownload.call(this, fileUrl, options);
	};
	compat.zqCompat = true;
	$.fileDownload = compat;
}(jQuery));
