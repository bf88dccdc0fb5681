// The MapQuery page of the showcase: the map is made with its three layers in
// order, the base and overlay tiles and the places come from the showcase
// itself (the harness fails any outside request), and without a maps key the
// page says the Google base map is not configured and loads no maps API; "Pan right" in a callback
// moves the view by 100 pixels; the overlay fades to half, hides, shows, moves
// up and down; an opacity typed as "0,5" is taken, one typed as script is
// refused and changes nothing; "Remove places" takes the layer out of the list.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

const layers = (page) =>
  page.evaluate(() => window.MAP_MQOBJ.layers().map((l) => ({ label: l.label, type: l.type })));
const overlay = (page) =>
  page.evaluate(() => ({
    opacity: window.MAPLayer1.opacity(),
    visible: window.MAPLayer1.visible(),
    index: window.MAPLayer1.index(),
  }));

export default async function (page, t) {
  const a = t.assert;
  const dialogs = [];
  page.on("dialog", (d) => { dialogs.push(d.message()); d.dismiss(); });
  const tiles = [];
  page.on("response", (r) => {
    if (/\/tiles\//.test(r.url())) tiles.push({ url: r.url(), status: r.status(), type: r.headers()["content-type"] });
  });
  const places = page.waitForResponse((r) => /\/samples\/mapquery\/places\.geojson$/.test(r.url()));
  await page.goto(t.url("/mapquery"));
  a.equal(await page.title(), "MapQuery map");
  await page.waitForFunction(() => window.MAP_MQOBJ && window.MAP_MQOBJ.layers().length === 3);

  // The layers, top first, and the map drawn into the element.
  a.deepEqual(await layers(page), [
    { label: "Places", type: "json" },
    { label: "Overlay", type: "wms" },
    { label: "Base map", type: "osm" },
  ]);
  a.ok(await page.$eval("#MAP", (e) => !!e.querySelector(".ol-viewport canvas")));
  a.equal(await page.evaluate(() => typeof OpenLayers.ImgPath), "string");
  a.equal(await page.textContent("#LBLNOTCONFIGURED"),
    "The Google base map is not configured: start the showcase with ZQ_DEMO_MAPS_KEY set to a maps browser key " +
    "of your site.");
  a.equal(await page.evaluate(() => typeof window.google), "undefined");

  // Tiles of both kinds from the showcase, and the places read from its file.
  const placesResponse = await places;
  a.equal(placesResponse.status(), 200);
  await page.waitForFunction(() => window.MAPLayer2.olLayer.getSource().getFeatures().length === 4);
  await page.waitForFunction(() => performance.getEntriesByType("resource").some((e) => /\/tiles\/wms\?/.test(e.name)));
  await page.waitForFunction(() =>
    performance.getEntriesByType("resource").some((e) => /\/tiles\/\d+\/\d+\/\d+\.png\?v=/.test(e.name)));
  await t.settled();
  a.ok(tiles.length > 2, "tiles were asked for");
  for (const tile of tiles) {
    a.equal(tile.status, 200, tile.url);
    a.equal(tile.type, "image/png", tile.url);
    a.equal(new URL(tile.url).origin, t.origin, tile.url);
  }
  // The view is where the server centred it (longitude 4, latitude 47, zoom 4).
  const centre = await page.evaluate(() => {
    const v = window.MAP_OLMAP.getView();
    return { c: ol.proj.toLonLat(v.getCenter()), z: v.getZoom() };
  });
  a.ok(Math.abs(centre.c[0] - 4) < 1e-6 && Math.abs(centre.c[1] - 47) < 1e-6, JSON.stringify(centre));
  a.equal(centre.z, 4);

  // Pan in a callback: the view moves by 100 pixels.
  const before = await page.evaluate(() => ({ c: window.MAP_OLMAP.getView().getCenter(), r: window.MAP_OLMAP.getView().getResolution() }));
  await page.click("#BTNPAN_JQ");
  await page.waitForFunction(() => /^Panned/.test(document.getElementById("LBLDONE").textContent));
  await idle(page);
  const after = await page.evaluate(() => window.MAP_OLMAP.getView().getCenter());
  a.ok(Math.abs(after[0] - before.c[0] - 100 * before.r) < 1e-6, `${after} from ${before.c}`);
  a.ok(Math.abs(after[1] - before.c[1]) < 1e-6);

  // The overlay: half opacity, hidden, shown, up and back down.
  a.deepEqual(await overlay(page), { opacity: 1, visible: true, index: 1 });
  await page.click("#BTNFADE_JQ");
  await page.waitForFunction(() => window.MAPLayer1.opacity() === 0.5);
  await page.click("#BTNHIDE_JQ");
  await page.waitForFunction(() => window.MAPLayer1.visible() === false);
  await page.click("#BTNSHOW_JQ");
  await page.waitForFunction(() => window.MAPLayer1.visible() === true);
  await page.click("#BTNUP_JQ");
  await page.waitForFunction(() => window.MAPLayer1.index() === 2);
  await page.click("#BTNDOWN_JQ");
  await page.waitForFunction(() => window.MAPLayer1.index() === 1);
  await idle(page);
  a.deepEqual(await overlay(page), { opacity: 0.5, visible: true, index: 1 });

  // An opacity as typed: a decimal comma is taken, script is refused and nothing runs.
  await page.fill("#EDTOPACITY", "0,75");
  await page.click("#BTNOPACITY_JQ");
  await page.waitForFunction(() => window.MAPLayer1.opacity() === 0.75);
  await page.fill("#EDTOPACITY", "1);alert(document.domain");
  await page.click("#BTNOPACITY_JQ");
  await page.waitForFunction(() => /^Not a number/.test(document.getElementById("LBLDONE").textContent));
  await idle(page);
  a.equal(await page.evaluate(() => window.MAPLayer1.opacity()), 0.75);
  a.deepEqual(dialogs, []);

  // Remove: the places leave the layer list.
  await page.click("#BTNREMOVE_JQ");
  await page.waitForFunction(() => window.MAP_MQOBJ.layers().length === 2);
  a.deepEqual(await layers(page), [
    { label: "Overlay", type: "wms" },
    { label: "Base map", type: "osm" },
  ]);
  await idle(page);
}
