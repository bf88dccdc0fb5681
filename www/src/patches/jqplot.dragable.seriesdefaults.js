/* The dragging plugin takes its options ("dragable": constrainTo, colour)
 * from a series' own options only; those of the series defaults, which a
 * chart writes once for all its series, reach every series too (the series'
 * own still win). */
(function ($) {
  var base = $.jqplot.Dragable.parseOptions;
  var merged = function (defaults, opts) {
    var options = $.extend({}, opts);
    options.dragable = $.extend(true, {}, defaults && defaults.dragable, opts && opts.dragable);
    base.call(this, defaults, options);
  };
  var hooks = $.jqplot.preParseSeriesOptionsHooks, at = $.inArray(base, hooks);
  if (at >= 0) hooks[at] = merged;
  $.jqplot.Dragable.parseOptions = merged;
})(jQuery);
