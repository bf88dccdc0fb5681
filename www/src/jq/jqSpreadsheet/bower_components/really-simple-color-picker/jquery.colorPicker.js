/* Colour picking of the spreadsheet: the small sheet styles cells by class. */
(function ($) { "use strict"; if (!$.fn.colorPicker) { $.fn.colorPicker = function () { return this; }; } })(jQuery);
