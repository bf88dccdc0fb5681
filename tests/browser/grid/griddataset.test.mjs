// The data set grid page: the customers of the sample database served by the data set provider, twenty a
// page. Page 3 shows customers 41 to 60; a click on the company header sorts ascending, again descending; the
// footer shows the summed credit limit; a forged sort column sorts nothing and the table stays whole;
// "Reopen" reloads the grid once. The toolbar's search: a company prefix (with a quote) and a city prefix
// shrink the rows to what the same condition finds in SQL ("Show search"), upper-case letters beyond A to Z
// included ("ZÜ" finds Zürich), "%" and "_" match only themselves,
// crafted filters sent to the rows URL find nothing extra or are refused, a rule on the id (not searched) is
// dropped, a multiple search with a least credit
// limit finds what SQL finds, so does the pager's search dialog (company contains GmbH and country DE), and a
// cleared toolbar brings back all 500.
import { idle } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };
// The forged filter that is no JSON is answered with the error reply on purpose.
export const acceptStatus = (res) => res.status() === 500 && res.url().includes("ActionGet") &&
  res.url().includes("filters=1%3D1");

const T = "#GRDDATASET_JQ";

const records = async (page) => {
  const info = await page.textContent(`${T}_PAGER .ui-paging-info`);
  const m = info.match(/(\d+)\s*$/);
  return m ? Number(m[1]) : 0;
};

/** Types into a toolbar field and presses Enter; waits for the rows reply. */
async function toolbar(page, column, text) {
  // The reply to this search: the field's value, or no search once all are empty.
  const reply = page.waitForResponse((r) => {
    if (!r.url().includes("ActionGet")) return false;
    const q = new URL(r.url()).searchParams;
    return text ? q.get(column) === text : !q.has(column);
  });
  await page.fill(`#gs_${column}`, text);
  await page.press(`#gs_${column}`, "Enter");
  await reply;
  await page.waitForFunction((sel) => !$(sel)[0].grid.hDiv.loading, T);
}

/** "Show search": the filter text, its values and the SQL count. */
async function shown(page) {
  const before = await page.textContent("#LBLSEARCH");
  await page.evaluate(() => { document.querySelector("#LBLSEARCH").textContent = ""; });
  await page.click("#BTNSHOWSEARCH");
  await page.waitForFunction(() => document.querySelector("#LBLSEARCH").textContent !== "");
  await idle(page);
  const text = await page.textContent("#LBLSEARCH");
  const m = text.match(/: (\d+) found by SQL$/);
  return { text, sql: m ? Number(m[1]) : -1, before };
}

/** A rows request the page did not make: answers status and text. */
const forge = (page, params) => page.evaluate(async ([sel, p]) => {
  const url = $(sel).jqGrid("getGridParam", "url");
  const q = new URLSearchParams({ page: "1", rows: "1000", sidx: "", sord: "asc", nd: String(Date.now()), ...p });
  const res = await fetch(url + (url.includes("?") ? "&" : "?") + q.toString());
  return { status: res.status, text: await res.text() };
}, [T, params]);

const rowIds = (page) => page.$$eval(`${T} tr.jqgrow`, (rows) => rows.map((r) => r.id));
const companies = (page) => page.$$eval(`${T} tr.jqgrow td[aria-describedby$="_company"]`,
  (tds) => tds.map((td) => td.textContent));

export default async function (page, t) {
  const a = t.assert;
  let gets = 0;
  page.on("request", (r) => {
    if (r.url().includes("ActionGet")) gets += 1;
  });
  await page.goto(t.url("/grid-dataset"));
  a.equal(await page.title(), "Grid on a data set");
  await page.waitForFunction((sel) => document.querySelectorAll(`${sel} tr.jqgrow`).length === 20, T);
  await idle(page);
  a.deepEqual(await rowIds(page), Array.from({ length: 20 }, (_, i) => String(i + 1)));
  await page.waitForSelector(`${T.replace("_JQ", "")}_JQ_PAGER .ui-paging-info`);
  a.match(await page.textContent("#GRDDATASET_JQ_PAGER .ui-paging-info"), /1\D+20\D+500/);

  // The footer holds the sum of the whole table's credit limits.
  const footer = await page.textContent(".ui-jqgrid-ftable td[aria-describedby$='_credit_limit']");
  a.match(footer.trim(), /^\d+\.\d\d$/);

  // Page 3: customers 41 to 60.
  await page.click("#next_GRDDATASET_JQ_PAGER");
  await page.waitForFunction((sel) => document.querySelector(`${sel} tr.jqgrow`)?.id === "21", T);
  await page.click("#next_GRDDATASET_JQ_PAGER");
  await page.waitForFunction((sel) => document.querySelector(`${sel} tr.jqgrow`)?.id === "41", T);
  a.deepEqual(await rowIds(page), Array.from({ length: 20 }, (_, i) => String(i + 41)));

  // The company header sorts ascending, then descending.
  await page.click("#jqgh_GRDDATASET_JQ_company");
  await page.waitForFunction((sel) => document.querySelector(`${sel} tr.jqgrow`)?.id !== "41", T);
  await idle(page);
  let names = await companies(page);
  a.deepEqual(names, [...names].sort((x, y) => (x < y ? -1 : x > y ? 1 : 0)));
  const first = names[0];
  await page.click("#jqgh_GRDDATASET_JQ_company");
  await page.waitForFunction(([sel, f]) => document.querySelector(`${sel} tr.jqgrow td[aria-describedby$="_company"]`)
    ?.textContent !== f, [T, first]);
  await idle(page);
  names = await companies(page);
  a.deepEqual(names, [...names].sort((x, y) => (x < y ? 1 : x > y ? -1 : 0)));

  // A forged sort column sorts nothing and drops nothing.
  const forged = await page.evaluate(async (sel) => {
    const url = $(sel).jqGrid("getGridParam", "url");
    const q = new URLSearchParams({ page: "1", rows: "5", sidx: 'company"; DROP TABLE customers; --', sord: "asc",
      _search: "false", nd: String(Date.now()) });
    const res = await fetch(url + (url.includes("?") ? "&" : "?") + q.toString());
    return { status: res.status, text: await res.text() };
  }, T);
  a.equal(forged.status, 200);
  a.match(forged.text, /<row id="1">/);
  a.match(forged.text, /<records>500<\/records>/);

  // "Reopen" closes and opens the query in a callback: the grid reloads once.
  const before = gets;
  const reloaded = page.waitForResponse((r) => r.url().includes("ActionGet"));
  await page.click("#BTNREOPEN");
  await reloaded;
  await page.waitForFunction(() => true);
  await idle(page);
  await page.waitForFunction((sel) => document.querySelectorAll(`${sel} tr.jqgrow`).length === 20, T);
  await idle(page);
  a.equal(gets - before, 1);
  a.match(await page.textContent("#GRDDATASET_JQ_PAGER .ui-paging-info"), /500/);

  // A company prefix with a quote: the rows are exactly those SQL finds.
  await toolbar(page, "company", "O'B");
  let show = await shown(page);
  a.match(show.text, /^Filter \(company like :p1 escape '\\'\), :p1 = "O'B%": \d+ found by SQL$/);
  a.ok(show.sql > 0);
  a.equal(await records(page), show.sql);
  names = await companies(page);
  a.equal(names.length, Math.min(show.sql, 20));
  a.ok(names.every((n) => n.startsWith("O'B")), names.join());

  // With a city too: both conditions.
  await toolbar(page, "city", "B");
  show = await shown(page);
  a.match(show.text, /^Filter \(city like :p1 escape '\\'\) AND \(company like :p2 escape '\\'\), :p1 = "B%", :p2 = "O'B%": \d+ found by SQL$/);
  a.equal(await records(page), show.sql);
  a.ok((await page.$$eval(`${T} tr.jqgrow td[aria-describedby$="_city"]`, (tds) => tds.map((td) => td.textContent)))
    .every((c) => c.startsWith("B")));
  await toolbar(page, "city", "");

  // Upper-case letters beyond A to Z: SQL finds what the rows show ("ZÜ" finds Zürich, "O'BRIEN" O'Brien).
  await toolbar(page, "company", "O'BRIEN");
  await toolbar(page, "city", "ZÜ");
  show = await shown(page);
  a.match(show.text, /^Filter \(city like :p1 escape '\\'\) AND \(company like :p2 escape '\\'\), :p1 = "ZÜ%", :p2 = "O'BRIEN%": \d+ found by SQL$/);
  a.equal(await records(page), show.sql);
  await toolbar(page, "company", "");
  show = await shown(page);
  a.ok(show.sql > 0, show.text);
  a.equal(await records(page), show.sql);
  a.ok((await page.$$eval(`${T} tr.jqgrow td[aria-describedby$="_city"]`, (tds) => tds.map((td) => td.textContent)))
    .every((c) => c.startsWith("Zü")));
  await toolbar(page, "city", "");

  // "%" and "_" match only themselves.
  for (const typed of ["%", "_", "O_B"]) {
    await toolbar(page, "company", typed);
    a.equal(await records(page), 0, typed);
    a.equal(await page.$$eval(`${T} tr.jqgrow`, (rows) => rows.length), 0, typed);
    show = await shown(page);
    a.equal(show.sql, 0, typed);
  }

  // Crafted filters sent to the rows URL find nothing extra; one that is no JSON is refused.
  const crafted = await forge(page, {
    _search: "true",
    filters: JSON.stringify({ groupOp: "OR 1=1", rules: [
      { field: "company", op: "eq", data: "' OR 1=1 --" },
      { field: "company) OR (1=1", op: "eq", data: "x" },
      { field: "custno", op: "in", data: "1,2) OR (1=1" }] }),
  });
  a.equal(crafted.status, 200);
  a.match(crafted.text, /<records>0<\/records>/);
  a.doesNotMatch(crafted.text, /<row /);
  // A rule on a column the grid does not search (the id) is dropped: the search finds every customer.
  const unsearchable = await forge(page, {
    _search: "true",
    filters: JSON.stringify({ groupOp: "AND", rules: [{ field: "custno", op: "eq", data: "1" }] }),
  });
  a.match(unsearchable.text, /<records>500<\/records>/);
  show = await shown(page);
  a.match(show.text, /^No search/);
  // The plugin's multiple search with a number: bound as one, the rows those of SQL.
  const limited = await forge(page, {
    _search: "true",
    filters: JSON.stringify({ groupOp: "AND", rules: [
      { field: "company", op: "bw", data: "O'B" }, { field: "credit_limit", op: "ge", data: "40000" }] }),
  });
  show = await shown(page);
  a.match(show.text, /^Filter \(company like :p1 escape '\\'\) AND \(credit_limit >= :p2\), :p1 = "O'B%", :p2 = "40000": \d+ found by SQL$/);
  a.ok(show.sql > 0);
  a.match(limited.text, new RegExp(`<records>${show.sql}</records>`));
  const notJson = await forge(page, { _search: "true", filters: "1=1" });
  a.equal(notJson.status, 500);
  a.doesNotMatch(notJson.text, /<row /);
  a.match(notJson.text, /Search filter is no JSON object!/);

  // The pager's multiple search: company contains GmbH AND country = DE, the rows those of SQL.
  await page.click("#search_GRDDATASET_JQ");
  await page.waitForSelector("#searchmodfbox_GRDDATASET_JQ", { state: "visible" });
  await page.evaluate(() => {
    const box = $("#fbox_GRDDATASET_JQ");
    const set = (row, column, op, value) => {
      const tr = box.find("tr").filter((i, e) => $(e).find("td.columns select").length).eq(row);
      tr.find("td.columns select").val(column).trigger("change");
      tr.find("td.operators select").val(op).trigger("change");
      tr.find("td.data input").val(value).trigger("change");
    };
    box.find("select.opsel").val("AND").trigger("change");
    set(0, "company", "cn", "GmbH");
    box.find("input.add-rule").first().trigger("click");
    set(1, "country", "eq", "DE");
  });
  const dialogReply = page.waitForResponse((r) => r.url().includes("ActionGet"));
  await page.click("#fbox_GRDDATASET_JQ_search");
  await dialogReply;
  await page.waitForFunction((sel) => !$(sel)[0].grid.hDiv.loading, T);
  show = await shown(page);
  a.match(show.text, /^Filter \(company like :p1 escape '\\'\) AND \(country = :p2\), :p1 = "%GmbH%", :p2 = "DE": \d+ found by SQL$/);
  a.ok(show.sql > 0);
  a.equal(await records(page), show.sql);
  a.ok((await companies(page)).every((c) => c.includes("GmbH")));

  // Clearing the toolbar clears the search: all 500 again.
  await toolbar(page, "company", "");
  a.equal(await records(page), 500);
  show = await shown(page);
  a.equal(show.text, "No search: 500 found by SQL");
}
