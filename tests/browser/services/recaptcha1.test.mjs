// The first-generation captcha in the browser, on the harness's stub of the service's legacy
// script: the plugin loads it and creates the widget in the control's element with the public key;
// the callback ties the answer field to the two hidden inputs, so an answer the user types goes to
// the server with the next callback and IsValid sends it with the challenge to a fake of the
// service (loopback HTTPS): a right answer is valid, a wrong one shows the service's error text;
// the audio switch reaches the widget; the private key never reaches the page.
import { call, labelIs, report } from "../callbacks.mjs";

export const server = {
  command: ["${ZQ_BIN_DIR}/zq_recaptcha1_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

const KEY = "browser-test-private-3c9d";

const stubCalls = (page, name) => page.evaluate((n) =>
  window.__zqStubCalls.filter((c) => c.api === "recaptcha_ajax" && c.name === n).map((c) => c.args), name);

async function answer(page, text) {
  await page.fill("#recaptcha_response_field", text);
  await call(page, "ZQVERIFY.DoAjaxRequest", "");
}

export default async function (page, t) {
  const a = t.assert;
  const dialogs = [];
  page.on("dialog", (d) => { dialogs.push(d.message()); d.dismiss(); });
  await page.goto(t.url("/"));
  a.equal(await page.title(), "reCAPTCHA 1 test");

  // Created in the control's element with the public key and the options.
  await page.waitForSelector("#recaptcha_response_field");
  const created = await page.evaluate(() => {
    const c = window.__zqStubCalls.find((x) => x.api === "recaptcha_ajax" && x.name === "create");
    return { key: c.args[0], into: c.args[1], theme: c.args[2].theme, lang: c.args[2].lang,
      callback: typeof c.args[2].callback };
  });
  a.deepEqual(created, { key: "test-public-key", into: "RECAPTCHA1", theme: "red", lang: "en", callback: "function" });
  a.equal(await page.evaluate(() => document.getElementById("RECAPTCHA1").contains(
    document.getElementById("recaptcha_response_field"))), true);
  await page.waitForFunction(() => document.getElementsByName("RECAPTCHA1_CHALLENGE")[0]?.value === "zq-stub-challenge");
  a.equal(await page.evaluate(() => [...document.scripts].some((s) => /jquery_ui\/plugins\/jquery\.recaptcha\.min\.js/.test(s.src))), true);

  // The private key and the verification address are nowhere in the page.
  let html = await page.content();
  a.equal(html.includes(KEY), false);
  a.equal(html.includes("recaptcha/api/verify"), false);

  // A right answer typed by the user: both inputs posted, sent to the service, valid.
  await answer(page, "good words");
  await labelIs(page, "RESULT", "valid");
  a.deepEqual(await report(page), { requests: "1", challenge: "zq-stub-challenge", response: "good words",
    remoteip: "127.0.0.1", key: "sent" });

  // A wrong answer with markup: the service's error text, as text.
  await answer(page, "bad</b><img src=x onerror=alert(1)>");
  await labelIs(page, "RESULT", "not valid: The entered CAPTCHA value is incorrect.");
  const r = await report(page);
  a.equal(r.requests, "2");
  a.equal(r.response, "bad</b><img src=x onerror=alert(1)>");

  // The audio switch in a callback reaches the widget.
  await call(page, "ZQACT.DoAjaxRequest", "&do=audio");
  a.deepEqual(await stubCalls(page, "switch_type"), [["audio"]]);

  html = await page.content();
  a.equal(html.includes(KEY), false);
  a.deepEqual(dialogs, []);
}
