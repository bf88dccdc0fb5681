// The Crop page of the showcase: a selection dragged with the mouse over the
// product picture reaches the server as Jcrop reports it and fits the
// preview to the selected part; the server's SetSelect shows its selection
// and fits the preview; Release, Disable and Enable act on the picture; the
// next product's picture gets a new Jcrop on it; forged coordinates change
// nothing the server holds.
import { drag } from "../pointer.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const idle = (page) => page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);

/// Jcrop's selection in the picture's pixels, rounded as the server keeps it.
const tellSelect = (page) =>
  page.evaluate(() => {
    const c = $("#CROPPRODUCT_IMG").data("Jcrop").tellSelect();
    return [c.x, c.y, c.x2, c.y2].map(Math.round).join(",");
  });

/// "Read", then the selection the server holds as the label shows it.
async function read(page) {
  await page.click("#BTNREAD_JQ");
  await idle(page);
  return (await page.textContent("#LBLSELECTION")).replace(/^Selection: /, "");
}

/// Whether Jcrop shows a selection: the picture's copy inside it is visible.
const shown = (page) => page.evaluate(() => $(".jcrop-holder img").filter(":visible").length === 2);

/// The picture area Jcrop lays over the img (page coordinates).
const holder = (page) => page.$eval(".jcrop-holder", (h) => {
  const r = h.getBoundingClientRect();
  return { x: r.left + window.scrollX, y: r.top + window.scrollY, w: r.width, h: r.height };
});

/// The preview img's inline size and shift.
const previewStyle = (page) => page.$eval("#IMGPREVIEW_IMG", (img) =>
  [img.style.width, img.style.height, img.style.marginLeft, img.style.marginTop].join(" "));

/// Waits until Jcrop is on the crop's picture `src` (its copies show it).
const jcropOn = (page, src) => page.waitForFunction((src) => {
  const api = $("#CROPPRODUCT_IMG").data("Jcrop");
  const imgs = [...document.querySelectorAll(".jcrop-holder img")];
  return api && imgs.length > 0 && imgs.every((i) => i.getAttribute("src") === src);
}, src);

export default async function (page, t) {
  await page.goto(t.url("/crop"));
  t.assert.equal(await page.title(), "Crop");
  await idle(page);
  const first = await page.getAttribute("#CROPPRODUCT_IMG", "src");
  await jcropOn(page, first);
  t.assert.equal(await page.$$eval(".jcrop-holder", (h) => h.length), 1);
  // The preview's outer element cuts off all but the selected part.
  t.assert.equal(await page.$eval("#IMGPREVIEW", (e) => getComputedStyle(e).overflow), "hidden");
  t.assert.equal(await page.textContent("#LBLSELECTION"), "Selection: not read yet");
  t.assert.equal(await read(page), "none");

  // A selection dragged with the mouse: the server reads what Jcrop tells.
  const box = await holder(page);
  t.assert.equal(Math.round(box.w), 320);
  await drag(page, { x: box.x + 30, y: box.y + 40 }, { x: box.x + 190, y: box.y + 160 });
  const dragged = await tellSelect(page);
  const [x, y, x2, y2] = dragged.split(",").map(Number);
  t.assert.ok(x2 - x > 100 && y2 - y > 80, dragged);
  t.assert.equal(await read(page), dragged);
  // The preview shows that part, enlarged to its 160 x 120.
  const c = await page.evaluate(() => $("#CROPPRODUCT_IMG").data("Jcrop").tellSelect());
  const rx = 160 / c.w, ry = 120 / c.h;
  t.assert.equal(await previewStyle(page),
    `${Math.round(rx * 320)}px ${Math.round(ry * 240)}px -${Math.round(rx * c.x)}px -${Math.round(ry * c.y)}px`);

  // The server's selection shows in the browser and in the preview.
  await page.click("#BTNSETSELECT_JQ");
  await idle(page);
  await page.waitForFunction(() => $("#CROPPRODUCT_IMG").data("Jcrop").tellSelect().x === 40);
  t.assert.equal(await tellSelect(page), "40,30,200,150");
  t.assert.equal(await previewStyle(page), "320px 240px -40px -30px");
  t.assert.equal(await read(page), "40,30,200,150");

  // Released: no selection on either side.
  await page.click("#BTNRELEASE_JQ");
  await idle(page);
  await page.waitForFunction(() => $(".jcrop-holder img").filter(":visible").length === 1);
  t.assert.equal(await read(page), "none");

  // Disabled, a drag selects nothing; enabled again, it does.
  await page.click("#BTNDISABLE_JQ");
  await idle(page);
  await drag(page, { x: box.x + 60, y: box.y + 60 }, { x: box.x + 200, y: box.y + 180 });
  t.assert.equal(await shown(page), false);
  t.assert.equal(await read(page), "none");
  await page.click("#BTNENABLE_JQ");
  await idle(page);
  await drag(page, { x: box.x + 60, y: box.y + 60 }, { x: box.x + 200, y: box.y + 180 });
  t.assert.equal(await shown(page), true);
  const again = await tellSelect(page);
  t.assert.notEqual(again, "40,30,200,150");
  t.assert.equal(await read(page), again);

  // Forged coordinates are refused whole: the server keeps what it had.
  for (const forged of ['{"x":"a"}', "x", "[1,2]", '{"x":5,"y":"</script><b>"}', '{"x":1e300}']) {
    await page.evaluate((v) => {
      $('input[name="CROPPRODUCT_COORDS"]').val(v);
      AddChangedControl("CROPPRODUCT_COORDS");
    }, forged);
    t.assert.equal(await read(page), again, forged);
  }

  // The next product: Jcrop is taken off the old picture and put on the new one.
  await page.click("#BTNNEXT_JQ");
  await page.waitForFunction(() => /^2: /.test(document.getElementById("LBLPRODUCT").textContent));
  await idle(page);
  await page.waitForFunction((f) => document.getElementById("CROPPRODUCT_IMG").getAttribute("src") !== f, first);
  const second = await page.getAttribute("#CROPPRODUCT_IMG", "src");
  await jcropOn(page, second);
  t.assert.equal(await page.$$eval(".jcrop-holder", (h) => h.length), 1);
  // It starts with the selection the server held.
  t.assert.equal(await tellSelect(page), again);
  const box2 = await holder(page);
  await drag(page, { x: box2.x + 20, y: box2.y + 20 }, { x: box2.x + 120, y: box2.y + 100 });
  const third = await tellSelect(page);
  t.assert.notEqual(third, again);
  t.assert.equal(await read(page), third);
}
