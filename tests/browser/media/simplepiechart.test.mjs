// The small pie chart page of the showcase: the pie ring with its label, the
// half circliful circle with the value's text, the circles ring; "+10" in a
// callback moves the pie's ring and label (to the value's own text) and the
// circles text, and leaves the circliful circle as it was drawn.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

const text = (page, selector) => page.$eval(selector, (e) => e.textContent);
const ring = (page) => page.$eval("#CHARTPIE_JQ canvas", (c) => c.toDataURL());

export default async function (page, t) {
  await page.goto(t.url("/simplepiechart"));
  t.assert.equal(await page.title(), "Small pie charts");
  await idle(page);
  t.assert.equal(await text(page, "#CHARTPIE_JQ .piechart-label"), "9% discontinued");
  t.assert.equal(await page.evaluate(() => typeof $("#CHARTPIE_JQ").data("easyPieChart").update), "function");
  await page.waitForFunction(() => document.querySelector("#CHARTCIRCLIFUL_JQ .circle-text"));
  t.assert.equal(await text(page, "#CHARTCIRCLIFUL_JQ .circle-text"), "30%");
  t.assert.equal(await text(page, "#CHARTCIRCLIFUL_JQ .circle-info"), "in stock");
  await page.waitForFunction(() => {
    const e = document.querySelector("#CHARTCIRCLES_JQ .circles-text");
    return e && e.textContent === "40%";
  });
  // The ring once its first animation has ended: two looks a moment apart agree.
  let before = await ring(page);
  for (;;) {
    await page.waitForFunction(() => new Promise((r) => setTimeout(() => r(true), 150)));
    const now = await ring(page);
    if (now === before) break;
    before = now;
  }

  await page.click("#BTNPLUS_JQ");
  await idle(page);
  await page.waitForFunction(() =>
    /^19\.16+7% discontinued$/.test(document.querySelector("#CHARTPIE_JQ .piechart-label").textContent));
  await page.waitForFunction(() => document.querySelector("#CHARTCIRCLES_JQ .circles-text").textContent === "50%");
  await page.waitForFunction((b) => document.querySelector("#CHARTPIE_JQ canvas").toDataURL() !== b, before);
  t.assert.equal(await text(page, "#CHARTCIRCLIFUL_JQ .circle-text"), "30%");
}
