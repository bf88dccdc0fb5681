// The Multi-select page of the showcase: the products stand in eight groups with their pictures as
// icons; two products moved by click reach the server's change handler, and its SelectedItems a
// callback shows; one moved back leaves it; the browser's update function keeps whole entries; a
// crafted post selects and unselects only items it names and text that is no JSON object changes
// nothing; the texts switch to German, French and custom ones; typing "son" in the customers' search
// asks the data URL and fills the available list, "<b" asks nothing; a resize of the control resizes
// the widget; the check-box list on the same page keeps its own widget.
import { idle, labelMatches } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const wrapper = (id) => `#${id}_JQ + .uix-multiselect`;
const rows = (id, list) => `${wrapper(id)} .multiselect-${list}-list .multiselect-element-wrapper`;

async function selection(page, re) {
  await page.click("#BTNSHOW_JQ");
  return labelMatches(page, "LBLSELECTION", re);
}

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  const dialogs = [];
  const searches = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("dialog", async (d) => { dialogs.push(d.message()); await d.dismiss(); });
  page.on("request", (r) => { if (r.url().includes("GetSource")) searches.push(r.url()); });
  await page.goto(t.url("/multiselect"));
  a.equal(await page.title(), "Multi-select");
  await page.waitForSelector(wrapper("MSPRODUCTS"));
  await page.waitForSelector(wrapper("MSCUSTOMERS"));
  await idle(page);

  // The products: eight groups, 120 rows with a picture each, the header text.
  a.equal(await page.locator(`${wrapper("MSPRODUCTS")} .multiselect-available-list .uix-group`).count(), 8);
  a.equal(await page.locator(rows("MSPRODUCTS", "available")).count(), 120);
  a.equal(await page.locator(rows("MSPRODUCTS", "selected")).count(), 0);
  a.equal(await page.textContent(`${wrapper("MSPRODUCTS")} .uix-multiselect-header`), "Products of the sample database");
  // The header takes its part of the control's box (320 px): the widget is as high as the box, the lists below it.
  a.deepEqual(await page.evaluate((w) => {
    const box = $("#MSPRODUCTS")[0].getBoundingClientRect(), widget = $(w)[0].getBoundingClientRect();
    const lists = $(w).children(".ui-widget-content").map(function () { return Math.round(this.getBoundingClientRect().bottom - box.bottom); }).get();
    return [Math.round(box.height), Math.round(widget.height), lists];
  }, wrapper("MSPRODUCTS")), [320, 320, [0, 0]]);
  a.match(await page.evaluate((s) => $(s).first().find(".uix-option-icon").css("background-image"),
    rows("MSPRODUCTS", "available")), /^url\(".*\.png.*"\)$/);

  // Two products moved by click; the server's SelectedItems after a callback.
  const first = await page.locator(rows("MSPRODUCTS", "available")).nth(0).textContent();
  const second = await page.locator(rows("MSPRODUCTS", "available")).nth(1).textContent();
  await page.locator(rows("MSPRODUCTS", "available")).nth(0).click();
  await page.locator(rows("MSPRODUCTS", "available")).nth(0).click();
  a.equal(await page.locator(rows("MSPRODUCTS", "selected")).count(), 2);
  a.equal(await page.inputValue('input[name="MSPRODUCTS_JQ_DATA"]'), '{"sel":"0,1,","unsel":""}');
  a.equal(await labelMatches(page, "LBLMOVED", "^Moved: 2 "), "Moved: 2 products selected on the server");
  a.equal(await selection(page, "^SelectedItems: 0"), `SelectedItems: 0,1 (${first}, ${second})`);
  // One moved back.
  await page.locator(rows("MSPRODUCTS", "selected")).nth(0).click();
  a.equal(await page.inputValue('input[name="MSPRODUCTS_JQ_DATA"]'), '{"sel":"1,","unsel":"0,"}');
  a.equal(await selection(page, "^SelectedItems: 1 "), `SelectedItems: 1 (${second})`);

  // The update function: whole entries only, each index in one list.
  a.deepEqual(await page.evaluate(() => {
    const $in = $("<input/>");
    const op = (i) => $("<option/>").attr("itemindex", i)[0];
    ZQMultiSelectUpdate($in, { optionElements: [op(1)], selected: true });
    ZQMultiSelectUpdate($in, { optionElements: [op(11)], selected: false });
    ZQMultiSelectUpdate($in, { optionElements: [op(1)], selected: false });
    const after = JSON.parse($in.val());
    ZQMultiSelectUpdate($in.val("not json"), { optionElements: [op(3), $("<option/>")[0]], selected: true });
    return [after, JSON.parse($in.val())];
  }), [{ sel: "", unsel: "11,1," }, { sel: "3,", unsel: "" }]);

  // Crafted posts: only the items named move; other text changes nothing.
  await page.evaluate(() => ZQSetHiddenInputVal("MSPRODUCTS_JQ_DATA", '{"sel":"2,5,","unsel":"5,"}'));
  a.match(await selection(page, "^SelectedItems: 1,2 "), /^SelectedItems: 1,2 \(/);
  for (const crafted of ["", "abc", '{"sel":"<b>x</b>,-3,9999,"}']) {
    await page.evaluate((v) => ZQSetHiddenInputVal("MSPRODUCTS_JQ_DATA", v), crafted);
    a.match(await selection(page, "^SelectedItems: "), /^SelectedItems: 1,2 \(/, crafted);
  }

  // German, French and custom texts from the server.
  const selectedHeader = `${wrapper("MSPRODUCTS")} .multiselect-selected-list .header-text`;
  a.equal(await page.textContent(selectedHeader), "1 selected option");
  await page.click("#BTNGERMAN_JQ");
  await page.waitForFunction((s) => $(s).text() === "1 Option ausgewählt", selectedHeader);
  await page.click("#BTNFRENCH_JQ");
  await page.waitForFunction((s) => $(s).text() === "1 option sélectionnée", selectedHeader);
  await page.click("#BTNCUSTOM_JQ");
  await page.waitForFunction((s) => $(s).text() === "1 product in the basket", selectedHeader);
  a.equal(await page.getAttribute(`${wrapper("MSPRODUCTS")} .multiselect-available-list .uix-all`, "title"), "Take them all");
  a.equal(await page.evaluate(() => $("#MSPRODUCTS_JQ").multiselect("locale")), "MSPRODUCTS_JQ_custom_local");

  // The customers' search asks the data URL and fills the available list.
  const search = page.locator(`${wrapper("MSCUSTOMERS")} .uix-search`);
  a.equal(await page.locator(rows("MSCUSTOMERS", "available")).count(), 0);
  const answer = page.waitForResponse((r) => r.url().includes("GetSource"));
  await search.fill("son");
  const reply = await answer;
  a.equal(reply.status(), 200);
  a.match(reply.headers()["content-type"], /^application\/json/);
  await page.waitForFunction((s) => $(s).length > 0, rows("MSCUSTOMERS", "available"));
  const companies = await page.locator(rows("MSCUSTOMERS", "available")).allTextContents();
  a.ok(companies.length > 0 && companies.length <= 25, String(companies.length));
  for (const c of companies) a.match(c, /son/i);
  // A search text with other characters asks nothing.
  const asked = searches.length;
  await search.fill("<b");
  await page.waitForTimeout(700);
  a.equal(searches.length, asked);
  a.equal(await page.locator(rows("MSCUSTOMERS", "available")).count(), 0);

  // A resize of the control: its hook sizes the SELECT and the widget follows it.
  a.deepEqual(await page.evaluate(() => {
    $("#MSCUSTOMERS").css({ width: "500px", height: "200px" });
    ZQIWUpdateRects(document.body);
    const $w = $("#MSCUSTOMERS_JQ + .uix-multiselect");
    return [$("#MSCUSTOMERS_JQ").css("width"), $w.outerWidth(), $w.outerHeight()];
  }), ["500px", 500, 200]);

  // The check-box list on this page keeps its widget; the multi-selects keep theirs.
  await page.click("#CLCATEGORIES_JQ_ms");
  await page.click('input[name="multiselect_CLCATEGORIES_JQ"] >> nth=0');
  a.equal(await page.evaluate(() => $("#CLCATEGORIES_JQ").multiselect("getChecked").length), 1);
  a.equal(await page.evaluate(() => $("#MSCUSTOMERS_JQ").multiselect("locale")), "");
  a.ok(await page.evaluate(() => !!$("#CLCATEGORIES_JQ").data("ech-multiselect") && !!$("#MSPRODUCTS_JQ").data("uix-multiselect")));

  a.deepEqual(dialogs, []);
  a.deepEqual(errors, []);
}
