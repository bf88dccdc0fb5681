/* Clipboard of the spreadsheet: the old library needs Flash; the small sheet leaves copying to the browser. */
(function (w) { "use strict"; if (!w.ZeroClipboard) { w.ZeroClipboard = function () {}; w.ZeroClipboard.config = function () {}; } })(window);
