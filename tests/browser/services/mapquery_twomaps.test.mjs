// Two MapQuery maps on one page, each with a Google layer: the maps API is
// asked for once the page is up and answers late (the harness's stub, held
// back here); both maps are then made with their own layers, each init run once.
// Each Google layer draws a maps API map in a box under its map's view, of the
// layer's kind, that follows the view's centre and zoom, fades and hides with
// the layer and takes no pointer of its own.
import { holdMapsApi } from "./mapsapi.mjs";

export const server = {
  command: ["${ZQ_BIN_DIR}/zq_mapquery_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

export default async function (page, t) {
  const a = t.assert;
  const { loads, release } = await holdMapsApi(page);
  // The page's load waits for the API script it inserted: only its document is awaited here.
  await page.goto(t.url("/"), { waitUntil: "domcontentloaded" });
  a.equal(await page.title(), "Two maps test");
  // Both maps wait for the API: neither is made yet.
  await page.waitForFunction(() => document.querySelectorAll("script[src*='maps/api/js']").length === 1);
  await page.waitForTimeout(200);
  a.deepEqual(await page.evaluate(() => [window.MAPA_MQOBJ, window.MAPB_MQOBJ]), [null, null]);
  release();
  await page.waitForFunction(() => window.MAPA_MQOBJ && window.MAPB_MQOBJ);
  const labels = await page.evaluate(() =>
    [window.MAPA_MQOBJ, window.MAPB_MQOBJ].map((m) => m.layers().map((l) => l.label)));
  a.deepEqual(labels, [["A marks", "A streets"], ["B marks", "B streets"]]);
  // Each map has its own OpenLayers map in its own element, made once.
  const maps = await page.evaluate(() => ({
    a: window.MAPA_OLMAP.getTargetElement().id,
    b: window.MAPB_OLMAP.getTargetElement().id,
    viewports: document.querySelectorAll(".ol-viewport").length,
  }));
  a.deepEqual(maps, { a: "MAPA", b: "MAPB", viewports: 2 });
  // The API was inserted once, with the first map's init as its callback.
  a.equal(loads.length, 1);
  a.match(loads[0], /[?&]callback=initializemapquery_MAP[AB]$/);

  // The Google layers: one maps API map each, in a box just before the view.
  const google = (id) => page.evaluate((id) => {
    const box = document.querySelector("#" + id + " > .mapquery-google");
    const state = box && box.querySelector(".zq-stub-map-state");
    const made = window.__zqStubCalls.find((c) => c.name === "Map" && c.args[0] === box);
    const m = state && /^centre (\S+),(\S+) zoom (\S+)$/.exec(state.textContent);
    return box && {
      next: box.nextElementSibling.className,
      type: made && made.args[1].mapTypeId,
      lat: m && +m[1], lng: m && +m[2], zoom: m && +m[3],
      shown: getComputedStyle(box).display !== "none",
      opacity: getComputedStyle(box).opacity,
    };
  }, id);
  const near = (got, lat, lng, zoom) =>
    a.ok(Math.abs(got.lat - lat) < 1e-9 && Math.abs(got.lng - lng) < 1e-9 && got.zoom === zoom, JSON.stringify(got));
  const ga = await google("MAPA");
  a.deepEqual([ga.next, ga.type, ga.shown, ga.opacity], ["ol-viewport", "roadmap", true, "1"]);
  near(ga, 47, 4, 5);
  const gb = await google("MAPB");
  a.deepEqual([gb.next, gb.type], ["ol-viewport", "satellite"]);
  near(gb, 0, 0, 2);
  // The view above takes the pointer.
  a.ok(await page.evaluate(() => {
    const r = document.getElementById("MAPA").getBoundingClientRect();
    return document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2).closest(".ol-viewport") !== null;
  }));
  // Panned and zoomed, the Google map follows the view.
  const view = await page.evaluate(() => {
    window.MAPA_OLMAP.pan(100, 0);
    window.MAPA_OLMAP.getView().setZoom(7);
    return ol.proj.toLonLat(window.MAPA_OLMAP.getView().getCenter());
  });
  a.ok(view[0] > 4);
  near(await google("MAPA"), view[1], view[0], 7);
  // Faded, hidden, shown, and gone with the layer; map B untouched.
  await page.evaluate(() => window.MAPALayer0.opacity(0.5));
  a.equal((await google("MAPA")).opacity, "0.5");
  await page.evaluate(() => window.MAPALayer0.visible(false));
  a.equal((await google("MAPA")).shown, false);
  await page.evaluate(() => window.MAPALayer0.visible(true).up());
  a.equal((await google("MAPA")).shown, true);
  await page.evaluate(() => window.MAPALayer0.remove());
  a.equal((await google("MAPA")).shown, false);
  a.equal((await google("MAPB")).shown, true);
  await t.settled();
}
