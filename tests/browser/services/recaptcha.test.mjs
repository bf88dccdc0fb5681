// The reCAPTCHA in the browser, on the harness's stub of the service's
// script: the widget renders into its element with the site key and its id
// reaches the server; the widget's callback with a token goes through the
// server's verification at a fake of the service (loopback HTTPS) and
// OnSuccess changes the page, a refused token shows the OnFailure text;
// Reset in a callback resets the widget by its id; a forged widget id
// and responses that are no token are answered safely; the secret never
// reaches the page.
import { call, report } from "../callbacks.mjs";

export const server = {
  command: ["${ZQ_BIN_DIR}/zq_recaptcha_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

const SECRET = "browser-test-secret-7f3a";

// The widget's callback as the service calls it once the user solved it.
async function solve(page, token) {
  await page.evaluate((tk) => {
    const render = window.__zqStubCalls.find((c) => c.api === "recaptcha" && c.name === "render");
    render.args[1].callback(tk);
  }, token);
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

const resets = (page) => page.evaluate(() =>
  window.__zqStubCalls.filter((c) => c.api === "recaptcha" && c.name === "reset").map((c) => c.args));

export default async function (page, t) {
  const a = t.assert;
  const dialogs = [];
  page.on("dialog", (d) => { dialogs.push(d.message()); d.dismiss(); });
  await page.goto(t.url("/"));
  a.equal(await page.title(), "reCAPTCHA test");

  // Rendered explicitly into its element, with the site key and a callback.
  await page.waitForFunction(() => (window.__zqStubCalls || []).some((c) => c.name === "render"));
  const rendered = await page.evaluate(() => {
    const c = window.__zqStubCalls.find((x) => x.name === "render");
    return { into: c.args[0] && c.args[0].id, cls: c.args[0] && c.args[0].className, sitekey: c.args[1].sitekey,
      callback: typeof c.args[1].callback, keys: Object.keys(c.args[1]).sort() };
  });
  a.deepEqual(rendered, { into: "RECAPTCHA1_GRC", cls: "g-recaptcha", sitekey: "test-site-key", callback: "function",
    keys: ["callback", "sitekey"] });
  a.equal(await page.evaluate(() => document.getElementById("RECAPTCHA1_GRC").parentElement.id), "RECAPTCHA1");
  a.equal(await page.inputValue("input[name='RECAPTCHA1_GRUID']"), "0");
  a.equal(await page.evaluate(() => [...document.scripts].some((s) => /jquery_ui\/plugins\/jquery\.grcaptcha\.helper\.min\.js/.test(s.src))), true);

  // The secret is nowhere in the page.
  const html = await page.content();
  a.equal(html.includes(SECRET), false);
  a.equal(html.includes("siteverify"), false);

  // Nothing sent for a response that is no token.
  await solve(page, "");
  let r = await report(page);
  a.equal(r.requests, "0");
  a.equal(await page.textContent("#RESULT"), "unsolved");

  // A good token: verified by the service, the handler changes the page; the
  // widget's id came with the callback.
  await solve(page, "good-token");
  await page.waitForFunction(() => document.getElementById("RESULT").textContent === "verified");
  r = await report(page);
  a.deepEqual(r, { uid: "0", requests: "1", response: "good-token", remoteip: "127.0.0.1", secret: "sent", valid: "yes" });

  // Reset in a callback resets the widget by its id.
  await call(page, "ZQACT.DoAjaxRequest", "&do=reset");
  a.deepEqual(await resets(page), [[0]]);
  a.equal((await report(page)).valid, "no");

  // A refused token: the failure text.
  await solve(page, "bad-token</script>&x=1");
  await page.waitForFunction(() => document.getElementById("RESULT").textContent !== "verified");
  a.equal(await page.textContent("#RESULT"), "The response parameter is invalid or malformed.");
  r = await report(page);
  a.equal(r.requests, "2");
  a.equal(r.response, "bad-token</script>&x=1");
  a.equal(r.valid, "no");

  // A forged widget id: the server takes no id, a reset sends nothing.
  await page.evaluate(() => ZQSetHiddenInputVal("RECAPTCHA1_GRUID", "1);alert(1);//"));
  await call(page, "ZQACT.DoAjaxRequest", "&do=reset");
  a.equal((await report(page)).uid, "");
  a.deepEqual(await resets(page), [[0]]);
  a.deepEqual(dialogs, []);
  a.equal((await page.content()).includes(SECRET), false);
}
