// The WPaint page of the showcase: a line drawn with the mouse leaves
// stroke-coloured pixels; "Export" puts a PNG data URL of the drawing into
// the image; "Clear" empties the canvas; after "Line width 8" a new stroke
// is 8 pixels wide; "Rectangles" draws a filled rectangle.
import { drag } from "../pointer.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const idle = (page) => page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);

/// The canvas's place on the page.
const canvasBox = (page) => page.$eval("#PAINT canvas._wPaint_canvas", (c) => {
  const r = c.getBoundingClientRect();
  return { x: r.left + window.scrollX, y: r.top + window.scrollY };
});

/// Pixels of the canvas: how many are yellow (the stroke colour), how many
/// are painted at all, and the width of the stroke across column `x`, away
/// from the points where its segments join (its
/// cover summed over the column: the edges are smoothed).
const pixels = (page, x) => page.$eval("#PAINT canvas._wPaint_canvas", (c, x) => {
  const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
  const yellow = (i) => d[i] === 255 && d[i + 1] === 255 && d[i + 2] === 0 && d[i + 3] === 255;
  let count = 0, painted = 0;
  for (let i = 0; i < d.length; i += 4) {
    if (yellow(i)) count++;
    if (d[i + 3] !== 0) painted++;
  }
  let cover = 0;
  for (let y = 0; y < c.height; y++) {
    const i = (y * c.width + x) * 4;
    if (d[i] === 255 && d[i + 1] === 255 && d[i + 2] === 0) cover += d[i + 3] / 255;
  }
  return { count, painted, width: Math.round(cover) };
}, x);

async function click(page, id) {
  await page.click(id);
  await idle(page);
}

export default async function (page, t) {
  await page.goto(t.url("/wpaint"));
  t.assert.equal(await page.title(), "WPaint");
  await idle(page);
  // The menu: every button, with the theme's class the server adds.
  t.assert.equal(await page.$$eval("#PAINT ._wPaint_menu button, #PAINT ._wPaint_menu select", (b) => b.length), 12);
  t.assert.ok(await page.$eval("#PAINT ._wPaint_menu", (m) => m.classList.contains("ui-widget-content")));
  t.assert.deepEqual(await page.$eval("#PAINT canvas._wPaint_canvas", (c) => [c.width, c.height]), [400, 300]);

  // A horizontal line with the default width (2).
  const box = await canvasBox(page);
  await drag(page, { x: box.x + 100, y: box.y + 150 }, { x: box.x + 300, y: box.y + 150 });
  let p = await pixels(page, 150);
  t.assert.ok(p.count >= 190, `yellow pixels: ${p.count}`);
  t.assert.equal(p.width, 2);

  // Export: the image shows a PNG of the drawing, the line in it.
  await click(page, "#BTNEXPORT_JQ");
  await page.waitForFunction(() => /^data:image\/png;base64,/.test(document.getElementById("IMGEXPORT_IMG").getAttribute("src")));
  const exported = await page.$eval("#IMGEXPORT_IMG", async (img) => {
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.naturalWidth;
    c.height = img.naturalHeight;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const d = g.getImageData(200, 140, 1, 20).data;
    let yellow = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] === 255 && d[i + 1] === 255 && d[i + 2] === 0 && d[i + 3] > 0) yellow++;
    return [img.naturalWidth, img.naturalHeight, yellow > 0];
  });
  t.assert.deepEqual(exported, [400, 300, true]);

  // Clear: nothing left on the canvas.
  await click(page, "#BTNCLEAR_JQ");
  p = await pixels(page, 150);
  t.assert.equal(p.painted, 0);

  // Line width 8: the next stroke is 8 pixels wide.
  await click(page, "#BTNLINEWIDTH8_JQ");
  t.assert.equal(await page.$eval("#PAINT ._wPaint_lineWidth", (s) => s.value), "8");
  await drag(page, { x: box.x + 100, y: box.y + 200 }, { x: box.x + 300, y: box.y + 200 });
  p = await pixels(page, 150);
  t.assert.equal(p.width, 8);

  // Rectangles: a filled (white) rectangle with a yellow border.
  await click(page, "#BTNRECTANGLES_JQ");
  t.assert.equal(await page.$eval("#PAINT ._wPaint_rectangle", (b) => b.getAttribute("aria-pressed")), "true");
  await drag(page, { x: box.x + 120, y: box.y + 60 }, { x: box.x + 220, y: box.y + 120 });
  const inside = await page.$eval("#PAINT canvas._wPaint_canvas", (c) =>
    [...c.getContext("2d").getImageData(170, 90, 1, 1).data]);
  t.assert.deepEqual(inside, [255, 255, 255, 255]);
}
