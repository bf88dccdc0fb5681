/*
 * The star rating's click stores its score before the click callback runs: raty 2.8 stores it
 * only afterwards, so that a server event raised by the click posted the previous score, and a
 * cancel only dropped the input's value attribute, which leaves a value already typed in place.
 * The score is the one raty keeps: half stars rounded as it rounds them, empty after a cancel.
 */
(function ($) {
	"use strict";
	$.fn.raty.zqStoreScore = function (el, score) {
		var field = el && el.score, opt = (el && el.opt) || {};
		if (!field || !field.length) { return; }
		if (score === null || score === undefined || isNaN(score)) {
			field.val("");
			return;
		}
		if (opt.half && !opt.precision) { score = $(el).raty("_roundHalfScore", score); }
		field.val(score);
	};
}(jQuery));
