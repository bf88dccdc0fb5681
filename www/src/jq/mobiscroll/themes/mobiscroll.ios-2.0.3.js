/* The wheel picker's "ios" theme: its option defaults (the look is in the style sheet, under "dw-ios"). */
(function ($) {
  "use strict";
  $.scroller.themes["ios"] = { defaults: { height: 40, rows: 5, width: 80 } };
})(jQuery);
