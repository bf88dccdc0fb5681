/*
 * A small spreadsheet for jQuery, compatible with the calls the server's
 * spreadsheet component writes (the jQuery.sheet interface): several sheets
 * made from plain tables, cells with values, formulas (parser/formula/
 * formula.js, never JavaScript's eval), HTML, cell types and style classes,
 * rows and columns added, deleted and hidden, undo and redo (UndoManager),
 * and the JSON and XML forms of plugins/jquery.sheet.dts.js.
 *
 *   var html = $.sheet.makeTable({rows: 25, cols: 10}, 120, 15);
 *   $("#el").html(html);
 *   var jS = $("#el").sheet(options).getSheet();
 *
 * Rows and columns are counted from 0 in every call (row 0 is the first row
 * of cells, column 0 is column A). Cell values, formulas' results and titles
 * are shown as text; setCellHtml shows the developer's markup as markup.
 *
 * A selection is a rectangle between its anchor (where it began) and its
 * corner (where it ends), with one active cell: the one the formula bar
 * shows, $.cellLast names and Enter or typing edits. Dragging over cells,
 * a shift-click and shift with an arrow key move the corner. The option
 * cellSelectModel says how the sheet answers, after the program it follows:
 *   "excel"   the active cell stays at the anchor; Enter on a selected cell
 *             moves the active cell down (through the selected range, column
 *             by column), shift+Enter up; F2 edits;
 *   "oo"      (OpenOffice Calc) the active cell follows the corner, so it is
 *             where the pointer let go; Enter moves as in "excel";
 *   "gdrive"  (Google's sheets) the active cell stays at the anchor; Enter on
 *             a selected cell opens its editor.
 * With resizableSheet (default on) a grip at the lower right corner resizes
 * the whole sheet.
 */
(function ($, window) {
	"use strict";

	var F = window.ZQFormula;

	function emptyCell() { return { value: "", formula: "", html: null, cls: "", type: null }; }

	function cloneCell(c) { return { value: c.value, formula: c.formula, html: c.html, cls: c.cls, type: c.type }; }

	function makeSheetData(rows, cols, colWidth, rowHeight, title) {
		var s = { title: title, rows: [], widths: [], heights: [], hiddenRows: {}, hiddenCols: {}, merges: [] };
		for (var r = 0; r < rows; r++) {
			var row = [];
			for (var c = 0; c < cols; c++) { row.push(emptyCell()); }
			s.rows.push(row);
			s.heights.push(rowHeight);
		}
		for (var k = 0; k < cols; k++) { s.widths.push(colWidth); }
		return s;
	}

	function colCount(s) { return s.widths.length; }

	$.sheet = $.sheet || {};
	$.sheet.instances = [];

	/** The HTML of an empty table of `size` ({rows, cols}). */
	$.sheet.makeTable = function (size, colWidth, rowHeight) {
		var rows = Math.max(1, parseInt(size && size.rows, 10) || 1);
		var cols = Math.max(1, parseInt(size && size.cols, 10) || 1);
		colWidth = parseInt(colWidth, 10) || 120;
		rowHeight = parseInt(rowHeight, 10) || 15;
		var h = ['<table class="jSheetSource"><colgroup>'];
		for (var c = 0; c < cols; c++) { h.push('<col style="width:' + colWidth + 'px">'); }
		h.push("</colgroup><tbody>");
		for (var r = 0; r < rows; r++) {
			h.push('<tr style="height:' + rowHeight + 'px">');
			for (c = 0; c < cols; c++) { h.push("<td></td>"); }
			h.push("</tr>");
		}
		h.push("</tbody></table>");
		return h.join("");
	};

	/** The sheet data of a table element (a table made by makeTable or shown by a sheet). */
	$.sheet.readTable = function (table, index) {
		var $t = $(table);
		var s = { title: $t.attr("title") || "Sheet" + (index + 1), rows: [], widths: [], heights: [],
			hiddenRows: {}, hiddenCols: {}, merges: [] };
		$t.find("col").each(function () { s.widths.push(parseInt(this.style.width, 10) || 120); });
		$t.find("tbody > tr").not(".jSheetHeader").each(function () {
			var row = [];
			$(this).children("td").not(".jSheetBarLeft").each(function () {
				var cell = emptyCell(), $td = $(this);
				cell.formula = $td.attr("data-formula") || "";
				cell.value = $td.text();
				cell.cls = ($td.attr("class") || "").replace(/\bjSheet\S*/g, "").replace(/\s+/g, " ").trim();
				row.push(cell);
			});
			s.rows.push(row);
			s.heights.push(parseInt(this.style.height, 10) || 15);
		});
		var cols = s.widths.length;
		s.rows.forEach(function (r) { cols = Math.max(cols, r.length); });
		while (s.widths.length < cols) { s.widths.push(120); }
		s.rows.forEach(function (r) { while (r.length < cols) { r.push(emptyCell()); } });
		return s;
	};

	$.cellLast = { row: 0, col: 0 };

	// The least size the sheet's grip leaves: the bars, a cell and the tabs stay in view.
	var MIN_SHEET = { width: 120, height: 80 };

	var DEFAULTS = {
		editable: true, editableNames: true, barMenus: true, freezableCells: true, allowToggleState: true,
		menuLeft: null, menuRight: null, newColumnWidth: 120, calcOff: false, lockFormulas: false, colMargin: 18,
		boxModelCorrection: 2, title: "", titleFn: null, cellSelectModel: "excel", autoAddCells: true,
		resizableCells: true, resizableSheet: true, autoFiller: true, minSize: null, error: null, endOfNumber: false,
		frozenAt: null, contextmenuTop: null, contextmenuLeft: null, contextmenuCell: null, formulaFunctions: null,
		formulaVariables: null
	};

	function Sheet(el, options) {
		var jS = this;
		this.el = el;
		this.$el = $(el);
		this.s = $.extend({}, DEFAULTS, options || {});
		this.i = 0;
		this.editable = !!this.s.editable;
		this.isFullScreen = false;
		this.resetSelection();
		this.undo = { manager: typeof window.UndoManager === "function" ? new window.UndoManager() : null };
		if (!this.undo.manager) { this.undo.manager = { add: function () {}, undo: function () {}, redo: function () {} }; }
		this.fns = {};
		$.each(this.s.formulaFunctions || [], function (i, item) {
			$.each(item || {}, function (name, fn) { if (typeof fn === "function") { jS.fns[name.toUpperCase()] = fn; } });
		});
		this.vars = $.extend({}, this.s.formulaVariables || {});
		var tables = this.$el.find("table");
		this.sheets = [];
		tables.each(function (i) { jS.sheets.push($.sheet.readTable(this, i)); });
		if (!this.sheets.length) { this.sheets.push(makeSheetData(25, 10, 120, 15, "Sheet1")); }
		this.sheets.forEach(function (s) { jS.applyMinSize(s); });
		this.controlFactory = {
			addRow: function (i, isBefore) { return jS.addRows(i, 1, isBefore); },
			addColumn: function (i, isBefore) { return jS.addColumns(i, 1, isBefore); },
			addRowMulti: function (i, qty, isBefore, skipFormulaReParse) { return jS.addRows(i, qty, isBefore, skipFormulaReParse); },
			addColumnMulti: function (i, qty, isBefore, skipFormulaReParse) { return jS.addColumns(i, qty, isBefore, skipFormulaReParse); }
		};
		this.toggleHide = {
			row: function (i) { jS.hide("hiddenRows", i === undefined ? jS.active.r : i); },
			rowShowAll: function () { jS.sheet().hiddenRows = {}; jS.render(); },
			column: function (i) { jS.hide("hiddenCols", i === undefined ? jS.active.c : i); },
			columnShowAll: function () { jS.sheet().hiddenCols = {}; jS.render(); }
		};
		if ($.sheet.wrapPrint) { $.sheet.wrapPrint(); }
		this.build();
		this.calc();
		var pending = this.$el.data("zqSheetImport");
		if (pending) { this.$el.removeData("zqSheetImport"); this.load(pending); }
		this.sheets.forEach(function (s, i) { jS.trigger("sheetOpen", [i]); });
		this.trigger("sheetAllOpened", []);
	}

	Sheet.prototype = {
		sheet: function (i) { return this.sheets[i === undefined || i === null ? this.i : i]; },

		trigger: function (name, args) {
			var fn = this.s[name];
			if (typeof fn === "function") {
				try { return fn.apply(this.el, [$.Event(name), this].concat(args || [])); }
				catch (e) { this.fail(e); }
			}
			this.$el.trigger(name, [this].concat(args || []));
		},

		fail: function (e) {
			if (typeof this.s.error === "function") { this.s.error.call(this.el, e); }
			else if (window.console) { window.console.error(e); }
		},

		applyMinSize: function (s) {
			var m = this.s.minSize;
			if (!m) { return; }
			var w = s.widths.length ? s.widths[s.widths.length - 1] : this.s.newColumnWidth;
			while (s.rows.length < (m.row || 0)) { this.insertRow(s, s.rows.length); }
			while (colCount(s) < (m.col || 0)) { this.insertCol(s, colCount(s), w); }
		},

		// --- the view ---------------------------------------------------------------------

		build: function () {
			var jS = this;
			this.$el.empty().addClass("jSheet ui-widget");
			this.$title = $('<div class="jSheetTitle"></div>').appendTo(this.$el);
			var bar = $('<div class="jSheetControls"></div>').appendTo(this.$el);
			this.$cellName = $('<span class="jSheetCellName"></span>').appendTo(bar);
			this.$formula = $('<input type="text" class="jSheetFormula" aria-label="Cell value or formula">').appendTo(bar);
			this.$pane = $('<div class="jSheetPane"></div>').appendTo(this.$el);
			this.$tabs = $('<div class="jSheetTabs"></div>').appendTo(this.$el);
			this.$formula.on("keydown", function (e) {
				jS.trigger("sheetFormulaKeydown", []);
				if (e.which === 13) { jS.commit(jS.active.r, jS.active.c, this.value); e.preventDefault(); }
			});
			this.$pane.on("mousedown", "td.jSheetCell", function (e) {
				if ($(e.target).is("input")) { return; }
				var r = +this.getAttribute("data-row"), c = +this.getAttribute("data-col");
				if (e.which !== 1) { jS.pointAt(r, c); return; }
				if (e.shiftKey) { jS.extendTo(r, c); } else { jS.select(r, c, r, c); }
				// Dragging over cells moves the selection's corner until the button is let go.
				jS.dragging = true;
				$(document).one("mouseup", function () { jS.dragging = false; });
			});
			this.$pane.on("mouseover", "td.jSheetCell", function () {
				if (!jS.dragging) { return; }
				var r = +this.getAttribute("data-row"), c = +this.getAttribute("data-col");
				if (r !== jS.corner.r || c !== jS.corner.c) { jS.extendTo(r, c); }
			});
			this.$pane.on("dblclick", "td.jSheetCell", function () {
				jS.edit(+this.getAttribute("data-row"), +this.getAttribute("data-col"));
			});
			this.$pane.attr("tabindex", "0").on("keydown", function (e) {
				if ($(e.target).is("input")) { return; }
				var at = jS.active;
				var moves = { 37: [0, -1], 38: [-1, 0], 39: [0, 1], 40: [1, 0] };
				if (moves[e.which]) {
					var from = e.shiftKey ? jS.corner : at;
					var r = Math.max(0, from.r + moves[e.which][0]), c = Math.max(0, from.c + moves[e.which][1]);
					if (r < jS.sheet().rows.length && c < colCount(jS.sheet())) {
						if (e.shiftKey) { jS.extendTo(r, c); } else { jS.select(r, c, r, c); }
					}
					e.preventDefault();
				} else if (e.which === 13 && jS.s.cellSelectModel !== "gdrive") {
					jS.stepActive(e.shiftKey ? -1 : 1); e.preventDefault();
				} else if (e.which === 13 || e.which === 113) {
					jS.edit(at.r, at.c); e.preventDefault();
				} else if (e.which === 46) {
					jS.commit(at.r, at.c, "");
				} else if (e.key && e.key.length === 1 && !e.ctrlKey && !e.metaKey && !e.altKey) {
					jS.edit(at.r, at.c, "");
				}
			});
			this.$pane.on("mousedown", ".jSheetResize", function (e) {
				var c = +$(this).parent().attr("data-col"), x0 = e.pageX, w0 = jS.sheet().widths[c];
				e.preventDefault();
				e.stopPropagation();
				$(document).on("mousemove.jSheetResize", function (ev) {
					jS.sheet().widths[c] = Math.max(10, w0 + ev.pageX - x0);
					jS.$pane.find("col").eq(c + 1).css("width", jS.sheet().widths[c] + "px");
				}).one("mouseup", function () { $(document).off("mousemove.jSheetResize"); jS.render(); });
			});
			this.$pane.on("mousedown", ".jSheetFiller", function (e) {
				e.preventDefault();
				e.stopPropagation();
				var from = jS.selection;
				$(document).one("mouseup", function (ev) {
					var $td = $(ev.target).closest("td.jSheetCell");
					if (!$td.length) { return; }
					var r = +$td.attr("data-row");
					if (r === from.r2) { return; }
					var up = r < from.r1;
					jS.select(up ? r : from.r1, from.c1, up ? from.r2 : r, from.c2);
					jS.fillUpOrDown(up);
				});
			});
			this.$tabs.on("click", ".jSheetTab", function () { jS.switchSheet(+this.getAttribute("data-sheet")); });
			// A tab dropped on another moves its sheet there.
			this.$tabs.on("mousedown", ".jSheetTab", function (E) {
				if (!jS.editable || E.which !== 1) { return; }
				var from = +this.getAttribute("data-sheet");
				jS.trigger("sheetTabSortStart", [E, { item: $(this) }]);
				$(document).one("mouseup", function (ev) {
					var $to = $(ev.target).closest(".jSheetTab");
					if (!$to.length || !$.contains(jS.el, $to[0])) { return; }
					var to = +$to.attr("data-sheet");
					if (to === from) { return; }
					jS.sheets.splice(to, 0, jS.sheets.splice(from, 1)[0]);
					jS.i = to;
					jS.calc();
					jS.trigger("sheetTabSortUpdate", [ev, { item: jS.$tabs.find(".jSheetTab").eq(to), from: from, to: to }]);
				});
			});
			this.$tabs.on("dblclick", ".jSheetTab", function () { jS.sheetTab(); });
			this.$tabs.on("click", ".jSheetTabAdd", function () { jS.newSheet(); });
			this.bindMenus();
			if (this.s.resizableSheet) { this.addSizer(); }
			this.render();
		},

		/** The grip that resizes the whole sheet (kept to a small least size). */
		addSizer: function () {
			var jS = this;
			$('<span class="jSheetSizer ui-resizable-handle ui-resizable-se ui-icon ui-icon-gripsmall-diagonal-se" aria-hidden="true"></span>')
				.attr("title", "Resize the sheet").appendTo(this.$el).on("mousedown", function (e) {
					if (e.which !== 1 || jS.isFullScreen) { return; }
					e.preventDefault();
					e.stopPropagation();
					var x0 = e.pageX, y0 = e.pageY, w0 = jS.$el.outerWidth(), h0 = jS.$el.outerHeight();
					$(document).on("mousemove.jSheetSizer", function (ev) {
						jS.$el.css({ width: Math.max(MIN_SHEET.width, w0 + ev.pageX - x0) + "px",
							height: Math.max(MIN_SHEET.height, h0 + ev.pageY - y0) + "px" });
					}).one("mouseup", function () { $(document).off("mousemove.jSheetSizer"); });
				});
		},

		bindMenus: function () {
			var jS = this;
			function menuOf(list) {
				var items = [];
				$.each(list || [], function (i, item) { $.each(item || {}, function (caption, fn) { items.push([caption, fn]); }); });
				return items;
			}
			var menus = { cell: menuOf(this.s.contextmenuCell), top: menuOf(this.s.contextmenuTop), left: menuOf(this.s.contextmenuLeft) };
			// The bars' own menus, unless the page gives menus of its own.
			var at = function () { return +jS.$el.data("jSheetBarIndex"); };
			if (this.s.barMenus && !menus.top.length) {
				menus.top = [["Insert column before", function () { jS.addColumns(at(), 1, true); }],
					["Insert column after", function () { jS.addColumns(at(), 1, false); }],
					["Delete column", function () { jS.deleteColumn(at()); }],
					["Hide column", function () { jS.toggleHide.column(at()); }]];
			}
			if (this.s.barMenus && !menus.left.length) {
				menus.left = [["Insert row before", function () { jS.addRows(at(), 1, true); }],
					["Insert row after", function () { jS.addRows(at(), 1, false); }],
					["Delete row", function () { jS.deleteRow(at()); }],
					["Hide row", function () { jS.toggleHide.row(at()); }]];
			}
			this.$pane.on("contextmenu", "td", function (e) {
				var $td = $(this);
				var kind = $td.hasClass("jSheetBarTop") ? "top" : $td.hasClass("jSheetBarLeft") ? "left" : "cell";
				if (!menus[kind].length) { return; }
				e.preventDefault();
				if (kind === "cell") { jS.pointAt(+$td.attr("data-row"), +$td.attr("data-col")); }
				jS.$el.data("jSheetBarIndex", kind === "top" ? $td.attr("data-col") : $td.attr("data-row"));
				jS.$el.find(".jSheetMenu").remove();
				var menu = $('<ul class="jSheetMenu ui-widget-content" role="menu"></ul>')
					.css({ left: e.pageX - jS.$el.offset().left, top: e.pageY - jS.$el.offset().top }).appendTo(jS.$el);
				$.each(menus[kind], function (i, m) {
					$('<li role="menuitem" tabindex="-1"></li>').text(m[0]).appendTo(menu).on("click", function () {
						menu.remove();
						if (typeof m[1] === "function") { m[1].call(jS.el, jS); }
					});
				});
				$(document).one("mousedown", function (ev) { if (!$(ev.target).closest(menu).length) { menu.remove(); } });
			});
		},

		titleText: function () {
			if (typeof this.s.titleFn === "function") { return String(this.s.titleFn.call(this.el, this)); }
			return this.s.title || "";
		},

		render: function () {
			var jS = this, s = this.sheet(), cols = colCount(s);
			var title = this.titleText();
			this.$title.text(title).toggle(title !== "");
			var table = $('<table class="jSheetTable" role="grid"></table>').attr("data-sheet", this.i);
			var colgroup = $("<colgroup></colgroup>").appendTo(table);
			$("<col>").css("width", this.s.colMargin + "px").appendTo(colgroup);
			for (var c = 0; c < cols; c++) {
				$("<col>").css("width", s.widths[c] + "px").toggle(!s.hiddenCols[c]).appendTo(colgroup);
			}
			var tbody = $("<tbody></tbody>").appendTo(table);
			var head = $('<tr class="jSheetHeader" role="row"></tr>').appendTo(tbody);
			$('<td class="jSheetBarCorner" role="gridcell"></td>').appendTo(head);
			for (c = 0; c < cols; c++) {
				var bar = $('<td class="jSheetBarTop" role="columnheader"></td>').text(F.colName(c)).attr("data-col", c)
					.toggle(!s.hiddenCols[c]).appendTo(head);
				if (this.s.resizableCells) { $('<span class="jSheetResize" aria-hidden="true"></span>').appendTo(bar); }
			}
			var covered = {};
			s.merges.forEach(function (m) {
				for (var r = m.r1; r <= m.r2; r++) { for (var k = m.c1; k <= m.c2; k++) { if (r !== m.r1 || k !== m.c1) { covered[r + ":" + k] = true; } } }
			});
			for (var r = 0; r < s.rows.length; r++) {
				var tr = $('<tr role="row"></tr>').css("height", s.heights[r] + "px").toggle(!s.hiddenRows[r]).appendTo(tbody);
				$('<td class="jSheetBarLeft" role="rowheader"></td>').text(r + 1).attr("data-row", r).appendTo(tr);
				for (c = 0; c < cols; c++) {
					if (covered[r + ":" + c]) { continue; }
					var td = document.createElement("td");
					this.paintCell(td, s.rows[r][c], r, c);
					if (s.hiddenCols[c]) { td.style.display = "none"; }
					s.merges.forEach(function (m) { if (m.r1 === r && m.c1 === c) { td.rowSpan = m.r2 - m.r1 + 1; td.colSpan = m.c2 - m.c1 + 1; } });
					tr[0].appendChild(td);
				}
			}
			this.$pane.empty().append(table);
			this.$tabs.empty();
			var list = $('<span class="jSheetTabList" role="tablist" aria-label="Sheets"></span>').appendTo(this.$tabs);
			this.sheets.forEach(function (sh, i) {
				$('<span class="jSheetTab" role="tab" tabindex="0"></span>').text(sh.title).attr("data-sheet", i)
					.attr("aria-selected", i === jS.i ? "true" : "false").toggleClass("ui-state-active", i === jS.i).appendTo(list);
			});
			if (this.editable) { $('<span class="jSheetTabAdd" role="button" tabindex="0" title="Add a sheet">+</span>').appendTo(this.$tabs); }
			this.$el.toggleClass("jSheetReadOnly", !this.editable);
			this.freeze();
			this.showSelection();
		},

		/** Keeps the rows above and the columns left of options.frozenAt in view while the pane scrolls. */
		freeze: function () {
			var at = this.s.frozenAt, table = this.$pane.children("table");
			if (!this.s.freezableCells || !at || (!at.row && !at.col)) { return; }
			table.find("tr").each(function (k) {
				var tr = this, r = k - 1;
				$(tr).children("td").each(function () {
					var c = this.getAttribute("data-col");
					c = c === null ? -1 : +c;
					var rowFrozen = r < (at.row || 0), colFrozen = c < (at.col || 0);
					if (!rowFrozen && !colFrozen) { return; }
					this.style.position = "sticky";
					this.style.zIndex = rowFrozen && colFrozen ? 3 : 2;
					if (rowFrozen) { this.style.top = tr.offsetTop + "px"; }
					if (colFrozen) { this.style.left = this.offsetLeft + "px"; }
					$(this).addClass("jSheetFrozen");
				});
			});
		},

		paintCell: function (td, cell, r, c) {
			td.className = "jSheetCell" + (cell.cls ? " " + cell.cls : "");
			td.setAttribute("data-row", r);
			td.setAttribute("data-col", c);
			td.setAttribute("role", "gridcell");
			if (cell.formula) { td.setAttribute("data-formula", cell.formula); } else { td.removeAttribute("data-formula"); }
			if (cell.html !== null && cell.html !== undefined && !cell.formula) { td.innerHTML = cell.html; }
			else { td.textContent = this.display(cell); }
		},

		/**
		 * A cell's value as the sheet shows it: a number as a spreadsheet shows it (15 significant digits,
		 * or the cell type's format: "number" two decimals, "currency" a dollar and two decimals,
		 * "percent" up to two decimals of the percentage); a typed text as it was typed.
		 */
		display: function (cell) {
			var v = cell.value;
			if (v === null || v === undefined) { return ""; }
			var n = typeof v === "number" ? v : typeof v === "string" ? F.typed(v) : null;
			if (typeof n !== "number" || !isFinite(n)) { n = null; }
			function fixed2(x) {
				var r = F.roundDecimal(x, 2);
				return (r < 0 ? "-" : "") + Math.abs(r).toFixed(2);
			}
			if (n !== null && cell.type) {
				switch (cell.type) {
					case "percent": return F.numberText(F.roundDecimal(n * 100, 2)) + "%";
					case "currency": return (n < 0 && F.roundDecimal(n, 2) !== 0 ? "-$" : "$") + fixed2(Math.abs(n));
					case "number": return fixed2(n);
					case "date": return new Date(Math.round((n - 25569) * 86400000)).toISOString().slice(0, 10);
					case "time": {
						var secs = Math.round((n - Math.floor(n)) * 86400);
						function two(x) { return (x < 10 ? "0" : "") + x; }
						return two(Math.floor(secs / 3600)) + ":" + two(Math.floor(secs / 60) % 60) + ":" + two(secs % 60);
					}
				}
			}
			if (typeof v === "boolean") { return v ? "TRUE" : "FALSE"; }
			if (typeof v === "number") { return isFinite(v) ? F.numberText(v) : String(v); }
			return String(v);
		},

		/** A value cell's text in the formula bar and the editor: a number with 15 significant digits. */
		entryText: function (cell) {
			var v = cell.value;
			if (typeof v === "number" && isFinite(v)) { return F.numberText(v); }
			if (typeof v === "boolean") { return v ? "TRUE" : "FALSE"; }
			return v === null || v === undefined ? "" : String(v);
		},

		td: function (r, c) { return this.$pane.find('td.jSheetCell[data-row="' + r + '"][data-col="' + c + '"]'); },

		showSelection: function () {
			var sel = this.selection, s = this.sheet();
			this.$pane.find("td.jSheetCell").removeClass("ui-state-highlight jSheetSelected").attr("aria-selected", null);
			for (var r = sel.r1; r <= sel.r2; r++) {
				for (var c = sel.c1; c <= sel.c2; c++) { this.td(r, c).addClass("jSheetSelected").attr("aria-selected", "true"); }
			}
			this.td(this.active.r, this.active.c).addClass("ui-state-highlight");
			this.$pane.find(".jSheetFiller").remove();
			if (this.s.autoFiller && this.editable) {
				$('<span class="jSheetFiller" aria-hidden="true"></span>').appendTo(this.td(sel.r2, sel.c2));
			}
			var at = this.active, cell = s.rows[at.r] && s.rows[at.r][at.c];
			this.$cellName.text(F.colName(at.c) + (at.r + 1));
			this.$formula.val(cell ? (cell.formula ? (this.s.lockFormulas ? this.display(cell) : "=" + cell.formula) : (cell.html !== null ? cell.html : this.entryText(cell))) : "");
			this.$formula.prop("readOnly", !this.editable);
		},

		/** The first cell alone, as on a sheet just shown. */
		resetSelection: function () {
			this.selection = { r1: 0, c1: 0, r2: 0, c2: 0 };
			this.anchor = { r: 0, c: 0 };
			this.corner = { r: 0, c: 0 };
			this.active = { r: 0, c: 0 };
		},

		/**
		 * Selects from the anchor (r1, c1) to the corner (r2, c2); the active cell is the anchor
		 * unless `active` ({r, c}, inside the range) names another.
		 */
		select: function (r1, c1, r2, c2, active) {
			var s = this.sheet();
			function row(r) { return Math.max(0, Math.min(r, s.rows.length - 1)); }
			function col(c) { return Math.max(0, Math.min(c, colCount(s) - 1)); }
			r1 = row(r1); r2 = row(r2 === undefined ? r1 : r2);
			c1 = col(c1); c2 = col(c2 === undefined ? c1 : c2);
			this.selection = { r1: Math.min(r1, r2), c1: Math.min(c1, c2), r2: Math.max(r1, r2), c2: Math.max(c1, c2) };
			this.anchor = { r: r1, c: c1 };
			this.corner = { r: r2, c: c2 };
			this.active = active ? { r: row(active.r), c: col(active.c) } : { r: r1, c: c1 };
			$.cellLast.row = this.active.r;
			$.cellLast.col = this.active.c;
			this.showSelection();
		},

		/** A user's gesture that moves the selection's corner; the "oo" model's active cell goes with it. */
		extendTo: function (r, c) {
			this.select(this.anchor.r, this.anchor.c, r, c, this.s.cellSelectModel === "oo" ? { r: r, c: c } : null);
		},

		/** A press of a button other than the first: the cell alone unless it is in the selection. */
		pointAt: function (r, c) {
			var sel = this.selection;
			if (r < sel.r1 || r > sel.r2 || c < sel.c1 || c > sel.c2) { this.select(r, c, r, c); }
		},

		/** Moves the active cell down (dir 1) or up (-1): through the selected range, column by column, else one row. */
		stepActive: function (dir) {
			var sel = this.selection, at = this.active;
			if (sel.r1 === sel.r2 && sel.c1 === sel.c2) {
				var r = at.r + dir;
				if (r >= 0 && r < this.sheet().rows.length) { this.select(r, at.c, r, at.c); }
				return;
			}
			var r2 = at.r + dir, c2 = at.c;
			if (r2 > sel.r2) { r2 = sel.r1; c2 = c2 === sel.c2 ? sel.c1 : c2 + 1; }
			else if (r2 < sel.r1) { r2 = sel.r2; c2 = c2 === sel.c1 ? sel.c2 : c2 - 1; }
			this.select(this.anchor.r, this.anchor.c, this.corner.r, this.corner.c, { r: r2, c: c2 });
		},

		edit: function (r, c, start) {
			if (!this.editable) { return; }
			var jS = this, s = this.sheet(), cell = s.rows[r][c], $td = this.td(r, c);
			if (cell.formula && this.s.lockFormulas) { return; }
			this.select(r, c, r, c);
			this.trigger("sheetCellEdit", [$td[0]]);
			var text = start !== undefined ? start : (cell.formula ? "=" + cell.formula : (cell.html !== null ? cell.html : this.entryText(cell)));
			var input = $('<input type="text" class="jSheetCellEditor" aria-label="Cell">').val(text);
			$td.empty().append(input);
			input.focus();
			var done = false;
			function finish(save) {
				if (done) { return; }
				done = true;
				if (save) { jS.commit(r, c, input.val()); } else { jS.render(); }
				jS.$pane.focus();
			}
			input.on("keydown", function (e) {
				if (e.which === 13) { finish(true); e.preventDefault(); e.stopPropagation(); }
				else if (e.which === 27) { finish(false); e.stopPropagation(); }
			}).on("blur", function () { finish(true); });
		},

		/** A user's entry: "=..." is a formula, any other text a value. */
		commit: function (r, c, text) {
			var s = this.sheet();
			if (!this.editable) { return; }
			if (this.s.autoAddCells) {
				while (r >= s.rows.length) { this.insertRow(s, s.rows.length); }
				while (c >= colCount(s)) { this.insertCol(s, colCount(s), this.s.newColumnWidth); }
			}
			var cell = s.rows[r] && s.rows[r][c];
			if (!cell) { return; }
			var before = cloneCell(cell);
			text = text === null || text === undefined ? "" : String(text);
			if (text.charAt(0) === "=") { cell.formula = text.slice(1); cell.value = ""; }
			else { cell.formula = ""; cell.value = text; }
			cell.html = null;
			this.remember(this.i, r, c, before, cloneCell(cell));
			this.calc();
			this.trigger("sheetCellEdited", [this.td(r, c)[0]]);
		},

		/** Puts a change of one cell on the undo stack. */
		remember: function (i, r, c, before, after) {
			var jS = this;
			function put(state) {
				var s = jS.sheets[i];
				if (!s || !s.rows[r] || !s.rows[r][c]) { return; }
				s.rows[r][c] = cloneCell(state);
				jS.i = i;
				jS.calc();
			}
			this.undo.manager.add({ undo: function () { put(before); }, redo: function () { put(after); } });
		},

		/** Puts a whole-sheet change (rows, columns, styles) on the undo stack. */
		rememberSheet: function (i, before) {
			var changed = {};
			changed[i] = before;
			this.rememberSheets(i, changed);
		},

		/**
		 * Puts a change of several sheets (`before`: their copies by index) on the undo stack as one step,
		 * e.g. rows of sheet i deleted and the formulas of other sheets that referred to them; undoing and
		 * redoing show sheet i.
		 */
		rememberSheets: function (i, before) {
			var jS = this, after = {};
			$.each(before, function (k) { after[k] = jS.copySheet(jS.sheets[k]); });
			function put(state) {
				$.each(state, function (k, s) { jS.sheets[k] = jS.copySheet(s); });
				jS.i = Math.min(i, jS.sheets.length - 1);
				jS.calc();
			}
			this.undo.manager.add({ undo: function () { put(before); }, redo: function () { put(after); } });
		},

		copySheet: function (s) {
			return { title: s.title, rows: s.rows.map(function (row) { return row.map(cloneCell); }), widths: s.widths.slice(),
				heights: s.heights.slice(), hiddenRows: $.extend({}, s.hiddenRows), hiddenCols: $.extend({}, s.hiddenCols),
				merges: s.merges.map(function (m) { return $.extend({}, m); }) };
		},

		// --- calculation ----------------------------------------------------------------------

		sheetByName: function (name) {
			for (var i = 0; i < this.sheets.length; i++) {
				if (this.sheets[i].title.toUpperCase() === String(name).toUpperCase()) { return i; }
			}
			var m = /^SHEET([0-9]+)$/i.exec(name);
			if (m && +m[1] >= 1 && +m[1] <= this.sheets.length) { return +m[1] - 1; }
			return -1;
		},

		/** Evaluates every formula of every sheet and shows the current one. */
		calc: function () {
			var jS = this;
			if (!this.s.calcOff) {
				var state = {};
				this.sheets.forEach(function (s, i) {
					s.rows.forEach(function (row, r) { row.forEach(function (cell, c) { if (cell.formula) { jS.cellValue(i, r, c, state); } }); });
				});
			}
			this.render();
			this.trigger("sheetCalculation", []);
		},

		cellValue: function (i, r, c, state) {
			var jS = this, s = this.sheets[i];
			var cell = s && s.rows[r] && s.rows[r][c];
			if (!cell) { return new F.SheetError("#REF!"); }
			// A typed cell: nothing, a number, a percentage, a Boolean or a text (formula.js's typed).
			if (!cell.formula) { return F.typed(cell.value); }
			var key = i + ":" + r + ":" + c;
			if (state[key] === "busy") { return new F.SheetError("#CIRCULAR!"); }
			if (state[key] === "done") { return /^#[A-Z\/0-9]+[!?]$/.test(cell.value) ? new F.SheetError(cell.value) : cell.value; }
			state[key] = "busy";
			var ctx = {
				cell: function (sheetName, row, col) {
					var target = sheetName === null ? i : jS.sheetByName(sheetName);
					if (target < 0) { throw new F.SheetError("#REF!"); }
					var v = jS.cellValue(target, row, col, state);
					return v;
				},
				fn: function (name) { return jS.fns[name]; },
				variable: function (name) { return Object.prototype.hasOwnProperty.call(jS.vars, name) ? jS.vars[name] : undefined; },
				jS: jS, sheet: i, row: r, col: c
			};
			var value;
			try { value = F.calculate(cell.formula, ctx); } catch (e) { this.fail(e); value = "#ERROR!"; }
			if (state[key] === "circular") { value = "#CIRCULAR!"; }
			cell.value = value;
			state[key] = "done";
			return /^#[A-Z\/0-9]+[!?]$/.test(value) ? new F.SheetError(value) : value;
		},

		// --- sheets -------------------------------------------------------------------------------

		newSheet: function () {
			var s = this.sheet();
			return this.addSheet({ rows: s ? s.rows.length : 25, cols: s ? colCount(s) : 10 }, this.s.newColumnWidth, 15);
		},

		addSheet: function (size, colWidth, rowHeight) {
			size = size || {};
			var n = this.sheets.length + 1, title = "Sheet" + n;
			while (this.sheetByName(title) >= 0) { title = "Sheet" + (++n); }
			var s = makeSheetData(Math.max(1, parseInt(size.rows, 10) || 25), Math.max(1, parseInt(size.cols, 10) || 10),
				parseInt(colWidth, 10) || this.s.newColumnWidth, parseInt(rowHeight, 10) || 15, title);
			this.applyMinSize(s);
			this.sheets.push(s);
			this.i = this.sheets.length - 1;
			this.resetSelection();
			this.calc();
			this.trigger("sheetAdd", [this.i]);
			return this.i;
		},

		deleteSheet: function (i) {
			if (i === undefined || i === null) { i = this.i; }
			if (this.sheets.length < 2 || i < 0 || i >= this.sheets.length) { return; }
			this.sheets.splice(i, 1);
			this.i = Math.min(this.i, this.sheets.length - 1);
			this.calc();
			this.trigger("sheetDelete", [i]);
		},

		switchSheet: function (i) {
			if (i < 0 || i >= this.sheets.length) { return; }
			this.i = i;
			this.resetSelection();
			this.render();
			this.trigger("sheetSwitch", [i]);
		},

		/** Renames the current sheet (asks for the name). */
		sheetTab: function (name) {
			if (!this.s.editableNames) { return; }
			var s = this.sheet();
			if (name === undefined) { name = window.prompt("What would you like the sheet's title to be?", s.title); }
			if (name === null || name === undefined || $.trim(name) === "") { return; }
			s.title = $.trim(String(name));
			this.render();
			this.trigger("sheetRename", [this.i]);
		},

		sheetSize: function (i) { var s = this.sheet(i); return { rows: s.rows.length, cols: colCount(s) }; },

		// --- rows and columns ---------------------------------------------------------------------

		insertRow: function (s, at) {
			var row = [];
			for (var c = 0; c < colCount(s); c++) { row.push(emptyCell()); }
			s.rows.splice(at, 0, row);
			s.heights.splice(at, 0, s.heights.length ? s.heights[Math.min(at, s.heights.length - 1)] : 15);
		},

		insertCol: function (s, at, width) {
			s.rows.forEach(function (row) { row.splice(at, 0, emptyCell()); });
			s.widths.splice(at, 0, width || this.s.newColumnWidth);
		},

		/**
		 * Inserts (count > 0) or deletes (count < 0) rows (axis "row") or columns ("col") of the current
		 * sheet at `at`: `change` splices its cells, then every formula of every sheet that refers to them
		 * follows (moveReferences), unless keepFormulas; one step to undo.
		 */
		reshape: function (axis, at, count, change, keepFormulas) {
			var jS = this, i = this.i, all = this.sheets.map(function (s) { return jS.copySheet(s); }), before = {};
			change(this.sheet());
			before[i] = all[i];
			if (!keepFormulas) { this.moveReferences(i, axis, at, count).forEach(function (j) { before[j] = all[j]; }); }
			this.rememberSheets(i, before);
		},

		/**
		 * Moves the references to rows or columns of sheet i in every formula of every sheet (another
		 * sheet's by its name) for `count` of them inserted or deleted at `at`; answers the indexes of the
		 * sheets whose formulas changed.
		 */
		moveReferences: function (i, axis, at, count) {
			var jS = this, touched = [];
			this.sheets.forEach(function (s, j) {
				var changed = false;
				function isChanged(sheetName) { return (sheetName === null ? j : jS.sheetByName(sheetName)) === i; }
				s.rows.forEach(function (row) {
					row.forEach(function (cell) {
						if (!cell.formula) { return; }
						var moved = F.moveReferences(cell.formula, axis, at, count, isChanged);
						if (moved !== cell.formula) { cell.formula = moved; changed = true; }
					});
				});
				if (changed) { touched.push(j); }
			});
			return touched;
		},

		addRows: function (i, qty, isBefore, skipFormulaReParse) {
			var jS = this, s = this.sheet();
			qty = Math.max(1, parseInt(qty, 10) || 1);
			if (i === null || i === undefined || isNaN(parseInt(i, 10))) { i = s.rows.length - 1; isBefore = false; }
			i = Math.max(0, Math.min(parseInt(i, 10), s.rows.length - 1));
			var at = isBefore ? i : i + 1;
			this.reshape("row", at, qty, function (sheet) { for (var k = 0; k < qty; k++) { jS.insertRow(sheet, at); } }, skipFormulaReParse);
			this.calc();
			this.trigger("sheetAddRow", [at, !!isBefore, qty]);
		},

		addColumns: function (i, qty, isBefore, skipFormulaReParse) {
			var jS = this, s = this.sheet();
			qty = Math.max(1, parseInt(qty, 10) || 1);
			if (i === null || i === undefined || isNaN(parseInt(i, 10))) { i = colCount(s) - 1; isBefore = false; }
			i = Math.max(0, Math.min(parseInt(i, 10), colCount(s) - 1));
			var at = isBefore ? i : i + 1;
			this.reshape("col", at, qty, function (sheet) {
				for (var k = 0; k < qty; k++) { jS.insertCol(sheet, at, jS.s.newColumnWidth); }
			}, skipFormulaReParse);
			this.calc();
			this.trigger("sheetAddColumn", [at, !!isBefore, qty]);
		},

		deleteRow: function (i) {
			var s = this.sheet();
			if (i === undefined || i === null) { i = this.active.r; }
			i = +i;
			if (s.rows.length < 2 || i < 0 || i >= s.rows.length) { return; }
			this.reshape("row", i, -1, function (sheet) { sheet.rows.splice(i, 1); sheet.heights.splice(i, 1); });
			this.select(Math.min(this.active.r, s.rows.length - 1), this.active.c);
			this.calc();
			this.trigger("sheetDeleteRow", [i]);
		},

		deleteColumn: function (i) {
			var s = this.sheet();
			if (i === undefined || i === null) { i = this.active.c; }
			i = +i;
			if (colCount(s) < 2 || i < 0 || i >= colCount(s)) { return; }
			this.reshape("col", i, -1, function (sheet) {
				sheet.rows.forEach(function (row) { row.splice(i, 1); });
				sheet.widths.splice(i, 1);
			});
			this.select(this.active.r, Math.min(this.active.c, colCount(s) - 1));
			this.calc();
			this.trigger("sheetDeleteColumn", [i]);
		},

		hide: function (what, i) {
			var s = this.sheet();
			if (s[what][i]) { delete s[what][i]; } else { s[what][i] = true; }
			this.render();
		},

		// --- cells ----------------------------------------------------------------------------------

		/** The cells a styling call acts on: the given td elements, else the selection. */
		targets: function (tds) {
			var out = [], jS = this;
			if (tds && $(tds).length) {
				$(tds).each(function () { out.push({ r: +this.getAttribute("data-row"), c: +this.getAttribute("data-col") }); });
			} else {
				var sel = this.selection;
				for (var r = sel.r1; r <= sel.r2; r++) { for (var c = sel.c1; c <= sel.c2; c++) { out.push({ r: r, c: c }); } }
			}
			return out.filter(function (p) { return jS.sheet().rows[p.r] && jS.sheet().rows[p.r][p.c]; });
		},

		/** Sets a class on the cells (off when the first cell has it), removing the others of its group. */
		cellStyleToggle: function (setClass, removeClass, tds) {
			if (removeClass && typeof removeClass !== "string") { tds = removeClass; removeClass = null; }
			var jS = this, s = this.sheet(), before = this.copySheet(s), cells = this.targets(tds);
			if (!cells.length) { return; }
			if (setClass === "up" || setClass === "down") {
				cells.forEach(function (p) {
					var cell = s.rows[p.r][p.c], m = /\bstyleFontSize(\d+)\b/.exec(cell.cls), size = m ? +m[1] : 10;
					size = Math.max(6, Math.min(36, size + (setClass === "up" ? 2 : -2)));
					cell.cls = jS.classes(cell.cls, m ? m[0] : "", size === 10 ? "" : "styleFontSize" + size);
				});
			} else {
				var on = !(" " + s.rows[cells[0].r][cells[0].c].cls + " ").match(" " + setClass + " ");
				cells.forEach(function (p) {
					var cell = s.rows[p.r][p.c];
					cell.cls = jS.classes(cell.cls, setClass + " " + (removeClass || ""), on ? setClass : "");
				});
			}
			this.rememberSheet(this.i, before);
			this.render();
		},

		/** The developer's form: the same toggle with a class of theirs. */
		ToggleCellStyle: function (setClass, removeClass, tds) { this.cellStyleToggle(setClass, removeClass || null, tds); },

		classes: function (current, remove, add) {
			var drop = (remove || "").split(/\s+/).filter(Boolean);
			var list = (current || "").split(/\s+/).filter(function (c) { return c && drop.indexOf(c) < 0; });
			(add || "").split(/\s+/).forEach(function (c) { if (c && list.indexOf(c) < 0) { list.push(c); } });
			return list.join(" ");
		},

		/** The type of the selected cells; the same type again (or null) gives the plain type. */
		cellTypeToggle: function (type) {
			var s = this.sheet(), before = this.copySheet(s), cells = this.targets();
			if (!cells.length) { return; }
			var first = s.rows[cells[0].r][cells[0].c];
			var next = !type || first.type === type ? null : type;
			cells.forEach(function (p) { s.rows[p.r][p.c].type = next; });
			this.rememberSheet(this.i, before);
			this.render();
		},

		/** Copies the first (up: the last) selected cell of each column over the rest of the selection. */
		fillUpOrDown: function (goUp, skipOffsetFormulas, cells) {
			var s = this.sheet(), before = this.copySheet(s), sel = this.selection;
			if (cells && cells.td) { this.select(cells.row, cells.col, sel.r2 > cells.row ? sel.r2 : cells.row, sel.c2 > cells.col ? sel.c2 : cells.col); sel = this.selection; }
			for (var c = sel.c1; c <= sel.c2; c++) {
				var source = s.rows[goUp ? sel.r2 : sel.r1][c];
				for (var r = sel.r1; r <= sel.r2; r++) { if (s.rows[r][c] !== source) { s.rows[r][c] = cloneCell(source); } }
			}
			this.rememberSheet(this.i, before);
			this.calc();
		},

		merge: function () {
			var s = this.sheet(), sel = this.selection;
			if (sel.r1 === sel.r2 && sel.c1 === sel.c2) { return; }
			var before = this.copySheet(s);
			s.merges = s.merges.filter(function (m) { return m.r2 < sel.r1 || m.r1 > sel.r2 || m.c2 < sel.c1 || m.c1 > sel.c2; });
			s.merges.push({ r1: sel.r1, c1: sel.c1, r2: sel.r2, c2: sel.c2 });
			this.rememberSheet(this.i, before);
			this.render();
		},

		unmerge: function () {
			var s = this.sheet(), sel = this.selection, before = this.copySheet(s);
			s.merges = s.merges.filter(function (m) { return !(m.r1 <= sel.r1 && sel.r1 <= m.r2 && m.c1 <= sel.c1 && sel.c1 <= m.c2); });
			this.rememberSheet(this.i, before);
			this.render();
		},

		/** Selects the next cell whose text holds what the user asks for. */
		cellFind: function (text) {
			if (text === undefined) { text = window.prompt("What are you looking for in this spreadsheet?"); }
			if (!text) { return false; }
			var s = this.sheet(), want = String(text).toUpperCase();
			for (var r = 0; r < s.rows.length; r++) {
				for (var c = 0; c < colCount(s); c++) {
					if (this.display(s.rows[r][c]).toUpperCase().indexOf(want) >= 0) { this.select(r, c, r, c); return true; }
				}
			}
			return false;
		},

		toggleState: function () {
			if (!this.s.allowToggleState) { return; }
			this.editable = !this.editable;
			this.render();
		},

		toggleFullScreen: function () {
			this.isFullScreen = !this.isFullScreen;
			this.$el.toggleClass("jSheetFullScreen", this.isFullScreen);
			this.trigger("sheetFullScreen", [this.isFullScreen]);
		},

		/** The cell element of sheet i (the current one shows). */
		getTd: function (i, r, c) {
			if (i !== this.i) { this.switchSheet(i); }
			return this.td(r, c);
		},

		/** The cell at (row, column) of sheet i (default 0), as the server's fill script asks for it. */
		getCell: function (r, c, i) {
			i = i || 0;
			var s = this.sheets[i];
			var cell = s && s.rows[r] && s.rows[r][c];
			return cell ? { row: r, col: c, sheet: i, value: cell.value, formula: cell.formula, td: this.i === i ? this.td(r, c)[0] : null } : null;
		},

		/** The sheets as tables (each with its title), e.g. for the source view. */
		tables: function () {
			var jS = this, out = $([]);
			this.sheets.forEach(function (s, i) {
				var t = $('<table class="jSheetSource"></table>').attr("title", s.title);
				var cg = $("<colgroup></colgroup>").appendTo(t);
				s.widths.forEach(function (w) { $("<col>").css("width", w + "px").appendTo(cg); });
				var tb = $("<tbody></tbody>").appendTo(t);
				s.rows.forEach(function (row, r) {
					var tr = $("<tr></tr>").css("height", s.heights[r] + "px").appendTo(tb);
					row.forEach(function (cell) {
						var td = $("<td></td>").appendTo(tr);
						if (cell.formula) { td.attr("data-formula", cell.formula); }
						if (cell.cls) { td.attr("class", cell.cls); }
						if (cell.type) { td.attr("data-celltype", cell.type); }
						td.text(jS.display(cell));
					});
				});
				out = out.add(t);
			});
			this.trigger("sheetSave", [out]);
			return out;
		},

		/** Replaces every sheet with `sheets` (the form of the dts plugin's toTables). */
		load: function (sheets) {
			var jS = this;
			if (!sheets || !sheets.length) { return; }
			this.sheets = sheets.map(function (s, i) {
				var d = makeSheetData(0, 0, 120, 15, s.title || "Sheet" + (i + 1));
				var cols = 0;
				(s.rows || []).forEach(function (row) { cols = Math.max(cols, (row.columns || []).length); });
				cols = Math.max(cols, (s.widths || []).length, 1);
				for (var k = 0; k < cols; k++) { d.widths.push(parseInt(s.widths && s.widths[k], 10) || jS.s.newColumnWidth); }
				(s.rows || []).forEach(function (row) {
					var cells = [];
					for (var c = 0; c < cols; c++) {
						var src = (row.columns || [])[c] || {}, cell = emptyCell();
						cell.formula = src.formula ? String(src.formula).replace(/^=/, "") : "";
						cell.value = src.value === undefined || src.value === null ? "" : src.value;
						cell.cls = src["class"] ? String(src["class"]) : "";
						cell.type = src.cellType ? String(src.cellType) : null;
						cells.push(cell);
					}
					d.rows.push(cells);
					d.heights.push(parseInt(row.height, 10) || 15);
				});
				if (!d.rows.length) { d.rows.push(d.widths.map(emptyCell)); d.heights.push(15); }
				jS.applyMinSize(d);
				return d;
			});
			this.i = 0;
			this.resetSelection();
			this.calc();
		}
	};

	$.sheet.Sheet = Sheet;

	/** Starts a sheet on each element (once); .getSheet() answers the first one's. */
	$.fn.sheet = function (options) {
		this.each(function () {
			if (!$(this).data("zqSheet")) {
				var jS = new Sheet(this, options);
				$(this).data("zqSheet", jS);
				$.sheet.instances.push(jS);
			}
		});
		return this;
	};

	$.fn.getSheet = function () { return this.first().data("zqSheet") || null; };

	function sheetOf($el, i) {
		var jS = $el.getSheet();
		if (!jS) { return null; }
		if (i !== undefined && i !== null && i !== jS.i && jS.sheets[i]) { jS.switchSheet(i); }
		return jS;
	}

	/** One cell of the element's sheet changed by `change`, undoable, then everything recalculated. */
	function changeCell($el, row, col, sheet, change) {
		var jS = sheetOf($el, sheet);
		if (!jS) { return $el; }
		var s = jS.sheet(), cell = s.rows[row] && s.rows[row][col];
		if (!cell) { return $el; }
		var before = cloneCell(cell);
		change(cell);
		jS.remember(jS.i, row, col, before, cloneCell(cell));
		jS.calc();
		return $el;
	}

	$.fn.setCellValue = function (value, row, col, sheet) {
		return changeCell(this, row, col, sheet, function (cell) {
			cell.value = value === null || value === undefined ? "" : value;
			cell.formula = "";
			cell.html = null;
		});
	};

	$.fn.setCellHtml = function (html, row, col, sheet) {
		return changeCell(this, row, col, sheet, function (cell) {
			cell.html = html === null || html === undefined ? "" : String(html);
			// Its text (for formulas and the data forms), read without running the markup.
			cell.value = new DOMParser().parseFromString(cell.html, "text/html").body.textContent;
			cell.formula = "";
		});
	};

	$.fn.setCellFormula = function (formula, row, col, sheet) {
		return changeCell(this, row, col, sheet, function (cell) {
			cell.formula = String(formula || "").replace(/^=/, "");
			cell.html = null;
		});
	};

	$.fn.getCellValue = function (row, col, sheet) {
		var jS = this.getSheet();
		if (!jS) { return undefined; }
		var s = jS.sheets[sheet || 0], cell = s && s.rows[row] && s.rows[row][col];
		return cell ? cell.value : undefined;
	};

	// --- the source view ----------------------------------------------------------------------------

	/** Shows text in a closable box on the page, as text. */
	$.sheet.showSource = function (text) {
		$(".jSheetSourceView").remove();
		var box = $('<div class="jSheetSourceView ui-widget ui-widget-content" role="dialog" aria-label="Source"></div>').appendTo(document.body);
		$('<button type="button" class="jSheetSourceClose">Close</button>').appendTo(box).on("click", function () { box.remove(); });
		$("<pre></pre>").text(text).appendTo(box);
		return box;
	};

	/** The elements' markup as source text; `pretty` puts every tag on a line of its own. */
	$.fn.viewSource = function (pretty) {
		var html = "";
		this.each(function () { html += this.outerHTML || $("<div></div>").append($(this).clone()).html(); });
		if (pretty) { html = html.replace(/></g, ">\n<"); }
		$.sheet.showSource(html);
		return this;
	};

	// $.print(text) shows a text; every other call goes on to jQuery.print
	// (jq/jquery_ui/plugins/jquery.print.js) whichever of the two loaded last.
	function isSourceText(args) {
		return args.length === 1 && typeof args[0] === "string" && /^\s*[\[{<"]/.test(args[0]);
	}
	function wrapPrint() {
		var other = $.print;
		if (other && other.zqSheetPrint) { return; }
		var print = function () {
			if (isSourceText(arguments)) { return $.sheet.showSource(arguments[0]); }
			return other ? other.apply(this, arguments) : undefined;
		};
		print.zqSheetPrint = true;
		$.print = print;
	}
	wrapPrint();
	$(wrapPrint);
	$.sheet.wrapPrint = wrapPrint;
})(jQuery, window);
