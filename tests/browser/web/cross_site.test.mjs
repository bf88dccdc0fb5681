// A page of another origin (another port of the same host: the session
// cookie travels with its requests) cannot run a callback or a submit of the
// visitor's session by navigation, form post or script request: without the
// page's request token nothing runs, and the visitor's session and cookie
// survive.
import { serverCommand, callbacksIdle } from "./common.mjs";

export const server = serverCommand();
export const otherOrigin = { static: ["tests/browser/web/othersite"] };

// The refusals the other site provokes are expected; any other status of 400 or more is a fault.
const attackerPages = new Set();
export const acceptStatus = (res) => [403, 405].includes(res.status()) && attackerPages.has(res.frame().page());
// Chromium cuts off the opaque answers of the other site's blind script requests.
export const acceptFailedRequest = (req) => attackerPages.has(req.frame().page()) &&
  (req.resourceType() === "fetch" || req.failure()?.errorText === "net::ERR_BLOCKED_BY_RESPONSE");
// The answers of the other site's form posts must not show in its frames (frame-ancestors 'self').
export const acceptConsoleError = (msg, page) => attackerPages.has(page) &&
  /frame-ancestors|chrome-error:\/\/chromewebdata/.test(msg.text() + " " + (msg.location()?.url || ""));

const CALLBACK = { callback: "BTNCALL.DoOnAsyncClick", IW_FormName: "MAINFORM", EDIT1: "evil", IW_Changed: "EDIT1" };

async function sessionCookie(t) {
  const c = (await t.context.cookies()).find((x) => x.name === "IW_SESSIONID");
  t.assert.ok(c, "the visitor has a session cookie");
  return c.value;
}

export default async function (page, t) {
  await page.goto(t.url("/"));
  const cookie = await sessionCookie(t);
  const token = await page.inputValue("#IW_Token");
  t.assert.match(token, /^[0-9A-F]{32}$/);
  t.assert.notEqual(token, cookie, "the token is not the session's credential");
  t.assert.equal(await page.textContent("#LABEL1"), "start");

  const evil = await t.context.newPage();
  attackerPages.add(evil);
  const seen = [];
  evil.on("response", (r) => { if (r.url().startsWith(t.origin)) seen.push(`${r.request().method()} ${r.status()}`); });
  await evil.goto(`${t.otherOrigin}/attack.html?target=${encodeURIComponent(t.origin)}`);

  // A form post of a callback and of a submit into a frame, with the cookie but without the token.
  await evil.evaluate((f) => formPost(f), CALLBACK);
  await evil.evaluate(() => formPost({ IW_FormName: "MAINFORM", IW_Action: "BTNSUBMIT", IW_ActionParam: "",
                                       EDIT1: "evil", IW_Changed: "EDIT1" }, "multipart/form-data"));
  // A script request; and one with a guessed token.
  t.assert.equal(await evil.evaluate((b) => blindFetch(b), new URLSearchParams(CALLBACK).toString()), "opaque");
  await evil.evaluate((b) => blindFetch(b),
                      new URLSearchParams({ ...CALLBACK, IW_Token: "0".repeat(32) }).toString());
  // A top-level navigation (the Lax cookie travels on it), with the callback in the query.
  const nav = await evil.goto(`${t.origin}/?${new URLSearchParams(CALLBACK)}`);
  t.assert.equal(nav.status(), 405);
  t.assert.deepEqual(seen, ["POST 403", "POST 403", "POST 403", "POST 403", "GET 405"]);

  // Nothing ran: the server's form is as it was, in the same session, with the same cookie.
  await page.reload();
  t.assert.equal(await page.textContent("#LABEL1"), "start");
  t.assert.equal(await page.textContent("#LABELSUBMIT"), "");
  t.assert.equal(await page.inputValue("#EDIT1"), "");
  t.assert.equal(await sessionCookie(t), cookie);
  t.assert.equal(await page.inputValue("#IW_Token"), token, "the session lives on");
  // The visitor's own page still works.
  await page.fill("#EDIT1", "mine");
  await page.click("#BTNCALL");
  await callbacksIdle(page);
  await page.waitForFunction(() => document.getElementById("LABEL1").textContent === "got:mine|");
  t.assert.equal(await sessionCookie(t), cookie);
}
