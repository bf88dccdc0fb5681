/*
 * The spreadsheet's formula language: a parser and an evaluator of our own.
 * A formula never runs as JavaScript: its text is read into a tree here and
 * the tree is evaluated against the sheet's cells.
 *
 *   numbers 1, 2.5, 1e3; text "a ""b"""; TRUE, FALSE
 *   cells A1, $A$1, ranges A1:B3, other sheets Sheet2!A1, 'My sheet'!A1:B2; #REF!
 *   (where a reference stood whose cells were deleted)
 *   + - * / ^ & (text join), = <> < > <= >=, unary - and +, postfix %
 *   functions SUM AVERAGE MIN MAX COUNT IF ROUND CONCATENATE, the sheet's own
 *   (options.formulaFunctions) and variables (options.formulaVariables)
 *
 * The rules are the ones spreadsheet users know (where the common programs
 * agree):
 *   - binding, tightest first: unary - and +, %, ^, * and /, + and -, &, the
 *     comparisons; every binary operator groups from the left, so -4^4 is 256
 *     and 3^3^2 is 729;
 *   - a value is a number, a text, a Boolean, an error or nothing (an empty
 *     cell); a text that reads as a number counts as one in arithmetic, an
 *     empty text does not, an empty cell is 0 (or "" beside a text);
 *   - comparing: numbers < texts < Booleans, texts without regard to case;
 *   - a number as text has at most 15 significant digits (0.1+0.2 is "0.3"),
 *     in exponent form ("1E+20") from 1E+16 and below 1E-14;
 *   - SUM, AVERAGE, MIN, MAX and COUNT take a number, a Boolean or a text
 *     that reads as a number when it is typed as an argument, and only the
 *     numbers of a referenced cell or range (its texts and Booleans are left
 *     out);
 *   - ROUND rounds the decimal value half away from zero (-2.385 to -2.39);
 *   - a typed cell (typed()) is a number ("12", "-3.5", "1e3", " 12 "), a
 *     percentage ("5%" is 0.05), a Boolean ("TRUE", "false") or else text
 *     ("0x1A", "1e").
 *
 * Errors are values: "#NAME?" (an unknown function or name), "#VALUE!",
 * "#DIV/0!", "#REF!" (a cell or sheet that is not there), "#CIRCULAR!" (a
 * formula that needs its own value), "#ERROR!" (text that is no formula).
 */
(function (window) {
	"use strict";

	function SheetError(code) { this.code = code; }
	SheetError.prototype.toString = function () { return this.code; };

	function isError(v) { return v instanceof SheetError; }

	// --- reading ----------------------------------------------------------------------

	/**
	 * The formula's tokens, each with where it stands in the text (s, up to e); a cell keeps how it was
	 * written (its letters and the $ before them and before the row) for moveReferences.
	 */
	function tokenize(text) {
		var tokens = [], i = 0, m, rest;
		var cellRe = /^(\$?)([A-Za-z]{1,3})(\$?)([0-9]+)/;
		function add(token, length) { token.s = i; token.e = i + length; tokens.push(token); i += length; }
		while (i < text.length) {
			var c = text.charAt(i);
			rest = text.slice(i);
			if (/\s/.test(c)) { i++; continue; }
			if ((m = /^[0-9]+(\.[0-9]+)?([eE][+-]?[0-9]+)?/.exec(rest)) || (m = /^\.[0-9]+/.exec(rest))) {
				add({ t: "num", v: parseFloat(m[0]) }, m[0].length); continue;
			}
			if (c === '"') {
				var s = "", j = i + 1;
				for (;;) {
					if (j >= text.length) { throw new SheetError("#ERROR!"); }
					if (text.charAt(j) === '"') {
						if (text.charAt(j + 1) === '"') { s += '"'; j += 2; continue; }
						break;
					}
					s += text.charAt(j++);
				}
				add({ t: "str", v: s }, j + 1 - i); continue;
			}
			if (c === "'") {
				var end = text.indexOf("'!", i + 1);
				if (end < 0) { throw new SheetError("#ERROR!"); }
				add({ t: "sheet", v: text.slice(i + 1, end) }, end + 2 - i); continue;
			}
			if ((m = /^#REF!/i.exec(rest))) {
				add({ t: "err", v: "#REF!" }, m[0].length); continue;
			}
			if ((m = /^([A-Za-z_][A-Za-z0-9_.]*)!/.exec(rest))) {
				add({ t: "sheet", v: m[1] }, m[0].length); continue;
			}
			if ((m = cellRe.exec(rest)) && !/^[A-Za-z0-9_(]/.test(rest.slice(m[0].length))) {
				add({ t: "cell", col: colIndex(m[2]), row: parseInt(m[4], 10) - 1, colAbs: m[1], letters: m[2], rowAbs: m[3] },
					m[0].length);
				continue;
			}
			if ((m = /^[A-Za-z_][A-Za-z0-9_.]*/.exec(rest))) {
				add({ t: "name", v: m[0] }, m[0].length); continue;
			}
			if ((m = /^(<>|<=|>=|[-+*\/^&=<>(),:%])/.exec(rest))) {
				add({ t: "op", v: m[0] }, m[0].length); continue;
			}
			throw new SheetError("#ERROR!");
		}
		return tokens;
	}

	/** "A" -> 0, "Z" -> 25, "AA" -> 26. */
	function colIndex(letters) {
		var n = 0;
		letters = letters.toUpperCase();
		for (var i = 0; i < letters.length; i++) { n = n * 26 + (letters.charCodeAt(i) - 64); }
		return n - 1;
	}

	/** 0 -> "A", 26 -> "AA". */
	function colName(index) {
		var s = "";
		index++;
		while (index > 0) { var r = (index - 1) % 26; s = String.fromCharCode(65 + r) + s; index = Math.floor((index - 1) / 26); }
		return s;
	}

	function parse(text) {
		var tokens = tokenize(text), pos = 0;
		function peek() { return tokens[pos]; }
		function isOp(v) { var t = tokens[pos]; return t && t.t === "op" && t.v === v; }
		function expect(v) { if (!isOp(v)) { throw new SheetError("#ERROR!"); } pos++; }
		function binary(next, ops) {
			return function () {
				var left = next();
				while (peek() && peek().t === "op" && ops.indexOf(peek().v) >= 0) {
					var op = tokens[pos++].v;
					left = { k: "bin", op: op, a: left, b: next() };
				}
				return left;
			};
		}
		function reference(sheet) {
			var t = tokens[pos];
			if (!t || t.t !== "cell") { throw new SheetError("#ERROR!"); }
			pos++;
			var node = { k: "cell", sheet: sheet, row: t.row, col: t.col };
			if (isOp(":")) {
				pos++;
				var u = tokens[pos];
				if (!u || u.t !== "cell") { throw new SheetError("#ERROR!"); }
				pos++;
				node = { k: "range", sheet: sheet, r1: Math.min(t.row, u.row), c1: Math.min(t.col, u.col),
					r2: Math.max(t.row, u.row), c2: Math.max(t.col, u.col) };
			}
			return node;
		}
		function primary() {
			var t = tokens[pos];
			if (!t) { throw new SheetError("#ERROR!"); }
			if (t.t === "num") { pos++; return { k: "val", v: t.v }; }
			if (t.t === "str") { pos++; return { k: "val", v: t.v }; }
			if (t.t === "err") { pos++; return { k: "err", code: t.v }; }
			if (t.t === "sheet") { pos++; return reference(t.v); }
			if (t.t === "cell") { return reference(null); }
			if (t.t === "name") {
				pos++;
				if (isOp("(")) {
					pos++;
					var args = [];
					if (!isOp(")")) {
						for (;;) { args.push(comparison()); if (isOp(",")) { pos++; continue; } break; }
					}
					expect(")");
					return { k: "fn", name: t.v.toUpperCase(), args: args };
				}
				var upper = t.v.toUpperCase();
				if (upper === "TRUE" || upper === "FALSE") { return { k: "val", v: upper === "TRUE" }; }
				return { k: "var", name: t.v };
			}
			if (t.t === "op" && t.v === "(") { pos++; var e = comparison(); expect(")"); return e; }
			throw new SheetError("#ERROR!");
		}
		function unary() {
			if (isOp("-")) { pos++; return { k: "neg", a: unary() }; }
			if (isOp("+")) { pos++; return unary(); }
			return primary();
		}
		function postfix() {
			var e = unary();
			while (isOp("%")) { pos++; e = { k: "bin", op: "/", a: e, b: { k: "val", v: 100 } }; }
			return e;
		}
		var power = binary(postfix, ["^"]);
		var multiplicative = binary(power, ["*", "/"]);
		var additive = binary(multiplicative, ["+", "-"]);
		var concat = binary(additive, ["&"]);
		var comparison = binary(concat, ["=", "<>", "<", ">", "<=", ">="]);
		var tree = comparison();
		if (pos !== tokens.length) { throw new SheetError("#ERROR!"); }
		return tree;
	}

	// --- moving references -------------------------------------------------------------

	/**
	 * The formula text with its references moved for `count` rows (axis "row") or columns ("col")
	 * inserted (count > 0) or deleted (count < 0) at index `at` of a sheet, as spreadsheets move them: a
	 * reference at or after an insertion moves on by count, and a range that spans it grows; a reference
	 * after deleted ones moves back, a range over some of them shrinks, and a reference to a deleted cell
	 * (a range all of whose rows or columns went) becomes #REF!. $ anchors move too and stay written.
	 * isChanged(sheetName) tells whether a reference's sheet (null: the formula's own) is the one that
	 * changed (without it, the formula's own sheet). Everything else keeps the text it was typed with; a
	 * text that does not read stays whole.
	 */
	function moveReferences(text, axis, at, count, isChanged) {
		var tokens;
		isChanged = isChanged || function (sheetName) { return sheetName === null; };
		try { tokens = tokenize(text); } catch (e) { if (isError(e)) { return text; } throw e; }
		at = +at;
		count = +count;
		var key = axis === "col" ? "col" : "row", gone = count < 0 ? -count : 0;
		// Where a range's first (low) and last (high) index go (a cell is a range of one); a range whose
		// every index was deleted ends before it begins.
		function low(v) { return count > 0 ? (v >= at ? v + count : v) : v < at ? v : v >= at + gone ? v - gone : at; }
		function high(v) { return count > 0 ? (v >= at ? v + count : v) : v < at ? v : v >= at + gone ? v - gone : at - 1; }
		function written(cell, v) {
			if (key === "row") { return cell.colAbs + cell.letters + cell.rowAbs + (v + 1); }
			var letters = colName(v);
			if (cell.letters === cell.letters.toLowerCase()) { letters = letters.toLowerCase(); }
			return cell.colAbs + letters + cell.rowAbs + (cell.row + 1);
		}
		var edits = [];
		for (var k = 0; k < tokens.length; k++) {
			var first = tokens[k], sheet = null;
			if (first.t === "sheet" && tokens[k + 1] && tokens[k + 1].t === "cell") { sheet = first.v; k++; }
			else if (first.t !== "cell") { continue; }
			var a = tokens[k], b = a, op = tokens[k + 1];
			if (op && op.t === "op" && op.v === ":" && tokens[k + 2] && tokens[k + 2].t === "cell") { b = tokens[k + 2]; k += 2; }
			if (!isChanged(sheet)) { continue; }
			var lowCell = a[key] <= b[key] ? a : b, highCell = lowCell === a ? b : a;
			var from = low(lowCell[key]), to = high(highCell[key]);
			if (from > to) { edits.push({ s: first.s, e: b.e, text: "#REF!" }); continue; }
			if (from !== lowCell[key]) { edits.push({ s: lowCell.s, e: lowCell.e, text: written(lowCell, from) }); }
			if (to !== highCell[key] && highCell !== lowCell) { edits.push({ s: highCell.s, e: highCell.e, text: written(highCell, to) }); }
		}
		edits.sort(function (x, y) { return x.s - y.s; });
		var out = "", last = 0;
		edits.forEach(function (edit) { out += text.slice(last, edit.s) + edit.text; last = edit.e; });
		return out + text.slice(last);
	}

	// --- values ------------------------------------------------------------------------

	var NUMBER = /^[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?$/;

	/** The number a text reads as (a number or a percentage, blanks around it allowed), else null. */
	function numberOfText(text) {
		var t = String(text).trim(), scale = 1;
		if (/%$/.test(t)) { t = t.slice(0, -1).trim(); scale = 100; }
		if (!NUMBER.test(t)) { return null; }
		var n = Number(t) / scale;
		return isFinite(n) ? n + 0 : null;
	}

	/** What a text typed into a cell means: nothing (""), a number, a percentage, a Boolean, else the text. */
	function typed(text) {
		if (text === null || text === undefined || text === "") { return null; }
		if (typeof text !== "string") { return text; }
		var n = numberOfText(text);
		if (n !== null) { return n === 0 ? 0 : n; }
		var word = text.trim().toUpperCase();
		if (word === "TRUE" || word === "FALSE") { return word === "TRUE"; }
		return text;
	}

	/**
	 * A number as a spreadsheet writes it as text: 15 significant digits, no trailing zeros, the
	 * exponent form ("1.5E+20", "1E-15") for 1E+16 and more and below 1E-14.
	 */
	function numberText(x) {
		if (x === 0) { return "0"; }
		var m = /^(-?)([0-9])(?:\.([0-9]+))?e([+-][0-9]+)$/.exec(x.toExponential(14));
		var sign = m[1], digits = (m[2] + (m[3] || "")).replace(/0+$/, ""), exp = +m[4];
		if (exp >= 16 || exp < -14) {
			var e = Math.abs(exp);
			return sign + digits.charAt(0) + (digits.length > 1 ? "." + digits.slice(1) : "") + "E" + (exp < 0 ? "-" : "+") + (e < 10 ? "0" : "") + e;
		}
		if (exp < 0) { return sign + "0." + new Array(-exp).join("0") + digits; }
		while (digits.length <= exp) { digits += "0"; }
		var whole = digits.slice(0, exp + 1), fraction = digits.slice(exp + 1);
		return sign + whole + (fraction ? "." + fraction : "");
	}

	/** x rounded to `digits` decimals (negative: to tens, hundreds...) on its decimal value, half away from zero. */
	function roundDecimal(x, digits) {
		digits = Math.trunc(digits);
		if (!isFinite(x) || x === 0 || digits > 300 || digits < -300) { return x; }
		// The 15 significant digits, shifted by the decimals in their exponent (no binary step between).
		var decimal = /^([0-9.]+)e([+-][0-9]+)$/.exec(Math.abs(x).toExponential(14));
		var shifted = Number(decimal[1] + "e" + (+decimal[2] + digits));
		if (shifted >= 9007199254740992) { return x; }
		var r = Number(Math.round(shifted) + "e" + (-digits));
		return x < 0 && r !== 0 ? -r : r;
	}

	// --- evaluating ---------------------------------------------------------------------

	/** A value in arithmetic: a number, a Boolean as 1 or 0, nothing as 0, a text only when it reads as a number. */
	function toNumber(v) {
		if (isError(v)) { throw v; }
		if (typeof v === "number") { return v; }
		if (typeof v === "boolean") { return v ? 1 : 0; }
		if (v === null || v === undefined) { return 0; }
		var n = numberOfText(v);
		if (n === null) { throw new SheetError("#VALUE!"); }
		return n;
	}

	function toText(v) {
		if (isError(v)) { throw v; }
		if (v === null || v === undefined) { return ""; }
		if (typeof v === "boolean") { return v ? "TRUE" : "FALSE"; }
		if (typeof v === "number") { return numberText(v); }
		return String(v);
	}

	function flatten(args) {
		var out = [];
		(function walk(a) {
			for (var i = 0; i < a.length; i++) {
				if (a[i] && a[i].isRange) { walk(a[i].values); } else { out.push(a[i]); }
			}
		})(args);
		return out;
	}

	/**
	 * The numbers an aggregate takes: of a referenced cell or range its numbers only (errors stop it);
	 * of an argument typed in the formula a number, a Boolean and a text that reads as a number (any
	 * other text is an error, or with `lenient`, as COUNT has it, left out).
	 */
	function numbersOf(args, lenient) {
		var out = [];
		args.forEach(function (a) {
			if (a && a.isRange) {
				a.values.forEach(function (v) {
					if (isError(v)) { throw v; }
					if (typeof v === "number") { out.push(v); }
				});
				return;
			}
			if (isError(a)) { throw a; }
			if (a === null || a === undefined) { return; }
			if (typeof a === "string" && lenient && numberOfText(a) === null) { return; }
			out.push(toNumber(a));
		});
		return out;
	}

	function sum(list) { return list.reduce(function (a, b) { return a + b; }, 0); }

	var functions = {
		SUM: function (args) { return sum(numbersOf(args)); },
		AVERAGE: function (args) {
			var n = numbersOf(args);
			if (!n.length) { throw new SheetError("#DIV/0!"); }
			return sum(n) / n.length;
		},
		MIN: function (args) { var n = numbersOf(args); return n.length ? Math.min.apply(null, n) : 0; },
		MAX: function (args) { var n = numbersOf(args); return n.length ? Math.max.apply(null, n) : 0; },
		COUNT: function (args) {
			var n = 0;
			args.forEach(function (a) {
				if (a && a.isRange) { a.values.forEach(function (v) { if (typeof v === "number") { n++; } }); }
				else if (typeof a === "number" || typeof a === "boolean" || (typeof a === "string" && numberOfText(a) !== null)) { n++; }
			});
			return n;
		},
		ROUND: function (args) {
			return roundDecimal(toNumber(single(args[0])), args.length > 1 ? toNumber(single(args[1])) : 0);
		},
		CONCATENATE: function (args) { return flatten(args).map(toText).join(""); }
	};

	function single(v) {
		if (v && v.isRange) { return v.values.length ? v.values[0] : null; }
		return v;
	}

	function truthy(v) {
		v = single(v);
		if (isError(v)) { throw v; }
		if (typeof v === "string") {
			var word = v.toUpperCase();
			if (word === "TRUE" || word === "FALSE") { return word === "TRUE"; }
			throw new SheetError("#VALUE!");
		}
		return !!v;
	}

	var collator = typeof Intl !== "undefined" ? new Intl.Collator("en", { sensitivity: "accent" }) : null;

	/** Numbers before texts before Booleans; nothing is 0, "" or FALSE as the other side needs. */
	function compare(op, x, y) {
		function rank(v) { return typeof v === "number" ? 0 : typeof v === "boolean" ? 2 : 1; }
		function blank(other) { return typeof other === "number" ? 0 : typeof other === "boolean" ? false : ""; }
		if (x === null || x === undefined) { x = blank(y === undefined ? null : y); }
		if (y === null || y === undefined) { y = blank(x); }
		var d = rank(x) - rank(y);
		if (!d) {
			if (typeof x === "string") {
				d = collator ? collator.compare(x, y) : (x.toUpperCase() < y.toUpperCase() ? -1 : x.toUpperCase() > y.toUpperCase() ? 1 : 0);
			} else {
				d = x < y ? -1 : x > y ? 1 : 0;
			}
		}
		switch (op) {
			case "=": return d === 0;
			case "<>": return d !== 0;
			case "<": return d < 0;
			case ">": return d > 0;
			case "<=": return d <= 0;
			default: return d >= 0;
		}
	}

	/**
	 * Evaluates a tree. `ctx` answers the sheet's part:
	 *   ctx.cell(sheet, row, col) -> the cell's value (the sheet null: the formula's own sheet)
	 *   ctx.fn(NAME) -> a function of the sheet's own (called with the values), or undefined
	 *   ctx.variable(name) -> a variable's value, or undefined
	 */
	function evaluate(node, ctx) {
		switch (node.k) {
			case "val": return node.v;
			case "err": return new SheetError(node.code);
			case "cell": return ctx.cell(node.sheet, node.row, node.col);
			case "range": {
				var values = [];
				for (var r = node.r1; r <= node.r2; r++) {
					for (var c = node.c1; c <= node.c2; c++) { values.push(ctx.cell(node.sheet, r, c)); }
				}
				return { isRange: true, values: values };
			}
			case "var": {
				var v = ctx.variable(node.name);
				if (v === undefined) { throw new SheetError("#NAME?"); }
				return v;
			}
			case "neg": return -toNumber(single(evaluate(node.a, ctx)));
			case "fn": {
				if (node.name === "IF") {
					if (node.args.length < 2) { throw new SheetError("#VALUE!"); }
					if (truthy(evaluate(node.args[0], ctx))) { return single(evaluate(node.args[1], ctx)); }
					return node.args.length > 2 ? single(evaluate(node.args[2], ctx)) : false;
				}
				var own = ctx.fn(node.name);
				if (own) {
					// The sheet's own functions get "" for an empty cell, a range as the list of its values.
					var plain = node.args.map(function (a) {
						var v = evaluate(a, ctx);
						return v && v.isRange ? v.values.map(function (x) { return x === null ? "" : x; }) : v === null ? "" : v;
					});
					var result = own.apply(ctx, plain);
					return result === undefined ? "" : result;
				}
				if (!functions[node.name]) { throw new SheetError("#NAME?"); }
				// A referenced cell is a range of one: its texts and Booleans are no numbers to an aggregate.
				return functions[node.name](node.args.map(function (a) {
					var v = evaluate(a, ctx);
					return a.k === "cell" ? { isRange: true, values: [v] } : v;
				}));
			}
			case "bin": {
				var a = single(evaluate(node.a, ctx)), b = single(evaluate(node.b, ctx));
				switch (node.op) {
					case "+": return toNumber(a) + toNumber(b);
					case "-": return toNumber(a) - toNumber(b);
					case "*": return toNumber(a) * toNumber(b);
					case "/": {
						var d = toNumber(b);
						if (d === 0) { throw new SheetError("#DIV/0!"); }
						return toNumber(a) / d;
					}
					case "^": return Math.pow(toNumber(a), toNumber(b));
					case "&": return toText(a) + toText(b);
					default:
						if (isError(a)) { throw a; }
						if (isError(b)) { throw b; }
						return compare(node.op, a, b);
				}
			}
		}
		throw new SheetError("#ERROR!");
	}

	/** The value of a formula text (without its "="), or its error's code. */
	function calculate(text, ctx) {
		try {
			var v = single(evaluate(parse(text), ctx));
			if (isError(v)) { return v.code; }
			if (typeof v === "number" && !isFinite(v)) { return "#VALUE!"; }
			// A formula that shows an empty cell gives 0, as in every spreadsheet.
			return v === null || v === undefined ? 0 : v;
		} catch (e) {
			if (isError(e)) { return e.code; }
			throw e;
		}
	}

	window.ZQFormula = {
		parse: parse,
		moveReferences: moveReferences,
		evaluate: evaluate,
		calculate: calculate,
		SheetError: SheetError,
		isError: isError,
		colIndex: colIndex,
		colName: colName,
		functions: functions,
		typed: typed,
		numberText: numberText,
		roundDecimal: roundDecimal
	};
})(window);
