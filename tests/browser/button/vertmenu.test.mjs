// The Vertical menu page of the showcase ("/vertmenu"): the menu with icon entries, product categories from
// the sample database (a product picture inserted by the browser) and an entry rendered hidden. A click on
// an entry reaches the server with its anchor's id and the server finds the entry; a forged id finds none
// and shows as text. Expand all, Collapse all and Select act; a caption with markup shows as text; a
// disabled entry sends nothing; the hidden entry shows with its sub-entries and hides again; after
// "Insert at top" the new first entry and the old one each find their own entry.
import { call, idle, labelIs } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

/** The open state of every sub-list of the menu, in tree order. */
const lists = (page) => page.evaluate(() => $("#VMENU1_UL ul").map(function () {
  return $(this).css("display") !== "none";
}).get());

/** Waits until every slide of the menu has ended. */
const still = (page) => page.waitForFunction(() => $("#VMENU1_UL ul:animated").length === 0);

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/vertmenu"));
  a.equal(await page.title(), "Vertical menu");
  await page.waitForSelector("#VMENU1_UL.navgoco");
  await idle(page);

  // The entries: icons, the database's categories with their products, a picture the browser inserted.
  a.deepEqual(await page.evaluate(() => ({
    first: $("#VMENU1_0_TITLE").text(),
    icon: $("#VMENU1_0_IMG").hasClass("ui-icon-home"),
    categories: $("#VMENU1_1").next("ul").children("li").length,
    products: $("#VMENU1_1_0").next("ul").children("li").length,
    picture: /^data:image\/png;base64,/.test($("#VMENU1_1_0_0_iC > #VMENU1_1_0_0_IMG").attr("src") || ""),
    archiveShown: $("#VMENU1_4").parent().is(":visible"),
    open: $("#VMENU1_UL ul").filter(":visible").length,
  })), { first: "Home", icon: true, categories: 3, products: 3, picture: true, archiveShown: false, open: 0 });

  // A click on the first entry sends its id; the server finds it.
  await page.click("#VMENU1_0");
  await labelIs(page, "LBLCLICKED", "itemId VMENU1_0: Home");
  await page.click("#VMENU1_2");
  await labelIs(page, "LBLCLICKED", "itemId VMENU1_2: Reports");
  await still(page);

  // A forged id finds no entry and shows as text.
  await call(page, "VMENU1.DoAjaxRequest", "&ajaxevent=JQVertMenuOptions.OnClick&itemId=" +
    encodeURIComponent("VMENU1_9\"><b id=forged>x</b>"));
  await labelIs(page, "LBLCLICKED", "itemId VMENU1_9\"><b id=forged>x</b>: no entry");
  a.equal(await page.locator("#forged").count(), 0);

  // Expand all, Collapse all; Select "Reports" marks it.
  await page.click("#BTNEXPAND_JQ");
  await idle(page);
  await still(page);
  a.ok((await lists(page)).every((open) => open), "every list open");
  await page.click("#BTNCOLLAPSE_JQ");
  await idle(page);
  await still(page);
  a.ok((await lists(page)).every((open) => !open), "every list closed");
  await page.click("#VMENU1_0");
  await labelIs(page, "LBLCLICKED", "itemId VMENU1_0: Home");
  await page.click("#BTNSELECT_JQ");
  await idle(page);
  a.deepEqual(await page.evaluate(() => [$("#VMENU1_2").hasClass("ui-state-active"), $("#VMENU1_0").hasClass("ui-state-active")]),
    [true, false]);

  // Rename to "<b>New</b>": shown as text.
  await page.click("#BTNRENAME_JQ");
  await idle(page);
  a.deepEqual(await page.evaluate(() => [$("#VMENU1_0_TITLE").text(), $("#VMENU1_0_TITLE b").length]), ["<b>New</b>", 0]);

  // Disable "Settings": the entry is greyed and a click sends nothing.
  await page.click("#BTNDISABLE_JQ");
  await idle(page);
  a.equal(await page.evaluate(() => $("#VMENU1_3").parent().hasClass("ui-state-disabled")), true);
  await page.click("#VMENU1_3", { force: true });
  await idle(page);
  a.equal(await page.textContent("#LBLCLICKED"), "itemId VMENU1_0: Home");

  // Show "Archive": the entry rendered hidden appears, and its list opens with its two entries; Hide.
  await page.click("#BTNSHOW_JQ");
  await idle(page);
  await page.waitForSelector("#VMENU1_4", { state: "visible" });
  await page.click("#VMENU1_4");
  await labelIs(page, "LBLCLICKED", "itemId VMENU1_4: Archive");
  await still(page);
  a.deepEqual(await page.evaluate(() => $("#VMENU1_4").next("ul").children("li").filter(":visible").map(function () {
    return $(this).text();
  }).get()), ["2023", "2024"]);
  await page.click("#BTNHIDE_JQ");
  await idle(page);
  await page.waitForSelector("#VMENU1_4", { state: "hidden" });
  a.equal(await page.evaluate(() => $("#VMENU1_4").parent().css("display")), "none");

  // Insert at top: the menu is rendered again; the new first entry and the old one find their own entries.
  await page.click("#BTNINSERT_JQ");
  await idle(page);
  await page.waitForFunction(() => $("#VMENU1_0_TITLE").text() === "Inserted 1" && $("#VMENU1_UL").hasClass("navgoco"));
  await page.click("#VMENU1_0");
  await labelIs(page, "LBLCLICKED", "itemId VMENU1_0: Inserted 1");
  await page.click("#VMENU1_1");
  await labelIs(page, "LBLCLICKED", "itemId VMENU1_1: <b>New</b>");
  await page.click("#VMENU1_3");
  await labelIs(page, "LBLCLICKED", "itemId VMENU1_3: Reports");
}
