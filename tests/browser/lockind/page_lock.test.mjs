// The page-lock overlay: shown with its message while a slow callback runs
// and gone afterwards, both for the default item (an event name matching the
// default expressions) and for the item an event chose, with a custom
// picture too; a message with markup characters and quotes shows as text.
import { scaled } from "../time.mjs";
export const server = {
  command: ["${ZQ_BIN_DIR}/zq_lockind_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

const idle = (page) => page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
const overlayShown = (page) => page.waitForSelector(".blockUI.blockOverlay", { state: "visible", timeout: scaled(2500) });
const overlayGone = (page) => page.waitForSelector(".blockUI", { state: "detached", timeout: scaled(10000) });

export default async function (page, t) {
  await page.goto(t.url("/"));
  t.assert.equal(await page.title(), "Lock indicator test");
  t.assert.equal(await page.evaluate(() => typeof PreAsyncProgressScript), "function");
  t.assert.equal(await page.locator(".blockUI").count(), 0);

  // By default: the button's async click matches ".OnAsyncClick$".
  await page.click("#BTNSLOW");
  await overlayShown(page);
  const msg = page.locator(".blockMsg #IWZQJQLOCKINDICATOR1_LOCKMSG");
  t.assert.equal(await msg.textContent(), "Wait \"please\" <b>now</b> & 'go'");
  t.assert.equal(await page.locator(".blockMsg b").count(), 0);
  t.assert.equal(await page.evaluate(() => window.__zqSlowDone), undefined);
  await overlayGone(page);
  await idle(page);
  t.assert.equal(await page.evaluate(() => window.__zqSlowDone), 1);

  // A system callback whose event path is not a default one locks nothing.
  await page.evaluate(() => executeAjaxEvent("&ajaxevent=Opts.OnSelect", null, "ZQSLOW.DoAjaxRequest", true, null, true));
  await page.waitForTimeout(400);
  t.assert.equal(await page.locator(".blockUI").count(), 0);
  await page.waitForFunction(() => window.__zqNamedDone === 1);
  await idle(page);

  // Per event: the entry an event function writes picks the second item.
  await page.evaluate(() => {
    window.GEventIndicators = window.GEventIndicators || {};
    GEventIndicators["ZQSLOW.Opts.OnSelect"] = "1";
    executeAjaxEvent("&ajaxevent=Opts.OnSelect", null, "ZQSLOW.DoAjaxRequest", true, null, true);
  });
  await overlayShown(page);
  t.assert.equal(await page.locator(".blockMsg #IWZQJQLOCKINDICATOR1_LOCKMSG").textContent(), "Saving");
  t.assert.equal(await page.locator(".blockMsg img#IWZQJQLOCKINDICATOR1_LOCKIMG").count(), 1);
  await overlayGone(page);
  await page.waitForFunction(() => window.__zqNamedDone === 2);
  await idle(page);

  // An item with a custom picture shows that picture, preloaded with the page.
  await page.evaluate(() => {
    GEventIndicators["ZQSLOW.Opts.OnSelect"] = "2";
    executeAjaxEvent("&ajaxevent=Opts.OnSelect", null, "ZQSLOW.DoAjaxRequest", true, null, true);
  });
  await overlayShown(page);
  t.assert.equal(await page.locator(".blockMsg #IWZQJQLOCKINDICATOR1_LOCKMSG").textContent(), "Custom");
  const img = page.locator(".blockMsg img#IWZQJQLOCKINDICATOR1_LOCKIMG");
  t.assert.match(await img.getAttribute("src"), /\/css\/loading-animation\/blue\/Loading7\.gif$/);
  await page.waitForFunction(() => {
    const i = document.querySelector(".blockMsg img#IWZQJQLOCKINDICATOR1_LOCKIMG");
    return i && i.complete && i.naturalWidth > 0;
  });
  await overlayGone(page);
  await page.waitForFunction(() => window.__zqNamedDone === 3);
}
