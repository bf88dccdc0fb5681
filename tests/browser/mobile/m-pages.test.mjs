// The mobile pages page of the showcase, bare as a phone opens it ("/phone/m-pages"), in a 375 x 667
// window: page 1 counts its showings on the server; "Page 2" slides to page 2, whose content fills
// the window; back on page 1 the count rises; "AJAX page" brings a page the server made in the
// callback and shows it; "Scroll", which renders itself again in each callback, still reaches the
// server once per tap and keeps its place; two hundred taps (four hundred re-renders) leave the page
// with as many script elements as before; page 2's "Page 1" brings page 1 back without the browser's Back.
import { idle } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };
export const device = "phone";

const activePage = (page) => page.evaluate(() => $(".ui-page-active").attr("id"));
const countText = (page) => page.evaluate(() => $("#SHOWCOUNT p").text());

async function shownTimes(page, n) {
  await idle(page);
  await page.waitForFunction((s) => $("#SHOWCOUNT p").text() === s, `Page 1 shown ${n} times`);
}

export default async function (page, t) {
  const a = t.assert;
  await t.step("page 1", async () => {
    await page.goto(t.url("/phone/m-pages"));
    await page.waitForSelector("#PAGE1.ui-page-active");
    a.equal(await page.evaluate(() => $("#PAGE1").attr("data-url")), "PAGE1");
    a.equal(await page.evaluate(() => $("#CONTENT1").attr("data-role")), "content");
    // The first page's own showing reaches the server.
    await shownTimes(page, 1);
  });

  await t.step("page 2 fills the window", async () => {
    await page.click("#BTNPAGE2_JQM");
    await page.waitForFunction(() => $("#PAGE2").hasClass("ui-page-active") && !$(".ui-mobile-viewport-transitioning").length);
    a.equal(await activePage(page), "PAGE2");
    await page.waitForFunction(() => $("#CONTENT2").outerHeight() >= window.innerHeight - 1);
    a.equal(await page.isVisible("text=Page 2 fills the window"), true);
  });

  await t.step("back on page 1 the count rises", async () => {
    await page.goBack();
    await page.waitForSelector("#PAGE1.ui-page-active");
    await shownTimes(page, 2);
  });

  await t.step("AJAX page", async () => {
    await page.click("#BTNAJAX_JQM");
    await page.waitForFunction(() => $(".ui-page-active").text().indexOf("Made on the server in the callback") >= 0);
    a.notEqual(await activePage(page), "PAGE1");
    a.equal(await page.isVisible("text=Made on the server in the callback"), true);
  });

  await t.step("scroll: the re-rendered button still taps once, in its place", async () => {
    await page.goBack();
    await page.waitForSelector("#PAGE1.ui-page-active");
    await shownTimes(page, 3);
    // The controls' order.
    const place = () => page.evaluate(() => $("#CONTENT1").children("[id]").map(function () { return this.id; }).get().join(","));
    const before = await place();
    for (const n of [1, 2, 3]) {
      await page.click("#BTNSCROLL_JQM");
      await idle(page);
      await page.waitForFunction((s) => $("#SCROLLCOUNT p").text() === s, `Scrolled ${n} times`);
    }
    a.equal(await place(), before);
    a.equal(await countText(page), "Page 1 shown 3 times");
    a.equal(await activePage(page), "PAGE1");
  });

  await t.step("200 taps: no script element left behind", async () => {
    const scripts = () => page.evaluate(() => document.getElementsByTagName("script").length);
    const before = await scripts();
    for (let n = 4; n < 204; n++) {
      await page.click("#BTNSCROLL_JQM");
      await idle(page);
      await page.waitForFunction((s) => $("#SCROLLCOUNT p").text() === s, `Scrolled ${n} times`);
    }
    a.equal(await scripts(), before);
  }, 300000);

  await t.step("page 2's Page 1 button leads back to page 1", async () => {
    await page.click("#BTNPAGE2_JQM");
    await page.waitForFunction(() => $("#PAGE2").hasClass("ui-page-active") && !$(".ui-mobile-viewport-transitioning").length);
    a.equal(await page.isVisible("#BTNPAGE1_JQM"), true);
    await page.click("#BTNPAGE1_JQM");
    await page.waitForFunction(() => $("#PAGE1").hasClass("ui-page-active") && !$(".ui-mobile-viewport-transitioning").length);
    await shownTimes(page, 4);
  });
}
