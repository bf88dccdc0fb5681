// The mobile page wizards' texts in a phone: the form read from the page wizard's form text is one
// jQuery Mobile page, enhanced, with its header above its content above its footer; a name typed
// into the page and a tap on "Greet" reach the server handler, which makes the frame read from the
// AJAX page wizard's form text and changes to its page: that page is then the active one, laid out
// the same way, and greets the name as text (markup and quotes in it stay text). Back on the first
// page a second tap changes to the same AJAX page again with the new name.
import { idle } from "../callbacks.mjs";

export const server = {
  command: ["${ZQ_BIN_DIR}/zq_mobile_wizard_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};
export const device = "phone";

const FRAME_PAGE = "WIZARDAJAXPAGE_IWFRAMEREGION";

// The page's children that have a jQuery Mobile role, in document order: [id, role, enhanced].
const layout = (page, id) =>
  page.evaluate((pageId) => {
    const classOf = { header: "ui-header", content: "ui-content", footer: "ui-footer" };
    return $("#" + pageId)
      .children("[data-role]")
      .map(function () {
        const role = $(this).attr("data-role");
        return [[this.id, role, $(this).hasClass(classOf[role])]];
      })
      .get();
  }, id);

// The tops of the page's header, content and footer on the screen rise strictly in that order.
const stacked = (page, id) =>
  page.evaluate((pageId) => {
    const tops = ["header", "content", "footer"].map(
      (role) => $("#" + pageId).children(`[data-role=${role}]`)[0].getBoundingClientRect().top);
    return tops[0] < tops[1] && tops[1] < tops[2];
  }, id);

const activePage = (page) => page.evaluate(() => $(".ui-page-active").attr("id"));
const pageIds = (page) => page.evaluate(() => $(".ui-page").map(function () { return this.id; }).get());
const greeting = (page) => page.evaluate(() => $("#WIZARDAJAXPAGE_GREETING").text());

async function greet(page, name) {
  await page.fill("#EDNAME_JQM", name);
  await page.click("#BTNGREET");
  await idle(page);
  await page.waitForFunction(
    (id) => $("#" + id).hasClass("ui-page-active") && !$(".ui-mobile-viewport-transitioning").length, FRAME_PAGE);
}

export default async function (page, t) {
  const a = t.assert;
  await t.step("the page form is one enhanced page: header, content, footer", async () => {
    await page.goto(t.url("/"));
    await page.waitForSelector("#IWZQJQMPAGE.ui-page-active");
    a.equal(await page.title(), "Wizard pages");
    a.deepEqual(await pageIds(page), ["IWZQJQMPAGE"]);
    a.deepEqual(await layout(page, "IWZQJQMPAGE"), [
      ["IWZQJQMHEADER", "header", true],
      ["IWZQJQMCONTENT", "content", true],
      ["IWZQJQMFOOTER", "footer", true],
    ]);
    a.equal(await stacked(page, "IWZQJQMPAGE"), true);
    a.equal(await page.evaluate(() => $("meta[name=viewport]").attr("content")), "width=device-width, initial-scale=1");
    // The controls the application added to the content region are in it, enhanced.
    a.equal(await page.evaluate(() => $("#EDNAME_JQM").closest(".ui-input-text").closest("#IWZQJQMCONTENT").length), 1);
    a.equal(await page.evaluate(() => $("#BTNGREET").closest("#IWZQJQMCONTENT").length), 1);
    a.equal(await page.isVisible("#BTNGREET"), true);
  });

  const hostile = `<img src=x onerror="window.__pwned=1">'"</script>&amp;`;
  await t.step("a tap reaches the server, which changes to the AJAX page", async () => {
    await greet(page, hostile);
    a.equal(await activePage(page), FRAME_PAGE);
    a.deepEqual(await pageIds(page), ["IWZQJQMPAGE", FRAME_PAGE]);
    a.deepEqual(await layout(page, FRAME_PAGE), [
      ["WIZARDAJAXPAGE_IWZQJQMHEADER", "header", true],
      ["WIZARDAJAXPAGE_IWZQJQMCONTENT", "content", true],
      ["WIZARDAJAXPAGE_IWZQJQMFOOTER", "footer", true],
    ]);
    a.equal(await stacked(page, FRAME_PAGE), true);
    // The AJAX page sits in the page's submit form, where jQuery Mobile keeps its pages.
    a.equal(await page.evaluate((id) => $("#" + id).parent().attr("id"), FRAME_PAGE), "SubmitForm");
    a.equal(await greeting(page), "Hello, " + hostile);
    a.equal(await page.isVisible("#WIZARDAJAXPAGE_GREETING"), true);
    a.equal(await page.evaluate(() => window.__pwned), undefined);
    a.equal(await page.evaluate(() => $("img").length), 0);
  });

  await t.step("back on the page form, a second tap shows the same AJAX page with the new name", async () => {
    await page.goBack();
    await page.waitForFunction(
      () => $("#IWZQJQMPAGE").hasClass("ui-page-active") && !$(".ui-mobile-viewport-transitioning").length);
    await greet(page, "Ann");
    a.equal(await greeting(page), "Hello, Ann");
    a.deepEqual(await pageIds(page), ["IWZQJQMPAGE", FRAME_PAGE]);
  });
}
