// The mobile sliders and image page of the showcase, bare as a phone opens it ("/phone/m-sliders"):
// dragging the slider's handle with a finger posts its value and the server's change handler
// answers; moving both handles of the range slider posts both values and the server counts the
// products in the range; "Narrow" raises the lower bound and moves the lower handle from the
// server; a tap on the picture shows the next product's picture; "Save picture" saves it.
import { idle } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };
export const device = "phone";

const text = (page, id) => page.evaluate((i) => $(`#${i} p`).text(), id);

// A finger put on the element's centre, moved by `dx` in steps and lifted.
async function drag(page, cdp, locator, dx) {
  const box = await locator.boundingBox();
  const x = box.x + box.width / 2, y = box.y + box.height / 2;
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
  for (let i = 1; i <= 5; i++)
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x: x + (dx * i) / 5, y }] });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await idle(page);
}

export default async function (page, t) {
  const a = t.assert;
  const cdp = await page.context().newCDPSession(page);
  await t.step("the widgets are enhanced", async () => {
    await page.goto(t.url("/phone/m-sliders"));
    await page.waitForSelector("#PAGE1.ui-page-active");
    a.equal(await page.evaluate(() => $("#SLQUANTITY .ui-slider-handle").length), 1);
    a.equal(await page.evaluate(() => $("#RSPRICE_JQ .ui-slider-handle").length), 2);
    a.equal(await page.evaluate(() => $("#RSPRICE_JQ_MIN").hasClass("ui-rangeslider-first")), true);
    a.equal(await page.evaluate(() => $("form form").length), 0);
  });

  await t.step("dragging the slider posts its value", async () => {
    await drag(page, cdp, page.locator("#SLQUANTITY .ui-slider-handle"), 120);
    await page.waitForFunction(() => $("#QUANTITYLINE p").text() !== "Quantity 3");
    const now = await page.evaluate(() => $("#SLQUANTITY .ui-slider-handle").attr("aria-valuenow"));
    a.ok(Number(now) > 3, now);
    a.equal(await text(page, "QUANTITYLINE"), `Quantity ${now}`);
    a.equal(await page.evaluate(() => $("input[name='SLQUANTITY_JQM']").val()), now);
  });

  await t.step("moving both range handles posts both values and the count follows", async () => {
    const before = await text(page, "PRICELINE");
    const handles = page.locator("#RSPRICE_JQ .ui-slider-handle");
    await drag(page, cdp, handles.first(), 40);
    await drag(page, cdp, handles.last(), -40);
    const [lo, hi] = await page.evaluate(() => [$("#RSPRICE_JQ_MIN").val(), $("#RSPRICE_JQ_MAX").val()]);
    a.ok(Number(lo) > 10 && Number(hi) < 60, `${lo} ${hi}`);
    a.deepEqual(await page.evaluate(() => [$("input[name='RSPRICE_HIDDEN_MIN']").val(), $("input[name='RSPRICE_HIDDEN_MAX']").val()]), [lo, hi]);
    await page.waitForFunction((s) => $("#PRICELINE p").text().endsWith(s), ` products from ${lo} to ${hi}`);
    a.notEqual(await text(page, "PRICELINE"), before);
  });

  await t.step("Narrow moves the lower handle from the server", async () => {
    await page.click("#BTNNARROW_JQM");
    await idle(page);
    await page.waitForFunction(() => $("#RSPRICE_JQ_MIN").attr("min") === "20.00" && Number($("#RSPRICE_JQ_MIN").val()) >= 20);
    a.ok(Number(await page.evaluate(() => $("#RSPRICE_JQ .ui-slider-handle:first").attr("aria-valuenow"))) >= 20);
    a.ok((await text(page, "PRICELINE")).includes(" products from "));
  });

  await t.step("a tap on the picture shows the next one; saving writes it", async () => {
    const first = await page.evaluate(() => $("#IMGPRODUCT_IMG").attr("src"));
    const name = await text(page, "PICTURELINE");
    await page.tap("#IMGPRODUCT_IMG");
    await idle(page);
    await page.waitForFunction((s) => $("#IMGPRODUCT_IMG").attr("src") !== s, first);
    await page.waitForFunction(() => { const i = $("#IMGPRODUCT_IMG")[0]; return i.complete && i.naturalWidth > 0; });
    await page.waitForFunction((n) => $("#PICTURELINE p").text() !== n, name);
    const shown = (await text(page, "PICTURELINE")).replace("Showing ", "");
    // The picture shown is a PNG.
    const head = await page.evaluate(async () => {
      const bytes = new Uint8Array(await (await fetch($("#IMGPRODUCT_IMG").attr("src"))).arrayBuffer());
      return Array.from(bytes.slice(1, 4)).map((b) => String.fromCharCode(b)).join("");
    });
    a.equal(head, "PNG");
    await page.click("#BTNSAVE_JQM");
    await idle(page);
    await page.waitForFunction(() => $("#SAVELINE p").text().startsWith("Saved "));
    const saved = await text(page, "SAVELINE");
    a.match(saved, new RegExp(`^Saved ${shown.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")}, [1-9][0-9]* bytes$`));
  });
}
