// The grid's forms and searches page: sixty customers of the visit's own copy, ten a page. The edit form
// saves a company (the grid reloads it from the server); bad input in the form is answered with the
// server's message as text; the add form inserts a customer, the view form shows it and the delete form
// removes it again. The toolbar narrows the rows by company and clearing it brings them back; the page's
// own search form narrows by city; the search dialog finds nothing for a quoted trick value and the GmbH
// companies for "contains GmbH". The "Columns…" button opens the chooser, which hides a column that the
// server then knows hidden; "Disable delete" greys the delete button and a click on it opens nothing;
// "Count" runs its server handler. A change that is not a post with the page's token is refused.
import { idle } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

/** The refused changes below and the forms' refused input answer their errors on purpose. */
export const acceptStatus = (res) => res.url().includes("ActionEdit");

const T = "#GRDFORMS_JQ";
const PAGER = "#GRDFORMS_JQ_PAGER";

/** The record count the pager shows. */
const records = async (page) => {
  const text = await page.textContent(`${PAGER} .ui-paging-info`);
  const m = /of\s+([\d,]+)/.exec(text);
  return m ? Number(m[1].replace(/,/g, "")) : 0;
};
/** Waits until the pager shows `n` records. */
const waitRecords = (page, n) => page.waitForFunction(([sel, count]) => {
  const m = /of\s+([\d,]+)/.exec(document.querySelector(`${sel} .ui-paging-info`)?.textContent ?? "");
  return (m ? Number(m[1].replace(/,/g, "")) : 0) === count;
}, [PAGER, n]);
/** The texts of a column's cells. */
const cells = (page, col) => page.$$eval(`${T} tr.jqgrow td[aria-describedby="GRDFORMS_JQ_${col}"]`,
  (tds) => tds.map((td) => td.textContent));
/** The company cell of a row. */
const company = (page, id) => page.textContent(`${T} tr[id="${id}"] td[aria-describedby="GRDFORMS_JQ_company"]`);

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/grid-forms"));
  a.equal(await page.title(), "Grid forms and searches");
  await page.waitForFunction((sel) => document.querySelectorAll(`${sel} tr.jqgrow`).length === 10, T);
  await page.waitForSelector(`${PAGER} .ui-paging-info`);
  await waitRecords(page, 60);
  await idle(page);
  for (const b of ["add", "edit", "view", "del", "search", "refresh"])
    a.equal(await page.locator(`#${b}_GRDFORMS_JQ`).count(), 1, `the navigator's ${b} button`);
  a.equal(await page.evaluate(() => $("#BtnColumns").next().find(".ui-separator").length), 1,
    "the separator after Columns…");

  // The edit form saves a company: the grid shows it again from the server.
  const edit = "#editmodGRDFORMS_JQ";
  await page.click(`${T} tr[id="3"] td[aria-describedby="GRDFORMS_JQ_company"]`);
  await page.click("#edit_GRDFORMS_JQ");
  await page.waitForSelector(edit, { state: "visible" });
  a.equal(await page.inputValue(`${edit} input#company`), "Lambert GmbH");
  await page.fill(`${edit} input#company`, "Lambert AG");
  await page.click(`${edit} #sData`);
  await page.waitForSelector(edit, { state: "hidden" });
  await page.waitForFunction(([sel]) => document.querySelector(`${sel} tr[id="3"] td[aria-describedby="GRDFORMS_JQ_company"]`)
    ?.textContent === "Lambert AG", [T]);

  // The country is edited by the page's drop-down inside the form: it shows the row's country, a choice is
  // saved, and the drop-down is there again, with the next row's country, when the form opens anew.
  const country = (id) => page.textContent(`${T} tr[id="${id}"] td[aria-describedby="GRDFORMS_JQ_country"]`);
  const openEdit = async (id) => {
    await page.click(`${T} tr[id="${id}"] td[aria-describedby="GRDFORMS_JQ_city"]`);
    await page.click("#edit_GRDFORMS_JQ");
    await page.waitForSelector(edit, { state: "visible" });
    await page.waitForSelector(`${edit} #DDCOUNTRY_JQ`, { state: "attached" });
  };
  for (const [id, chosen] of [["3", "FR"], ["4", "IT"]]) {
    const before = await country(id);
    await openEdit(id);
    a.equal(await page.evaluate(() => $("#DDCOUNTRY_JQ").select2("val")), before, `row ${id}'s country in the form`);
    await page.evaluate((v) => $("#DDCOUNTRY_JQ").select2("val", v).trigger("change"), chosen);
    await page.click(`${edit} #sData`);
    await page.waitForSelector(edit, { state: "hidden" });
    await page.waitForFunction(([sel, rid, v]) => document.querySelector(
      `${sel} tr[id="${rid}"] td[aria-describedby="GRDFORMS_JQ_country"]`)?.textContent === v, [T, id, chosen]);
  }

  // Bad input: the form stays open with the server's message, shown as text.
  await page.click(`${T} tr[id="3"] td[aria-describedby="GRDFORMS_JQ_city"]`);
  await page.click("#edit_GRDFORMS_JQ");
  await page.waitForSelector(edit, { state: "visible" });
  const refused = async (field, value, message) => {
    await page.fill(`${edit} input#${field}`, value);
    await page.click(`${edit} #sData`);
    await page.waitForFunction(([sel, m]) => document.querySelector(`${sel} #FormError td`)?.textContent === m,
      [edit, message]);
  };
  await refused("credit_limit", "lots", 'The credit limit must be a number from 0 to 10000000, not "lots".');
  await refused("credit_limit", "<img src=x onerror=window.__zqForm=1>",
    'The credit limit must be a number from 0 to 10000000, not "<img src=x onerror=window.__zqForm=1>".');
  a.equal(await page.locator(`${edit} #FormError img`).count(), 0, "the message is text");
  a.equal(await page.evaluate(() => window.__zqForm), undefined);
  await page.fill(`${edit} input#credit_limit`, "500");
  await refused("company", "  ", "A customer needs a company name.");
  // A length counts characters, not bytes: 61 "ü" are too many (60 are saved below).
  await page.fill(`${edit} input#company`, "Lambert AG");
  await refused("city", "ü".repeat(61), "The city is longer than 60 characters.");
  await page.click(`${edit} #cData`);
  await page.waitForSelector(edit, { state: "hidden" });
  a.equal(await company(page, "3"), "Lambert AG", "nothing refused was saved");

  // The add form inserts a customer; the view form shows it; the delete form removes it.
  const add = "#editmodGRDFORMS_JQ";
  await page.click("#add_GRDFORMS_JQ");
  await page.waitForSelector(add, { state: "visible" });
  await page.fill(`${add} input#company`, "Zeta Tools GmbH");
  await page.fill(`${add} input#city`, "Graz");
  await page.fill(`${add} input#contact`, "ü".repeat(60));
  await page.fill(`${add} input#credit_limit`, "1250.5");
  await page.click(`${add} #sData`);
  await page.waitForSelector(add, { state: "hidden" });
  await waitRecords(page, 61);
  await page.click(`#last_GRDFORMS_JQ_PAGER`);
  await page.waitForFunction((sel) => document.querySelector(`${sel} tr.jqgrow`)?.id === "61", T);
  a.equal(await company(page, "61"), "Zeta Tools GmbH");
  a.equal(await page.textContent(`${T} tr[id="61"] td[aria-describedby="GRDFORMS_JQ_credit_limit"]`), "1250.50");

  await page.click(`${T} tr[id="61"] td[aria-describedby="GRDFORMS_JQ_city"]`);
  await page.click("#view_GRDFORMS_JQ");
  const view = "#viewmodGRDFORMS_JQ";
  await page.waitForSelector(view, { state: "visible" });
  a.equal((await page.textContent(`${view} #v_company`)).trim(), "Zeta Tools GmbH");
  a.equal((await page.textContent(`${view} #v_city`)).trim(), "Graz");
  a.equal((await page.textContent(`${view} #v_contact`)).trim(), "ü".repeat(60));
  await page.click(`${view} #cData`);
  await page.waitForSelector(view, { state: "hidden" });

  await page.click("#del_GRDFORMS_JQ");
  const del = "#delmodGRDFORMS_JQ";
  await page.waitForSelector(del, { state: "visible" });
  await page.click(`${del} #dData`);
  await page.waitForSelector(del, { state: "hidden" });
  await waitRecords(page, 60);

  // The toolbar narrows by company (contains) and clearing it brings every row back.
  await page.fill("#gs_company", "GmbH");
  await page.press("#gs_company", "Enter");
  await waitRecords(page, 19);
  for (const c of await cells(page, "company")) a.match(c, /GmbH/);
  await page.fill("#gs_company", "");
  await page.press("#gs_company", "Enter");
  await waitRecords(page, 60);

  // The page's own search form narrows by city.
  await page.fill('#RGNSEARCH input[name="city"]', "Berlin");
  await page.click("#RGNSEARCH .filterbutton >> text=Search");
  await waitRecords(page, 5);
  a.deepEqual([...new Set(await cells(page, "city"))], ["Berlin"]);
  await page.click("#RGNSEARCH .filterbutton >> text=Clear");
  await waitRecords(page, 60);

  // Searches ignore the case of every letter, not only of A to Z: an upper-case accented text finds what the
  // lower-case one finds, from the toolbar and from the page's own form.
  const searched = async (action) => {
    await Promise.all([page.waitForResponse((r) => r.url().includes("ActionGet")),
      action()]);
    await page.waitForFunction((sel) => !$(sel)[0].grid.hDiv.loading, T);
  };
  const toolbar = (value) => searched(async () => {
    await page.fill("#gs_company", value);
    await page.press("#gs_company", "Enter");
  });
  const form = (value) => searched(async () => {
    await page.fill('#RGNSEARCH input[name="city"]', value);
    await page.click("#RGNSEARCH .filterbutton >> text=Search");
  });
  const garcia = ["García & Sons", "García Trading", "García & Sons", "García GmbH", "García GmbH"];
  for (const [label, search, value, col, found] of [
    ["toolbar", toolbar, "garcía", "company", garcia],
    ["toolbar", toolbar, "GARCÍA", "company", garcia],
    ["toolbar", toolbar, "gArCÍa gM", "company", ["García GmbH", "García GmbH"]],
    ["toolbar", toolbar, "", "company", null],
    ["form", form, "zürich", "city", ["Zürich"]],
    ["form", form, "ZÜRICH", "city", ["Zürich"]],
    ["form", form, "MÉXICO", "city", ["México"]],
  ]) {
    await search(value);
    if (found) a.deepEqual({ records: await records(page), cells: await cells(page, col) },
      { records: found.length, cells: found }, `${label} search "${value}"`);
  }
  await page.click("#RGNSEARCH .filterbutton >> text=Clear");
  await waitRecords(page, 60);

  // The search dialog: a quoted trick value finds nothing, "contains GmbH" finds the GmbH companies.
  const dialogSearch = async (op, value) => {
    await page.click("#search_GRDFORMS_JQ");
    await page.waitForSelector("#searchmodfbox_GRDFORMS_JQ", { state: "visible" });
    await page.evaluate(([o, v]) => {
      const box = $("#fbox_GRDFORMS_JQ");
      box.find("td.columns select").val("company").trigger("change");
      box.find("td.operators select").val(o).trigger("change");
      box.find("td.data input").val(v).trigger("change");
    }, [op, value]);
    await page.click("#fbox_GRDFORMS_JQ_search");
  };
  await dialogSearch("eq", "x' OR 'a'='a");
  await page.waitForFunction((sel) => /No records|0 /.test(document.querySelector(`${sel} .ui-paging-info`)?.textContent ?? "")
    && document.querySelectorAll("#GRDFORMS_JQ tr.jqgrow").length === 0, PAGER);
  await dialogSearch("cn", "GmbH");
  await waitRecords(page, 19);
  for (const c of await cells(page, "company")) a.match(c, /GmbH/);
  await page.click("#refresh_GRDFORMS_JQ");
  await waitRecords(page, 60);

  // "Columns…" opens the chooser; taking "Contact" out hides it, and the server knows it.
  await page.click("#BtnColumns");
  const chooser = "#colchooser_GRDFORMS_JQ";
  await page.waitForSelector(chooser, { state: "visible" });
  await page.hover(`${chooser} ul.selected li[title="Contact"]`);
  await page.click(`${chooser} ul.selected li[title="Contact"] a.action span`);
  await page.waitForFunction((c) => $(`${c} ul.available li[title="Contact"]:visible`).length === 1
    && $(":animated").length === 0, chooser);
  // "City" dragged above "Company".
  const box = async (title) => page.locator(`${chooser} ul.selected li[title="${title}"]`).boundingBox();
  const from = await box("City");
  const to = await box("Company");
  const x = from.x + from.width / 2;
  await page.mouse.move(x, from.y + from.height / 2);
  await page.mouse.down();
  await page.mouse.move(x, from.y + from.height / 2 - 3);
  for (let i = 1; i <= 10; i++)
    await page.mouse.move(x, from.y + from.height / 2 + (to.y + 2 - (from.y + from.height / 2)) * i / 10);
  await page.waitForTimeout(100);
  await page.mouse.up();
  await page.waitForFunction(() => $(":animated").length === 0);
  a.deepEqual(await page.$$eval(`${chooser} ul.selected li:visible`, (lis) => lis.map((li) => li.title).filter((x) => x)),
    ["Id", "City", "Company", "Country", "Credit limit"]);
  await page.click(`.ui-dialog:has(${chooser}) .ui-dialog-buttonpane button >> text=/ok/i`);
  await page.waitForFunction((sel) => $(sel).jqGrid("getColProp", "contact").hidden === true, T);
  await idle(page);
  await page.click("#BTNSERVERCOLUMNS");
  await page.waitForFunction(() => document.getElementById("LBLSTATUS").textContent.startsWith("Hidden on the server:"));
  // The hidden column keeps the place the chooser gave it.
  a.equal(await page.textContent("#LBLSTATUS"),
    "Hidden on the server: contact; order: custno, city, contact, company, country, credit_limit");
  a.deepEqual(await page.evaluate(() => $("#gview_GRDFORMS_JQ .ui-jqgrid-labels th:visible").map(function () {
    return $(this).text().trim();
  }).get()), ["Id", "City", "Company", "Country", "Credit limit"]);

  // "Count" runs its server handler.
  await page.click("#BtnCount");
  await page.waitForFunction(() => document.getElementById("LBLSTATUS").textContent ===
    "60 customers in this visit's copy");

  // "Disable delete" greys the delete button: a click opens nothing; enabled again it works.
  await page.click("#BTNDELETE");
  await page.waitForFunction(() => $("#del_GRDFORMS_JQ").hasClass("ui-state-disabled"));
  await idle(page);
  await page.click(`${T} tr[id="2"] td[aria-describedby="GRDFORMS_JQ_city"]`);
  await page.click("#del_GRDFORMS_JQ", { force: true });
  await page.waitForTimeout(300);
  a.equal(await page.locator(`${del}:visible`).count(), 0, "no delete form while disabled");
  await page.click("#BTNDELETE");
  await page.waitForFunction(() => !$("#del_GRDFORMS_JQ").hasClass("ui-state-disabled"));
  a.equal(await page.inputValue("#BTNDELETE_JQ"), "Disable delete");

  // A change that is not a post with the page's token is refused and changes nothing.
  const forged = await page.evaluate(async () => {
    const url = $("#GRDFORMS_JQ").jqGrid("getGridParam", "editurl");
    const body = "oper=del&id=1";
    const post = await fetch(url, { method: "POST", body, headers: { "Content-Type": "application/x-www-form-urlencoded" } });
    const get = await fetch(url + (url.includes("?") ? "&" : "?") + body, { headers: { "X-IW-Token": IWToken() } });
    return { post: post.status, get: get.status, getText: await get.text() };
  });
  a.equal(forged.post, 403);
  a.equal(forged.get, 500);
  a.equal(forged.getText, "A grid change must be posted!");
  await page.click("#first_GRDFORMS_JQ_PAGER").catch(() => {});
  await page.click("#refresh_GRDFORMS_JQ");
  await page.waitForFunction((sel) => document.querySelector(`${sel} tr.jqgrow`)?.id === "1", T);
  await waitRecords(page, 60);

  // The page opened again in the same visit keeps the chosen columns.
  await page.reload();
  await page.waitForFunction((sel) => document.querySelectorAll(`${sel} tr.jqgrow`).length === 10, T);
  await idle(page);
  a.equal(await page.evaluate((sel) => $(sel).jqGrid("getColProp", "contact").hidden, T), true);
  a.equal(await page.locator(`${T} tr[id="1"] td[aria-describedby="GRDFORMS_JQ_contact"]:visible`).count(), 0);
  a.deepEqual(await page.evaluate(() => $("#gview_GRDFORMS_JQ .ui-jqgrid-labels th:visible").map(function () {
    return $(this).text().trim();
  }).get()), ["Id", "City", "Company", "Country", "Credit limit"], "the order outlives the reload");
}
