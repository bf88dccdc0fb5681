// The region and the page functions the containers call, on one page: the
// top region's grip dragged down 80 px grows the region by 80, the next
// callback posts "top,height" and OnSplit runs once, a full render keeps the
// size; an after-resize hook runs with `this` = its element on a window
// resize, and an element answers Rect, SetRect and UpdateRects; pictures are
// inserted as a sized, centred "span" or "img"; a background picture whose
// address holds quotes and ")" set in a callback runs without a script
// error; a full post with the parameter 0 reaches the region's Submit as "0".
import { call, reportText as report } from "../callbacks.mjs";

export const server = {
  command: ["${ZQ_BIN_DIR}/zq_region_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

const box = (page, sel) => page.locator(sel).boundingBox();

export default async function (page, t) {
  await page.goto(t.url("/"));
  t.assert.equal(await page.title(), "Region test");
  // Script errors of callbacks are collected instead of alerted.
  await page.evaluate(() => { window.__errors = []; window.IWOnCallbackError = (m) => window.__errors.push(m); });

  // The splitter: the grip inside the region, the page's input with "top,height".
  t.assert.equal(await page.locator("#RGNTOP > #RGNTOP_grip").count(), 1);
  t.assert.equal(await page.locator("#RGNTOP form, #RGNTOP input").count(), 0);
  t.assert.equal(await page.inputValue("#SubmitForm > input[name='RGNTOP_data']"), "0,120");
  t.assert.equal(await report(page), "height=120|splits=0");

  const before = await box(page, "#RGNTOP");
  const grip = await box(page, "#RGNTOP_grip");
  const x = grip.x + grip.width / 2, y = grip.y + grip.height / 2;
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let i = 1; i <= 4; i++) await page.mouse.move(x, y + 20 * i);
  await page.mouse.up();
  const after = await box(page, "#RGNTOP");
  t.assert.equal(Math.round(after.height - before.height), 80);
  t.assert.equal(await page.inputValue("input[name='RGNTOP_data']"), "0,200");
  t.assert.equal(await report(page), "height=200|splits=1");
  t.assert.equal(await report(page), "height=200|splits=1", "nothing posted twice");

  // Hooks run with `this` = the element; the element answers for its client object.
  await page.evaluate(() => { window.__hookIds = []; });
  await page.setViewportSize({ width: 1000, height: 700 });
  await page.waitForFunction(() => (window.__hookIds || []).length > 0);
  const ids = await page.evaluate(() => Array.from(new Set(window.__hookIds)));
  t.assert.deepEqual(ids, ["RGNHOOK"]);
  const rects = await page.evaluate(() => {
    const el = document.getElementById("RGNHOOK");
    const before = { w: el.Rect.Width, h: el.Rect.Height };
    el.SetRect(new Rect(20, 200, 260, 140));
    el.UpdateRects(new Rect(0, 0, 260, 140));
    const child = document.getElementById("HOOKCHILD");
    const one = { w: child.Rect.Width, h: child.Rect.Height, css: child.style.width };
    el.UpdateRects(240, 120);
    return { before, design: el.IWCL.DesignRect.Width, one, two: { w: child.Rect.Width, h: child.Rect.Height } };
  });
  t.assert.deepEqual(rects, { before: { w: 300, h: 150 }, design: 260, one: { w: 260, h: 140, css: "260px" },
                              two: { w: 240, h: 120 } });

  // Pictures: a span sized by fixedSize, an img sized by its picture, both centred vertically.
  const svg = "data:image/svg+xml," + encodeURIComponent(
    "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='12'><rect width='16' height='12' fill='red'/></svg>");
  await page.evaluate((url) => {
    ZQInsertImageByUrl({ $parent: $("#RGNIMG"), imageUrl: url, imageTag: "span", imageTagId: "PICSPAN",
                         fixedSize: { width: 30, height: 20 }, vertAlign: true });
    ZQInsertImageByUrl({ $parent: $("#RGNIMG"), imageUrl: url, imageTag: "img", imageTagId: "PICIMG",
                         vertAlign: true, imageTagStyle: { left: "60px" } });
  }, svg);
  await page.waitForFunction(() => document.getElementById("PICIMG").complete);
  t.assert.equal(await page.evaluate(() => document.getElementById("PICSPAN").nodeName), "SPAN");
  t.assert.equal(await page.evaluate(() => document.getElementById("PICIMG").nodeName), "IMG");
  const parent = await box(page, "#RGNIMG");
  const mid = parent.y + parent.height / 2;
  for (const [sel, w, h] of [["#PICSPAN", 30, 20], ["#PICIMG", 16, 12]]) {
    const b = await box(page, sel);
    t.assert.equal(Math.round(b.width), w, sel);
    t.assert.equal(Math.round(b.height), h, sel);
    t.assert.ok(Math.abs(b.y + b.height / 2 - mid) <= 1, `${sel} centred: ${b.y} ${b.height} ${mid}`);
  }
  t.assert.ok((await page.evaluate(() => getComputedStyle(document.getElementById("PICSPAN")).backgroundImage))
    .startsWith("url("));

  // A picture address with quotes and ")" set in a callback.
  const tricky = "data:image/svg+xml," +
    "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'><title>a)b\"c</title></svg>";
  await call(page, "ZQPIC.DoAjaxRequest", "&url=" + encodeURIComponent(tricky));
  t.assert.deepEqual(await page.evaluate(() => window.__errors), []);
  const bg = await page.evaluate(() => getComputedStyle(document.getElementById("RGNPIC")).backgroundImage);
  t.assert.ok(bg.startsWith("url(") && bg.includes("title"), bg);

  // A full render keeps the new size.
  await page.reload();
  t.assert.equal(Math.round((await box(page, "#RGNTOP")).height), 200);
  t.assert.equal(await page.inputValue("input[name='RGNTOP_data']"), "0,200");
  t.assert.equal(await page.textContent("#SUBMITSHOW"), "submit=(none)");

  // A full post addressed to a region with the parameter 0.
  await Promise.all([page.waitForNavigation(), page.evaluate(() => SubmitClickConfirm("RGNSUBMIT", 0, true, ""))]);
  t.assert.equal(await page.textContent("#SUBMITSHOW"), "submit=[0]");
}
