// The navbar page of the showcase, bare as a phone opens it ("/phone/m-navbar"), in a 375 x 667 touch
// window: tapping item 2 posts its index and, after a full render, item 2 is highlighted; "Rename 1"
// shows a label holding "<i>" as text; a disabled item sends nothing; the side panel opens from its link
// without a request and from "Open panel"; after "Push" the page moves with the panel; "Toggle" closes an
// open panel.
import { idle } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };
export const device = "phone";

const info = (page) => page.evaluate(() => $("#NAVINFO p").text());
const waitInfo = (page, want) => page.waitForFunction((w) => $("#NAVINFO p").text() === w, want);
const panelOpen = (page) => page.waitForFunction(() => $("#SIDEPANEL").hasClass("ui-panel-open"));
const panelClosed = (page) => page.waitForFunction(() => $("#SIDEPANEL").hasClass("ui-panel-closed"));

export default async function (page, t) {
  const a = t.assert;
  let posts = 0;
  page.on("request", (r) => { if (r.method() === "POST") posts++; });

  await t.step("the page and its navbar", async () => {
    await page.goto(t.url("/phone/m-navbar"));
    await page.waitForSelector("#PAGE1.ui-page-active");
    await idle(page);
    a.equal(await page.evaluate(() => $("#NAVBAR").hasClass("ui-navbar")), true);
    a.equal(await page.evaluate(() => $("#NAVBAR a").length), 4);
    // The panel is a child of its page and carries the control's id.
    a.deepEqual(await page.evaluate(() => [$("#SIDEPANEL").attr("data-role"), $("#SIDEPANEL").parent().attr("id")]),
      ["panel", "PAGE1"]);
  });

  await t.step("tapping item 2 posts 2 and it stays highlighted", async () => {
    await page.tap("#NAVBAR_2");
    await waitInfo(page, "Active item: 2");
    await page.reload();
    await page.waitForSelector("#PAGE1.ui-page-active");
    await idle(page);
    a.deepEqual(await page.evaluate(() => $("#NAVBAR a").map(function () { return $(this).hasClass("ui-btn-active"); }).get()),
      [false, false, true, false]);
  });

  await t.step("a label with markup is shown as text", async () => {
    await page.tap("#BTNRENAME");
    await idle(page);
    await page.waitForFunction(() => $("#NAVBAR_1 .ui-btn-text").text() === "<i>Products</i> & more");
    a.equal(await page.evaluate(() => $("#NAVBAR_1 i").length), 0);
  });

  await t.step("a disabled item sends nothing", async () => {
    await page.tap("#BTNDISABLE");
    await idle(page);
    await page.waitForFunction(() => $("#NAVBAR_3").hasClass("ui-disabled"));
    const before = posts;
    await page.locator("#NAVBAR_3").dispatchEvent("click");
    await page.waitForTimeout(500);
    a.equal(posts, before);
    a.equal(await info(page), "Active item: 2");
  });

  await t.step("the panel opens from its link without a request", async () => {
    const before = posts;
    await page.tap("#BTNMENU");
    await panelOpen(page);
    a.equal(posts, before);
    await page.tap("#BTNPANELCLOSE");
    await panelClosed(page);
  });

  await t.step("the panel opens from the server", async () => {
    await page.tap("#BTNOPEN");
    await panelOpen(page);
    await page.tap("#BTNPANELCLOSE");
    await panelClosed(page);
  });

  await t.step("push, then toggle", async () => {
    await page.tap("#BTNPUSH");
    await idle(page);
    a.equal(await page.evaluate(() => $("#SIDEPANEL").panel("option", "display")), "push");
    await page.tap("#BTNTOGGLE");
    await panelOpen(page);
    // Pushed: the page's content moves with the panel.
    await page.waitForFunction(() => $(".ui-panel-page-content-display-push.ui-panel-page-content-open").length === 1);
    // The whole panel's width once the slide is over.
    await page.waitForFunction(() => Math.abs($(".ui-panel-wrapper")[0].getBoundingClientRect().left - $("#SIDEPANEL").outerWidth()) < 2);
    await page.evaluate(() => $("#SIDEPANEL").panel("close"));
    await panelClosed(page);
    await page.tap("#BTNOPEN");
    await panelOpen(page);
    await page.evaluate(() => { window.__closedByToggle = false; $("#SIDEPANEL").one("panelclose", () => { window.__closedByToggle = true; }); });
    // An open panel covers the page (a tap there would only dismiss it): the button's own event.
    await page.evaluate(() => $("#BTNTOGGLE").trigger("vclick"));
    await panelClosed(page);
    a.equal(await page.evaluate(() => window.__closedByToggle), true);
  });
}
