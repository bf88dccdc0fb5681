/*
 * The query builder's widgets: the client object (EQ.client) that holds the data model and the query, and
 * the three panels on it: EntitiesPanel (the model's entities and attributes), ColumnsPanel (the result
 * columns) and QueryPanel (the conditions). Every text of the model or the query is put in as text.
 *
 * A data model: {"entities":[{"id","caption","attributes":[{"id","caption","type","uic","uir"}]}],
 *                "operators":[{"id","caption","paramCount","appliesTo":["string",...]}]}
 * A query:      {"columns":[{"attrId","caption","sort","aggr"}],
 *                "conditions":[{"attrId","operatorId","value","enabled"}], "sort":[{"attrId","dir"}]}
 * Requests go through the page's jQuery, which carries the page's request token.
 */
(function ($) {
	"use strict";
	var EQ = window.EQ = window.EQ || {};

	var DEFAULT_OPERATORS = [
		{ id: "Equal", caption: "is equal to", paramCount: 1 },
		{ id: "NotEqual", caption: "is not equal to", paramCount: 1 },
		{ id: "StartsWith", caption: "starts with", paramCount: 1 },
		{ id: "Contains", caption: "contains", paramCount: 1 },
		{ id: "LessThan", caption: "is less than", paramCount: 1 },
		{ id: "GreaterThan", caption: "is greater than", paramCount: 1 }
	];

	function emptyQuery() { return { columns: [], conditions: [], sort: [] }; }
	function text(tag, cls, value) { return $("<" + tag + ">").addClass(cls || "").text(value == null ? "" : String(value)); }
	function call(fn, self, args) { return typeof fn === "function" ? fn.apply(self, args || []) : undefined; }
	// The view's options (none before the view starts).
	function viewOptions() { return (EQ.view && EQ.view.options) || {}; }

	// The element of an id (none for an empty id): looked up by id, never parsed as a selector.
	EQ.byId = function (id) { return $(id ? document.getElementById(String(id)) : null); };

	// A post to one of the server's actions; the answer is JSON (null for an empty body).
	EQ.request = function (url, data, operation, success) {
		return $.ajax({ url: url, type: "POST", data: data, dataType: "text" }).done(function (body) {
			var value = null;
			if (body) {
				try { value = JSON.parse(body); } catch (e) { return EQ.fail(500, "The answer is no JSON", operation); }
			}
			success(value);
		}).fail(function (xhr) { EQ.fail(xhr.status, xhr.responseText || xhr.statusText || "", operation); });
	};
	// A failure goes to the view's error handler, or to its SQL place as text.
	EQ.fail = function (status, message, operation) {
		var view = viewOptions();
		if (typeof view.errorHandler === "function") return view.errorHandler(status, message, operation);
		EQ.byId(view.sqlPanelId).text(message);
	};

	EQ.client = {
		options: {},
		model: null,
		query: emptyQuery(),
		init: function (options) {
			var c = this;
			c.options = $.extend({ defaultQueryName: "TempQuery.json" }, options || {});
			c.query = emptyQuery();
			var o = c.options, panels = [["entitiesPanelId", "EntitiesPanel", o.entitiesPanel],
				["columnsPanelId", "ColumnsPanel", o.columnsPanel], ["queryPanelId", "QueryPanel", o.queryPanel]];
			$.each(panels, function (i, p) {
				if (o[p[0]]) EQ.byId(o[p[0]])[p[1]]($.extend({}, p[2] || {}));
			});
			// The view starts right after the client: the model loads once both are there.
			if (o.modelName) setTimeout(function () { c.loadModel(o.modelName); }, 0);
		},
		loadModel: function (modelName) {
			var c = this;
			call(viewOptions().loadModelBeforeSend, EQ.view);
			return EQ.request(c.options.loadModelUrl, { modelName: modelName, modelType: "file" }, "LoadModel", function (model) {
				c.model = model || { entities: [] };
				c.refreshPanels();
				call(viewOptions().loadModelSuccess, EQ.view, [c.model]);
			});
		},
		// The attribute of an id, with its entity: {attr, entity} (null when the model has none).
		findAttr: function (id) {
			var found = null;
			$.each((this.model && this.model.entities) || [], function (i, e) {
				$.each(e.attributes || [], function (j, a) { if (a.id === id) { found = { attr: a, entity: e }; return false; } });
				return !found;
			});
			return found;
		},
		operators: function () {
			return (this.model && this.model.operators && this.model.operators.length) ? this.model.operators : DEFAULT_OPERATORS;
		},
		findOperator: function (id) {
			var ops = this.operators();
			for (var i = 0; i < ops.length; i++) if (ops[i].id === id) return ops[i];
			return null;
		},
		// "{entity} {attr}" with the captions.
		attrText: function (id, format) {
			var f = this.findAttr(id);
			if (!f) return id;
			return String(format || "{entity} {attr}").replace("{entity}", f.entity.caption || f.entity.id)
				.replace("{attr}", f.attr.caption || f.attr.id);
		},
		panel: function (name) {
			var id = this.options[name.charAt(0).toLowerCase() + name.slice(1) + "Id"];
			return EQ.byId(id);
		},
		refreshPanels: function () {
			var c = this;
			$.each(["EntitiesPanel", "ColumnsPanel", "QueryPanel"], function (i, n) {
				var p = c.panel(n);
				if (p.data("eq" + n)) p[n]("refresh");
			});
		},
		// Every change of the query: the panels show it, the view rebuilds the SQL when it is asked to.
		changed: function () {
			this.refreshPanels();
			var view = viewOptions();
			if (view.rebuildQueryOnChange !== false && EQ.view && EQ.view.ready) EQ.view.buildQuery();
		},
		getQuery: function () { return this.query; },
		setQuery: function (query) {
			var q = $.extend(emptyQuery(), query || {});
			this.query = { columns: q.columns || [], conditions: q.conditions || [], sort: q.sort || [] };
			this.changed();
		},
		clearQuery: function () { this.setQuery(emptyQuery()); },
		saveQuery: function (args) {
			var c = this, view = viewOptions();
			args = args || {};
			var query = args.query == null ? JSON.stringify(c.query) : (typeof args.query === "string" ? args.query : JSON.stringify(args.query));
			var name = args.queryName || view.tempQueryFileName || c.options.defaultQueryName;
			call(view.saveQueryBeforeSend, EQ.view);
			return EQ.request(c.options.saveQueryUrl, { queryName: name, queryJson: query }, "SaveQuery", function () {
				call(viewOptions().saveQuerySuccess, EQ.view);
			});
		},
		addColumn: function (column, index) {
			var cols = this.query.columns;
			if (index == null || index < 0 || index > cols.length) index = cols.length;
			cols.splice(index, 0, column);
			this.changed();
		},
		addNewColumns: function (ids, index) {
			var c = this;
			$.each($.isArray(ids) ? ids : [ids], function (i, id) {
				if (!c.findAttr(id)) return;
				var cols = c.query.columns, at = (index == null || index < 0 || index > cols.length) ? cols.length : index + i;
				cols.splice(at, 0, { attrId: id, caption: c.attrText(id, "{attr}"), sort: "none" });
			});
			c.changed();
		},
		removeColumns: function (test) {
			this.query.columns = $.grep(this.query.columns, function (col) { return !test(col); });
			this.changed();
		},
		addCondition: function (attrId, operatorId, value) {
			if (!this.findAttr(attrId)) return;
			var op = this.findOperator(operatorId) || this.operators()[0];
			this.query.conditions.push({ attrId: attrId, operatorId: op.id, value: value == null ? "" : String(value), enabled: true });
			this.changed();
		}
	};

	// A plugin on the client: options, "option" (get or set) and the methods of `methods`.
	function panelPlugin(name, defaults, render, methods) {
		$.fn[name] = function (method) {
			var args = Array.prototype.slice.call(arguments, 1), result;
			this.each(function () {
				var el = $(this), inst = el.data("eq" + name);
				if (!inst || typeof method === "object" || method === undefined) {
					inst = { el: el, checked: inst && inst.checked, options: $.extend({}, defaults, inst ? inst.options : {}, typeof method === "object" ? method : {}) };
					el.data("eq" + name, inst).addClass("eqjs-" + name.toLowerCase());
					render(inst);
					return;
				}
				if (method === "option") {
					if (args.length === 1 && typeof args[0] === "string") { result = inst.options[args[0]]; return; }
					if (typeof args[0] === "object") $.extend(inst.options, args[0]);
					else inst.options[args[0]] = args[1];
					render(inst);
				} else if (method === "refresh") {
					render(inst);
				} else if (methods[method]) {
					result = methods[method].apply(inst, args);
				} else {
					throw new Error(name + ": no method " + method);
				}
			});
			return result === undefined ? this : result;
		};
	}

	function button(cls, caption, title) { return text("button", cls, caption).attr({ type: "button", title: title || caption }); }

	// --- the entities panel ---------------------------------------------------------------------------------
	panelPlugin("EntitiesPanel", {
		showToolbar: true, showAddColumnButton: true, showAddConditionButton: true, showCheckboxes: true,
		clickableAttributes: 0, draggableAttributes: true,
		showAttributes: { usedInConditions: true, usedInColumns: true, usedInSorting: false }
	}, function (inst) {
		inst.checked = inst.checked || {};
		var o = inst.options, el = inst.el.empty(), c = EQ.client, shown = $.extend({ usedInConditions: true, usedInColumns: true }, o.showAttributes);
		if (o.showToolbar) {
			var bar = $("<div class='eqjs-ep-toolbar'>").appendTo(el);
			if (o.showAddColumnButton) button("eqjs-ep-addcolumns", "Add columns").appendTo(bar);
			if (o.showAddConditionButton) button("eqjs-ep-addconditions", "Add conditions").appendTo(bar);
		}
		var list = $("<ul class='eqjs-ep-entities'>").appendTo(el);
		$.each((c.model && c.model.entities) || [], function (i, e) {
			var li = $("<li class='eqjs-ep-entity'>").append(text("span", "eqjs-ep-entity-caption", e.caption || e.id)).appendTo(list);
			var attrs = $("<ul class='eqjs-ep-attrs'>").appendTo(li);
			$.each(e.attributes || [], function (j, a) {
				if (!((shown.usedInColumns && a.uir !== false) || (shown.usedInConditions && a.uic !== false))) return;
				var row = $("<li class='eqjs-ep-attr'>").attr("data-attr-id", a.id).appendTo(attrs);
				if (o.showCheckboxes) {
					$("<input type='checkbox' class='eqjs-ep-check'>").attr("aria-label", a.caption || a.id)
						.prop("checked", !!inst.checked[a.id]).appendTo(row)
						.change(function () { inst.checked[a.id] = this.checked; });
				}
				var cap = text("span", "eqjs-ep-attr-caption", a.caption || a.id).appendTo(row);
				if (o.clickableAttributes) cap.addClass("eqjs-ep-clickable");
				if (o.draggableAttributes) row.attr("draggable", "true");
			});
		});
		// The checked attributes, in the model's order (they stay checked while the panel is drawn again).
		var checked = function () { return el.find(".eqjs-ep-attr").map(function () { var id = $(this).attr("data-attr-id"); return inst.checked[id] ? id : null; }).get(); };
		el.find(".eqjs-ep-addcolumns").click(function () { c.addNewColumns(checked()); });
		el.find(".eqjs-ep-addconditions").click(function () {
			$.each(checked(), function (i, id) { c.addCondition(id, null, ""); });
		});
		el.find(".eqjs-ep-clickable").click(function () {
			var id = $(this).closest(".eqjs-ep-attr").attr("data-attr-id");
			if (o.clickableAttributes === 2) c.addCondition(id, null, ""); else c.addNewColumns(id);
		});
		el.find(".eqjs-ep-attr[draggable]").on("dragstart", function (ev) {
			ev.originalEvent.dataTransfer.setData("text/plain", $(this).attr("data-attr-id"));
		});
	}, {});

	// --- the columns panel ----------------------------------------------------------------------------------
	panelPlugin("ColumnsPanel", {
		showAddRow: true, showHeader: true, showColumnCaptions: true, allowAggrColumns: true, allowSorting: true,
		attrElementFormat: "{entity} {attr}", alwaysShowButtons: false, accentActiveColumn: true,
		adjustEntitiesMenuHeight: true, isSubQuery: false
	}, function (inst) {
		var o = inst.options, el = inst.el.empty(), c = EQ.client;
		el.toggleClass("eqjs-always-buttons", !!o.alwaysShowButtons);
		if (o.showHeader) text("div", "eqjs-cp-header", "Columns").appendTo(el);
		var table = $("<table class='eqjs-cp-table'>").appendTo(el);
		if (o.showColumnCaptions) {
			var head = $("<tr>").appendTo($("<thead>").appendTo(table)).append(text("th", "", "Column"));
			if (o.allowSorting) head.append(text("th", "", "Sorting"));
			if (o.allowAggrColumns) head.append(text("th", "", "Total"));
			head.append(text("th", "", "Remove"));
		}
		var body = $("<tbody>").appendTo(table);
		$.each(c.query.columns, function (i, col) {
			var tr = $("<tr class='eqjs-cp-row'>").attr("data-attr-id", col.attrId).data("index", i).appendTo(body);
			text("td", "eqjs-cp-caption", c.attrText(col.attrId, o.attrElementFormat)).appendTo(tr);
			if (o.allowSorting) {
				var sort = $("<select class='eqjs-cp-sort' aria-label='Sorting'>").appendTo($("<td>").appendTo(tr));
				$.each(["none", "asc", "desc"], function (k, v) { text("option", "", v).val(v).appendTo(sort); });
				sort.val(col.sort || "none").change(function () { col.sort = $(this).val(); c.changed(); });
			}
			if (o.allowAggrColumns) {
				var aggr = $("<select class='eqjs-cp-aggr' aria-label='Total'>").appendTo($("<td>").appendTo(tr));
				$.each(["", "count", "sum", "min", "max"], function (k, v) { text("option", "", v || "none").val(v).appendTo(aggr); });
				aggr.val(col.aggr || "").change(function () { col.aggr = $(this).val(); c.changed(); });
			}
			button("eqjs-cp-remove", "\u00d7", "Remove column").appendTo($("<td>").appendTo(tr)).click(function () {
				c.query.columns.splice(i, 1);
				c.changed();
			});
			if (o.accentActiveColumn) tr.click(function () { body.children().removeClass("eqjs-active"); tr.addClass("eqjs-active"); });
		});
		if (o.showAddRow) {
			var add = $("<div class='eqjs-cp-addrow'>").appendTo(el), pick = $("<select class='eqjs-cp-addattr' aria-label='Attribute'>").appendTo(add);
			$.each((c.model && c.model.entities) || [], function (i, e) {
				$.each(e.attributes || [], function (j, a) { text("option", "", c.attrText(a.id, o.attrElementFormat)).val(a.id).appendTo(pick); });
			});
			button("eqjs-cp-add", "Add column").appendTo(add).click(function () { if (pick.val()) c.addNewColumns(pick.val()); });
		}
		el.off(".eq").on("dragover.eq", function (ev) { ev.preventDefault(); }).on("drop.eq", function (ev) {
			ev.preventDefault();
			var id = ev.originalEvent.dataTransfer.getData("text/plain");
			if (id) c.addNewColumns(id);
		});
	}, {
		setQuery: function (query) { EQ.client.setQuery(query); },
		clearColumns: function (refresh) {
			EQ.client.query.columns = [];
			if (refresh !== false) EQ.client.changed();
		},
		addNewColumn: function (ids, index) { EQ.client.addNewColumns(ids, index); },
		addColumn: function (column) { EQ.client.addColumn(column); },
		removeColumn: function (column) {
			EQ.client.removeColumns(function (col) { return col === column || (column && col.attrId === column.attrId); });
		},
		removeColumnByAttrId: function (id) { EQ.client.removeColumns(function (col) { return col.attrId === id; }); }
	});

	// --- the query panel ------------------------------------------------------------------------------------
	function valueEditor(inst, cond, onChange) {
		var o = inst.options, c = EQ.client, f = c.findAttr(cond.attrId), op = c.findOperator(cond.operatorId) || {},
			editor = op.defaultEditor || {}, box = $("<span class='eqjs-qp-editor'>");
		if (op.paramCount === 0) return box;
		if (editor.type === "CUSTOMLIST" || editor.type === "SQLLIST") {
			var sel = $("<select class='eqjs-qp-value' aria-label='Value'>").appendTo(box);
			var fill = function (items) {
				$.each(items || [], function (k, it) { text("option", "", it.text == null ? it : it.text).val(it.id == null ? (it.text == null ? it : it.text) : it.id).appendTo(sel); });
				sel.val(cond.value);
			};
			var handler = o.listRequestHandler || c.options.listRequestHandler;
			if (typeof handler === "function") handler({ listName: editor.id, attrId: cond.attrId }, fill);
			else fill($.map(editor.values || (editor.value ? { v: editor.value.text } : {}), function (v) { return String(v); }));
			sel.change(function () { onChange(sel.val()); });
			return box;
		}
		var input = $("<input type='text' class='eqjs-qp-value' aria-label='Value'>").val(cond.value).appendTo(box);
		if (f && f.attr.type === "date" && $.datepicker) {
			var shown = text("span", "eqjs-qp-display", "").appendTo(box);
			var show = function () {
				try { shown.text(cond.value ? $.datepicker.formatDate(o.dateFormatDisplay, $.datepicker.parseDate(o.dateFormatValue, cond.value)) : ""); }
				catch (e) { shown.text(""); }
			};
			input.datepicker({ dateFormat: o.dateFormatValue });
			show();
			input.change(show);
		}
		input.change(function () { onChange(input.val()); });
		return box;
	}

	panelPlugin("QueryPanel", {
		listRequestHandler: null, showRootRow: true, showAddRow: true, showCheckboxes: false, showPoweredBy: true,
		alwaysShowButtonsInPredicates: false, alwaysShowButtonsInConditions: false, showConjunctions: true,
		accentActiveCondition: true, activateRootOnStart: true, dateFormatValue: "mm/dd/yy", dateFormatDisplay: "d MM, yy",
		attrElementFormat: "{entity} {attr}"
	}, function (inst) {
		var o = inst.options, el = inst.el.empty(), c = EQ.client;
		el.toggleClass("eqjs-always-buttons", !!(o.alwaysShowButtonsInConditions || o.alwaysShowButtonsInPredicates));
		if (o.showRootRow) {
			var root = text("div", "eqjs-qp-root", "Select records where all of the following conditions are true:").appendTo(el);
			if (o.activateRootOnStart) root.addClass("eqjs-active");
		}
		var list = $("<div class='eqjs-qp-conditions'>").appendTo(el);
		$.each(c.query.conditions, function (i, cond) {
			var row = $("<div class='eqjs-qp-row'>").attr("data-attr-id", cond.attrId).appendTo(list);
			if (o.showCheckboxes) {
				$("<input type='checkbox' class='eqjs-qp-enabled' aria-label='Use this condition'>").prop("checked", cond.enabled !== false)
					.appendTo(row).change(function () { cond.enabled = this.checked; c.changed(); });
			}
			if (o.showConjunctions && i > 0) text("span", "eqjs-qp-conj", "and").appendTo(row);
			text("span", "eqjs-qp-attr", c.attrText(cond.attrId, o.attrElementFormat)).appendTo(row);
			text("span", "eqjs-qp-op", (c.findOperator(cond.operatorId) || { caption: cond.operatorId }).caption).appendTo(row);
			valueEditor(inst, cond, function (v) { cond.value = v; c.changed(); }).appendTo(row);
			button("eqjs-qp-remove", "\u00d7", "Remove condition").appendTo(row).click(function () {
				c.query.conditions.splice(i, 1);
				c.changed();
			});
			if (o.accentActiveCondition) row.click(function () { list.children().removeClass("eqjs-active"); row.addClass("eqjs-active"); });
		});
		if (o.showAddRow) {
			var add = $("<div class='eqjs-qp-addrow'>").appendTo(el);
			var attr = $("<select class='eqjs-qp-addattr' aria-label='Attribute'>").appendTo(add);
			$.each((c.model && c.model.entities) || [], function (i, e) {
				$.each(e.attributes || [], function (j, a) { if (a.uic !== false) text("option", "", c.attrText(a.id, o.attrElementFormat)).val(a.id).appendTo(attr); });
			});
			var op = $("<select class='eqjs-qp-addop' aria-label='Operator'>").appendTo(add);
			$.each(c.operators(), function (i, p) { text("option", "", p.caption || p.id).val(p.id).appendTo(op); });
			var value = $("<input type='text' class='eqjs-qp-addvalue' aria-label='Value'>").appendTo(add);
			button("eqjs-qp-add", "Add condition").appendTo(add).click(function () { if (attr.val()) c.addCondition(attr.val(), op.val(), value.val()); });
		}
		if (o.showPoweredBy) text("div", "eqjs-qp-poweredby", "Conditions of the SQL builder").appendTo(el);
		el.off(".eq").on("dragover.eq", function (ev) { ev.preventDefault(); }).on("drop.eq", function (ev) {
			ev.preventDefault();
			var id = ev.originalEvent.dataTransfer.getData("text/plain");
			if (id) c.addCondition(id, null, "");
		});
	}, {
		clearConditions: function () { EQ.client.query.conditions = []; EQ.client.changed(); },
		clearQuery: function () { EQ.client.clearQuery(); },
		editConditionValue: function () {
			var rows = this.el.find(".eqjs-qp-row"), active = rows.filter(".eqjs-active");
			(active.length ? active : rows.last()).find(".eqjs-qp-value").focus();
		},
		addNewCondition: function (attrId, operatorId) { EQ.client.addCondition(attrId, operatorId, ""); }
	});
})(jQuery);
