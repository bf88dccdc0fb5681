// The Google map in the browser, on the harness's stub of the maps API (which answers late here)
// and our small gmap3: both maps of the page are created once, the first with its centre,
// marker and circle; a dragged marker reaches OnDragEnd ("markerLat"/"markerLng") and the
// server's marker position; a zoom change posts the centre input and the server reads it; a bad
// posted value changes nothing; a title with quotes and "</script>" set during a callback reaches
// setTitle unchanged; the info window opens and closes from callbacks; a route request carries
// its places; a re-render destroys the old map before it draws a new one.
import { idle, labelIs } from "../callbacks.mjs";

export const server = {
  command: ["${ZQ_BIN_DIR}/zq_gmap3_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

const TITLE = "Ann \"A\" O'Neil </script>\\";
const MAPS = /^https:\/\/maps\.googleapis\.com\/maps\/api\/js/;

const stubCalls = (page, name) =>
  page.evaluate((n) => window.__zqStubCalls.filter((c) => c.api === "maps" && c.name === n).length, name);

export default async function (page, t) {
  const a = t.assert;
  // The maps API answers late: both maps ask for it before it is there.
  const asked = [];
  await page.route(MAPS, async (route) => {
    asked.push(route.request().url());
    await new Promise((r) => setTimeout(r, 700));
    await route.fallback();
  });
  await page.goto(t.url("/"));
  await page.waitForFunction(() => $("#M1").data("gmap3") && $("#M2").data("gmap3"));
  await idle(page);
  a.equal(asked.length, 1, "the API script is loaded once: " + asked.join(" "));
  a.match(asked[0], /&v=3&callback=M1_INIT$/);

  // The literal's objects, created once per map.
  const created = await page.evaluate(() => window.__zqStubCalls.filter((c) => c.api === "maps" &&
    ["Map", "Marker", "Circle", "InfoWindow"].includes(c.name)).map((c) => c.name));
  a.deepEqual(created.sort(), ["Circle", "InfoWindow", "Map", "Map", "Marker"]);
  a.equal(await page.textContent("#M1 .zq-stub-map-state"), "centre 41.5,-2.25 zoom 6");
  a.equal(await page.textContent("#M2 .zq-stub-map-state"), "centre 10,20 zoom 1");
  a.equal(await page.getAttribute("#M1 .zq-stub-marker", "title"), "Start");
  a.deepEqual(await page.evaluate(() => {
    const c = window.__zqStubCalls.find((x) => x.api === "maps" && x.name === "Circle").args[0];
    return [c.center.lat(), c.center.lng(), c.radius];
  }), [41.5, -2.25, 5000]);
  a.equal(await page.evaluate(() => document.getElementsByName("M1_MARKERPOS").length), 1);

  // A visitor drags the marker: OnDragEnd gets the new place, the server keeps it.
  await page.evaluate(() => window.__zqMapsStub.drag($("#M1").gmap3({ get: { name: "marker" } }), 40.25, -3.5));
  await labelIs(page, "RESULT", "dragend 40.25,-3.5");
  await page.click("#BTNWHERE_JQ");
  await labelIs(page, "RESULT", "marker=40.25,-3.5 centre=41.5,-2.25 zoom=6");

  // A zoom change posts the centre input with the next request.
  await page.evaluate(() => $("#M1").gmap3({ get: { name: "map" } }).setZoom(9));
  a.equal(await page.inputValue("input[name=M1_MAPCENTER]"), "lat=41.5,lng=-2.25,zoom=9");
  await page.click("#BTNWHERE_JQ");
  await labelIs(page, "RESULT", "marker=40.25,-3.5 centre=41.5,-2.25 zoom=9");

  // A posted value that does not parse changes nothing.
  await page.evaluate(() => {
    document.getElementsByName("M1_MARKERPOS")[0].value = "lat=1');alert(1);//,lng=abc";
    AddChangedControl("M1_MARKERPOS");
  });
  await page.click("#BTNWHERE_JQ");
  await labelIs(page, "RESULT", "marker=40.25,-3.5 centre=41.5,-2.25 zoom=9");

  // A title set during a callback arrives as it stands.
  await page.click("#BTNRETITLE_JQ");
  await labelIs(page, "RESULT", "retitled");
  a.equal(await page.evaluate(() => $("#M1").gmap3({ get: { name: "marker" } }).getTitle()), TITLE);
  a.equal(await page.getAttribute("#M1 .zq-stub-marker", "title"), TITLE);

  // The info window from callbacks.
  await page.click("#BTNCLOSE_JQ");
  await labelIs(page, "RESULT", "closed");
  a.equal(await page.locator("#M1 .zq-stub-infowindow").count(), 0);
  await page.click("#BTNOPEN_JQ");
  await labelIs(page, "RESULT", "opened");
  a.equal(await page.textContent("#M1 .zq-stub-infowindow"), "Hello from the server");

  // A route request.
  await page.click("#BTNROUTE_JQ");
  await labelIs(page, "RESULT", "route asked");
  a.deepEqual(await page.evaluate(() => {
    const r = window.__zqStubCalls.filter((c) => c.api === "maps" && c.name === "DirectionsService.route").pop();
    return [r.args[0].origin, r.args[0].destination, r.args[0].travelMode];
  }), ["Madrid", "Toledo", "DRIVING"]);
  await page.waitForFunction(() =>
    window.__zqStubCalls.some((c) => c.api === "maps" && c.name === "DirectionsRenderer.setDirections"));

  // A re-render takes the old map's objects off before it draws the map again.
  const mapsBefore = await stubCalls(page, "Map");
  await page.evaluate(() => { window.__oldStore = $("#M1").data("gmap3"); });
  await page.click("#BTNRERENDER_JQ");
  await labelIs(page, "RESULT", "drawn again");
  await page.waitForFunction(() => $("#M1").data("gmap3") && $("#M1").data("gmap3") !== window.__oldStore);
  a.equal(await page.evaluate(() => window.__oldStore.objects.length), 0);
  a.equal(await stubCalls(page, "Map"), mapsBefore + 1);
  a.equal(await page.locator("#M1 .zq-stub-map").count(), 1);
}
