// The social wall and the analytics tracker in the browser. The wall shows
// the three posts its own server read from a fake of the social service
// (loopback HTTPS) with the token it keeps: a post holding markup shows as
// text, a "javascript:" link is not made, and no page holds the token. With
// the harness's stub of ga.js, three accounts with cross-domain tracking and
// one alternate id record two page views, in order; a click on the ".pdf"
// link records a file event, and a click on the link to another site an
// "External" event before the (stubbed) visit of that site.
import { report } from "../callbacks.mjs";

export const server = {
  command: ["${ZQ_BIN_DIR}/zq_social_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

const calls = (page) => page.evaluate(() => (window.__zqStubCalls || []).map((c) => [c.name, ...c.args]));

export default async function (page, t) {
  const a = t.assert;
  const dialogs = [];
  page.on("dialog", (d) => { dialogs.push(d.message()); d.dismiss(); });
  // What happens across a navigation: the analytics commands as they are pushed, then the visits.
  const seen = [];
  await page.exposeFunction("__zqSeen", (entry) => { seen.push(entry); });
  await page.addInitScript(() => {
    const list = (window.__zqStubCalls = []);
    const push = list.push.bind(list);
    list.push = (c) => { window.__zqSeen([c.name, ...c.args]); return push(c); };
  });
  await page.route("https://www.example.org/**", (route) => {
    seen.push(["visit", route.request().url()]);
    return route.fulfill({ status: 200, contentType: "text/html", body: "<!doctype html><title>Elsewhere</title><p>Elsewhere</p>" });
  });
  await page.goto(t.url("/"));
  a.equal(await page.title(), "Social test");

  // The wall: the fake's posts, read through the server.
  await page.waitForFunction(() => window.__zqWallDone === true);
  const posts = await page.$$eval("#WALL_JQ li.fb-post", (ls) => ls.map((l) => ({
    name: l.querySelector(".fb-name").textContent,
    message: l.querySelector(".fb-message").textContent,
  })));
  a.deepEqual(posts, [
    { name: "ZQ Suite", message: "Third: see https://example.com/a" },
    { name: "Guest", message: "<img src=x onerror=alert(1)>" },
    { name: "ZQ Suite", message: "First & <b>bold</b>" },
  ]);
  const markup = await page.evaluate(() => ({
    imgs: document.querySelectorAll("#WALL_JQ img").length,
    bold: document.querySelectorAll("#WALL_JQ b").length,
    links: [...document.querySelectorAll("#WALL_JQ a")].map((l) => l.getAttribute("href")),
    likes: document.querySelector("#WALL_JQ .fb-likes").textContent,
    comments: document.querySelector("#WALL_JQ .fb-comments").textContent,
    classes: document.getElementById("WALL_JQ").className,
  }));
  a.deepEqual(markup, { imgs: 0, bold: 0, links: ["https://example.com/a"], likes: "2 likes", comments: "1 comment",
    classes: "facebook-wall alt1" });
  const r = await report(page);
  a.deepEqual(r, { calls: "1", target: "/zqsuite/feed?limit=3&locale=da_DK", token: "yes" });
  a.equal((await page.content()).includes("browser-wall-token-c3f1"), false);

  // The page views: the first two accounts, in order, on the default tracker.
  await page.waitForFunction(() => (window.__zqStubCalls || []).filter((c) => c.name === "_trackPageview").length === 2);
  a.deepEqual(await calls(page), [
    ["_setAccount", "UA-1111-1"], ["_setDomainName", "none"], ["_setAllowLinker", true], ["_trackPageview"],
    ["_setAccount", "UA-2222-2"], ["_setDomainName", "none"], ["_setAllowLinker", true], ["_trackPageview"],
  ]);

  // A file link: a file event, then the file (its visit stubbed: Chromium would download it).
  await page.route("**/samples/price-list.pdf", (route) => {
    seen.push(["visit", route.request().url()]);
    return route.fulfill({ status: 200, contentType: "text/plain", body: "Price list" });
  });
  seen.length = 0;
  const pdf = t.url("/samples/price-list.pdf");
  await Promise.all([page.waitForURL(pdf), page.click("#PDFLINK")]);
  a.deepEqual(seen.filter((e) => e[0] === "_trackEvent" || e[0] === "visit"),
    [["_trackEvent", "Download", ".pdf", pdf], ["visit", pdf]]);
  await page.goto(t.url("/"));
  await page.waitForFunction(() => window.__zqWallDone === true);

  // A link to another site: the "External" event, then the visit.
  seen.length = 0;
  await Promise.all([page.waitForURL("https://www.example.org/news"), page.click("#AWAYLINK")]);
  a.deepEqual(seen.filter((e) => e[0] === "_trackEvent" || e[0] === "visit"), [
    ["_trackEvent", "External", "www.example.org", "https://www.example.org/news"],
    ["visit", "https://www.example.org/news"],
  ]);
  a.deepEqual(dialogs, []);
}
