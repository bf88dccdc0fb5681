// The MapQuery page's widgets: zoom buttons, the pointer's position, a layer
// manager and an overview map, all bound to the map and started inside its
// init. "+" and "-" change the zoom and the home button brings back the
// server's zoom; the pointer's longitude and latitude show with three
// decimals; the manager's box hides and shows a layer, and follows the
// server's own hide; the overview map draws the base map.
import { idle } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const zoom = (page) => page.evaluate(() => window.MAP_OLMAP.getView().getZoom());

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/mapquery"));
  await page.waitForFunction(() => window.MAP_MQOBJ && window.MAP_MQOBJ.layers().length === 3);

  // Every widget was started with the map: its own element, filled by its plugin.
  await page.waitForSelector("#ZOOM .mq-zoombuttons-plus");
  a.deepEqual(await page.$$eval("#ZOOM button", (b) => b.map((e) => e.getAttribute("aria-label"))),
    ["Zoom in", "Zoom out", "Zoom to the start"]);
  a.equal(await page.getAttribute("#ZOOM", "style") !== null, true, "the position comes from the control's style");

  // The overview map draws the base map's tiles into its own box, with the main view outlined.
  await page.waitForFunction(() => !!document.querySelector("#OVERVIEW .mq-overviewmap-map canvas"));
  a.equal(await page.textContent("#OVERVIEW .mq-overviewmap-title"), "Overview");
  const box = await page.$eval("#OVERVIEW .mq-overviewmap-box", (e) => ({ w: e.offsetWidth, map: e.querySelector(".mq-overviewmap-map").offsetHeight }));
  a.ok(Math.abs(box.w - 300) <= 2 && box.map === 180, JSON.stringify(box));
  a.equal(await page.locator("#OVERVIEW .ol-overviewmap-box").count(), 1);

  // Zoom buttons.
  a.equal(await zoom(page), 4);
  await page.click("#ZOOM .mq-zoombuttons-plus");
  await page.waitForFunction(() => window.MAP_OLMAP.getView().getZoom() === 5);
  await page.click("#ZOOM .mq-zoombuttons-plus");
  await page.click("#ZOOM .mq-zoombuttons-minus");
  await page.waitForFunction(() => window.MAP_OLMAP.getView().getZoom() === 5);
  await page.click("#ZOOM .mq-zoombuttons-home");
  await page.waitForFunction(() => window.MAP_OLMAP.getView().getZoom() === 4);

  // The pointer's position, in degrees, three decimals, under the names the server gave.
  const map = await page.$eval("#MAP", (e) => { const r = e.getBoundingClientRect(); return { x: r.left, y: r.top }; });
  await page.mouse.move(map.x + 200, map.y + 150);
  await page.mouse.move(map.x + 210, map.y + 160);
  await page.waitForFunction(() => /\d/.test(document.querySelector("#POINTER .mq-mouseposition-x .mq-mouseposition-value").textContent));
  const expected = await page.evaluate(() => {
    const c = window.MAP_OLMAP.getCoordinateFromPixel([210, 160]);
    const p = ol.proj.toLonLat(c);
    return [p[0].toFixed(3), p[1].toFixed(3)];
  });
  a.deepEqual(await page.$$eval("#POINTER .mq-mouseposition-value", (v) => v.map((e) => e.textContent)), expected);
  a.equal(await page.textContent("#POINTER"), `Longitude: ${expected[0]} Latitude: ${expected[1]}`);

  // The layer manager: the layers top first; its box hides the overlay and shows it again.
  a.equal(await page.textContent("#LAYERS .mq-layermanager-title"), "Layers");
  a.deepEqual(await page.$$eval("#LAYERS .mq-layermanager-label", (l) => l.map((e) => e.textContent)),
    ["Places", "Overlay", "Base map"]);
  const overlayBox = page.getByLabel("Overlay", { exact: true });
  a.equal(await overlayBox.isChecked(), true);
  await overlayBox.uncheck();
  await page.waitForFunction(() => window.MAPLayer1.visible() === false);
  await overlayBox.check();
  await page.waitForFunction(() => window.MAPLayer1.visible() === true);
  // The server hides the overlay in a callback: the manager's box follows.
  await page.click("#BTNHIDE_JQ");
  await page.waitForFunction(() => window.MAPLayer1.visible() === false);
  await idle(page);
  a.equal(await page.getByLabel("Overlay", { exact: true }).isChecked(), false);
  await t.settled();
}
