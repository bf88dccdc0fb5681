// The data set grid page: the customers of the sample database served by the data set provider, twenty a
// page. Page 3 shows customers 41 to 60; a click on the company header sorts ascending, again descending; the
// footer shows the summed credit limit; a forged sort column sorts nothing and the table stays whole;
// "Reopen" reloads the grid once.
import { idle } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const T = "#GRDDATASET_JQ";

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
  await page.click("#BTNREOPEN");
  await page.waitForFunction(() => true);
  await idle(page);
  await page.waitForFunction((sel) => document.querySelectorAll(`${sel} tr.jqgrow`).length === 20, T);
  await idle(page);
  a.equal(gets - before, 1);
  a.match(await page.textContent("#GRDDATASET_JQ_PAGER .ui-paging-info"), /500/);
}
