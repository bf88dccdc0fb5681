// The tweet list in the browser, relayed through its own server to a fake of
// the tweet service (loopback HTTPS): the list shows the fake's tweets, a
// tweet holding markup shows as text and links only http(s) addresses; the
// page holds no key, secret or token; Load in a callback makes the fake see a
// second token and API request; a forged relay request (another host, another
// path, no token) is refused and reaches no service; after the list is freed
// its data URL answers that it is gone.
import { call, report } from "../callbacks.mjs";

export const server = {
  command: ["${ZQ_BIN_DIR}/zq_twitter_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

// The refused posts answer with an error status on purpose.
export const acceptStatus = (res) => res.status() === 500 || res.status() === 403 || res.status() === 404;

const tweets = (page) => page.$$eval("#TWEETS_JQ ul.tweet_list li", (ls) => ls.map((l) => l.textContent));

export default async function (page, t) {
  const a = t.assert;
  const dialogs = [];
  page.on("dialog", (d) => { dialogs.push(d.message()); d.dismiss(); });
  await page.goto(t.url("/"));
  a.equal(await page.title(), "Tweet list test");

  // The list, loaded through the server.
  await page.waitForFunction(() => document.querySelectorAll("#TWEETS_JQ ul.tweet_list li:not(.loading)").length === 3);
  a.equal(await page.textContent("#TWEETS_JQ .tweet_intro"), "Latest from zqsuite");
  const shown = await tweets(page);
  a.equal(shown.length, 3);
  a.match(shown[0], /Third: see https:\/\/example\.com\/a$/);
  a.match(shown[1], /<img src=x onerror=alert\(1\)>$/);
  a.match(shown[2], /First & <b>bold<\/b>$/);
  const markup = await page.evaluate(() => ({
    imgs: document.querySelectorAll("#TWEETS_JQ img").length,
    bold: document.querySelectorAll("#TWEETS_JQ b").length,
    links: [...document.querySelectorAll("#TWEETS_JQ .tweet_text a")].map((l) => l.getAttribute("href")),
  }));
  a.deepEqual(markup, { imgs: 0, bold: 0, links: ["https://example.com/a"] });
  let r = await report(page);
  a.deepEqual(r, { tokens: "1", calls: "1", path: "/1.1/statuses/user_timeline.json?screen_name=zqsuite&include_rts=false&page=1&count=3" });

  // No secret in the page.
  const html = await page.content();
  for (const secret of ["browser-test-key-51c0", "browser-test-secret-8e2b", "browser-test-token-a9d4"])
    a.equal(html.includes(secret), false, secret);

  // Load in a callback: a second token and API request.
  await call(page, "ZQACT.DoAjaxRequest", "&do=load");
  await page.waitForFunction(() => document.querySelectorAll("#TWEETS_JQ ul.tweet_list li:not(.loading)").length === 3);
  r = await report(page);
  a.equal(r.tokens, "2");
  a.equal(r.calls, "2");

  // Forged relay requests: refused, nothing reaches the service.
  const post = (body, token = true) => page.evaluate(async ([b, tk]) => {
    const url = window.__zqModpath;
    const headers = { "Content-Type": "application/json" };
    if (tk) headers["X-IW-Token"] = window.IWToken();
    const res = await fetch(url, { method: "POST", headers, body: b });
    return { status: res.status, text: await res.text() };
  }, [body, token]);
  await page.evaluate(() => {
    const s = [...document.scripts].map((x) => x.textContent).join("\n");
    window.__zqModpath = JSON.parse('"' + /modpath:"([^"]*)"/.exec(s)[1] + '"');
  });
  const host = await page.evaluate(() => /twitter_api_url:"([^"]*)"/.exec([...document.scripts].map((x) => x.textContent).join("\n"))[1]);
  const doc = (h, u) => JSON.stringify({ request: { host: h, url: u, parameters: { screen_name: "x" } } });
  a.deepEqual(await post(doc("evil.example", "/1.1/statuses/user_timeline.json")),
    { status: 500, text: "The request names another host!" });
  a.deepEqual(await post(doc(host, "/oauth2/token")), { status: 500, text: "The request names no path of the tweet service!" });
  a.equal((await post(doc(host, "/1.1/statuses/user_timeline.json"), false)).status, 403);
  r = await report(page);
  a.equal(r.calls, "2");
  a.equal(r.tokens, "2");

  // The list freed: its data URL is gone.
  await call(page, "ZQACT.DoAjaxRequest", "&do=free");
  const gone = await post(doc(host, "/1.1/statuses/user_timeline.json"));
  a.notEqual(gone.status, 200);
  a.match(gone.text, /no longer existant/);
  a.deepEqual(dialogs, []);
}
