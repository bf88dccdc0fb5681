/*
 * The spreadsheet's formula language: a parser and an evaluator of our own.
 * A formula never runs as JavaScript: its text is read into a tree here and
 * the tree is evaluated against the sheet's cells.
 *
 *   numbers 1, 2.5, 1e3; text "a ""b"""; TRUE, FALSE
 *   cells A1, $A$1, ranges A1:B3, other sheets Sheet2!A1, 'My sheet'!A1:B2
 *   + - * / ^ & (text join), = <> < > <= >=, unary - and +, postfix %
 *   functions SUM AVERAGE MIN MAX COUNT IF ROUND CONCATENATE, the sheet's own
 *   (options.formulaFunctions) and variables (options.formulaVariables)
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

	function tokenize(text) {
		var tokens = [], i = 0, m, rest;
		var cellRe = /^\$?([A-Za-z]{1,3})\$?([0-9]+)/;
		while (i < text.length) {
			var c = text.charAt(i);
			rest = text.slice(i);
			if (/\s/.test(c)) { i++; continue; }
			if ((m = /^[0-9]+(\.[0-9]+)?([eE][+-]?[0-9]+)?/.exec(rest)) || (m = /^\.[0-9]+/.exec(rest))) {
				tokens.push({ t: "num", v: parseFloat(m[0]) }); i += m[0].length; continue;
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
				tokens.push({ t: "str", v: s }); i = j + 1; continue;
			}
			if (c === "'") {
				var end = text.indexOf("'!", i + 1);
				if (end < 0) { throw new SheetError("#ERROR!"); }
				tokens.push({ t: "sheet", v: text.slice(i + 1, end) }); i = end + 2; continue;
			}
			if ((m = /^([A-Za-z_][A-Za-z0-9_.]*)!/.exec(rest))) {
				tokens.push({ t: "sheet", v: m[1] }); i += m[0].length; continue;
			}
			if ((m = cellRe.exec(rest)) && !/^[A-Za-z0-9_(]/.test(rest.slice(m[0].length))) {
				tokens.push({ t: "cell", col: colIndex(m[1]), row: parseInt(m[2], 10) - 1 }); i += m[0].length; continue;
			}
			if ((m = /^[A-Za-z_][A-Za-z0-9_.]*/.exec(rest))) {
				tokens.push({ t: "name", v: m[0] }); i += m[0].length; continue;
			}
			if ((m = /^(<>|<=|>=|[-+*\/^&=<>(),:%])/.exec(rest))) {
				tokens.push({ t: "op", v: m[0] }); i += m[0].length; continue;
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
		function postfix() {
			var e = primary();
			while (isOp("%")) { pos++; e = { k: "bin", op: "/", a: e, b: { k: "val", v: 100 } }; }
			return e;
		}
		function power() {
			var base = postfix();
			if (isOp("^")) { pos++; return { k: "bin", op: "^", a: base, b: unary() }; }
			return base;
		}
		function unary() {
			if (isOp("-")) { pos++; return { k: "neg", a: unary() }; }
			if (isOp("+")) { pos++; return unary(); }
			return power();
		}
		var multiplicative = binary(unary, ["*", "/"]);
		var additive = binary(multiplicative, ["+", "-"]);
		var concat = binary(additive, ["&"]);
		var comparison = binary(concat, ["=", "<>", "<", ">", "<=", ">="]);
		var tree = comparison();
		if (pos !== tokens.length) { throw new SheetError("#ERROR!"); }
		return tree;
	}

	// --- evaluating ---------------------------------------------------------------------

	function toNumber(v) {
		if (isError(v)) { throw v; }
		if (typeof v === "number") { return v; }
		if (typeof v === "boolean") { return v ? 1 : 0; }
		if (v === null || v === undefined || v === "") { return 0; }
		var n = Number(v);
		if (isNaN(n)) { throw new SheetError("#VALUE!"); }
		return n;
	}

	function toText(v) {
		if (isError(v)) { throw v; }
		if (v === null || v === undefined) { return ""; }
		if (typeof v === "boolean") { return v ? "TRUE" : "FALSE"; }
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

	function numbersOf(args) {
		var out = [];
		flatten(args).forEach(function (v) {
			if (isError(v)) { throw v; }
			if (typeof v === "number") { out.push(v); return; }
			if (v === "" || v === null || v === undefined || typeof v === "boolean") { return; }
			var n = Number(v);
			if (!isNaN(n)) { out.push(n); }
		});
		return out;
	}

	function roundTo(x, digits) {
		var f = Math.pow(10, digits);
		var r = Math.round(Math.abs(x) * f) / f;
		return x < 0 ? -r : r;
	}

	var functions = {
		SUM: function (args) { return numbersOf(args).reduce(function (a, b) { return a + b; }, 0); },
		AVERAGE: function (args) {
			var n = numbersOf(args);
			if (!n.length) { throw new SheetError("#DIV/0!"); }
			return n.reduce(function (a, b) { return a + b; }, 0) / n.length;
		},
		MIN: function (args) { var n = numbersOf(args); return n.length ? Math.min.apply(null, n) : 0; },
		MAX: function (args) { var n = numbersOf(args); return n.length ? Math.max.apply(null, n) : 0; },
		COUNT: function (args) { return numbersOf(args).length; },
		ROUND: function (args) { return roundTo(toNumber(single(args[0])), args.length > 1 ? toNumber(single(args[1])) : 0); },
		CONCATENATE: function (args) { return flatten(args).map(toText).join(""); }
	};

	function single(v) {
		if (v && v.isRange) { return v.values.length ? v.values[0] : ""; }
		return v;
	}

	function truthy(v) {
		v = single(v);
		if (isError(v)) { throw v; }
		if (typeof v === "string") {
			if (v.toUpperCase() === "TRUE") { return true; }
			if (v.toUpperCase() === "FALSE" || v === "") { return false; }
			return toNumber(v) !== 0;
		}
		return !!v;
	}

	function compare(op, a, b) {
		var x = a, y = b;
		var numeric = (typeof x === "number" || x === "" || x === null) && (typeof y === "number" || y === "" || y === null);
		if (numeric) { x = toNumber(x); y = toNumber(y); }
		else { x = toText(x).toUpperCase(); y = toText(y).toUpperCase(); }
		switch (op) {
			case "=": return x === y;
			case "<>": return x !== y;
			case "<": return x < y;
			case ">": return x > y;
			case "<=": return x <= y;
			default: return x >= y;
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
				var args = node.args.map(function (a) { return evaluate(a, ctx); });
				var own = ctx.fn(node.name);
				if (own) {
					var plain = args.map(function (a) { return a && a.isRange ? a.values : a; });
					var result = own.apply(ctx, plain);
					return result === undefined ? "" : result;
				}
				if (!functions[node.name]) { throw new SheetError("#NAME?"); }
				return functions[node.name](args);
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
			return v;
		} catch (e) {
			if (isError(e)) { return e.code; }
			throw e;
		}
	}

	window.ZQFormula = {
		parse: parse,
		evaluate: evaluate,
		calculate: calculate,
		SheetError: SheetError,
		isError: isError,
		colIndex: colIndex,
		colName: colName,
		functions: functions
	};
})(window);
