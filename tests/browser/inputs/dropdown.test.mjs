// The Drop-down page of the showcase: the second category chosen in the widget reaches the server as
// SelectedIndex 1; two products chosen in the grouped multiple drop-down come back as sorted
// SelectedValues (both required drop-downs marked on the page's one form before); "Choose Dairy" moves the widget from a callback and the disabled state follows the
// server; Save with the required country empty is refused (the validity "false" arrives and the refusal
// marks the widget with its message), after a choice it is accepted; a free tag and tags holding quotes, "</script>" and an <img>
// with an onerror handler show as text and run nothing; a crafted value and a crafted validity change
// nothing that is not theirs; the page shown afresh shows the tags the server holds (sorted, as text), and a
// tag added there joins them.
import { idle, labelMatches } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const read = async (page) => {
  const before = await page.textContent("#LBLVALUES");
  await page.click("#BTNREAD_JQ");
  await idle(page);
  await page.waitForFunction((b) => document.getElementById("LBLVALUES").textContent !== b || true, before);
  return labelMatches(page, "LBLVALUES", "^category: ");
};

/** Opens a drop-down and clicks the result at `index` among the selectable ones. */
async function choose(page, id, index) {
  await page.click(`#s2id_${id} .select2-choice, #s2id_${id} .select2-choices`);
  await page.waitForSelector("#select2-drop", { state: "visible" });
  await page.locator("#select2-drop li.select2-result-selectable:not(.select2-selected)").nth(index).click();
  await page.waitForSelector("#select2-drop", { state: "hidden" });
}

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  const dialogs = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("dialog", async (d) => { dialogs.push(d.message()); await d.dismiss(); });
  await page.goto(t.url("/dropdown"));
  a.equal(await page.title(), "Drop-down");
  for (const id of ["DDCATEGORY_JQ", "DDPRODUCTS_JQ", "DDTAGS_JQ", "DDCOUNTRY_JQ"])
    await page.waitForSelector(`#s2id_${id}`);
  await idle(page);
  // The placeholder shows and nothing is chosen; the eight categories are offered.
  a.equal((await page.textContent("#s2id_DDCATEGORY_JQ .select2-chosen")).trim(), "Choose a category");
  a.equal(await page.evaluate(() => $("#DDCATEGORY_JQ option").length), 9);

  // Two validated drop-downs on the page's one form: the form's check holds both rules and marks both widgets.
  a.equal(await page.evaluate(() => $("#DDCOUNTRY_JQ").closest("form").valid()), false);
  a.ok(await page.evaluate(() => $("#s2id_DDPRODUCTS_JQ").hasClass("ui-state-error")));
  a.ok(await page.evaluate(() => $("#s2id_DDCOUNTRY_JQ").hasClass("ui-state-error")));
  for (const message of ["Choose at least one product", "Please choose a country"])
    a.ok((await page.textContent("body")).includes(message), message);

  // The second category reaches the server as index 1.
  await choose(page, "DDCATEGORY_JQ", 1);
  a.equal((await page.textContent("#s2id_DDCATEGORY_JQ .select2-chosen")).trim(), "Condiments");
  a.match(await read(page), /^category: index=1 val=Condiments text=Condiments \| /);

  // Two products of the grouped list: the server has them sorted.
  await choose(page, "DDPRODUCTS_JQ", 3);
  await choose(page, "DDPRODUCTS_JQ", 0);
  const chosen = await page.evaluate(() => $("#DDPRODUCTS_JQ").select2("val"));
  a.equal(chosen.length, 2);
  const sorted = [...chosen].sort();
  const products = (await read(page)).match(/\| products: (.*) \| tags/)[1];
  a.deepEqual(products.split("; ").map((p) => p.split("=")[0]), sorted);
  a.ok(!products.includes("=?"), products);
  a.ok(!(await page.evaluate(() => $("#s2id_DDPRODUCTS_JQ").hasClass("ui-state-error"))));

  // The server moves the widget and disables it.
  await page.click("#BTNDAIRY_JQ");
  await idle(page);
  a.equal(await page.evaluate(() => $("#DDCATEGORY_JQ").select2("val")), "Dairy");
  a.equal((await page.textContent("#s2id_DDCATEGORY_JQ .select2-chosen")).trim(), "Dairy");
  a.match(await read(page), /^category: index=3 val=Dairy text=Dairy /);
  await page.click("#BTNTOGGLE_JQ");
  await idle(page);
  a.ok(await page.evaluate(() => $("#s2id_DDCATEGORY_JQ").hasClass("select2-container-disabled")));
  await page.click("#BTNTOGGLE_JQ");
  await idle(page);
  a.ok(!(await page.evaluate(() => $("#s2id_DDCATEGORY_JQ").hasClass("select2-container-disabled"))));

  // Save without a country, on the page shown afresh (nothing marked yet): refused, the validity "false" arrived.
  await page.reload();
  await page.waitForSelector("#s2id_DDCOUNTRY_JQ");
  await idle(page);
  a.ok(!(await page.evaluate(() => $("#s2id_DDCOUNTRY_JQ").hasClass("ui-state-error"))));
  a.equal(await page.evaluate(() => $('input[name="DDCOUNTRY_JQ_ISVALID"]').val()), "false");
  await page.click("#BTNSAVE_JQ");
  a.equal(await labelMatches(page, "LBLSAVED", "^Not saved: "), "Not saved: choose a country first");
  // The refusal itself marks the visible widget and shows the message, with no check of the page's own.
  await page.waitForFunction(() => $("#s2id_DDCOUNTRY_JQ").hasClass("ui-state-error"));
  a.ok((await page.textContent("body")).includes("Please choose a country"));
  a.equal(await page.evaluate(() => $("#DDCOUNTRY_JQ").closest("form").valid()), false);
  await choose(page, "DDCOUNTRY_JQ", 4);
  await page.waitForFunction(() => $('input[name="DDCOUNTRY_JQ_ISVALID"]').val() === "true");
  a.ok(!(await page.evaluate(() => $("#s2id_DDCOUNTRY_JQ").hasClass("ui-state-error"))));
  await page.click("#BTNSAVE_JQ");
  a.equal(await labelMatches(page, "LBLSAVED", "^Saved"), "Saved: ship to Germany");

  // A free tag typed by the user is text.
  await page.click("#s2id_DDTAGS_JQ .select2-choices");
  await page.keyboard.type("<img src=x onerror=alert(1)>");
  await page.waitForSelector("#select2-drop .select2-result-selectable");
  await page.keyboard.press("Enter");
  const tagTexts = () => page.evaluate(() => $("#s2id_DDTAGS_JQ .select2-search-choice div").map(function () {
    return $(this).text();
  }).get());
  a.deepEqual(await tagTexts(), ["<img src=x onerror=alert(1)>"]);
  a.match(await read(page), /\| tags: <img src=x onerror=alert\(1\)>$/);
  // Tags from the server with quotes and markup: text too.
  await page.click("#BTNTRICKY_JQ");
  await idle(page);
  // The server holds the values sorted; a value with blanks stays one tag.
  a.deepEqual(await tagTexts(), ["</script>", "<img src=x onerror=alert(1)>", "it's", "say \"hi\""]);
  a.equal(await page.evaluate(() => $("#s2id_DDTAGS_JQ img").length), 0);

  // Crafted posts: a value that is no item, a validity that is no Boolean.
  await page.evaluate(() => { ZQSetHiddenInputVal("DDCATEGORY_JQ_INDEX", "<b>none</b>"); });
  a.match(await read(page), /^category: index=-1 val=<b>none<\/b> text=<b>none<\/b> \| /);
  await page.evaluate(() => { ZQSetHiddenInputVal("DDCOUNTRY_JQ_ISVALID", "maybe"); });
  await page.click("#BTNSAVE_JQ");
  a.equal(await labelMatches(page, "LBLSAVED", "^Saved"), "Saved: ship to Germany");

  // The page shown afresh shows the tags the server holds (as text) and posts them back as they are.
  const tagsAfterReload = async () => {
    await page.reload();
    await page.waitForSelector("#s2id_DDTAGS_JQ");
    await idle(page);
    return { shown: await tagTexts(), input: await page.evaluate(() => $("#DDTAGS_JQ").val()) };
  };
  a.deepEqual(await tagsAfterReload(), {
    shown: ["</script>", "<img src=x onerror=alert(1)>", "it's", "say \"hi\""],
    input: "</script>,<img src=x onerror=alert(1)>,it's,say \"hi\"",
  });
  a.equal(await page.evaluate(() => $("#s2id_DDTAGS_JQ img").length), 0);
  const closeMarks = page.locator("#s2id_DDTAGS_JQ .select2-search-choice-close");
  while (await closeMarks.count()) await closeMarks.first().click();
  await page.keyboard.press("Escape");
  await page.click("#BTNREAD_JQ");
  a.match(await labelMatches(page, "LBLVALUES", "^category: "), /\| tags: $/);
  // Tags typed in an order: the server holds them sorted, the page shown afresh shows them so, and a tag added
  // there joins them.
  const typeTags = async (text) => {
    await page.click("#s2id_DDTAGS_JQ .select2-choices");
    await page.keyboard.type(text);
    await page.keyboard.press("Escape");
    await idle(page);
  };
  await typeTags("zeta,alpha,");
  a.deepEqual(await tagTexts(), ["zeta", "alpha"]);
  await page.click("#BTNREAD_JQ");
  a.match(await labelMatches(page, "LBLVALUES", "\\| tags: alpha,zeta$"), /\| tags: alpha,zeta$/);
  a.deepEqual(await tagsAfterReload(), { shown: ["alpha", "zeta"], input: "alpha,zeta" });
  await page.click("#BTNREAD_JQ");
  a.match(await labelMatches(page, "LBLVALUES", "^category: "), /\| tags: alpha,zeta$/);
  await typeTags("new,");
  a.deepEqual(await tagTexts(), ["alpha", "zeta", "new"]);
  await page.click("#BTNREAD_JQ");
  a.match(await labelMatches(page, "LBLVALUES", "\\| tags: alpha,new,zeta$"), /\| tags: alpha,new,zeta$/);

  a.deepEqual(dialogs, []);
  a.deepEqual(errors, []);
}
