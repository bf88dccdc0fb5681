// Two simple Google maps on one page whose maps API answers late (the
// harness's stub, held back here): both are made once it arrives, each by its
// own init. "Centre" and "Marker" in callbacks reach the stub (recorded), and
// their answers carry the one gMap statement and nothing else of the map.
import { idle } from "../callbacks.mjs";
import { holdMapsApi } from "./mapsapi.mjs";

export const server = {
  command: ["${ZQ_BIN_DIR}/zq_gmap_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

const calls = (page, name) =>
  page.evaluate((n) => (window.__zqStubCalls || []).filter((c) => c.name === n).map((c) => c.args), name);
// The names of the stub's calls from the index on, and the number of calls so far.
const namesFrom = (page, from) => page.evaluate((f) => window.__zqStubCalls.slice(f).map((c) => c.name), from);
const callCount = (page) => page.evaluate(() => window.__zqStubCalls.length);

export default async function (page, t) {
  const a = t.assert;
  const { loads, release } = await holdMapsApi(page);
  await page.goto(t.url("/"), { waitUntil: "domcontentloaded" });
  a.equal(await page.title(), "Simple map test");
  await page.waitForFunction(() => document.querySelectorAll("script[src*='maps/api/js']").length === 1);
  await page.waitForTimeout(200);
  a.deepEqual(await page.evaluate(() => [!!jQuery("#G1").data("gMap"), !!jQuery("#G2").data("gMap")]), [false, false]);
  release();
  await page.waitForFunction(() => jQuery("#G1").data("gMap") && jQuery("#G2").data("gMap"));
  a.equal(loads.length, 1);
  a.match(loads[0], /\?key=&sensor=false&callback=initializegmap_G[12]$/);

  // Each map made once in its own element: G1 by its address (geocoded), its marker with an open popup; G2 where it was put.
  const maps = await calls(page, "Map");
  a.equal(maps.length, 2);
  await page.waitForFunction(() => /centre 1,2 zoom 6/.test(document.querySelector("#G1 .zq-stub-map-state").textContent));
  a.equal(await page.textContent("#G2 .zq-stub-map-state"), "centre 10,20 zoom 3");
  a.deepEqual((await calls(page, "Geocoder.geocode")).map((args) => args[0]), [{ address: "Plaza Mayor, Madrid" }]);
  a.equal(await page.textContent("#G1 .zq-stub-marker"), "marker 40.4,-3.7");
  a.equal(await page.textContent("#G1 .zq-stub-infowindow"), "<div class=\"gmap_marker\"><b>Sol</b></div>");
  const firstMarker = (await calls(page, "Marker"))[0][0];
  a.deepEqual(firstMarker.icon.size, { width: 20, height: 32 });

  // Centre in a callback: the stub centres and zooms G1; the answer holds the one statement.
  const answer = (name) => page.waitForResponse((r) => r.request().method() === "POST" && /BTN/i.test(r.request().postData() || "") && r.status() === 200);
  let from = await callCount(page);
  let pending = answer("centre");
  await page.click("#BTNCENTRE_JQ");
  let body = await (await pending).text();
  await page.waitForFunction(() => document.getElementById("RESULT").textContent === "centred");
  await idle(page);
  a.equal(await page.textContent("#G1 .zq-stub-map-state"), "centre 40.4168,-3.7038 zoom 12");
  a.deepEqual(await namesFrom(page, from), ["Map.setCenter", "event.trigger", "Map.setZoom", "event.trigger"]);
  a.deepEqual((await calls(page, "Map.setZoom")).at(-1), [12]);
  a.deepEqual(body.match(/\$\("#G\d"\)[^;]*;/g), ['$("#G1").gMap("centerAt",{"longitude":-3.7038,"zoom":12,"latitude":40.4168});']);
  a.ok(!/initializegmap|\.gMap\(\{/.test(body), body);

  // A marker in a callback: the stub draws it on G1, nothing on G2.
  from = await callCount(page);
  pending = answer("marker");
  await page.click("#BTNMARKER_JQ");
  body = await (await pending).text();
  await page.waitForFunction(() => document.querySelectorAll("#G1 .zq-stub-marker").length === 2);
  await idle(page);
  a.deepEqual(await page.$$eval("#G1 .zq-stub-marker", (m) => m.map((e) => e.textContent)),
    ["marker 40.4,-3.7", "marker 39.8628,-4.0273"]);
  a.equal(await page.locator("#G2 .zq-stub-marker").count(), 0);
  // One marker and its popup, shut until a click.
  a.deepEqual(await namesFrom(page, from), ["Marker", "InfoWindow", "event.addListener"]);
  a.deepEqual(body.match(/\$\("#G\d"\)[^;]*;/g), ['$("#G1").gMap("addMarker",{"longitude":-4.0273,"html":"Toledo","latitude":39.8628});']);
  a.ok(!/initializegmap|\.gMap\(\{/.test(body), body);
  a.equal(await page.textContent("#RESULT"), "marked");
  await t.settled();
}
