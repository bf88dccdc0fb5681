/* Number and date texts of the spreadsheet: the browser's own Intl formats (the small sheet needs nothing more). */
(function (w) { "use strict"; if (!w.Globalize) { w.Globalize = { culture: function () { return { name: "en" }; }, format: function (v) { return String(v); }, parseFloat: function (t) { return parseFloat(t); } }; } })(window);
