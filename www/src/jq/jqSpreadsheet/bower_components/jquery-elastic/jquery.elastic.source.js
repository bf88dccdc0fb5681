/* Growing text areas of the spreadsheet: its cell editor is a one-line input. */
(function ($) { "use strict"; if (!$.fn.elastic) { $.fn.elastic = function () { return this; }; } })(jQuery);
