// The grid's libraries as laid out (jqGrid 4.6.0 without its CommonJS wrapper, the English locale,
// the add-ons, the column chooser's two lists) and our grid.zq.js, plain and minified, on the desktop
// pages' jQuery 1.8.2 with jQuery UI 1.10.4 and its 1.8 layer: each method the server's grid scripts
// call beyond the plugin's own has its effect on a local grid and a local tree grid.
export const server = { static: ["www/files", "tests/browser/www/pages"] };

export default async function (page, t) {
  const a = t.assert;
  for (const variant of ["", "?min"]) {
    await page.goto(t.url("/grid.html" + variant));
    await page.waitForFunction(() => document.readyState === "complete");

    const made = await page.evaluate(() => {
      const rows = [];
      for (let i = 1; i <= 30; i++) rows.push({ id: "r" + i, name: "Name " + i, amount: i * 10, ctl: "" });
      window.__loadedInFirstComplete = [];
      $("#G").jqGrid({
        datatype: "local", data: rows, rowNum: 10, autoencode: true, pager: "#G_PAGER", height: 230, editurl: "clientArray",
        colNames: ["Name", "Amount", "Control"],
        colModel: [{ name: "name", editable: true, width: 150 }, { name: "amount", width: 80, editable: true },
          { name: "ctl", width: 90 }],
        gridComplete: function () { window.__loadedInFirstComplete.push($(this).getLoaded()); },
      });
      return {
        version: $.jgrid.version || "", wrapper: typeof module === "undefined",
        rows: $("#G tr.jqgrow").length, pager: $("#G_PAGER .ui-pg-table").length > 0,
        en: $.jgrid.defaults.recordtext, V1: $.ui.multiselectV1 === $.ui.multiselect,
        methods: ["getLoadCompleted", "setLoadCompleted", "getResizing", "setResizing", "isLoading", "getLoaded",
          "setAutoRowNum", "handleGboxKeys", "handleKeys", "getManualRowData", "setManualRowData", "setEditingCol", "getEditingCol",
          "getEditingColName", "colNameAt",
          "delInsertRow", "insertNewRow", "colPosToIdx", "saveColWidths", "adjustHeightAfterLoad", "adjustHeightToRows",
          "forEachColTds", "positionCellControl", "positionColCellControls", "positionCellControlByContainer",
          "positionCellControlByName", "setColProps", "updateColumns", "expandNodeByRowId", "collapseNodeByRowId",
          "expandAllNodes", "collapseAllNodes", "GridDestroy", "getGridRowById", "getInd", "saveCell", "gridResize",
          "setGridWidth", "setGridHeight"].filter((m) => typeof $.fn[m] !== "function" || typeof $.fn.jqGrid[m] !== "function"),
      };
    });
    a.deepEqual(made, { version: "4.6.0", wrapper: true, rows: 10, pager: true, en: "View {0} - {1} of {2}", V1: true,
      methods: [] }, variant);

    // The first load: getLoaded is false while its gridComplete runs, true afterwards.
    a.deepEqual(await page.evaluate(() => [window.__loadedInFirstComplete, $("#G").getLoaded()]), [[false], true]);

    // Flags the server scripts keep on the grid.
    const flags = await page.evaluate(() => {
      const g = $("#G"), r = [g.getLoadCompleted(), g.getResizing(), g.isLoading(), g.getManualRowData(),
        g.getEditingCol(), g.getEditingColName()];
      g.setLoadCompleted(false).setResizing(true).setManualRowData(true).setEditingCol(2);
      r.push(g.getLoadCompleted(), g.getResizing(), g.getManualRowData(), g.jqGrid("getEditingCol"),
        g.getEditingColName(), g.colNameAt(1), g.jqGrid("colNameAt", 9));
      g.setLoadCompleted(true).setResizing(false).setManualRowData(false);
      return r;
    });
    a.deepEqual(flags, [true, false, false, false, -1, "", false, true, true, 2, "ctl", "amount", ""]);

    // isLoading is true while a request for rows is under way.
    const loading = await page.evaluate(() => new Promise((resolve) => {
      let during;
      $("#T").jqGrid({
        url: "/gridrows.json", datatype: "json", mtype: "GET", colNames: ["X"], colModel: [{ name: "x" }],
        beforeProcessing: function () { during = $("#T").isLoading(); },
        loadComplete: function () { setTimeout(() => resolve([during, $("#T").isLoading(), $("#T tr.jqgrow").length]), 0); },
      });
    }));
    a.deepEqual(loading, [true, false, 1]);
    // The destroy script's call takes the whole grid box away.
    a.equal(await page.evaluate(() => { $("#T").GridDestroy(); return $("#gbox_T").length + $("#T").length; }), 0);

    // Column positions and widths as the server numbers them.
    const widths = await page.evaluate(() => {
      const g = $("#G");
      g.jqGrid("remapColumns", [1, 0, 2], true, false);
      const r = [g.colPosToIdx(0), g.colPosToIdx(1), g.colPosToIdx(2), g.colPosToIdx(7)];
      r.push(g.saveColWidths("G_COLWIDTHS", g.colPosToIdx(0), 120.4));
      $("#G_COLWIDTHS").val("not json");
      r.push(g.saveColWidths("G_COLWIDTHS", 1, 77));
      r.push(g.saveColWidths("G_COLWIDTHS", 2, 60));
      r.push($("#G_COLWIDTHS").val());
      g.jqGrid("remapColumns", [1, 0, 2], true, false);
      r.push(g.jqGrid("getGridParam", "colModel")[0].name);
      // An input the server wrote again in a callback carries its name only: the widths kept so far stay.
      document.getElementById("G_COLWIDTHS").removeAttribute("id");
      r.push(g.saveColWidths("G_COLWIDTHS", 0, 50));
      r.push(document.getElementsByName("G_COLWIDTHS").length, document.getElementsByName("G_COLWIDTHS")[0].value);
      return r;
    });
    a.deepEqual(widths, [1, 0, 2, 7, '{"w1":120}', '{"w1":77}', '{"w1":77,"w2":60}', '{"w1":77,"w2":60}', "name",
      '{"w1":77,"w2":60,"w0":50}', 1, '{"w1":77,"w2":60,"w0":50}']);

    // Column properties: a label, a width laid out again, hidden and shown.
    const props = await page.evaluate(() => {
      const g = $("#G");
      g.setColProps("amount", { label: "Sum", width: 140 });
      const th = $("#G_amount"), r = [$.trim(th.text()), g.jqGrid("getColProp", "amount").width, th[0].style.width];
      g.jqGrid("setColProps", "amount", { hidden: true });
      r.push(th.is(":visible"));
      g.setColProps("amount", { hidden: false });
      r.push(th.is(":visible"));
      return r;
    });
    a.deepEqual(props, ["Sum", 140, "140px", false, true]);

    // A new row before the second row, its editor started, removed again when never saved.
    const inserted = await page.evaluate(() => {
      const g = $("#G");
      g.insertNewRow(1, 2, "before");
      const ids = g.jqGrid("getDataIDs"), r = [ids.length, ids[1], $("#G_InsertRowID_ input").length > 0];
      g.jqGrid("restoreRow", "G_InsertRowID_");
      g.delInsertRow();
      r.push(g.jqGrid("getDataIDs").length, g.jqGrid("getInd", "G_InsertRowID_"));
      g.insertNewRow(1, 99, "last");
      r.push(g.jqGrid("getDataIDs").slice(-1)[0]);
      g.jqGrid("restoreRow", "G_InsertRowID_");
      g.delInsertRow();
      return r;
    });
    a.deepEqual(inserted, [11, "G_InsertRowID_", true, 10, false, "G_InsertRowID_"]);

    // Inline editing's keys in the grid box and in an editor: Escape gives the edit up, Enter saves it.
    const keys = await page.evaluate(() => {
      const g = $("#G"), r = [g.handleGboxKeys({ keyCode: 27 }), g.handleGboxKeys({ keyCode: 65 })];
      g.jqGrid("editRow", "r1");
      $("#r1 input[name=name]").val("Changed");
      r.push(g.handleKeys({ keyCode: 27 }, $("#r1 input[name=name]")), g.jqGrid("getCell", "r1", "name"));
      g.jqGrid("editRow", "r1");
      $("#r1 input[name=name]").val("Saved <b>");
      r.push(g.handleGboxKeys({ keyCode: 13 }), $("#r1 td[aria-describedby=G_name]").text(), $("#r1 b").length,
        $("#r1 input").length);
      return r;
    });
    a.deepEqual(keys, [true, true, false, "Name 1", false, "Saved <b>", 0, 0]);

    // One key acts once: a second handler of the same key (a control that edited rows before carries
    // one for each) saves nothing more; the next key saves again.
    const once = await page.evaluate(() => {
      const g = $("#G"), saveRow = $.fn.jqGrid.saveRow, saved = [];
      $.fn.jqGrid.saveRow = function (id) { saved.push(id); return false; };  // a save the server refused
      try {
        g.jqGrid("editRow", "r2");
        const input = $("#r2 input[name=name]"), down = $.Event("keydown", { keyCode: 13, target: input[0] });
        const r = [g.handleKeys(down, input), g.handleKeys(down, input), saved.length];
        r.push(g.handleGboxKeys($.Event("keyup", { keyCode: 13, target: $("#G_PAGER")[0] })), saved.join());
        return r;
      } finally {
        $.fn.jqGrid.saveRow = saveRow;
        g.jqGrid("restoreRow", "r2");
      }
    });
    a.deepEqual(once, [false, false, 1, false, "r2,r2"]);

    // Cell controls: each row's cell of a column, and controls placed into them (align 4: right).
    const cells = await page.evaluate(() => {
      const g = $("#G"), seen = [];
      g.forEachColTds("ctl", (i, td) => seen.push(i + ":" + td.attr("aria-describedby")));
      g.positionColCellControls(2, "G", "", 4, [2, 3]);
      const c1 = $("#GCOLREG2X1");
      const r = [seen.length, seen[0], c1.closest("tr").attr("id"), c1.parent().css("text-align"), c1.css("left")];
      const byName = g.positionCellControlByName("GCOLREG2X0", 0, "[0,0]");
      r.push($("#GCOLREG2X0").closest("tr").attr("id"), byName.attr("id"));
      return r;
    });
    a.deepEqual(cells, [10, "0:G_ctl", "r2", "right", "2px", "r1", "GCOLREG2X0"]);

    // The server's calls: the cells' name for the column, the prefix already ending in "COLREG",
    // position texts, alignments by their server numbers, and the row's container answered.
    const placed = await page.evaluate(() => {
      const g = $("#G"), seen = [];
      g.forEachColTds("G_ctl", (i) => seen.push(i));
      const cell = (i) => $("#GCOLREG2X" + i).parent();
      g.positionColCellControls(2, "GCOLREG", "", 0, "center center");
      const r = [seen.length, cell(3).css("text-align"), cell(3).css("vertical-align"), $("#GCOLREG2X3").closest("tr").attr("id")];
      g.positionColCellControls(2, "GCOLREG", "", 2, "right top");
      r.push(cell(3).css("text-align"), cell(3).css("vertical-align"));
      $("#GCOLREG2X4").css("visibility", "hidden");
      const contained = g.positionCellControl("GCOLREG", 2, 4, "", 5, "left top");
      r.push(contained.attr("id"), !!contained[0].Rect, contained.css("visibility"),
        contained.outerWidth() >= cell(4).width() - 1);
      g.positionColCellControls(2, "G", "", 0, "nowhere at all");
      r.push(cell(5).css("text-align"), cell(5).css("vertical-align"));
      return r;
    });
    a.deepEqual(placed, [10, "center", "middle", "r4", "right", "bottom", "GCOLREG2X4", true, "hidden", true, "left", "top"]);

    // Heights: rows per page follow the body; the body follows its rows; a height kept for after a load.
    const heights = await page.evaluate(() => {
      const g = $("#G"), rowH = $("#G tr.jqgrow:first").outerHeight();
      g.jqGrid("setGridHeight", rowH * 4 + 2);
      g.setAutoRowNum();
      const r = [g.jqGrid("getGridParam", "rowNum"), $("#G tr.jqgrow").length];
      g.adjustHeightToRows();
      r.push(Math.abs($("#gview_G .ui-jqgrid-bdiv").height() - rowH * 4) <= 1);
      const dif = $("#gbox_G").height() - $("#gview_G .ui-jqgrid-bdiv").height();
      g.data("update-height-after-load", 300);
      g.adjustHeightAfterLoad(-6);
      r.push(Math.abs($("#gview_G .ui-jqgrid-bdiv").height() - (300 - dif - 6)) <= 1, g.data("update-height-after-load"));
      return r;
    });
    a.deepEqual(heights, [4, 4, true, true, undefined]);

    // The search toolbar's toggle under the name the server writes, on the table element.
    const toolbar = await page.evaluate(() => {
      const g = $("#G");
      g.jqGrid("filterToolbar", {});
      const row = () => $("#gview_G tr.ui-search-toolbar").is(":visible");
      const r = [typeof g[0].toogleToolbar, row()];
      g[0].toogleToolbar();
      r.push(row());
      g[0].toogleToolbar();
      r.push(row());
      return r;
    });
    a.deepEqual(toolbar, ["function", true, false, true]);

    // The column chooser's two lists (ui.multiselect) beside the check-box list's widget.
    const chooser = await page.evaluate(() => {
      $("#CHECKS").multiselect();
      const checks = !!$("#CHECKS").data("ech-multiselect");
      $("#G").jqGrid("columnChooser");
      const dlg = $("#colchooser_G");
      const r = [checks, dlg.find("div.ui-multiselect").length, dlg.find("ul.selected li.ui-element").length];
      dlg.dialog("close");
      return r;
    });
    a.deepEqual(chooser, [true, 1, 3]);

    // The add-ons keep filterGrid and updateGridRows and leave the navigator the plugin's own
    // search dialog (their old one needs a plugin no page links and showed nothing).
    const search = await page.evaluate(() => {
      const r = [typeof $.fn.filterGrid, typeof $.fn.updateGridRows];
      $("#G").jqGrid("searchGrid", { multipleSearch: true });
      r.push($("#searchmodfbox_G").length, $("#fbox_G table.group").length);
      $("#searchmodfbox_G .ui-jqdialog-titlebar-close").click();
      return r;
    });
    a.deepEqual(search, ["function", "function", 1, 1]);

    // The tree grid's node helpers by row id.
    const tree = await page.evaluate(() => {
      $("body").append("<table id='TT'></table>");
      $("#TT").jqGrid({
        datatype: "jsonstring", treeGrid: true, treeGridModel: "adjacency", ExpandColumn: "n",
        treeReader: { level_field: "level", parent_id_field: "parent", leaf_field: "isLeaf", expanded_field: "expanded" },
        datastr: { rows: [
          { id: "1", n: "root", level: 0, parent: null, isLeaf: false, expanded: false },
          { id: "2", n: "child", level: 1, parent: "1", isLeaf: false, expanded: false },
          { id: "3", n: "leaf", level: 2, parent: "2", isLeaf: true, expanded: false }] },
        jsonReader: { repeatitems: false, root: "rows" }, colNames: ["N"], colModel: [{ name: "n" }],
      });
      const shown = () => $("#TT tr.jqgrow:visible").map(function () { return this.id; }).get().join(",");
      const r = [shown()];
      $("#TT").jqGrid("expandNodeByRowId", "1"); r.push(shown());
      $("#TT").expandAllNodes(); r.push(shown());
      $("#TT").collapseNodeByRowId("2"); r.push(shown());
      $("#TT").collapseAllNodes(); r.push(shown());
      return r;
    });
    a.deepEqual(tree, ["1", "1,2", "1,2,3", "1,2", "1"]);
    // The theme's pictures the dialogs and icons asked for arrive before the next page.
    await t.settled();
  }
}
