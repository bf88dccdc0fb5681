// The share buttons in the browser: the box shows the total of the counts the
// server read from fakes of the pinterest and googlePlus services (12 + 30),
// for the page's own address only; hovering shows the networks' buttons; a
// click opens the network's share page in a new window (recorded, not
// followed) and pushes the share to the analytics queue (the harness's stub,
// loaded with the account); hiding the box in a callback sets its opacity to
// 0 and showing it back to 100; a count asked for another network or with a
// forged type makes no outgoing request; no service key reaches the page.
import { call, report } from "../callbacks.mjs";

export const server = {
  command: ["${ZQ_BIN_DIR}/zq_share_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

export default async function (page, t) {
  const a = t.assert;
  await page.addInitScript(() => {
    window.__zqOpened = [];
    window.open = (url) => { window.__zqOpened.push(url); return null; };
  });
  await page.goto(t.url("/"));
  a.equal(await page.title(), "Share buttons test");

  // The total of the two server counts; the address the fakes were asked for is the page's own.
  await page.waitForFunction(() => document.querySelector("#SHARE_JQ .box .count")?.textContent === "42");
  let r = await report(page);
  a.equal(r.requests, "2");
  a.equal(r.query, "url=http://shop.example/products/1%23top");
  a.equal((await page.content()).includes("share-test-key-3f9a"), false);

  // The analytics queue has the account.
  await page.waitForFunction(() => (window.__zqStubCalls || []).some((c) => c.api === "ga" && c.name === "_setAccount"));
  a.deepEqual(await page.evaluate(() => window.__zqStubCalls.find((c) => c.name === "_setAccount").args), ["UA-1234-5"]);

  // Hover shows the buttons; a click opens the share page.
  a.equal(await page.isVisible("#SHARE_JQ .buttons"), false);
  await page.hover("#SHARE_JQ .box");
  await page.waitForSelector("#SHARE_JQ .buttons", { state: "visible" });
  a.deepEqual(await page.$$eval("#SHARE_JQ .buttons .button", (bs) => bs.map((b) => b.textContent)),
    ["Twitter", "Pinterest", "Facebook", "Google+"]); // the order of the literal's "share" object
  await page.click("#SHARE_JQ .buttons .button.twitter");
  const opened = await page.evaluate(() => window.__zqOpened);
  a.deepEqual(opened, ["https://twitter.com/intent/tweet?text=Our%20best%20product&url=" +
    encodeURIComponent("http://shop.example/products/1#top")]);
  a.ok(await page.evaluate(() => window.__zqStubCalls.some((c) => c.name === "_trackSocial" && c.args[0] === "twitter")));
  await page.mouse.move(700, 500);
  await page.waitForSelector("#SHARE_JQ .buttons", { state: "hidden" });

  // Counts for other networks or forged types: answered {} without an outgoing request.
  const url = await page.evaluate(() => $("#SHARE_JQ").data("plugin_sharrre").options.urlCurl);
  for (const type of ["facebook", "http://evil.example/", ""]) {
    const res = await page.evaluate(async ([u, ty]) => {
      const body = new URLSearchParams({ type: ty, url: "http://elsewhere.example/" });
      const r = await fetch(u, { method: "POST", body, headers: { "X-IW-Token": window.IWToken() } });
      return { status: r.status, text: await r.text() };
    }, [url, type]);
    a.deepEqual(res, { status: 200, text: "{}" }, type);
  }
  r = await report(page);
  a.equal(r.requests, "2");

  // Hidden and shown again in callbacks: by opacity, the box keeps its place.
  const place = await page.evaluate(() => JSON.stringify(document.getElementById("SHARE").getBoundingClientRect()));
  await call(page, "ZQACT.DoAjaxRequest", "&do=hide");
  a.equal(await page.evaluate(() => getComputedStyle(document.getElementById("SHARE_JQ")).opacity), "0");
  a.equal(await page.evaluate(() => JSON.stringify(document.getElementById("SHARE").getBoundingClientRect())), place);
  await call(page, "ZQACT.DoAjaxRequest", "&do=show");
  a.equal(await page.evaluate(() => getComputedStyle(document.getElementById("SHARE_JQ")).opacity), "1");
}
