/* The bar chart of the spreadsheet: not drawn by the small sheet; the name answers. */
(function (w) { "use strict"; if (w.Raphael && w.Raphael.g) { w.Raphael.g.bar = w.Raphael.g.bar || {}; } })(window);
