// The providers page: "Tasks" (twelve task objects of a collection) and "Matrix" (five rows of four numbers
// in the cells provider). Both page; a header click sorts through the page's OnSort and the grid's SortBy,
// again reverses; a cell edit changes the object or the cell on the server; the add form adds a row and the
// delete form removes one (a task with only a title too, exported with its empty cells); bad input in a cell is refused with the server's message; each export downloads a
// spreadsheet that LibreOffice (headless) opens with the grid's rows.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { idle } from "../callbacks.mjs";
import { csvOfSpreadsheets } from "../soffice.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

/** The refused cell edit answers its error on purpose. */
export const acceptStatus = (res) => res.url().includes("ActionCell");
/** A navigation that turns into a download ends as an aborted request. */
export const acceptFailedRequest = (req) =>
  req.failure()?.errorText === "net::ERR_ABORTED" && req.url().includes("ActionExport");

const TASKS = "#GRDTASKS_JQ";
const MATRIX = "#GRDMATRIX_JQ";

/** The texts of a column's cells in a grid. */
const column = (page, grid, col) => page.$$eval(`${grid} tr.jqgrow td[aria-describedby="${grid.slice(1)}_${col}"]`,
  (tds) => tds.map((td) => td.textContent));
/** Waits until the grid's pager shows `n` records. */
const waitRecords = (page, grid, n) => page.waitForFunction(([sel, count]) => {
  const m = /of\s+([\d,]+)/.exec(document.querySelector(`${sel}_PAGER .ui-paging-info`)?.textContent ?? "");
  return (m ? Number(m[1].replace(/,/g, "")) : 0) === count;
}, [grid, n]);
/** Clicks a server button and answers the status label once the callback is done. */
const show = async (page, button) => {
  await page.click(button);
  await idle(page);
  return page.textContent("#LBLSTATUS");
};
/** Clicks a column's header and waits until the grid shows the rows the server sorted. */
const sortBy = async (page, grid, col) => {
  const answered = page.waitForResponse((r) => r.url().includes("ActionGet") && r.url().includes(`sidx=${col}&`));
  await page.click(`#jqgh_${grid.slice(1)}_${col}`);
  const reply = await (await answered).text();
  const firstCell = /<row id="[^"]*"><cell>([^<]*)<\/cell>/.exec(reply)[1];
  await page.waitForFunction(([sel, text]) => $(`${sel} tr.jqgrow:first td:visible:first`).text() === text
    && $(`#load_${sel.slice(1)}`).is(":hidden"), [grid, firstCell]);
};
/** Edits one cell: a click, the new text, Enter; waits for the post to be answered. */
const editCell = async (page, grid, rowId, col, text) => {
  const cell = `${grid} tr[id="${rowId}"] td[aria-describedby="${grid.slice(1)}_${col}"]`;
  await page.click(cell);
  const input = `${cell} input`;
  await page.waitForSelector(input);
  await page.fill(input, text);
  const answered = page.waitForResponse((r) => r.url().includes("ActionCell"));
  await page.press(input, "Enter");
  return answered;
};
/** Adds a row through the add form with the fields `AValues` ([name, text] pairs). */
const addRow = async (page, grid, values) => {
  const id = grid.slice(1);
  await page.click(`#add_${id}`);
  const form = `#editmod${id}`;
  await page.waitForSelector(form, { state: "visible" });
  for (const [name, text] of values) await page.fill(`${form} input#${name}`, text);
  await page.click(`${form} #sData`);
  await page.waitForSelector(form, { state: "hidden" });
};
/** Selects a row by a click on one of its cells (its editor closed again) and deletes it through the form. */
const deleteRow = async (page, grid, rowId, col) => {
  const id = grid.slice(1);
  await page.click(`${grid} tr[id="${rowId}"] td[aria-describedby="${id}_${col}"]`);
  await page.keyboard.press("Escape");
  await page.click(`#del_${id}`);
  await page.waitForSelector(`#delmod${id}`, { state: "visible" });
  await page.click(`#delmod${id} #dData`);
};
/** Clicks a button that starts a download and keeps the file under `name` in `dir`. */
const download = async (page, button, dir, name) => {
  const [dl] = await Promise.all([page.waitForEvent("download"), page.click(button)]);
  const file = path.join(dir, name);
  await dl.saveAs(file);
  return { suggested: dl.suggestedFilename(), file };
};

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/grid-providers"));
  a.equal(await page.title(), "Grid providers");
  await waitRecords(page, TASKS, 12);
  await waitRecords(page, MATRIX, 5);
  await idle(page);

  // Tasks: ten a page, page 2 holds the last two; each cell formatted by its column.
  a.equal((await column(page, TASKS, "Title")).length, 10);
  a.deepEqual((await column(page, TASKS, "Title")).slice(0, 2), ["Write the release notes", "Check the invoices"]);
  a.deepEqual((await column(page, TASKS, "Due")).slice(0, 2), ["2026-03-02", "2026-01-15"]);
  a.deepEqual((await column(page, TASKS, "Effort")).slice(0, 2), ["2.50", "1.25"]);
  await page.click("#next_GRDTASKS_JQ_PAGER");
  await page.waitForFunction((sel) => document.querySelector(`${sel} tr.jqgrow`)?.id === "10", TASKS);
  a.deepEqual(await column(page, TASKS, "Title"), ["Test the new printer", "Prepare the audit"]);
  await page.click("#first_GRDTASKS_JQ_PAGER");
  await page.waitForFunction((sel) => document.querySelector(`${sel} tr.jqgrow`)?.id === "0", TASKS);

  // A header click sorts the collection on the server, a second one reverses it.
  const ascending = (list) => list.every((x, i) => i === 0 || list[i - 1] <= x);
  const descending = (list) => list.every((x, i) => i === 0 || list[i - 1] >= x);
  await sortBy(page, TASKS, "Title");
  const first = await column(page, TASKS, "Title");
  const firstAscending = ascending(first);
  a.ok(firstAscending || descending(first), first.join(", "));
  await sortBy(page, TASKS, "Title");
  const second = await column(page, TASKS, "Title");
  a.ok(firstAscending ? descending(second) : ascending(second), second.join(", "));
  if (!descending(second)) await sortBy(page, TASKS, "Title");
  a.equal((await column(page, TASKS, "Title"))[0], "Write the release notes");
  const held = (await show(page, "#BTNSHOWTASKS")).split(" | ").map((s) => s.split("; ")[0]);
  a.deepEqual(held, [...held].sort().reverse(), "the server's collection is sorted too");

  // A cell edit changes the task object.
  let res = await editCell(page, TASKS, "0", "Effort", "7.25");
  a.equal(res.status(), 200);
  await page.waitForFunction((sel) =>
    document.querySelector(`${sel} tr[id="0"] td[aria-describedby="GRDTASKS_JQ_Effort"]`)?.textContent === "7.25", TASKS);
  a.match(await show(page, "#BTNSHOWTASKS"), /^Write the release notes; 2026-03-02; open; 7\.25 \|/);
  res = await editCell(page, TASKS, "1", "Due", "2026-12-24");
  a.equal(res.status(), 200);
  a.match(await show(page, "#BTNSHOWTASKS"), /\| Update the price list; 2026-12-24; open; 3\.00 \|/);
  // Bad input: a date that is none is refused with the server's message and the task keeps its date.
  res = await editCell(page, TASKS, "1", "Due", "<b>someday</b>");
  a.equal(res.status(), 422);
  await page.waitForSelector("#info_dialog", { state: "visible" });
  a.match(await page.textContent("#info_dialog"), /<b>someday<\/b>/);
  a.equal(await page.evaluate(() => [...document.querySelectorAll("#info_dialog b")]
    .some((b) => b.textContent === "someday")), false, "the message is text");
  await page.click("#info_dialog #closedialog");
  a.match(await show(page, "#BTNSHOWTASKS"), /\| Update the price list; 2026-12-24; open; 3\.00 \|/);

  // The add form adds a task, the delete form removes one.
  await addRow(page, TASKS, [["Title", "Write the browser walk"], ["Due", "2026-08-01"], ["Effort", "1.5"]]);
  await waitRecords(page, TASKS, 13);
  a.match(await show(page, "#BTNSHOWTASKS"), /\| Write the browser walk; 2026-08-01; open; 1\.50$/);
  // A task with only a title: its empty due date is a null, its effort none; the add succeeds.
  await addRow(page, TASKS, [["Title", "Only a title"]]);
  await waitRecords(page, TASKS, 14);
  a.match(await show(page, "#BTNSHOWTASKS"), /\| Only a title; ; open; 0\.00$/);
  const deleted = await page.textContent(`${TASKS} tr[id="2"] td[aria-describedby="GRDTASKS_JQ_Title"]`);
  await deleteRow(page, TASKS, "2", "Title");
  await waitRecords(page, TASKS, 13);
  const tasks = (await show(page, "#BTNSHOWTASKS")).split(" | ");
  a.equal(tasks.length, 13);
  a.ok(!tasks.some((s) => s.startsWith(deleted + ";")), "the deleted task is gone");

  // Matrix: sorted by Q1 descending (and back), a cell edit changes the cell, a row added and one deleted.
  const q1 = await column(page, MATRIX, "q1");
  a.equal(q1.length, 5);
  await sortBy(page, MATRIX, "q1");
  if (Number((await column(page, MATRIX, "q1"))[0]) !== Math.max(...q1.map(Number))) await sortBy(page, MATRIX, "q1");
  const sorted = (await column(page, MATRIX, "q1")).map(Number);
  a.deepEqual(sorted, [...sorted].sort((x, y) => y - x));
  // Another click reverses the table on the server, the next one sorts it descending again. (The smallest Q1
  // is a whole number, shown with two decimals: the wait compares numbers.)
  await page.click(`#jqgh_${MATRIX.slice(1)}_q1`);
  await page.waitForFunction(([sel, low]) => Number($(`${sel} tr.jqgrow:first td[aria-describedby$="_q1"]`).text()) === low
    && $(`#load_${sel.slice(1)}`).is(":hidden"), [MATRIX, Math.min(...sorted)]);
  a.deepEqual((await column(page, MATRIX, "q1")).map(Number), [...sorted].reverse());
  await sortBy(page, MATRIX, "q1");
  a.deepEqual((await column(page, MATRIX, "q1")).map(Number), sorted);
  res = await editCell(page, MATRIX, "0", "q2", "99.5");
  a.equal(res.status(), 200);
  a.match(await show(page, "#BTNSHOWMATRIX"), /^\S+ 99\.5 \S+ \S+ \|/);
  await addRow(page, MATRIX, [["q1", "1"], ["q2", "2"], ["q3", "3"], ["q4", "4"]]);
  await waitRecords(page, MATRIX, 6);
  a.match(await show(page, "#BTNSHOWMATRIX"), / \| 1 2 3 4$/);
  await deleteRow(page, MATRIX, "5", "q3");
  await waitRecords(page, MATRIX, 5);
  const matrix = (await show(page, "#BTNSHOWMATRIX")).split(" | ");
  a.equal(matrix.length, 5);

  // The exports: LibreOffice opens both with the grids' rows.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "zq-grid-exports-"));
  try {
    const tasksFile = await download(page, "#BTNEXPORTTASKS", dir, "tasks.xls");
    a.equal(tasksFile.suggested, "tasks.xls");
    const matrixFile = await download(page, "#BTNEXPORTMATRIX", dir, "matrix.xls");
    a.equal(matrixFile.suggested, "matrix.xls");
    const [tasksCsv, matrixCsv] = (await t.step("LibreOffice reads the exports",
      () => csvOfSpreadsheets([tasksFile.file, matrixFile.file], dir), 600_000)).map((csv) => csv.split("\n"));
    a.equal(tasksCsv[0], '"Title","Due","Done","Effort"');
    a.equal(tasksCsv.length, 14);
    a.match(tasksCsv[13], /^"Only a title",,[^,]*,0$/);
    a.deepEqual(tasksCsv.slice(1).map((l) => l.match(/^"((?:[^"]|"")*)"/)[1].replace(/""/g, '"')),
      tasks.map((s) => s.split("; ")[0]));
    a.match(tasksCsv[1], /^"Write the release notes",.*,7\.25$/);
    a.equal(matrixCsv[0], '"Q1","Q2","Q3","Q4"');
    a.deepEqual(matrixCsv.slice(1).map((l) => l.split(",").map(Number)), matrix.map((r) => r.split(" ").map(Number)));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}
