// A control of the form edits a column of a cell-editing jqGrid 4.6 (plain and minified) with the
// event functions the server writes: it moves into each cell opened for editing with that cell's
// value, and out again when the cell is saved, given up (Escape or an unchanged save) or the rows
// reload, so that one control edits cell after cell with its data and handlers intact.
export const server = { static: ["www/files", "tests/browser/www/pages"] };

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  for (const variant of ["", "?min"]) {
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
      const state = () => {
        const el = document.getElementById("EDITOR") || (window.GRID1_ctrlhtml_1 && window.GRID1_ctrlhtml_1[0]);
        return {
          row: $(el).closest("tr").attr("id") || null,
          held: typeof window.GRID1_ctrlhtml_1 !== "undefined",
          inPage: document.body.contains(el),
          value: $(el).find("select").val(),
          token: $(el).find("select").data("token"),
          cells: ["a", "b"].map((id) => {
            const td = $(document.getElementById(id).cells[1]);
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
      g.jqGrid("restoreCell", 2, 1);
      out.restoredB = state();
      g.jqGrid("editCell", 1, 1, true);
      g.jqGrid("saveCell", 1, 1);  // unchanged: the plugin restores the cell
      out.unchangedA = state();
      g.jqGrid("editCell", 2, 1, true);
      g.trigger("reloadGrid");
      out.reloaded = state();
      g.jqGrid("editCell", 2, 1, true);
      out.editAgain = state();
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
    a.equal(steps.changes, 2, variant + " the control's handler stays bound");
  }
  a.deepEqual(errors, []);
}
