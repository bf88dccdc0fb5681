// Texts that a mobile page hands to jQuery Mobile as "data-" attributes show as typed: the page's title (the
// window's title once the page shows) and the pull texts of a list view's scroller, with quotes, a slash, an
// apostrophe, markup characters, "&" and letters beyond ASCII; no backslash of a script string appears.
export const server = {
  command: ["${ZQ_BIN_DIR}/zq_mobile_texts_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};
export const device = "phone";

const TYPED = "Say \"hi\" / it's <b>bold</b> & Grüße Ωμέγα";

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/"));
  await page.waitForSelector("#PAGE.ui-page-active");

  await t.step("the page's title", async () => {
    a.equal(await page.evaluate(() => $("#PAGE").attr("data-title")), TYPED);
    await page.waitForFunction((typed) => document.title === typed, TYPED);
  });

  await t.step("the scroller's pull texts", async () => {
    const labels = () =>
      page.evaluate(() => $("#LIST .iscroll-pull-label").map(function () { return $(this).text(); }).get());
    await page.waitForFunction(() => $("#LIST .iscroll-pull-label").first().text() !== "");
    a.deepEqual(await labels(), [TYPED, TYPED + " \\ up"]);
    a.equal(await page.isVisible(`text=${TYPED}`), true);
  });
}
