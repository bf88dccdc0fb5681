// Two MapQuery maps on one page, each with a Google layer: the maps API is
// asked for once the page is up and answers late (the harness's stub, held
// back here); both maps are then made with their own layers, each init run once.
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
  await t.settled();
}
