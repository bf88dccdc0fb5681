/*
 * The query builder's view (EQ.view): the places outside the three panels (the SQL, the result and the
 * buttons, found by the ids of its options) and the actions that reach the server: load a model or a query,
 * build the SQL, build and "execute". Its function options are called at their moments: "...BeforeSend"
 * before a request, "...Success" with its answer, "errorHandler(statusCode, errorMessage, operation)" on a
 * failure. The SQL arrives escaped for markup; every other text is put in as text.
 */
(function ($) {
	"use strict";
	var EQ = window.EQ = window.EQ || {};

	function call(fn, self, args) { return typeof fn === "function" ? fn.apply(self, args || []) : undefined; }
	function place(id) { return EQ.byId(id); }

	EQ.view = {
		options: {},
		ready: false,
		init: function (options) {
			var v = this, o = v.options = $.extend({ rebuildQueryOnChange: true }, options || {});
			place(o.clearQueryButtonId).off(".eq").on("click.eq", function () { EQ.client.clearQuery(); });
			place(o.loadQueryButtonId).off(".eq").on("click.eq", function () { v.loadQuery({}); });
			place(o.saveQueryButtonId).off(".eq").on("click.eq", function () { EQ.client.saveQuery({}); });
			place(o.executeQueryButtonId).off(".eq").on("click.eq", function () { v.buildAndExecute(); });
			v.ready = true;
		},
		loadModel: function (args) { return EQ.client.loadModel((args || {}).modelName); },
		loadQuery: function (args) {
			var o = this.options, v = this, name = (args || {}).queryName || o.tempQueryFileName || EQ.client.options.defaultQueryName;
			call(o.loadQueryBeforeSend, v);
			return EQ.request(EQ.client.options.loadQueryUrl, { queryName: name }, "LoadQuery", function (query) {
				EQ.client.setQuery(query);
				call(o.loadQuerySuccess, v, [query]);
			});
		},
		// The SQL of the query into the SQL place; the service's error as text.
		showStatement: function (answer) {
			var sql = place(this.options.sqlPanelId);
			if (!answer) sql.text("");
			else if (answer.error) sql.text(answer.error);
			else sql.html(answer.statement || "");
		},
		buildQuery: function () {
			var o = this.options, v = this;
			call(o.buildQueryBeforeSend, v);
			return EQ.request(EQ.client.options.buildQueryUrl, { queryJson: JSON.stringify(EQ.client.getQuery()) }, "BuildQuery",
				function (answer) {
					v.showStatement(answer);
					call(o.buildQuerySuccess, v, [answer]);
				});
		},
		buildAndExecute: function () {
			var o = this.options, v = this;
			call(o.buildAndExecuteBeforeSend, v);
			return EQ.request(EQ.client.options.executeQueryUrl, { queryJson: JSON.stringify(EQ.client.getQuery()) }, "ExecuteQuery",
				function (answer) {
					v.showStatement(answer);
					v.showResult(answer && answer.resultSet);
					call(o.buildAndExecuteSuccess, v, [answer]);
				});
		},
		// A result set {"columns":[...], "rows":[[...]]} as a table; nothing run shows as such.
		showResult: function (set) {
			var box = place(this.options.resultPanelId).empty();
			if (!set || !set.rows || !set.rows.length) {
				$("<div class='eqv-noresult'>").text("No result rows").appendTo(box);
				return;
			}
			var table = $("<table class='eqv-result'>").appendTo(box), head = $("<tr>").appendTo($("<thead>").appendTo(table));
			$.each(set.columns || [], function (i, c) { $("<th>").text(c).appendTo(head); });
			var body = $("<tbody>").appendTo(table);
			$.each(set.rows, function (i, r) {
				var tr = $("<tr>").appendTo(body);
				$.each(r, function (j, cell) { $("<td>").text(cell == null ? "" : String(cell)).appendTo(tr); });
			});
		}
	};
})(jQuery);
