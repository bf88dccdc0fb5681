/* The spreadsheet's advanced function set: the small sheet's formulas are in parser/formula/formula.js. */
(function (w) { "use strict"; w.ZQFormula = w.ZQFormula || {}; })(window);
