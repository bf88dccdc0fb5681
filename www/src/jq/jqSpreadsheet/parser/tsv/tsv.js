/* Tab-separated text to rows of cells, for pasting into the spreadsheet. */
(function (w) { "use strict"; w.tsv = w.tsv || { parse: function (text) { return String(text).replace(/\r\n?/g, "\n").replace(/\n$/, "").split("\n").map(function (line) { return line.split("\t"); }); } }; })(window);
