// The simple Google map page of the showcase with a maps key set (the harness's
// stub answers for the maps API): the map is made with its two markers, the
// Madrid popup open and Barcelona found by its address; "Centre on Madrid"
// centres and zooms the live map from the server, "Add marker" adds Toledo
// then Seville, each with its popup on a click.
import { idle } from "../callbacks.mjs";

export const server = {
  command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"],
  env: { ZQ_DEMO_MAPS_KEY: "test-browser-key" },
};

export default async function (page, t) {
  const a = t.assert;
  const loads = [];
  page.on("request", (r) => { if (/maps\/api\/js/.test(r.url())) loads.push(r.url()); });
  await page.goto(t.url("/gmap"));
  a.equal(await page.title(), "Simple Google map");
  await page.waitForFunction(() => document.querySelectorAll("#MAP .zq-stub-marker").length === 2);
  a.deepEqual(loads, [
    "https://maps.googleapis.com/maps/api/js?language=en&key=test-browser-key&sensor=false&callback=initializegmap_MAP",
  ]);
  a.equal(await page.textContent("#MAP .zq-stub-map-state"), "centre 40,-3.7 zoom 5");
  // Madrid's popup is open; Barcelona stands where the geocoder put it.
  a.equal(await page.textContent("#MAP .zq-stub-infowindow"), "<div class=\"gmap_marker\"><strong>Madrid</strong></div>");
  a.deepEqual(await page.$$eval("#MAP .zq-stub-marker", (m) => m.map((e) => e.textContent).sort()),
    ["marker 1,2", "marker 40.4168,-3.7038"]);

  // Centre on Madrid: the server's answer centres and zooms the live map.
  await page.click("#BTNCENTRE_JQ");
  await page.waitForFunction(() => /^Centred/.test(document.getElementById("LBLDONE").textContent));
  await idle(page);
  a.equal(await page.textContent("#MAP .zq-stub-map-state"), "centre 40.4168,-3.7038 zoom 11");

  // Add marker, twice: Toledo, then Seville, each one more marker on the map.
  await page.click("#BTNMARKER_JQ");
  await page.waitForFunction(() => document.querySelectorAll("#MAP .zq-stub-marker").length === 3);
  await page.click("#BTNMARKER_JQ");
  await page.waitForFunction(() => document.querySelectorAll("#MAP .zq-stub-marker").length === 4);
  await idle(page);
  a.equal(await page.textContent("#LBLDONE"), "A marker at Seville.");
  const markers = await page.$$eval("#MAP .zq-stub-marker", (m) => m.map((e) => e.textContent));
  a.deepEqual(markers.slice(2), ["marker 39.8628,-4.0273", "marker 37.3891,-5.9845"]);
  // A click on the new marker opens its popup.
  await page.evaluate(() => {
    const node = document.querySelectorAll("#MAP .zq-stub-marker")[3];
    google.maps.event.trigger(node.__marker, "click");
  });
  await page.waitForFunction(() => [...document.querySelectorAll("#MAP .zq-stub-infowindow")].some((e) => /Seville/.test(e.textContent)));
  await t.settled();
}
