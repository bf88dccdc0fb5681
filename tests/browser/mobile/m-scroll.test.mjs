// The scroll view and global settings page of the showcase, bare as a phone opens it
// ("/phone/m-scroll"): the form's settings reached jQuery Mobile (slide transitions) on a page that
// links jQuery Mobile's widgets only; the list scrolls inside the window; "Show loader" shows the
// loader with the configured text from the server, "Hide loader" hides it; "Row 40" brings row 40
// into view; a touch pull-down reaches the server, which adds ten rows and refreshes the scroller.
import { idle } from "../callbacks.mjs";
import { scaled } from "../time.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };
export const device = "phone";

const rows = (page) => page.evaluate(() => $("#LIST .customer-row").length);

// Row `n`'s box lies inside the scroller's window.
const rowInView = (page, n) => page.evaluate((id) => {
  const w = $("#LIST")[0].getBoundingClientRect(), r = $("#" + id)[0].getBoundingClientRect();
  return r.top >= w.top - 1 && r.bottom <= w.bottom + 1;
}, "ROW" + n);

export default async function (page, t) {
  const a = t.assert;
  await t.step("settings and the mobile script set", async () => {
    await page.goto(t.url("/phone/m-scroll"));
    await page.waitForSelector("#PAGE1.ui-page-active");
    const env = await page.evaluate(() => ({
      transition: $.mobile.defaultPageTransition,
      loaderText: $.mobile.loader.prototype.options.text,
      jqueryUi: $("script[src*='jquery-ui'], script[src*='touch-punch'], script[src*='touchpunch']").length,
      uiButton: !!($.ui && $.ui.button),
      mobileButton: typeof $.mobile.button,
    }));
    a.deepEqual(env, { transition: "slide", loaderText: "Working", jqueryUi: 0, uiButton: false, mobileButton: "function" });
  });

  await t.step("the list scrolls inside the window", async () => {
    await page.waitForFunction(() => $("#LIST").hasClass("iscroll-wrapper") && $("#LIST").height() > 100);
    a.equal(await rows(page), 60);
    const box = await page.evaluate(() => ({ bottom: $("#LIST")[0].getBoundingClientRect().bottom, win: window.innerHeight,
      label: $("#LIST .iscroll-pulldown .iscroll-pull-label").text() }));
    a.ok(box.bottom <= box.win + 1, JSON.stringify(box));
    a.equal(box.label, "Pull down to refresh...");
    a.equal(await rowInView(page, 40), false);
  });

  await t.step("loader from the server", async () => {
    await page.click("#BTNSHOWLOADER");
    await idle(page);
    await page.waitForFunction(() => $("html").hasClass("ui-loading") && $(".ui-loader").is(":visible"));
    a.equal(await page.evaluate(() => $(".ui-loader h1").text()), "Working");
    await page.evaluate(() => $.mobile.loading("hide"));
    await page.click("#BTNHIDELOADER");
    await idle(page);
    await page.waitForFunction(() => !$("html").hasClass("ui-loading"));
  });

  await t.step("row 40 into view, then back to the top", async () => {
    await page.click("#BTNROW40");
    await idle(page);
    await page.waitForFunction(() => {
      const w = $("#LIST")[0].getBoundingClientRect(), r = $("#ROW40")[0].getBoundingClientRect();
      return r.top >= w.top - 1 && r.bottom <= w.bottom + 1;
    });
    await page.click("#BTNTOP");
    await idle(page);
    await page.waitForFunction(() => {
      const w = $("#LIST")[0].getBoundingClientRect(), r = $("#ROW1")[0].getBoundingClientRect();
      return Math.abs(r.top - w.top) < 60;
    });
    a.equal(await rowInView(page, 40), false);
  });

  await t.step("a touch pull-down loads ten more rows from the server", async () => {
    const box = await page.evaluate(() => { const r = $("#LIST")[0].getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + 20 }; });
    const cdp = await page.context().newCDPSession(page);
    const touch = (type, y) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x: box.x, y }] });
    await touch("touchStart", box.y);
    for (let dy = 10; dy <= 200; dy += 10) {
      await touch("touchMove", box.y + dy);
      await page.waitForTimeout(16);
    }
    await page.waitForFunction(() => $("#LIST .iscroll-pulldown").hasClass("iscroll-pull-pulled"));
    a.equal(await page.evaluate(() => $("#LIST .iscroll-pull-label").first().text()), "Release to refresh...");
    await touch("touchEnd");
    await page.waitForFunction(() => $("#LIST .customer-row").length === 70, null, { timeout: scaled(10000) });
    await idle(page);
    a.match(await page.textContent("#ROW61"), /^61\. /);
    // The refresh put the pull block back to its first text.
    await page.waitForFunction(() => $("#LIST .iscroll-pull-label").first().text() === "Pull down to refresh...");
    a.equal(await page.evaluate(() => $("#LIST").hasClass("iscroll-wrapper") && $("#LIST .iscroll-scroller").length), 1);
  });
}
