// The layout grid page of the showcase, bare as a phone opens it ("/phone/m-grid"), in a 375 x 667 touch
// window: the panels of a row of the first grid sit side by side in block order; the five-column grid keeps
// its five blocks in one row; the horizontal group joins its buttons and "Next" reaches its server
// handler, which shows the next products with their prices in cents; the group's creation handler has run.
import { idle } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };
export const device = "phone";

/** The boxes of a grid's blocks, in document order. */
const blocks = (page, grid) => page.evaluate((g) => $("#" + g + " > [class*=ui-block-]").map(function () {
  const r = this.getBoundingClientRect();
  return { cls: (this.className.match(/ui-block-\w/) || [""])[0], left: Math.round(r.left), top: Math.round(r.top), width: Math.round(r.width) };
}).get(), grid);

export default async function (page, t) {
  const a = t.assert;
  await t.step("the grids lay their blocks out in rows", async () => {
    await page.goto(t.url("/phone/m-grid"));
    await page.waitForSelector("#PAGE1.ui-page-active");
    await idle(page);
    const first = await blocks(page, "PRODUCTGRID");
    a.deepEqual(first.map((b) => b.cls), ["ui-block-a", "ui-block-b", "ui-block-c", "ui-block-a", "ui-block-b"]);
    // A row: one top, left to right in block order; the fourth starts the next row.
    a.equal(first[0].top, first[1].top);
    a.equal(first[1].top, first[2].top);
    a.ok(first[0].left < first[1].left && first[1].left < first[2].left, JSON.stringify(first));
    a.ok(first[3].top > first[0].top);
    a.equal(first[3].left, first[0].left);
    const five = await blocks(page, "SMALLGRID");
    a.deepEqual(five.map((b) => b.cls), ["ui-block-a", "ui-block-b", "ui-block-c", "ui-block-d", "ui-block-e"]);
    a.equal(new Set(five.map((b) => b.top)).size, 1, JSON.stringify(five));
    for (let i = 1; i < 5; i++) a.ok(five[i].left > five[i - 1].left);
  });

  await t.step("the horizontal group joins its buttons; Next reaches the server", async () => {
    a.deepEqual(await page.evaluate(() => [$("#MOVEGROUP").hasClass("ui-controlgroup-horizontal"),
      $("#MINIGROUP").hasClass("ui-controlgroup-vertical"), $("#MINIGROUP").hasClass("ui-mini")]), [true, true, true]);
    a.equal(await page.evaluate(() => window.zqMoveGroupMade), true);
    const before = await page.evaluate(() => $("#PRODUCT1 p").text());
    a.equal(await page.evaluate(() => $("#GRIDINFO p").text()).then((s) => s.startsWith("Products 1 to 5 of ")), true);
    await page.tap("#BTNNEXT");
    await idle(page);
    await page.waitForFunction(() => $("#GRIDINFO p").text().startsWith("Products 6 to 10 of "));
    a.notEqual(await page.evaluate(() => $("#PRODUCT1 p").text()), before);
  });

  await t.step("every price shows in cents, a whole one too", async () => {
    const lines = () => page.evaluate(() => [1, 2, 3, 4, 5].map((i) => $("#PRODUCT" + i + " p").text()));
    // Products 11 to 15 hold a whole price (Smoked Salmon 11 costs 7).
    await page.tap("#BTNNEXT");
    await idle(page);
    await page.waitForFunction(() => $("#GRIDINFO p").text().startsWith("Products 11 to 15 of "));
    const shown = await lines();
    a.deepEqual(shown.filter((l) => !/^.+: \d+\.\d\d, \d+ in stock$/.test(l)), [], JSON.stringify(shown));
  });
}
