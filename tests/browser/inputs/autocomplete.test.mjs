// The Autocomplete page of the showcase: the fixed list completes typed text; the lookup on
// customers.company shows its matches in bold and the chosen customer's id reaches the server, which
// names the customer; the server list shows a visitor's markup as text and runs none of it; a handler
// enables and disables an autocomplete (its "disabled" attribute and widget option follow).
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

/// The texts of the open suggestion list of an input, once the list answers the whole typed text: under
/// load the answer for the first keys typed can show before the last key is in.
async function suggestions(page, input) {
  await page.waitForFunction((i) => {
    const ac = $(i).data("autocomplete");
    return ac.term === $(i).val() && ac.pending === 0 && $(i).autocomplete("widget").is(":visible") &&
      $(i).autocomplete("widget").find("li").length > 0;
  }, input);
  return page.evaluate((i) => $(i).autocomplete("widget").find("li").map(function () {
    return $(this).text();
  }).get(), input);
}

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(t.url("/autocomplete"));
  a.equal(await page.title(), "Autocomplete");
  await page.waitForSelector("#ACLANGUAGE_JQ");
  await idle(page);
  for (const id of ["ACLANGUAGE_JQ", "ACFRUIT_JQ", "ACCOMPANY_JQ", "ACDISABLED_JQ"])
    a.ok(await page.evaluate((i) => $("#" + i).hasClass("ui-autocomplete-input"), id), id);
  a.equal(await page.textContent("#ACCOMPANY_LBL"), "Customer (customers.company, the id is chosen):");
  a.equal(await page.getAttribute("#ACCOMPANY_JQ", "accesskey"), "c");

  // The fixed list.
  await page.click("#ACLANGUAGE_JQ");
  await page.keyboard.type("Ja");
  a.deepEqual(await suggestions(page, "#ACLANGUAGE_JQ"), ["Java", "JavaScript"]);
  await page.keyboard.press("Escape");

  // The lookup: matches in bold, the record text escaped; the choice posts the id.
  await page.click("#ACCOMPANY_JQ");
  await page.keyboard.type("an");
  const companies = await suggestions(page, "#ACCOMPANY_JQ");
  a.ok(companies.length > 0);
  for (const c of companies) a.match(c, /an/i);
  const bold = await page.evaluate(() => $("#ACCOMPANY_JQ").autocomplete("widget").find("li b").map(function () {
    return $(this).text();
  }).get());
  a.ok(bold.length >= companies.length, JSON.stringify(bold));
  for (const b of bold) a.match(b, /^an$/i);
  // Companies "... & Sons" show their ampersand as text.
  a.ok(await page.evaluate(() => $("#ACCOMPANY_JQ").autocomplete("widget").find("li a").toArray()
    .every((el) => !/&amp;/.test(el.textContent))));
  const first = companies[0];
  await page.click(`#${await page.evaluate(() => $("#ACCOMPANY_JQ").autocomplete("widget").attr("id"))} li:first-child a`);
  await idle(page);
  await page.waitForFunction(() => /^Chosen customer \d+: /.test(document.getElementById("LBLCHOSEN").textContent));
  const chosen = await page.textContent("#LBLCHOSEN");
  a.equal(chosen.replace(/^Chosen customer \d+: /, ""), first);
  const id = await page.inputValue("#ACCOMPANY_JQ");
  a.match(id, /^\d+$/);
  a.ok(chosen.startsWith("Chosen customer " + id + ": "), chosen);

  // A term with quotes and wildcards lists nothing more than it matches.
  const wild = await page.evaluate(async () => {
    const r = await fetch($("#ACCOMPANY_JQ").autocomplete("option", "source") + "?term=" + encodeURIComponent("x' OR 'a'='a"));
    return r.text();
  });
  a.equal(wild, "[]");

  // The server list: a visitor's markup comes back as text and never runs.
  await page.click("#ACFRUIT_JQ");
  await page.keyboard.type("<img src=x onerror=window.__xss=1>");
  const fruits = await suggestions(page, "#ACFRUIT_JQ");
  a.deepEqual(fruits, ['No fruit matches "<img src=x onerror=window.__xss=1>"']);
  a.equal(await page.evaluate(() => window.__xss), undefined);
  a.equal(await page.evaluate(() => $("#ACFRUIT_JQ").autocomplete("widget").find("img").length), 0);
  await page.keyboard.press("Escape");
  await page.fill("#ACFRUIT_JQ", "");
  await page.keyboard.type("an");
  await page.waitForFunction(() => /Banana/.test($("#ACFRUIT_JQ").autocomplete("widget").text()));
  a.deepEqual(await suggestions(page, "#ACFRUIT_JQ"), ["Banana", "Mango", "Orange", "Tangerine"]);
  await page.keyboard.press("Escape");

  // Disabled until a handler enables it; the attribute and the widget option follow.
  a.ok(await page.evaluate(() => document.getElementById("ACDISABLED_JQ").disabled));
  a.ok(await page.evaluate(() => $("#ACDISABLED_JQ").autocomplete("option", "disabled")));
  await page.click("#BTNTOGGLE_JQ");
  await idle(page);
  await page.waitForFunction(() => !document.getElementById("ACDISABLED_JQ").hasAttribute("disabled"));
  a.equal(await page.evaluate(() => $("#ACDISABLED_JQ").autocomplete("option", "disabled")), false);
  await page.click("#ACDISABLED_JQ");
  await page.keyboard.type("t");
  a.deepEqual(await suggestions(page, "#ACDISABLED_JQ"), ["two", "three"]);
  await page.keyboard.press("Escape");
  await page.click("#BTNTOGGLE_JQ");
  await idle(page);
  await page.waitForFunction(() => document.getElementById("ACDISABLED_JQ").disabled);
  a.ok(await page.evaluate(() => $("#ACDISABLED_JQ").autocomplete("option", "disabled")));

  a.deepEqual(errors, []);
}
