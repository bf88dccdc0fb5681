/* The spreadsheet's finance function set: the small sheet's formulas are in parser/formula/formula.js. */
(function (w) { "use strict"; w.ZQFormula = w.ZQFormula || {}; })(window);
