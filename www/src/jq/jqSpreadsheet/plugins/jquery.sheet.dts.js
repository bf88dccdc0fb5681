/*
 * The spreadsheet's data forms (the dts plugin of jquery.sheet.js).
 *
 * JSON: an array of sheets,
 *   [{"title": "Sheet1",
 *     "metadata": {"widths": [120, 80]},
 *     "rows": [{"height": 15,
 *               "columns": [{"value": 3}, {"formula": "=A1*2", "value": 6, "class": "styleBold",
 *                            "cellType": "currency"}]}]}]
 * a cell's members all optional ({} is an empty cell; "value" of a formula
 * cell is its last result, for readers that do not calculate).
 *
 * XML: the same tree,
 *   <spreadsheets><spreadsheet title="Sheet1">
 *     <metadata><widths><width>120</width><width>80</width></widths></metadata>
 *     <rows><row height="15"><columns>
 *       <column><value>3</value></column>
 *       <column><formula>=A1*2</formula><value>6</value><class>styleBold</class><cellType>currency</cellType></column>
 *     </columns></row></rows>
 *   </spreadsheet></spreadsheets>
 *
 * fromTables.json(jS, trim) / fromTables.xml(jS, trim) write a sheet's data
 * (jS: the sheet object, or table elements as tables() gives them); with
 * `trim` the empty cells at the end of a row and the empty rows at the end
 * of a sheet are left out. toTables.json(value) / toTables.xml(text) read
 * them back into the sheet data that jS.load takes. Texts are data only:
 * nothing read is ever shown as markup.
 */
(function ($) {
	"use strict";

	function sheetsOf(source) {
		if (source && source.sheets) { return source.sheets; }
		var out = [];
		$(source).filter("table").each(function (i) { out.push($.sheet.readTable(this, i)); });
		return out;
	}

	function cellJson(cell) {
		var c = {};
		if (cell.formula) { c.formula = "=" + cell.formula; }
		var v = cell.value;
		if (v !== "" && v !== null && v !== undefined) { c.value = v; }
		if (cell.cls) { c["class"] = cell.cls; }
		if (cell.type) { c.cellType = cell.type; }
		return c;
	}

	function isEmpty(c) { for (var k in c) { if (Object.prototype.hasOwnProperty.call(c, k)) { return false; } } return true; }

	function toJson(source, trim) {
		return sheetsOf(source).map(function (s) {
			var rows = s.rows.map(function (row, r) {
				var columns = row.map(cellJson);
				if (trim) { while (columns.length && isEmpty(columns[columns.length - 1])) { columns.pop(); } }
				return { height: s.heights[r], columns: columns };
			});
			if (trim) { while (rows.length && !rows[rows.length - 1].columns.length) { rows.pop(); } }
			return { title: s.title, metadata: { widths: s.widths.slice() }, rows: rows };
		});
	}

	function toXml(source, trim) {
		var doc = document.implementation.createDocument(null, "spreadsheets", null);
		var root = doc.documentElement;
		function add(parent, name, text) {
			var e = doc.createElement(name);
			if (text !== undefined) { e.appendChild(doc.createTextNode(String(text))); }
			parent.appendChild(e);
			return e;
		}
		toJson(source, trim).forEach(function (s) {
			var sheet = add(root, "spreadsheet");
			sheet.setAttribute("title", s.title);
			var widths = add(add(sheet, "metadata"), "widths");
			s.metadata.widths.forEach(function (w) { add(widths, "width", w); });
			var rows = add(sheet, "rows");
			s.rows.forEach(function (r) {
				var row = add(rows, "row");
				row.setAttribute("height", r.height);
				var columns = add(row, "columns");
				r.columns.forEach(function (c) {
					var col = add(columns, "column");
					["formula", "value", "class", "cellType"].forEach(function (k) { if (c[k] !== undefined) { add(col, k, c[k]); } });
				});
			});
		});
		return new XMLSerializer().serializeToString(doc);
	}

	function child(el, name) {
		for (var n = el.firstChild; n; n = n.nextSibling) { if (n.nodeType === 1 && n.nodeName === name) { return n; } }
		return null;
	}

	function children(el, name) {
		var out = [];
		for (var n = el && el.firstChild; n; n = n.nextSibling) { if (n.nodeType === 1 && n.nodeName === name) { out.push(n); } }
		return out;
	}

	function fromJson(value) {
		if (typeof value === "string") { value = JSON.parse(value); }
		if (!$.isArray(value)) { value = value ? [value] : []; }
		return value.map(function (s, i) {
			s = s || {};
			return {
				title: s.title ? String(s.title) : "Sheet" + (i + 1),
				widths: (s.metadata && s.metadata.widths) || [],
				rows: (s.rows || []).map(function (r) {
					return { height: r && r.height, columns: ((r && r.columns) || []).map(function (c) { return c || {}; }) };
				})
			};
		});
	}

	function fromXml(text) {
		var doc = typeof text === "string" ? new DOMParser().parseFromString(text, "application/xml") : text;
		if (!doc || doc.getElementsByTagName("parsererror").length) { throw new Error("The sheets' XML cannot be read."); }
		return children(doc.documentElement, "spreadsheet").map(function (s, i) {
			var widths = child(child(s, "metadata") || s, "widths");
			return {
				title: s.getAttribute("title") || "Sheet" + (i + 1),
				widths: children(widths, "width").map(function (w) { return parseInt(w.textContent, 10); }),
				rows: children(child(s, "rows"), "row").map(function (r) {
					return {
						height: parseInt(r.getAttribute("height"), 10),
						columns: children(child(r, "columns"), "column").map(function (c) {
							var cell = {};
							["formula", "value", "class", "cellType"].forEach(function (k) {
								var e = child(c, k);
								if (!e) { return; }
								var text = e.textContent;
								// XML has no types: a value written as a number reads back as one.
								cell[k] = k === "value" && text !== "" && String(Number(text)) === text ? Number(text) : text;
							});
							return cell;
						})
					};
				})
			};
		});
	}

	$.sheet = $.sheet || {};
	$.sheet.dts = {
		fromTables: { json: toJson, xml: toXml },
		toTables: { json: fromJson, xml: fromXml }
	};
})(jQuery);
