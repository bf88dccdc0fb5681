// The mobile select menus page of the showcase, bare as a phone opens it ("/phone/m-select"): choosing a
// category in the native menu posts every menu's choice as JSON and the server refills the products menu;
// two products picked in the custom menu post an array and the line lists both; "Third category" sets the
// index on the server; "Gift card" selects an item whose value holds quotes and a bracket; "Read-only"
// keeps the products menu shut; "Disable" greys the whole control and a tap opens nothing.
import { idle } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };
export const device = "phone";

const GIFT = 'gift "card"] , x';
const state = (page) => page.evaluate(() => $("#SELECTSTATE p").text());

async function stateIs(page, re) {
  await idle(page);
  await page.waitForFunction((s) => new RegExp(s).test($("#SELECTSTATE p").text()), re.source);
  return state(page);
}

/** The options of a menu: [value, text] pairs, the placeholder left out. */
const options = (page, id) =>
  page.evaluate((i) => $("#" + i + " option").not("[value=novalue]").map(function () { return [[this.value, $(this).text()]]; }).get(), id);

export default async function (page, t) {
  const a = t.assert;
  const posted = [];
  page.on("request", (r) => {
    if (r.method() === "POST" && (r.postData() || "").includes("PRODUCTSELECT_INDEX")) posted.push(new URLSearchParams(r.postData()).get("PRODUCTSELECT_INDEX"));
  });

  let categories;
  await t.step("the page loads with both menus enhanced", async () => {
    await page.goto(t.url("/phone/m-select"));
    await page.waitForSelector("#SELECTPAGE.ui-page-active");
    await page.waitForFunction(() => $("#PRODUCTSELECT_0").data("mobileSelectmenu") && $("#PRODUCTSELECT_1").data("mobileSelectmenu"));
    categories = await options(page, "PRODUCTSELECT_0");
    a.ok(categories.length >= 3, "three categories or more");
    a.equal(await page.evaluate(() => $("#PRODUCTSELECT_0").val()), categories[0][0]);
    a.equal(await page.evaluate(() => $("#PRODUCTSELECT_1").attr("multiple")), "multiple");
    // The custom menu's button, blank while nothing is picked, is named by the select's label and then its text.
    a.deepEqual(await page.evaluate(() => {
      const ids = $("#PRODUCTSELECT_1-button").attr("aria-labelledby").split(" ");
      return [ids[1], $.trim(document.getElementById(ids[0]).textContent)];
    }), ["PRODUCTSELECT_1-button", "Products"]);
    a.match(await state(page), /^ItemIndex -1, category /);
  });

  await t.step("a category chosen in the native menu refills the products", async () => {
    const second = categories[1][0];
    await page.selectOption("#PRODUCTSELECT_0", second);
    const text = await stateIs(page, new RegExp("^ItemIndex 1, category " + second + ", products: none$"));
    a.ok(text);
    const sent = JSON.parse(posted[posted.length - 1]);
    a.equal(sent.PRODUCTSELECT_0, second);
    a.equal(sent.PRODUCTSELECT_1, null);
    await page.waitForFunction(() => $("#PRODUCTSELECT_1").data("mobileSelectmenu"));
    const products = await options(page, "PRODUCTSELECT_1");
    a.ok(products.length >= 2, "the category has products");
    // The server's own query of that category's products (the gift card last).
    a.equal(products[products.length - 1][0], GIFT);
  });

  await t.step("two products picked in the custom menu post an array", async () => {
    const products = await options(page, "PRODUCTSELECT_1");
    await page.click("#PRODUCTSELECT_1-button");
    // A short list opens as a popup, a long one as a dialog page.
    await page.waitForFunction(() => $("#PRODUCTSELECT_1-listbox-popup").hasClass("ui-popup-active") ||
      $("#PRODUCTSELECT_1-dialog").hasClass("ui-page-active"));
    for (const [, label] of products.slice(0, 2)) {
      await page.click(`#PRODUCTSELECT_1-menu li:not(.ui-screen-hidden) a:text-is("${label}")`);
      await idle(page);
    }
    await stateIs(page, new RegExp("products: " + products[0][0] + ", " + products[1][0] + "$"));
    const sent = JSON.parse(posted[posted.length - 1]);
    a.deepEqual(sent.PRODUCTSELECT_1, [products[0][0], products[1][0]]);
    if (await page.evaluate(() => $("#PRODUCTSELECT_1-dialog").hasClass("ui-page-active"))) {
      await page.click("#PRODUCTSELECT_1-dialog .ui-header a");
    } else {
      await page.keyboard.press("Escape");
    }
    await page.waitForSelector("#SELECTPAGE.ui-page-active");
    await page.waitForFunction(() => !$(".ui-popup-active").length);
  });

  await t.step("Third category shows the third category selected", async () => {
    await page.click("#BTNTHIRD_JQM");
    await stateIs(page, new RegExp("^ItemIndex 2, category " + categories[2][0] + ","));
    await page.waitForFunction((v) => $("#PRODUCTSELECT_0").val() === v, categories[2][0]);
    a.equal(await page.evaluate(() => $("#PRODUCTSELECT_0-button span").first().text()), categories[2][1]);
  });

  await t.step("an item whose value holds quotes is selected from the server", async () => {
    await page.click("#BTNGIFT_JQM");
    await stateIs(page, /products: gift "card"\] , x$/);
    await page.waitForFunction((g) => ($("#PRODUCTSELECT_1").val() || []).join("|") === g, GIFT);
    a.equal(await page.evaluate(() => $("#PRODUCTSELECT_1-button span").first().text()), "Gift card");
  });

  await t.step("Read-only keeps the products menu shut", async () => {
    await page.click("#BTNREADONLY_JQM");
    await idle(page);
    await page.waitForFunction(() => $("#PRODUCTSELECT_1-button").hasClass("disabled-to-readonly"));
    a.equal(await page.evaluate(() => $("#PRODUCTSELECT_1").prop("disabled")), true);
    // It looks enabled.
    a.equal(await page.evaluate(() => getComputedStyle($("#PRODUCTSELECT_1-button")[0]).opacity), "1");
    await page.click("#PRODUCTSELECT_1-button", { force: true });
    await page.waitForTimeout(300);
    a.equal(await page.evaluate(() => $(".ui-popup-active, .ui-selectmenu.ui-page-active").length), 0);
    await page.click("#BTNREADONLY_JQM");
    await idle(page);
    await page.waitForFunction(() => !$("#PRODUCTSELECT_1-button").hasClass("disabled-to-readonly") && !$("#PRODUCTSELECT_1").prop("disabled"));
  });

  await t.step("Disable greys the whole control and a tap opens nothing", async () => {
    const before = posted.length;
    await page.click("#BTNDISABLE_JQM");
    await idle(page);
    await page.waitForFunction(() => $("#PRODUCTSELECT").hasClass("ui-disabled"));
    a.equal(await page.evaluate(() => getComputedStyle($("#PRODUCTSELECT")[0]).pointerEvents), "none");
    await page.click("#PRODUCTSELECT_1-button", { force: true });
    await page.waitForTimeout(300);
    a.equal(await page.evaluate(() => $(".ui-popup-active").length), 0);
    a.equal(posted.length, before);
    await page.click("#BTNDISABLE_JQM");
    await idle(page);
    await page.waitForFunction(() => !$("#PRODUCTSELECT").hasClass("ui-disabled"));
  });
}
