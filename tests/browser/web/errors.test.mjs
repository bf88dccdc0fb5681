// An unknown callback gives an error answer and the session keeps working;
// a callback of an expired session makes the page load itself again.
import { serverCommand, callbacksIdle } from "./common.mjs";

export const server = serverCommand();

export default async function (page, t) {
  await page.goto(t.url("/"));
  await page.evaluate(() => {
    window.__errors = [];
    window.IWOnCallbackError = (m) => window.__errors.push(m);
    executeAjaxEvent("&x=1", null, "NOPE.DoAjaxRequest", true, null, true);
  });
  await page.waitForFunction(() => window.__errors.length === 1);
  t.assert.match(await page.evaluate(() => window.__errors[0]), /NOPE\.DoAjaxRequest/);
  await callbacksIdle(page);
  await page.fill("#EDIT1", "still here");
  await page.click("#BTNCALL");
  await page.waitForFunction(() => document.getElementById("LABEL1").textContent === "got:still here|");

  // The session cookie is gone: the server sees a new session.
  await page.context().clearCookies();
  await Promise.all([
    page.waitForNavigation(),
    page.evaluate(() => executeAjaxEvent("", null, "BTNCALL.DoOnAsyncClick", true, null, true)),
  ]);
  t.assert.equal(await page.textContent("#LABEL1"), "start");
}
