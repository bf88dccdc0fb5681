// A control of the form edits a column of a cell-editing jqGrid 4.6 (plain and minified) with the
// event functions the server writes: it moves into each cell opened for editing with that cell's
// value, and out again when the cell is saved, given up (Escape or an unchanged save) or the rows
// reload, so that one control edits cell after cell with its data and handlers intact. In row editing
// the control goes back into the page (hidden) before the plugin writes a row's cells again.
export const server = { static: ["www/files", "tests/browser/www/pages"] };

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  for (const variant of ["", "?min"]) {
    await t.settled();
    await page.goto(t.url("/grid-formatters.html" + variant));
    await page.waitForFunction(() => document.readyState === "complete");
    await page.addScriptTag({ url: t.url("/grid-editcontrol.js") });
    const steps = await page.evaluate(() => {
      const S = window.zqServerEditing;
      const g = $("#GRID1_JQ");
      g.jqGrid($.extend({
        datatype: "local", rowNum: 10, height: "auto", cellEdit: true, cellsubmit: "clientArray",
        data: [{ id: "a", Name: "Ann", Status: "1" }, { id: "b", Name: "Bob", Status: "3" }],
        colNames: ["Name", "Status"],
        colModel: [
          { name: "Name" },
          { name: "Status", editable: true, edittype: "custom", editoptions: S.editoptions },
        ],
      }, S.options));
      window.__changes = 0;
      $("#EDITOR select").data("token", "kept").bind("change", function () { window.__changes++; });
      const state = (col = 1) => {
        const el = document.getElementById("EDITOR") || (window.GRID1_ctrlhtml_1 && window.GRID1_ctrlhtml_1[0]);
        return {
          row: $(el).closest("tr").attr("id") || null,
          held: typeof window.GRID1_ctrlhtml_1 !== "undefined",
          inPage: document.body.contains(el),
          value: $(el).find("select").val(),
          token: $(el).find("select").data("token"),
          cells: ["a", "b"].map((id) => {
            const td = $(document.getElementById(id).cells[col]);
            return td.find(".customelement").length ? "editor" : td.text();
          }),
        };
      };
      const out = {};
      g.jqGrid("editCell", 1, 1, true);
      out.editA = state();
      $("#EDITOR select").val("2").trigger("change");
      g.jqGrid("saveCell", 1, 1);
      out.savedA = state();
      g.jqGrid("editCell", 2, 1, true);
      out.editB = state();
      $("#EDITOR select").val("1").trigger("change");
      // Escape on the control gives up the cell open now (and not the one it edited before).
      $("#EDITOR select").trigger($.Event("keydown", { keyCode: 27, which: 27 }));
      out.restoredB = state();
      g.jqGrid("editCell", 1, 1, true);
      g.jqGrid("saveCell", 1, 1);  // unchanged: the plugin restores the cell
      out.unchangedA = state();
      g.jqGrid("editCell", 2, 1, true);
      g.trigger("reloadGrid");
      out.reloaded = state();
      g.jqGrid("editCell", 2, 1, true);
      out.editAgain = state();
      // The user moves Status before Name: the column goes by its name, not by its old place.
      g.jqGrid("restoreCell", 2, 1);
      g.jqGrid("remapColumns", [1, 0], true);
      g.jqGrid("editCell", 1, 1, true);
      out.movedName = state(0);
      g.jqGrid("restoreCell", 1, 1);
      g.jqGrid("editCell", 1, 0, true);
      out.movedEditA = state(0);
      $("#EDITOR select").val("3").trigger("change");
      // Enter on the control saves the cell open now.
      $("#EDITOR select").trigger($.Event("keydown", { keyCode: 13, which: 13 }));
      out.movedSavedA = state(0);
      g.jqGrid("editCell", 2, 0, true);
      out.movedEditB = state(0);
      g.trigger("reloadGrid");
      out.movedReloaded = state(0);
      out.changes = window.__changes;
      return out;
    });
    const at = (row, value, cells) => ({ row, held: false, inPage: true, value, token: "kept", cells });
    const out = (cells) => ({ row: null, held: true, inPage: false, value: undefined, token: "kept", cells });
    a.deepEqual(steps.editA, at("a", "1", ["editor", "3"]), variant + " edit a");
    a.deepEqual({ ...steps.savedA, value: undefined }, out(["2", "3"]), variant + " saved a");
    a.deepEqual(steps.editB, at("b", "3", ["2", "editor"]), variant + " edit b");
    a.deepEqual({ ...steps.restoredB, value: undefined }, out(["2", "3"]), variant + " restored b");
    a.deepEqual({ ...steps.unchangedA, value: undefined }, out(["2", "3"]), variant + " unchanged a");
    a.deepEqual({ ...steps.reloaded, value: undefined }, out(["2", "3"]), variant + " reloaded");
    a.deepEqual(steps.editAgain, at("b", "3", ["2", "editor"]), variant + " edit after the reload");
    a.deepEqual({ ...steps.movedName, value: undefined }, out(["2", "3"]), variant + " moved: a's name");
    a.deepEqual(steps.movedEditA, at("a", "2", ["editor", "3"]), variant + " moved: edit a");
    a.deepEqual({ ...steps.movedSavedA, value: undefined }, out(["3", "3"]), variant + " moved: saved a");
    a.deepEqual(steps.movedEditB, at("b", "3", ["3", "editor"]), variant + " moved: edit b");
    a.deepEqual({ ...steps.movedReloaded, value: undefined }, out(["3", "3"]), variant + " moved: reloaded");
    a.equal(steps.changes, 3, variant + " the control's handler stays bound");

    // Row editing: the column's custom_element (as the server writes it without cell editing) takes
    // the control from the page and sets its value; giving a row up or saving it puts the control back
    // into the page, hidden, so that the next row takes it in again.
    await t.settled();
    await page.goto(t.url("/grid-formatters.html" + variant));
    await page.waitForFunction(() => document.readyState === "complete");
    await page.addScriptTag({ url: t.url("/grid-editcontrol.js") });
    const rows = await page.evaluate(() => {
      window.EDITORIWCL = {};
      const g = $("#GRID1_JQ");
      g.jqGrid({
        datatype: "local", rowNum: 10, height: "auto", editurl: "clientArray",
        data: [{ id: "a", Name: "Ann", Status: "1" }, { id: "b", Name: "Bob", Status: "3" }],
        colNames: ["Name", "Status"],
        colModel: [
          { name: "Name", editable: true },
          { name: "Status", editable: true, edittype: "custom", editoptions: {
            custom_element: function (value) {
              var ctrl; if (typeof (GRID1_ctrlhtml_1) == "undefined") { ctrl = $("#EDITOR"); } else { ctrl = GRID1_ctrlhtml_1; }
              var div = $("<div/>"); $("#EDITOR select").val(value); var det_html = ctrl.detach(); div.append(det_html);
              ctrl.css({ "position": "relative", "visibility": "inherit", "left": 0, "top": 0 });
              GRID1_ctrlhtml_1 = undefined; return div;
            },
            custom_value: window.zqServerEditing.editoptions.custom_value,
          } },
        ],
      });
      $("#EDITOR select").data("token", "kept");
      const state = () => {
        const el = document.getElementById("EDITOR");
        return { row: $(el).closest("tr").attr("id") || null, inPage: document.body.contains(el),
          visible: $(el).css("visibility"), value: $(el).find("select").val(), token: $(el).find("select").data("token"),
          cells: ["a", "b"].map((id) => g.jqGrid("getCell", id, "Status")) };
      };
      const out = {};
      g.jqGrid("editRow", "a");
      out.editA = state();
      $("#EDITOR select").val("2");
      g.jqGrid("saveRow", "a");
      out.savedA = state();
      g.jqGrid("editRow", "b");
      out.editB = state();
      g.jqGrid("restoreRow", "b");
      out.restoredB = state();
      g.jqGrid("editRow", "a");
      out.editAgain = state();
      return out;
    });
    const inRow = (row, value) => ({ row, inPage: true, visible: "visible", value, token: "kept" });
    const parked = (value) => ({ row: null, inPage: true, visible: "hidden", value, token: "kept" });
    const strip = (s) => ({ row: s.row, inPage: s.inPage, visible: s.visible, value: s.value, token: s.token });
    a.deepEqual(strip(rows.editA), inRow("a", "1"), variant + " row a");
    a.deepEqual(strip(rows.savedA), parked("2"), variant + " row a saved");
    a.deepEqual(rows.savedA.cells, ["2", "3"], variant + " the saved value");
    a.deepEqual(strip(rows.editB), inRow("b", "3"), variant + " row b");
    a.deepEqual(strip(rows.restoredB), parked("3"), variant + " row b given up");
    a.deepEqual(rows.restoredB.cells, ["2", "3"], variant + " row b as it was");
    a.deepEqual(strip(rows.editAgain), inRow("a", "2"), variant + " row a again");
  }
  a.deepEqual(errors, []);
}
