// The Check-box list page of the showcase: the countries' menu opens with its filter, typing narrows it,
// two countries checked and the menu closed reach the server as SelectedCount 2 with both items Selected
// and their customers counted; the products' list shows its groups; a value holding quotes, a bracket
// and "^" round-trips checked; a caption with markup set in a callback shows as text; disable and
// enable follow the server; "Check all" from the server checks every country; a crafted post changes
// only what is the list's; the inline menu and the other options our layer adds work.
import { idle, labelMatches } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const menuOf = (id) => `.ui-multiselect-menu:has(input[name="multiselect_${id}"])`;
const box = (id, value) => `input[name="multiselect_${id}"][value="${value}"]`;

async function read(page) {
  await page.click("#BTNREAD_JQ");
  return labelMatches(page, "LBLREAD", "^countries: ");
}

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  const dialogs = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("dialog", async (d) => { dialogs.push(d.message()); await d.dismiss(); });
  await page.goto(t.url("/checkboxlist"));
  a.equal(await page.title(), "Check-box list");
  for (const id of ["CLCOUNTRIES_JQ", "CLPRODUCTS_JQ", "CLODD_JQ"]) await page.waitForSelector(`#${id}_ms`);
  await idle(page);
  a.equal((await page.textContent("#CLCOUNTRIES_JQ_ms")).trim(), "Choose countries");
  a.equal(await page.evaluate(() => $("#CLCOUNTRIES_JQ").multiselect("widget").find("input[type=checkbox]").length), 18);
  // The products sit under their eight categories.
  a.equal(await page.evaluate(() => $("#CLPRODUCTS_JQ").multiselect("widget").find(".ui-multiselect-optgroup-label").length), 8);

  // The filter narrows the menu; two countries checked, then the menu closed.
  await page.click("#CLCOUNTRIES_JQ_ms");
  const menu = menuOf("CLCOUNTRIES_JQ");
  await page.waitForSelector(menu, { state: "visible" });
  const filter = page.locator(`${menu} .ui-multiselect-filter input`);
  await filter.fill("ger");
  await page.waitForFunction((m) => $(m).find("ul.ui-multiselect-checkboxes li:visible input").length === 1, menu);
  a.equal(await page.evaluate((m) => $(m).find("ul.ui-multiselect-checkboxes li:visible span").text(), menu), "Germany");
  await page.click(box("CLCOUNTRIES_JQ", "DE"));
  await filter.fill("fra");
  await page.waitForFunction((m) => $(m).find("ul.ui-multiselect-checkboxes li:visible input").length === 1, menu);
  await page.click(box("CLCOUNTRIES_JQ", "FR"));
  await filter.fill("");
  await page.waitForFunction((m) => $(m).find("ul.ui-multiselect-checkboxes li:visible input").length === 18, menu);
  await page.click("#CLCOUNTRIES_JQ_ms");
  await page.waitForSelector(menu, { state: "hidden" });
  a.equal(await labelMatches(page, "LBLCOUNT", "^2 countries"), "2 countries checked (DE, FR): 98 customers");
  a.equal(await page.evaluate(() => $('input[name="CLCOUNTRIES_CHECKED"]').val()), "DE^FR");
  a.equal(await page.evaluate(() => $('input[name="CLCOUNTRIES_CHECKED_COUNT"]').val()), "2");
  a.match(await read(page), /^countries: 2 \[DE, FR\] \| products: 0 \[\] \| odd: \[\]$/);

  // A value with quotes, a bracket and "^" travels quoted and comes back whole.
  await page.click("#CLODD_JQ_ms");
  await page.waitForSelector(menuOf("CLODD_JQ"), { state: "visible" });
  await page.click(`${menuOf("CLODD_JQ")} label:has-text("Odd value")`);
  await page.click("#CLODD_JQ_ms");
  a.equal(await labelMatches(page, "LBLODD", "^Checked: it"), "Checked: it's \"odd\" [1]^2");
  a.equal(await page.evaluate(() => $('input[name="CLODD_CHECKED"]').val()), "\"it's \"\"odd\"\" [1]^2\"");

  // A caption set in a callback is text; the checked countries stay checked.
  await page.click("#BTNRENAME_JQ");
  await idle(page);
  const first = await page.evaluate(() => $("#CLCOUNTRIES_JQ").multiselect("widget").find("ul.ui-multiselect-checkboxes li span").first().text());
  a.equal(first, "<b>Austria</b> & Co");
  a.equal(await page.evaluate(() => $("#CLCOUNTRIES_JQ").multiselect("widget").find("b").length), 0);
  a.deepEqual(await page.evaluate(() => $("#CLCOUNTRIES_JQ").multiselect("getChecked").map(function () { return this.value; }).get()),
    ["DE", "FR"]);

  // Disabled and enabled by the server.
  await page.click("#BTNTOGGLE_JQ");
  await idle(page);
  a.ok(await page.evaluate(() => $("#CLCOUNTRIES_JQ_ms").hasClass("ui-state-disabled")));
  await page.click("#BTNTOGGLE_JQ");
  await idle(page);
  a.ok(!(await page.evaluate(() => $("#CLCOUNTRIES_JQ_ms").hasClass("ui-state-disabled"))));

  // "Check all" from the server: the widget's event posts every country and the handler counts them.
  await page.click("#BTNCHECKALL_JQ");
  a.match(await labelMatches(page, "LBLCOUNT", "^18 countries"), /^18 countries checked \(AT, .*, US\): 500 customers$/);

  // Crafted posts: values of no item leave them unchecked, a count that is no number is ignored.
  await page.evaluate(() => {
    ZQSetHiddenInputVal("CLCOUNTRIES_CHECKED", "<b>XX</b>^de^' OR 1=1 --");
    ZQSetHiddenInputVal("CLCOUNTRIES_CHECKED_COUNT", "x");
  });
  a.match(await read(page), /^countries: 18 \[DE\] \| products: 0 \[\] \| odd: \[it's "odd" \[1\]\^2\]$/);

  // The options our layer adds to the widget: an inline menu without its header, its z-index and width.
  const inline = await page.evaluate(() => {
    $('<div id="INLINE"><select id="INLINE_JQ" multiple><option value="1">One</option></select></div>').appendTo("body");
    const $s = $("#INLINE_JQ").multiselect({ displayInline: true, appendTo: "#INLINE", headerInline: false,
      menuZIndex: 5, popupWidth: 300, focusOnClose: true });
    const $m = $s.multiselect("widget");
    const r = [$m.parent().attr("id"), $m.is(":visible"), $s.multiselect("getButton").is(":visible"),
      $m.find(".ui-multiselect-header").is(":visible"), $m.css("z-index"), $m.outerWidth()];
    $s.multiselect("close");
    r.push($m.is(":visible"));
    $s.multiselect("option", "displayInline", false);
    r.push($m.is(":visible"), $s.multiselect("getButton").is(":visible"));
    $s.multiselect("open");
    $s.multiselect("close");
    r.push(document.activeElement === $s.multiselect("getButton")[0]);
    return r;
  });
  a.deepEqual(inline, ["INLINE", true, false, false, "5", 300, true, false, true, true]);

  a.deepEqual(dialogs, []);
  a.deepEqual(errors, []);
}
