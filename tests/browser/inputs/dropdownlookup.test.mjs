// The Drop-down lookup page of the showcase: the order's customer shows as its company; typing shows the
// matches in bold, scrolling the list loads the next page of 50; a chosen customer is written into
// orders.customer_id on Post (as the session's database holds it); the order without a customer shows
// the placeholder, also when it is reached back from the next order, and the list opened there and closed
// without a choice posts no customer; the product search answers the server event's lines; a term made to widen a filter
// finds nothing; the page shown afresh starts on the customer and on the product the server holds, and opening
// the product's list there keeps the product.
import { idle, labelMatches } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

// The drop-down cancels the search of a term that a newer term replaced before its answer came (on a busy
// machine, a key typed while the search of the letters before it is on its way): the widget's own abort.
export const acceptFailedRequest = (req) =>
  req.failure()?.errorText === "net::ERR_ABORTED" && /ActionGetSource\?/.test(req.url());

const results = (page) => page.locator("#select2-drop li.select2-result-selectable");

/** Shows the page afresh; answers what a drop-down's widget holds and shows. */
async function afresh(page, id) {
  await page.reload();
  await page.waitForSelector(`#s2id_${id}`);
  await idle(page);
  return page.evaluate((dd) => ({
    val: $(`#${dd}`).select2("val"),
    shown: $(`#s2id_${dd} .select2-chosen`).text().trim(),
    placeholder: $(`#s2id_${dd} .select2-choice`).hasClass("select2-default"),
  }), id);
}

async function click(page, id) {
  await page.click(`#${id}_JQ`);
  await idle(page);
}

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  const dialogs = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("dialog", async (d) => { dialogs.push(d.message()); await d.dismiss(); });
  await page.goto(t.url("/dropdownlookup"));
  a.equal(await page.title(), "Drop-down lookup");
  await page.waitForSelector("#s2id_DDCUSTOMER_JQ");
  await idle(page);
  // The first order shows its customer's company; browsing keeps the widget disabled.
  const first = await page.textContent("#LBLORDER");
  const shown = first.match(/ shown=(.*) \(browsing\)$/)[1];
  a.ok(shown.length > 0, first);
  a.equal((await page.textContent("#s2id_DDCUSTOMER_JQ .select2-chosen")).trim(), shown);
  a.ok(await page.evaluate(() => $("#s2id_DDCUSTOMER_JQ").hasClass("select2-container-disabled")));

  // Editing: type a part of the company, the matches are bold.
  await click(page, "BTNEDIT");
  await page.waitForFunction(() => !$("#s2id_DDCUSTOMER_JQ").hasClass("select2-container-disabled"));
  await page.click("#s2id_DDCUSTOMER_JQ .select2-choice");
  await page.keyboard.type("gm");
  await page.waitForFunction(() => $("#select2-drop li.select2-result-selectable").length === 50);
  a.equal(await page.evaluate(() => $("#select2-drop li.select2-result-selectable b").first().text().toLowerCase()), "gm");
  a.ok(await page.evaluate(() => $("#select2-drop li.select2-result-selectable").toArray()
    .every((li) => /gmbh/i.test(li.textContent))));
  // Scrolling to the end loads the next page.
  await page.evaluate(() => { const ul = $("#select2-drop ul.select2-results")[0]; ul.scrollTop = ul.scrollHeight; });
  await page.waitForFunction(() => $("#select2-drop li.select2-result-selectable").length > 50);
  // Choose the third one and post it.
  const company = (await results(page).nth(2).textContent()).trim();
  await results(page).nth(2).click();
  await page.waitForSelector("#select2-drop", { state: "hidden" });
  const id = await page.evaluate(() => $("#DDCUSTOMER_JQ").select2("val"));
  a.match(id, /^\d+$/);
  a.equal((await page.textContent("#s2id_DDCUSTOMER_JQ .select2-chosen")).trim(), company);
  await click(page, "BTNPOST");
  a.equal(await labelMatches(page, "LBLORDER", "browsing"), `order 1: stored customer_id=${id} shown=${company} (browsing)`);

  // The order without a customer shows the placeholder.
  await click(page, "BTNNEXT");
  await click(page, "BTNNEXT");
  a.match(await labelMatches(page, "LBLORDER", "^order 3"), /^order 3: stored customer_id=null shown= \(browsing\)$/);
  a.equal((await page.textContent("#s2id_DDCUSTOMER_JQ .select2-chosen")).trim(), "No customer");
  await click(page, "BTNPRIOR");
  await click(page, "BTNPRIOR");
  a.equal((await page.textContent("#s2id_DDCUSTOMER_JQ .select2-chosen")).trim(), company);
  // The page shown afresh starts on the customer in the widget itself, not the placeholder's look over no choice.
  a.deepEqual(await afresh(page, "DDCUSTOMER_JQ"), { val: id, shown: company, placeholder: false });

  // Back to the order without a customer from the one after it, twice: the placeholder again each time, no
  // value held; the list opened and closed without a choice posts none, and the order keeps no customer.
  const widget = () => page.evaluate(() => ({
    val: $("#DDCUSTOMER_JQ").select2("val"),
    shown: $("#s2id_DDCUSTOMER_JQ .select2-chosen").text().trim(),
    placeholder: $("#s2id_DDCUSTOMER_JQ .select2-choice").hasClass("select2-default"),
  }));
  await click(page, "BTNNEXT");
  await click(page, "BTNNEXT");
  for (let i = 0; i < 2; i++) {
    await click(page, "BTNNEXT");
    a.match(await labelMatches(page, "LBLORDER", "^order 4"), /^order 4: stored customer_id=\d+ shown=.+ \(browsing\)$/);
    await click(page, "BTNPRIOR");
    a.match(await labelMatches(page, "LBLORDER", "^order 3"), /^order 3: stored customer_id=null shown= \(browsing\)$/);
    a.deepEqual(await widget(), { val: "", shown: "No customer", placeholder: true });
  }
  await click(page, "BTNEDIT");
  await page.click("#s2id_DDCUSTOMER_JQ .select2-choice");
  await page.waitForSelector("#select2-drop", { state: "visible" });
  await page.keyboard.press("Escape");
  await page.waitForSelector("#select2-drop", { state: "hidden" });
  await idle(page);
  await click(page, "BTNPOST");
  a.equal(await labelMatches(page, "LBLORDER", "browsing"), "order 3: stored customer_id=null shown= (browsing)");
  a.deepEqual(await widget(), { val: "", shown: "No customer", placeholder: true });
  await click(page, "BTNPRIOR");
  await click(page, "BTNPRIOR");

  // A term made to widen the filter finds nothing.
  await click(page, "BTNEDIT");
  await page.click("#s2id_DDCUSTOMER_JQ .select2-choice");
  await page.keyboard.type("x' OR 'a'='a");
  await page.waitForSelector("#select2-drop li.select2-no-results");
  a.equal(await results(page).count(), 0);
  await page.keyboard.press("Escape");
  await click(page, "BTNCANCEL");

  // The product search answers the server event's lines, as text.
  await page.click("#s2id_DDPRODUCT_JQ .select2-choice");
  await page.keyboard.type("tea");
  await page.waitForFunction(() => $("#select2-drop li.select2-result-selectable").length > 0);
  a.ok(await page.evaluate(() => $("#select2-drop li.select2-result-selectable").toArray()
    .every((li) => /tea/i.test(li.textContent))));
  await results(page).first().click();
  await page.waitForSelector("#select2-drop", { state: "hidden" });
  const product = await page.evaluate(() => $("#DDPRODUCT_JQ").select2("val"));
  a.match(product, /tea/i);

  // The product reaches the server with the next callback; the page shown afresh starts on it, and opening its
  // list there and leaving it posts the product back, not an empty value.
  await click(page, "BTNCANCEL");
  const held = { val: product, shown: product, placeholder: false };
  a.deepEqual(await afresh(page, "DDPRODUCT_JQ"), held);
  await page.click("#s2id_DDPRODUCT_JQ .select2-choice");
  await page.waitForSelector("#select2-drop", { state: "visible" });
  await page.keyboard.press("Escape");
  await page.waitForSelector("#select2-drop", { state: "hidden" });
  await click(page, "BTNCANCEL");
  a.deepEqual(await afresh(page, "DDPRODUCT_JQ"), held);

  a.deepEqual(dialogs, []);
  a.deepEqual(errors, []);
}
