/* The wheel picker's "android-ics" theme: its option defaults (the look is in the style sheet, under "dw-android-ics"). */
(function ($) {
  "use strict";
  $.scroller.themes["android-ics"] = { defaults: { height: 40, rows: 5, width: 70 } };
})(jQuery);
