// The toolbars page of the showcase, bare as a phone opens it ("/phone/m-toolbars"): the header's "Save"
// reaches its server handler; "Hide Save" takes it out of the layout and "Show Save" brings it back; "Blank
// Save" hides it in its place; "Rename" shows the new caption literally, "<b>" included; each footer button
// reports its own index; the disabled one sends nothing; the header stays at the top while the content
// scrolls; the second page's footer shows its caption and its header's "Back" leads to the first page.
import { idle, labelIs } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };
export const device = "phone";

const SAVE = "#HDR1_RightButton";

export default async function (page, t) {
  const a = t.assert;
  const posts = [];
  page.on("request", (r) => { if (r.method() === "POST") posts.push(r.postData() || ""); });
  const status = (text) => labelIs(page, "STATUS", text);
  const tap = async (sel) => {
    await idle(page);
    await page.click(sel);
  };

  await t.step("the page and its toolbars", async () => {
    await page.goto(t.url("/phone/m-toolbars"));
    await page.waitForSelector("#PAGE1.ui-page-active");
    const bars = await page.evaluate(() => ({
      header: $("#HDR1").is(".ui-header.ui-header-fixed"), footer: $("#FTR1").is(".ui-footer.ui-footer-fixed"),
      title: $("#HDR1 .ui-title").text(), save: $("#HDR1_RightButton").is(".ui-btn.ui-btn-right"),
      items: $("#FTR1 a.ui-btn").map(function () { return this.id; }).get(),
    }));
    a.deepEqual(bars, { header: true, footer: true, title: "Toolbars", save: true, items: ["FTR1_0", "FTR1_1", "FTR1_2"] });
    // The fixed toolbars leave the page's zoom alone.
    a.equal(await page.getAttribute('meta[name="viewport"]', "content"), "width=device-width, initial-scale=1");
  });

  await t.step("Save reaches its handler; hide, show and blank it", async () => {
    await tap(SAVE);
    await status("Saved 1 times");
    await tap("#BTNHIDE");
    await page.waitForFunction((s) => $(s).css("display") === "none", SAVE);
    a.equal(await page.isVisible(SAVE), false);
    await tap("#BTNSHOW");
    await page.waitForFunction((s) => $(s).css("display") !== "none", SAVE);
    a.equal(await page.isVisible(SAVE), true);
    await tap("#BTNBLANK");
    await page.waitForFunction((s) => $(s).css("visibility") === "hidden", SAVE);
    // Blank, it keeps its place.
    a.ok(await page.evaluate((s) => $(s)[0].offsetWidth > 0, SAVE));
    await tap("#BTNSHOW");
    await page.waitForFunction((s) => $(s).css("visibility") === "visible", SAVE);
  });

  await t.step("Rename shows the caption literally", async () => {
    await tap("#BTNRENAME");
    await page.waitForFunction(() => $("#HDR1 .ui-title").text() === "<b>Orders</b> & more");
    a.equal(await page.evaluate(() => $("#HDR1 b").length), 0);
  });

  await t.step("each footer button reports its index; a disabled one sends nothing", async () => {
    for (const i of [0, 1, 2]) {
      await tap(`#FTR1_${i}`);
      await status(`Footer button ${i}`);
    }
    await tap("#BTNDISABLE");
    await page.waitForFunction(() => $("#FTR1_1").hasClass("ui-disabled"));
    await idle(page);
    const before = posts.length;
    await page.click("#FTR1_1", { force: true });
    await page.evaluate(() => $("#FTR1_1").trigger("vclick"));
    await idle(page);
    a.equal(posts.length, before);
    a.equal(await page.textContent("#STATUS p"), "Footer button 2");
  });

  await t.step("the header stays fixed while the content scrolls", async () => {
    await page.evaluate(() => window.scrollTo(0, 400));
    await page.waitForFunction(() => window.scrollY > 100);
    const place = await page.evaluate(() => ({
      header: Math.round(document.getElementById("HDR1").getBoundingClientRect().top),
      line: Math.round(document.getElementById("LINE1").getBoundingClientRect().top),
    }));
    // jQuery Mobile's fixed header sits at -1px (its 1px top padding covers the edge).
    a.ok(Math.abs(place.header) <= 1, `header at ${place.header}`);
    a.ok(place.line < 0);
  });

  await t.step("the second page's footer has its caption", async () => {
    await page.evaluate(() => window.scrollTo(0, 0));
    await tap("#BTNPAGE2");
    await page.waitForSelector("#PAGE2.ui-page-active");
    a.equal(await page.textContent("#FTR2 h4"), "Page two");
    a.equal(await page.textContent("#HDR2 .ui-title"), "Second page");
  });

  await t.step("the second page's Back leads to the first page", async () => {
    a.equal(await page.evaluate(() => $("#HDR2_LeftButton").is(".ui-btn.ui-btn-left:visible") && $("#HDR2_LeftButton").text()), "Back");
    await tap("#HDR2_LeftButton");
    await page.waitForFunction(() => $("#PAGE1").hasClass("ui-page-active") && !$(".ui-mobile-viewport-transitioning").length);
    a.equal(await page.textContent("#HDR1 .ui-title"), "<b>Orders</b> & more");
  });
}
