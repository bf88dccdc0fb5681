/*
 * Moving a block from the chart (appended to the block renderer): jqPlot 1.0.8 has moveBlock
 * on block series only; every chart gets moveBlock(idx, x, y[, duration]), which moves block idx
 * of its first block series. An index that names no block, or a chart without block series,
 * moves nothing.
 */
(function ($) {
	"use strict";
	if (!$.jqplot || !$.jqplot.BlockRenderer || $.jqplot.BlockRenderer.zqMoveBlock) { return; }
	$.jqplot.BlockRenderer.zqMoveBlock = true;
	$.jqplot.postInitHooks.push(function () {
		var plot = this;
		plot.moveBlock = function (idx, x, y, duration) {
			for (var i = 0; i < plot.series.length; i++) {
				var s = plot.series[i];
				if (s.renderer instanceof $.jqplot.BlockRenderer && typeof s.moveBlock === "function") {
					if (typeof idx === "number" && idx >= 0 && idx < s.data.length && s.canvas._elem) {
						s.moveBlock(idx, x, y, duration);
					}
					return;
				}
			}
		};
	});
}(jQuery));
