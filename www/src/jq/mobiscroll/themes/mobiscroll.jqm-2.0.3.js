/* The wheel picker's "jqm" theme: its option defaults (the look is in the style sheet, under "dw-jqm"). */
(function ($) {
  "use strict";
  $.scroller.themes["jqm"] = { defaults: { height: 44, rows: 3, width: 70 } };
})(jQuery);
