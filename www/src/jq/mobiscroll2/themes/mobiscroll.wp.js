/* The wheel picker's "wp" theme: its option defaults (the look is in the style sheet, under "dw-wp"). */
(function ($) {
  "use strict";
  $.scroller.themes.wp = { defaults: { height: 44, rows: 3, width: 70 } };
  $.scroller.themes["wp light"] = $.scroller.themes.wp;
})(jQuery);
