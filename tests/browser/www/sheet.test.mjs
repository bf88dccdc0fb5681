// Our small spreadsheet (jqSpreadsheet/jquery.sheet.js with its formula parser, data forms and the
// server component's helper), plain and minified, on a static page that links every file the server's
// spreadsheet links: the calls the server's scripts make, each once with its effect; a table of formulas;
// a table of formulas' references following rows and columns inserted and deleted;
// the fixed table of formulas and typed texts with LibreOffice's values; numbers as the cells show them;
// the JSON and XML forms round trip; texts stay text; a command before the sheet exists does nothing;
// jQuery.print on the same page still prints.
import fs from "node:fs";

export const server = { static: ["www/files", "tests/browser/www/pages"] };

// Formulas with the values LibreOffice Calc gives them over the same cells, and typed texts with what Calc
// makes of them: a fixed table made once by sheet-formulas.make.mjs (it says how), with the cases where the
// sheet keeps to Excel's rule instead (Calc's own value noted beside each).
const calcTable = JSON.parse(fs.readFileSync(new URL("./sheet-formulas.json", import.meta.url), "utf8"));

// References follow rows and columns inserted or deleted, as in every spreadsheet: at or after an insertion
// they move on ($ anchors too) and a range across it grows; after a deletion they move back, a range over it
// shrinks and a deleted cell becomes #REF!; another sheet's references by name follow their sheet. Two sheets
// of ten rows hold r + 1 + 100 * c in A1:E10 (A1 1, B3 103, C5 205); each case writes its formula into F1
// of the sheet given, makes the change on Sheet1 (a call of the sheet, its index counted from 0) and reads
// back the workbook's one formula and its value.
const referenceMoves = [
  // formula, its sheet, the change, the formula after it, its value
  ["=SUM(B3:B6)", 0, ["addRows", 1, 1, true], "=SUM(B4:B7)", 418],
  ["=SUM(B3:B6)", 0, ["addRows", 2, 1, true], "=SUM(B4:B7)", 418],
  ["=SUM(B3:B6)", 0, ["addRows", 3, 2, true], "=SUM(B3:B8)", 418],
  ["=SUM(B3:B6)", 0, ["addRows", 5, 1, false], "=SUM(B3:B6)", 418],
  ["=SUM(B6:B3)", 0, ["addRows", 3, 1, true], "=SUM(B7:B3)", 418],
  ["=$B$3+B$6*$C5", 0, ["addRows", 3, 1, true], "=$B$3+B$7*$C6", 21833],
  ['="B3"&b3', 0, ["addRows", 1, 1, true], '="B3"&b4', "B3103"],
  ["=SUM(B3:B6)", 0, ["controlFactory.addRowMulti", 1, 2, true, false], "=SUM(B5:B8)", 418],
  ["=SUM(B3:B6)", 0, ["controlFactory.addRowMulti", 1, 2, true, true], "=SUM(B3:B6)", 309],
  ["=SUM(B3:B6)", 0, ["deleteRow", 1], "=SUM(B2:B5)", 418],
  ["=SUM(B3:B6)", 0, ["deleteRow", 2], "=SUM(B3:B5)", 315],
  ["=SUM(B3:B6)", 0, ["deleteRow", 3], "=SUM(B3:B5)", 314],
  ["=SUM(B3:B6)", 0, ["deleteRow", 5], "=SUM(B3:B5)", 312],
  ["=SUM(B3:B6)", 0, ["deleteRow", 6], "=SUM(B3:B6)", 418],
  ["=B4*2", 0, ["deleteRow", 3], "=#REF!*2", "#REF!"],
  ["=SUM(B3:B3)+1", 0, ["deleteRow", 2], "=SUM(#REF!)+1", "#REF!"],
  ["=SUM(B2:D2)", 0, ["addColumns", 2, 1, true], "=SUM(B2:E2)", 606],
  ["=$A$1+$E1", 0, ["addColumns", 0, 1, false], "=$A$1+$F1", 402],
  ["=SUM(B2:D2)", 0, ["deleteColumn", 1], "=SUM(B2:C2)", 504],
  ["=$C$2&C2", 0, ["deleteColumn", 2], "=#REF!&#REF!", "#REF!"],
  ["=Sheet1!B3+'Sheet1'!B5+A3", 1, ["deleteRow", 3], "=Sheet1!B3+'Sheet1'!B4+A3", 211],
  ["=Sheet2!A3+B3", 0, ["addRows", 1, 1, true], "=Sheet2!A3+B4", 106]
];

export default async function (page, t) {
  const a = t.assert;
  const prompts = [];
  page.on("dialog", (d) => { prompts.push(d.message()); d.accept(d.type() === "prompt" ? "Renamed" : undefined); });
  const js = (f, arg) => page.evaluate(f, arg);
  // The shown cells of the current sheet, row by row, as text.
  const shown = () => js(() => $("#S_JQ .jSheetTable tr").not(".jSheetHeader").map(function () {
    return [$(this).children("td.jSheetCell").map(function () { return $(this).text(); }).get()];
  }).get());
  const size = () => js(() => S_JQObj.sheetSize());

  for (const variant of ["", "?min"]) {
    await t.step("sheet" + variant, async () => {
      await page.goto(t.url("/sheet.html" + variant));
      await page.waitForFunction(() => document.readyState === "complete" && window.startSheet);
      a.equal(await js(() => typeof $.sheet.makeTable + typeof Raphael + typeof UndoManager + typeof $.fn.nearest +
        typeof $.fn.mousewheel + typeof tsv + typeof Globalize + typeof ZeroClipboard + typeof $.sheet.dts), "functionfunctionfunctionfunctionfunctionobjectobjectfunctionobject");

      // The table of the first render: the default size, empty cells.
      await js(() => startSheet({}, 25, 10));
      a.deepEqual(await size(), { rows: 25, cols: 10 });
      a.equal(await js(() => $("#S_JQ .jSheetBarTop").map(function () { return $(this).text(); }).get().join("")), "ABCDEFGHIJ");

      // Typing into a cell: a value, then a formula over it.
      await js(() => startSheet({ formulaFunctions: [{ TWICE: function (x) { return x * 2; } }], formulaVariables: { rate: 0.5 } }));
      await page.click('#S_JQ td.jSheetCell[data-row="0"][data-col="0"]');
      await page.keyboard.type("3");
      await page.keyboard.press("Enter");
      await page.dblclick('#S_JQ td.jSheetCell[data-row="0"][data-col="1"]');
      await page.keyboard.type("=A1*2");
      await page.keyboard.press("Enter");
      a.deepEqual((await shown())[0], ["3", "6", "", ""]);
      a.equal(await js(() => $.cellLast.row + ":" + $.cellLast.col), "0:1");
      a.equal(await page.inputValue("#S_JQ .jSheetFormula"), "=A1*2");

      // Formulas.
      const formulas = await js(() => {
        $("#S_JQ").setCellValue(1, 0, 0).setCellValue(2, 1, 0).setCellValue(3, 2, 0).setCellValue(10, 0, 1);
        S_JQObj.addSheet({ rows: 2, cols: 2 }, 60, 15);
        $("#S_JQ").setCellValue("from two", 0, 0, 1);
        S_JQObj.switchSheet(0);
        const cases = [["=A1+B1", 11], ["=SUM(A1:A3)", 6], ["=Sheet2!A1", "from two"], ['=IF(A1>2,"y","n")', "n"],
          ['=IF(A3>2,"y","n")', "y"], ["=C4", "#CIRCULAR!"], ["=TWICE(B1)", 20], ["=rate*B1", 5], ["=AVERAGE(A1:A3)", 2],
          ["=MIN(A1:A3)&MAX(A1:A3)", "13"], ["=COUNT(A1:B3)", 4], ["=ROUND(2.345,2)", 2.35], ['=CONCATENATE("a",A2,"b")', "a2b"],
          ["=2^3-4/2", 6], ["=NOPE(1)", "#NAME?"], ["=1/0", "#DIV/0!"], ["=nothing+1", "#NAME?"], ["=Sheet9!A1", "#REF!"], ["=1+", "#ERROR!"]];
        return cases.map(([f, want]) => {
          $("#S_JQ").setCellFormula(f, 3, 2);
          return [f, $("#S_JQ").getCellValue(3, 2), want];
        });
      });
      for (const [f, got, want] of formulas) a.deepEqual(got, want, f);
      // The table of formulas: each formula's value (its type and content) as Calc (or Excel) has it; a
      // number to 15 significant digits. Then what a text typed into a cell is to a formula.
      const table = await js((t) => {
        startSheet({}, 12, 8);
        const ref = (name) => [+name.slice(1) - 1, name.charCodeAt(0) - 65];
        for (const [name, v] of t.fixture) {
          const [r, c] = ref(name);
          if (v && v.formula) $("#S_JQ").setCellFormula(v.formula, r, c); else $("#S_JQ").setCellValue(v, r, c);
        }
        const kind = (v) => typeof v === "number" ? "number" : typeof v === "boolean" ? "boolean" : /^#[A-Z\/0-9]+[!?]$/.test(v) ? "error" : "text";
        const out = t.formulas.concat(t.excel).map(([f]) => {
          $("#S_JQ").setCellFormula(f, 0, 7);
          const v = $("#S_JQ").getCellValue(0, 7);
          return [f, kind(v), typeof v === "number" ? Number(v.toPrecision(15)) : v];
        });
        $("#S_JQ").setCellFormula("=G1", 0, 7);
        for (const [text] of t.typed) {
          S_JQObj.commit(0, 6, text);
          const v = $("#S_JQ").getCellValue(0, 7);
          out.push([text, kind(v), v]);
        }
        return out;
      }, calcTable);
      const want = calcTable.formulas.concat(calcTable.excel.map((e) => e.slice(0, 3)), calcTable.typed);
      a.equal(table.length, want.length);
      for (let i = 0; i < want.length; i++) a.deepEqual(table[i], want[i], want[i][0]);

      // Numbers as the sheet shows them: 15 significant digits in a cell without a format, a cell type's
      // format with its decimals rounded on the decimal value; a typed text as typed. The formula bar shows a
      // number with 15 significant digits too.
      const display = await js(() => {
        startSheet({}, 12, 4);
        const cases = [[0.1 + 0.2, null, "0.3"], [12120.960000000001, null, "12120.96"], [1 / 3, null, "0.333333333333333"],
          [1e20, null, "1E+20"], [-1.5e-20, null, "-1.5E-20"], [123456789012345, null, "123456789012345"], [true, null, "TRUE"],
          [3.6, "number", "3.60"], [1.005, "number", "1.01"], [-2.385, "number", "-2.39"], [12120.960000000001, "number", "12120.96"],
          [-5, "currency", "-$5.00"], [2.675, "currency", "$2.68"], [0.125, "percent", "12.5%"], [0.07, "percent", "7%"],
          ["3.60", null, "3.60"], ["5%", null, "5%"], ["2.5", "number", "2.50"], ["5%", "number", "0.05"], ["abc", "number", "abc"]];
        const out = [];
        cases.forEach(([value, type, shown], i) => {
          $("#S_JQ").setCellValue(value, i % 12, Math.floor(i / 12));
          S_JQObj.select(i % 12, Math.floor(i / 12));
          if (type) S_JQObj.cellTypeToggle(type);
          out.push([value, type, $('#S_JQ td.jSheetCell[data-row="' + (i % 12) + '"][data-col="' + Math.floor(i / 12) + '"]').text(), shown]);
        });
        $("#S_JQ").setCellFormula("=0.1+0.2", 0, 3);
        S_JQObj.select(0, 3);
        const formulaCell = $('#S_JQ td.jSheetCell[data-row="0"][data-col="3"]').text();
        $("#S_JQ").setCellValue(0.1 + 0.2, 1, 3);
        S_JQObj.select(1, 3);
        return { out: out, formulaCell: formulaCell, bar: $("#S_JQ .jSheetFormula").val() };
      });
      for (const [value, type, got, shown] of display.out) a.equal(got, shown, value + " " + type);
      a.deepEqual([display.formulaCell, display.bar], ["0.3", "0.3"]);
      await js(() => startSheet({ formulaFunctions: [{ TWICE: function (x) { return x * 2; } }], formulaVariables: { rate: 0.5 } }));
      await js(() => { $("#S_JQ").setCellValue(1, 0, 0).setCellValue(2, 1, 0).setCellValue(3, 2, 0).setCellValue(10, 0, 1);
        S_JQObj.addSheet({ rows: 2, cols: 2 }, 60, 15); S_JQObj.switchSheet(0); S_JQObj.select(0, 1); });

      // A cell that needs itself through another shows the error, the other too.
      await js(() => { $("#S_JQ").setCellFormula("=D6", 4, 3).setCellFormula("=D5", 5, 3); });
      a.deepEqual(await js(() => [$("#S_JQ").getCellValue(4, 3), $("#S_JQ").getCellValue(5, 3)]), ["#CIRCULAR!", "#CIRCULAR!"]);

      // Texts and the developer's HTML.
      await js(() => { $("#S_JQ").setCellValue("</script><img src=x onerror=alert(1)>", 1, 1).setCellHtml("<b>bold</b>", 2, 1); });
      a.equal(await js(() => $("#S_JQ .jSheetTable img").length), 0);
      a.equal(await page.textContent('#S_JQ td.jSheetCell[data-row="1"][data-col="1"]'), "</script><img src=x onerror=alert(1)>");
      a.equal(await js(() => $('#S_JQ td.jSheetCell[data-row="2"][data-col="1"] b').text()), "bold");

      // Undo and redo of the last edit.
      await js(() => $("#S_JQ").setCellValue("new", 0, 3));
      await js(() => S_JQObj.undo.manager.undo());
      a.equal((await shown())[0][3], "");
      await js(() => S_JQObj.undo.manager.redo());
      a.equal((await shown())[0][3], "new");

      // Sheets: new, add, switch, rename, delete.
      await js(() => startSheet({ sheetAdd: function (e, jS, i) { events.push(["add", i]); }, sheetSwitch: function (e, jS, i) { events.push(["switch", i]); },
        sheetRename: function (e, jS, i) { events.push(["rename", i]); }, sheetDelete: function (e, jS, i) { events.push(["delete", i]); },
        sheetAddRow: function (e, jS, i, before, qty) { events.push(["row", i, before, qty]); },
        sheetDeleteRow: function (e, jS, i) { events.push(["delrow", i]); }, sheetDeleteColumn: function (e, jS, i) { events.push(["delcol", i]); },
        sheetAddColumn: function (e, jS, i, before, qty) { events.push(["col", i, before, qty]); } }));
      await js(() => { events.length = 0; S_JQObj.newSheet(); S_JQObj.addSheet({ rows: 3, cols: 2 }, 50, 20); S_JQObj.switchSheet(1); });
      a.deepEqual(await js(() => $("#S_JQ .jSheetTab").map(function () { return $(this).text(); }).get()), ["Sheet1", "Sheet2", "Sheet3"]);
      await js(() => S_JQObj.sheetTab());
      a.equal(await page.textContent("#S_JQ .jSheetTab.ui-state-active"), "Renamed");
      await js(() => S_JQObj.deleteSheet(2));
      a.deepEqual(await js(() => $("#S_JQ .jSheetTab").map(function () { return $(this).text(); }).get()), ["Sheet1", "Renamed"]);
      await js(() => S_JQObj.deleteSheet());
      a.deepEqual(await js(() => [S_JQObj.sheets.length, S_JQObj.i]), [1, 0]);

      // Rows and columns: added (one, several, before, at the last cell), deleted, hidden and shown.
      a.deepEqual(await size(), { rows: 6, cols: 4 });
      await js(() => { S_JQObj.controlFactory.addRow(null, true); S_JQObj.controlFactory.addRow(1, true); S_JQObj.controlFactory.addRowMulti(0, 2, false, true);
        S_JQObj.controlFactory.addColumn($.cellLast.col, false); S_JQObj.controlFactory.addColumnMulti(null, 2, true, false); });
      a.deepEqual(await size(), { rows: 10, cols: 7 });
      await js(() => { S_JQObj.deleteRow(); S_JQObj.deleteRow(3); S_JQObj.deleteColumn(); S_JQObj.deleteColumn(0); });
      a.deepEqual(await size(), { rows: 8, cols: 5 });
      a.deepEqual(await js(() => events), [["add", 1], ["add", 2], ["switch", 1], ["rename", 1], ["delete", 2], ["delete", 1],
        ["row", 6, false, 1], ["row", 1, true, 1], ["row", 1, false, 2], ["col", 2, false, 1], ["col", 5, false, 2],
        ["delrow", 0], ["delrow", 3], ["delcol", 0], ["delcol", 0]]);
      await js(() => { S_JQObj.toggleHide.row(); S_JQObj.toggleHide.column(); });
      a.deepEqual(await js(() => [$("#S_JQ .jSheetTable tr:hidden").length, $("#S_JQ .jSheetBarTop:hidden").length]), [1, 1]);
      await js(() => { S_JQObj.toggleHide.rowShowAll(); S_JQObj.toggleHide.columnShowAll(); });
      a.deepEqual(await js(() => [$("#S_JQ .jSheetTable tr:hidden").length, $("#S_JQ .jSheetBarTop:hidden").length]), [0, 0]);

      // Formulas after rows and columns inserted and deleted (the table above); one undo takes back a
      // deletion on both sheets, a redo makes it again.
      const moved = await js((cases) => {
        const grid = (title) => ({ title: title, rows: Array.from({ length: 10 }, (_, r) =>
          ({ columns: Array.from({ length: 6 }, (_, c) => (c < 5 ? { value: r + 1 + 100 * c } : {})) })) });
        const formulas = () => S_JQObj.sheets.flatMap((s) => s.rows.flatMap((row) => row.filter((c) => c.formula).map((c) => ["=" + c.formula, c.value])));
        const run = ([formula, on, [call, ...args]]) => {
          startSheet({});
          S_JQObj.load([grid("Sheet1"), grid("Sheet2")]);
          $("#S_JQ").setCellFormula(formula, 0, 5, on);
          S_JQObj.switchSheet(0);
          const path = call.split("."), fn = path.reduce((o, k) => o[k], S_JQObj);
          fn.apply(path.length > 1 ? S_JQObj[path[0]] : S_JQObj, args);
          return formulas();
        };
        const out = cases.map((c) => [c[0], c[2].join(" "), run(c)]);
        run(cases.find((c) => c[1] === 1));
        S_JQObj.undo.manager.undo();
        const undone = [S_JQObj.sheetSize(0).rows, formulas()];
        S_JQObj.undo.manager.redo();
        return { out: out, undone: undone, redone: [S_JQObj.sheetSize(0).rows, formulas()] };
      }, referenceMoves);
      for (let i = 0; i < referenceMoves.length; i++) {
        const [formula, , , want, value] = referenceMoves[i];
        a.deepEqual(moved.out[i], [formula, referenceMoves[i][2].join(" "), [[want, value]]], moved.out[i][0] + " " + moved.out[i][1]);
      }
      a.deepEqual(moved.undone, [10, [["=Sheet1!B3+'Sheet1'!B5+A3", 211]]]);
      a.deepEqual(moved.redone, [9, [["=Sheet1!B3+'Sheet1'!B4+A3", 211]]]);

      // Styles (the pairs the server writes, the words it passes, a class of the developer's at a cell), cell types.
      await js(() => {
        startSheet({});
        $("#S_JQ").setCellValue(0.25, 0, 0).setCellValue(5, 1, 0);
        S_JQObj.cellStyleToggle("styleBold");
        S_JQObj.cellStyleToggle("styleLeft", "styleCenter styleRight");
        S_JQObj.cellStyleToggle("styleRight", "styleLeft styleCenter");
        S_JQObj.cellStyleToggle("up"); S_JQObj.cellStyleToggle("up"); S_JQObj.cellStyleToggle("down");
        S_JQObj.cellStyleToggle("styleWrap");
        var tds = S_JQObj.getTd(S_JQObj.i, 1, 0);
        S_JQObj.ToggleCellStyle("mine", null, tds);
        S_JQObj.cellTypeToggle("percent");
      });
      a.equal(await js(() => $('#S_JQ td.jSheetCell[data-row="0"][data-col="0"]').attr("class")),
        "jSheetCell styleBold styleRight styleFontSize12 styleWrap jSheetSelected ui-state-highlight");
      a.equal(await js(() => $('#S_JQ td.jSheetCell[data-row="1"][data-col="0"]').attr("class")), "jSheetCell mine");
      a.equal((await shown())[0][0], "25%");
      await js(() => { S_JQObj.cellTypeToggle(null); S_JQObj.cellStyleToggle("styleBold"); });
      a.equal((await shown())[0][0], "0.25");
      a.equal(await js(() => $('#S_JQ td.jSheetCell[data-row="0"][data-col="0"]').hasClass("styleBold")), false);

      // Filling down from a cell, merging, finding, the read-only switch and the full screen.
      await js(() => { var cells = S_JQObj.getCell(1, 0, 0); S_JQObj.select(1, 0, 3, 0); S_JQObj.fillUpOrDown(false, null, cells); });
      a.deepEqual((await shown()).slice(1, 4).map((r) => r[0]), ["5", "5", "5"]);
      await js(() => { S_JQObj.select(0, 1, 1, 2); S_JQObj.merge(); });
      a.deepEqual(await js(() => { var td = $('#S_JQ td.jSheetCell[data-row="0"][data-col="1"]')[0]; return [td.rowSpan, td.colSpan]; }), [2, 2]);
      await js(() => S_JQObj.unmerge());
      a.equal(await js(() => $('#S_JQ td.jSheetCell[data-row="0"][data-col="1"]')[0].colSpan), 1);
      await js(() => { $("#S_JQ").setCellValue("a needle", 4, 2); S_JQObj.select(0, 0); S_JQObj.cellFind("NEED"); });
      a.equal(await js(() => $.cellLast.row + ":" + $.cellLast.col), "4:2");
      await js(() => S_JQObj.toggleState());
      await page.dblclick('#S_JQ td.jSheetCell[data-row="4"][data-col="3"]');
      a.equal(await js(() => $("#S_JQ .jSheetCellEditor").length), 0, "read-only: no editor");
      await js(() => { S_JQObj.toggleState(); S_JQObj.toggleFullScreen(); });
      a.equal(await js(() => $("#S_JQ").hasClass("jSheetFullScreen")), true);
      await js(() => { S_JQObj.toggleFullScreen(); S_JQObj.calc(); });

      // The source views; jQuery.print still prints an element on the same page.
      await js(() => $(S_JQObj.tables()).viewSource(true));
      a.match(await page.textContent(".jSheetSourceView pre"), /^<table class="jSheetSource" title="Sheet1">\n<colgroup>/);
      await js(() => $.print(JSON.stringify($.sheet.dts.fromTables.json(S_JQObj))));
      a.match(await page.textContent(".jSheetSourceView pre"), /^\[\{"title":"Sheet1","metadata":\{"widths":\[80,80,80,80\]\}/);
      await js(() => $(".jSheetSourceView").remove());
      const frames = await js(() => { $.print("#S_JQ"); return $("iframe").length; });
      a.ok(frames >= 1, "jQuery.print made its frame");

      // JSON and XML round trips give equal sheets, formulas and styles.
      const trips = await js(() => {
        startSheet({});
        $("#S_JQ").setCellValue(2, 0, 0).setCellValue('a "quoted" <b>&', 0, 1).setCellFormula("=A1*3", 1, 0);
        S_JQObj.select(1, 0); S_JQObj.cellStyleToggle("styleItalics"); S_JQObj.cellTypeToggle("currency");
        S_JQObj.addSheet({ rows: 2, cols: 3 }, 40, 12); $("#S_JQ").setCellFormula("=Sheet1!A2+1", 0, 0, 1);
        var json = JSON.stringify($.sheet.dts.fromTables.json(S_JQObj)), xml = $.sheet.dts.fromTables.xml(S_JQObj);
        var viaJson, viaXml;
        ZQSpreadSheetImport("#S_JQ", json, "json"); viaJson = JSON.stringify($.sheet.dts.fromTables.json(S_JQObj));
        ZQSpreadSheetImport("#S_JQ", xml, "xml"); viaXml = JSON.stringify($.sheet.dts.fromTables.json(S_JQObj));
        return { json: json, viaJson: viaJson, viaXml: viaXml, xml: xml, shown: $('#S_JQ td.jSheetCell[data-row="1"][data-col="0"]').text() };
      });
      a.equal(trips.viaJson, trips.json);
      a.equal(trips.viaXml, trips.json);
      a.equal(trips.shown, "$6.00");
      a.match(trips.xml, /^<spreadsheets><spreadsheet title="Sheet1"><metadata><widths><width>80<\/width>/);
      a.match(trips.xml, /<column><value>a "quoted" &lt;b&gt;&amp;<\/value><\/column>/);
      a.deepEqual(JSON.parse(trips.json)[1].rows[0].columns[0], { formula: "=Sheet1!A2+1", value: 7 });

      // An imported text stays text; a bad text is refused and loses nothing.
      await js(() => ZQSpreadSheetImport("#S_JQ", JSON.stringify([{ title: "<i>T</i>", rows: [{ columns: [{ value: "</script><img src=x onerror=alert(1)>" }] }] }]), "json"));
      a.equal(await page.textContent('#S_JQ td.jSheetCell[data-row="0"][data-col="0"]'), "</script><img src=x onerror=alert(1)>");
      a.equal(await page.textContent("#S_JQ .jSheetTab"), "<i>T</i>");
      a.equal(await js(() => $("#S_JQ img, #S_JQ i").length), 0);
      a.equal(await js(() => ZQSpreadSheetImport("#S_JQ", "<not xml", "xml")), false);
      a.equal(await page.textContent("#S_JQ .jSheetTab"), "<i>T</i>");

      // The export posts the text and the server's id, trimmed when asked.
      await js(() => { startSheet({}); $("#S_JQ").setCellValue(1, 0, 0); posts.length = 0; ZQSpreadSheetExport("#S_JQ", "/x/ExportData", "ID1", true, "json"); });
      a.deepEqual(await js(() => posts), [{ url: "/x/ExportData", pairs: [
        { name: "ssdata", value: '[{"title":"Sheet1","metadata":{"widths":[80,80,80,80]},"rows":[{"height":18,"columns":[{"value":1}]}]}]' },
        { name: "fn", value: "ID1" }] }]);

      // The options as a user sees them.
      await js(() => startSheet({ title: "My <b>sheets</b>", editableNames: false }));
      a.equal(await page.textContent("#S_JQ .jSheetTitle"), "My <b>sheets</b>");
      a.equal(await js(() => $("#S_JQ .jSheetTitle b").length), 0);
      await js(() => S_JQObj.sheetTab());
      a.equal(await page.textContent("#S_JQ .jSheetTab"), "Sheet1", "names not editable: no rename");
      await js(() => startSheet({ titleFn: function (jS) { return "Sheets: " + jS.sheets.length; } }));
      a.equal(await page.textContent("#S_JQ .jSheetTitle"), "Sheets: 1");
      await js(() => startSheet({ calcOff: true }));
      await js(() => { $("#S_JQ").setCellValue(4, 0, 0).setCellFormula("=A1*2", 0, 1); S_JQObj.calc(); });
      a.equal((await shown())[0][1], "", "calcOff: formulas stay uncalculated");
      await js(() => startSheet({ lockFormulas: true }));
      await js(() => { $("#S_JQ").setCellValue(4, 0, 0).setCellFormula("=A1*2", 0, 1); S_JQObj.select(0, 1); });
      a.equal(await page.inputValue("#S_JQ .jSheetFormula"), "8", "lockFormulas: the bar shows the value");
      await page.dblclick('#S_JQ td.jSheetCell[data-row="0"][data-col="1"]');
      a.equal(await js(() => $("#S_JQ .jSheetCellEditor").length), 0, "lockFormulas: a formula is not edited");
      await js(() => startSheet({ editable: false }));
      await page.dblclick('#S_JQ td.jSheetCell[data-row="0"][data-col="0"]');
      a.deepEqual(await js(() => [$("#S_JQ .jSheetCellEditor").length, $("#S_JQ .jSheetTabAdd").length, $("#S_JQ .jSheetFiller").length]), [0, 0, 0]);
      await js(() => startSheet({ minSize: { row: 8, col: 6 }, frozenAt: { row: 1, col: 1 } }));
      a.deepEqual(await size(), { rows: 8, cols: 6 });
      a.deepEqual(await js(() => [$('#S_JQ td.jSheetCell[data-row="0"][data-col="3"]').css("position"),
        $('#S_JQ td.jSheetCell[data-row="3"][data-col="0"]').css("position"), $('#S_JQ td.jSheetCell[data-row="3"][data-col="3"]').css("position")]),
        ["sticky", "sticky", "relative"]);
      // A column made wider by its header's edge; a value filled down by the selection's handle.
      await js(() => startSheet({ contextmenuCell: [{ "Say hi": function (jS) { window.said = [this.id, jS.selection.r1]; } }] }));
      const edge = await page.locator('#S_JQ td.jSheetBarTop[data-col="0"] .jSheetResize').boundingBox();
      await page.mouse.move(edge.x + 2, edge.y + 5);
      await page.mouse.down();
      await page.mouse.move(edge.x + 42, edge.y + 5, { steps: 4 });
      await page.mouse.up();
      a.equal(await js(() => S_JQObj.sheet().widths[0]), 120);
      await js(() => { $("#S_JQ").setCellValue(7, 0, 0); S_JQObj.select(0, 0); });
      const handle = await page.locator("#S_JQ .jSheetFiller").boundingBox();
      const target = await page.locator('#S_JQ td.jSheetCell[data-row="3"][data-col="0"]').boundingBox();
      await page.mouse.move(handle.x + 2, handle.y + 2);
      await page.mouse.down();
      await page.mouse.move(target.x + 10, target.y + 5, { steps: 4 });
      await page.mouse.up();
      a.deepEqual((await shown()).slice(0, 5).map((r) => r[0]), ["7", "7", "7", "7", ""]);
      // The cell's context menu runs the developer's function.
      await page.click('#S_JQ td.jSheetCell[data-row="2"][data-col="1"]', { button: "right" });
      a.equal(await page.textContent("#S_JQ .jSheetMenu li"), "Say hi");
      await page.click("#S_JQ .jSheetMenu li");
      a.deepEqual(await js(() => window.said), ["S_JQ", 2]);
      // The bars' own menus: a column inserted before B from its header, a row deleted from its number.
      // A formula over the cells follows them.
      await js(() => { startSheet({}); $("#S_JQ").setCellValue("b", 0, 1).setCellValue("second", 1, 0).setCellFormula("=B1&A2", 3, 0); });
      await page.click('#S_JQ td.jSheetBarTop[data-col="1"]', { button: "right" });
      a.deepEqual(await js(() => $("#S_JQ .jSheetMenu li").map(function () { return $(this).text(); }).get()),
        ["Insert column before", "Insert column after", "Delete column", "Hide column"]);
      await page.click("#S_JQ .jSheetMenu li >> nth=0");
      a.deepEqual((await shown())[0], ["", "", "b", "", ""]);
      a.deepEqual(await js(() => [S_JQObj.getCell(3, 0).formula, $("#S_JQ").getCellValue(3, 0)]), ["C1&A2", "bsecond"]);
      await page.click('#S_JQ td.jSheetBarLeft[data-row="0"]', { button: "right" });
      await page.click("#S_JQ .jSheetMenu li >> nth=2");
      a.deepEqual((await shown())[0], ["second", "", "", "", ""]);
      a.deepEqual(await js(() => [S_JQObj.getCell(2, 0).formula, $("#S_JQ").getCellValue(2, 0)]), ["#REF!&A1", "#REF!"]);
      await js(() => startSheet({ barMenus: false }));
      await page.click('#S_JQ td.jSheetBarTop[data-col="1"]', { button: "right" });
      a.equal(await js(() => $("#S_JQ .jSheetMenu").length), 0);
      // A tab dragged onto another moves its sheet.
      await js(() => { events.length = 0; startSheet({ sheetTabSortStart: function (e, jS, E, ui) { events.push(["start", ui.item.text(), E.type]); },
        sheetTabSortUpdate: function (e, jS, E, ui) { events.push(["update", ui.item.text(), ui.from, ui.to]); } });
        S_JQObj.addSheet({ rows: 2, cols: 2 }); S_JQObj.addSheet({ rows: 2, cols: 2 }); $("#S_JQ").setCellFormula("=Sheet3!A1+1", 0, 0, 0); });
      await page.dragAndDrop('#S_JQ .jSheetTab[data-sheet="2"]', '#S_JQ .jSheetTab[data-sheet="0"]');
      a.deepEqual(await js(() => $("#S_JQ .jSheetTab").map(function () { return $(this).text(); }).get()), ["Sheet3", "Sheet1", "Sheet2"]);
      a.deepEqual(await js(() => events), [["start", "Sheet3", "mousedown"], ["update", "Sheet3", 2, 0]]);
      a.equal(await js(() => $("#S_JQ").getCellValue(0, 0, 1)), 1, "a reference by title follows its sheet");
      // The grip at the sheet's lower right corner resizes the whole sheet, down to a least size; none
      // without resizableSheet, and hidden in full screen.
      await js(() => startSheet({}));
      const dragGrip = async (dx, dy) => {
        const grip = await page.locator("#S_JQ > .jSheetSizer").boundingBox();
        await page.mouse.move(grip.x + 6, grip.y + 6);
        await page.mouse.down();
        await page.mouse.move(grip.x + 6 + dx, grip.y + 6 + dy, { steps: 4 });
        await page.mouse.up();
        return js(() => [$("#S_JQ").outerWidth(), $("#S_JQ").outerHeight()]);
      };
      a.deepEqual(await dragGrip(60, 40), [700, 400]);
      a.deepEqual(await dragGrip(-900, -900), [120, 80]);
      await js(() => S_JQObj.toggleFullScreen());
      a.equal(await js(() => $("#S_JQ > .jSheetSizer").is(":visible")), false);
      await js(() => { S_JQObj.toggleFullScreen(); $("#S_JQ").css({ width: "100%", height: "100%" }); startSheet({ resizableSheet: false }); });
      a.equal(await js(() => $("#S_JQ .jSheetSizer").length), 0);

      // The selection models: a drag from B2 to C4, a shift-click on D5, shift+up, then Enter in the range
      // and on a single cell. Each step gives the range, then the active cell as the name box, the
      // highlight and $.cellLast show it ("edit X": Enter opened X's editor).
      const cellAt = (name) => '#S_JQ td.jSheetCell[data-row="' + (+name.slice(1) - 1) + '"][data-col="' + (name.charCodeAt(0) - 65) + '"]';
      const centre = async (name) => { const b = await page.locator(cellAt(name)).boundingBox(); return [b.x + b.width / 2, b.y + b.height / 2]; };
      const selState = () => js(() => {
        const name = (r, c) => String.fromCharCode(65 + c) + (r + 1), sel = S_JQObj.selection, $hi = $("#S_JQ td.ui-state-highlight");
        const $ed = $("#S_JQ .jSheetCellEditor").closest("td");
        if ($ed.length) return "edit " + name(+$ed.attr("data-row"), +$ed.attr("data-col"));
        return [name(sel.r1, sel.c1) + ":" + name(sel.r2, sel.c2), $("#S_JQ .jSheetCellName").text(),
          name(+$hi.attr("data-row"), +$hi.attr("data-col")), name($.cellLast.row, $.cellLast.col)].join(" ");
      });
      const models = [
        ["excel", "B2:C4 B2 B2 B2", "B2:D5 B2 B2 B2", "B2:D4 B2 B2 B2", "B2:D4 B3 B3 B3", "A2:A2 A2 A2 A2"],
        ["oo", "B2:C4 C4 C4 C4", "B2:D5 D5 D5 D5", "B2:D4 D4 D4 D4", "B2:D4 B2 B2 B2", "A2:A2 A2 A2 A2"],
        ["gdrive", "B2:C4 B2 B2 B2", "B2:D5 B2 B2 B2", "B2:D4 B2 B2 B2", "edit B2", "edit A1"]
      ];
      for (const [model, ...want] of models) {
        await js((m) => startSheet({ cellSelectModel: m }), model);
        const got = [];
        await page.mouse.move(...(await centre("B2")));
        await page.mouse.down();
        await page.mouse.move(...(await centre("C4")), { steps: 5 });
        await page.mouse.up();
        got.push(await selState());
        await page.click(cellAt("D5"), { modifiers: ["Shift"] });
        got.push(await selState());
        await page.keyboard.press("Shift+ArrowUp");
        got.push(await selState());
        await page.keyboard.press("Enter");
        got.push(await selState());
        await page.keyboard.press("Escape");
        await page.click(cellAt("A1"));
        await page.keyboard.press("Enter");
        got.push(await selState());
        await page.keyboard.press("Escape");
        a.deepEqual(got, want, model);
      }
      // Enter walks the range column by column and wraps; shift+Enter walks back; a right-click inside the
      // range keeps it, outside it selects the cell alone.
      await js(() => { startSheet({}); S_JQObj.select(0, 0, 1, 1); });
      await page.focus("#S_JQ .jSheetPane");
      const walk = [];
      for (const key of ["Enter", "Enter", "Enter", "Enter", "Shift+Enter"]) { await page.keyboard.press(key); walk.push(await selState()); }
      a.deepEqual(walk, ["A1:B2 A2 A2 A2", "A1:B2 B1 B1 B1", "A1:B2 B2 B2 B2", "A1:B2 A1 A1 A1", "A1:B2 B2 B2 B2"]);
      await page.click(cellAt("B1"), { button: "right" });
      a.equal(await selState(), "A1:B2 B2 B2 B2");
      await page.click(cellAt("C3"), { button: "right" });
      a.equal(await selState(), "C3:C3 C3 C3 C3");

      // The events and their arguments.
      await js(() => { events.length = 0; startSheet({
        sheetOpen: function (e, jS, i) { events.push(["open", i]); }, sheetAllOpened: function (e, jS) { events.push(["all", jS.sheets.length]); },
        sheetCellEdit: function (e, jS, cell) { events.push(["edit", cell.getAttribute("data-row"), cell.getAttribute("data-col")]); },
        sheetCellEdited: function (e, jS, cell) { events.push(["edited", cell.getAttribute("data-col"), $(cell).text()]); },
        sheetFormulaKeydown: function (e) { events.push(["key", e.type]); },
        sheetCalculation: function (e, jS) { events.push(["calc", jS.i]); },
        sheetSave: function (e, jS, tables) { events.push(["save", tables.length]); },
        sheetFullScreen: function (e, jS, full) { events.push(["full", full]); },
        formulaFunctions: [{ BAD: function () { throw new Error("bad function"); } }],
        error: function (e) { events.push(["error", e.message]); } }); });
      await page.dblclick('#S_JQ td.jSheetCell[data-row="1"][data-col="2"]');
      await page.keyboard.type("x");
      await page.keyboard.press("Enter");
      await page.click('#S_JQ td.jSheetCell[data-row="0"][data-col="0"]');
      await page.focus("#S_JQ .jSheetFormula");
      await page.keyboard.press("End");
      await js(() => { S_JQObj.tables(); S_JQObj.toggleFullScreen(); S_JQObj.toggleFullScreen(); $("#S_JQ").setCellFormula("=BAD()", 0, 3); });
      a.deepEqual(await js(() => events), [["calc", 0], ["open", 0], ["all", 1], ["edit", "1", "2"], ["calc", 0], ["edited", "2", "x"],
        ["key", "sheetFormulaKeydown"], ["save", 1], ["full", true], ["full", false], ["error", "bad function"], ["calc", 0]]);
      a.equal(await js(() => $("#S_JQ").getCellValue(0, 3)), "#ERROR!");

      // A command before the sheet exists did nothing; a pending import waits for the sheet.
      await js(() => { $("#S_JQ").removeData("zqSheet").empty(); ZQSpreadSheetImport("#S_JQ", '[{"title":"Early","rows":[{"columns":[{"value":"x"}]}]}]', "json");
        $("#S_JQ").html($.sheet.makeTable({ rows: 3, cols: 3 }, 80, 18)); window.S_JQObj = $("#S_JQ").sheet({}).getSheet(); });
      a.equal(await page.textContent("#S_JQ .jSheetTab"), "Early");
      a.equal(await page.textContent('#S_JQ td.jSheetCell[data-row="0"][data-col="0"]'), "x");
    });
  }
  a.deepEqual(prompts, ["What would you like the sheet's title to be?", "What would you like the sheet's title to be?"]);
}
