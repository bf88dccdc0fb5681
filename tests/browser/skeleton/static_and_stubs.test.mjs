// A static page that loads its own script and two outside services: the
// services come from the stubs, and the maps loader calls the page back.
import http from "node:http";

export const server = { static: ["tests/browser/skeleton/pages"] };

function rawStatus(port, rawPath) {
  return new Promise((resolve, reject) => {
    http.get({ host: "127.0.0.1", port, path: rawPath }, (res) => {
      res.resume();
      resolve(res.statusCode);
    }).on("error", reject);
  });
}

export default async function (page, t) {
  await page.goto(t.url("/stubs.html"));
  await page.waitForFunction(() => document.getElementById("maps").textContent === "maps ready");
  t.assert.equal(await page.textContent("#local"), "local script ran");
  const calls = await page.evaluate(() => window.__zqStubCalls.map((c) => c.api + ":" + c.name));
  t.assert.ok(calls.includes("maps:Map"), calls.join(","));
  t.assert.ok(calls.includes("ga:_trackPageview"), calls.join(","));

  // The static server never leaves its roots (asked outside the browser, so
  // that the refusals are not page faults).
  for (const p of ["/../../CMakeLists.txt", "/..%2F..%2FCMakeLists.txt", "/%2e%2e/%2e%2e/CMakeLists.txt"])
    t.assert.equal(await rawStatus(t.port, p), 404, p);
  t.assert.equal(await rawStatus(t.port, "/stubs.html"), 200);
}
