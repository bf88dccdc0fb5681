/* The wheel picker's "android" theme: its option defaults (the look is in the style sheet, under "dw-android"). */
(function ($) {
  "use strict";
  $.scroller.themes["android"] = { defaults: { height: 40, rows: 3, width: 60 } };
})(jQuery);
