// The small pie chart page of the showcase: the pie ring with its label, the
// half circliful circle with the value's text, the circles ring; "+10" in a
// callback moves the pie's ring and label (to the value's own text), the
// circles text and the circliful half circle (drawn again with its value); the
// chart-type list draws the first chart again as circles, circliful and pie
// in callbacks, each once, with the value it had; a forged type changes
// nothing.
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
  t.assert.equal(await text(page, "#CHARTCIRCLIFUL_JQ .circle-info"), "sample");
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

  // Where each chart stands: drawn again, a chart keeps its place in the page's content block.
  const places = () => page.evaluate(() => ["CHARTPIE", "CHARTCIRCLIFUL"].map((id) => {
    const e = document.getElementById(id), r = e.getBoundingClientRect();
    return [id, e.parentElement.id, Math.round(r.left), Math.round(r.top + window.scrollY)];
  }));
  const placed = await places();
  t.assert.equal(placed[0][1], "zq-content");

  await page.click("#BTNPLUS_JQ");
  await idle(page);
  await page.waitForFunction(() =>
    document.querySelector("#CHARTPIE_JQ .piechart-label").textContent === "19.2% discontinued");
  await page.waitForFunction(() => document.querySelector("#CHARTCIRCLES_JQ .circles-text").textContent === "50%");
  await page.waitForFunction((b) => document.querySelector("#CHARTPIE_JQ canvas").toDataURL() !== b, before);
  // The half circle, drawn again with its new value: one circle, still half, still with its text.
  await page.waitForFunction(() => document.querySelector("#CHARTCIRCLIFUL_JQ .circle-text")?.textContent === "40%");
  t.assert.deepEqual(await page.evaluate(() => [document.querySelectorAll("#CHARTCIRCLIFUL_JQ").length,
    document.getElementById("CHARTCIRCLIFUL_JQ").dataset.type]), [1, "half"]);
  t.assert.equal(await text(page, "#CHARTCIRCLIFUL_JQ .circle-info"), "sample");
  t.assert.deepEqual(await places(), placed);

  // The first chart drawn again as another type: one chart in its place, of the new kind, with the same value.
  const kinds = () => page.evaluate(() => ({
    charts: document.querySelectorAll("#CHARTPIE_JQ").length,
    canvas: document.querySelectorAll("#CHARTPIE_JQ canvas").length,
    circles: document.querySelectorAll("#CHARTPIE_JQ .circles-text").length,
    circliful: document.querySelectorAll("#CHARTPIE_JQ .circle-text").length,
  }));
  await page.selectOption("#CMBPIETYPE", { label: "Circles" });
  await idle(page);
  await page.waitForFunction(() => document.querySelector("#CHARTPIE_JQ .circles-text")?.textContent === "19.2%");
  t.assert.deepEqual(await kinds(), { charts: 1, canvas: 0, circles: 1, circliful: 0 });
  await page.selectOption("#CMBPIETYPE", { label: "Circliful" });
  await idle(page);
  await page.waitForFunction(() => document.querySelector("#CHARTPIE_JQ .circle-text")?.textContent === "19.2%");
  t.assert.equal(await text(page, "#CHARTPIE_JQ .circle-info"), "discontinued");
  t.assert.deepEqual(await kinds(), { charts: 1, canvas: 1, circles: 0, circliful: 1 });
  t.assert.deepEqual(await places(), placed);
  await page.selectOption("#CMBPIETYPE", { label: "Pie chart" });
  await idle(page);
  await page.waitForFunction(() =>
    document.querySelector("#CHARTPIE_JQ .piechart-label")?.textContent === "19% discontinued");
  t.assert.deepEqual(await kinds(), { charts: 1, canvas: 1, circles: 0, circliful: 0 });
  // A forged type (no item of the list) changes nothing: the pie stays, drawn once.
  await page.evaluate(() => {
    const list = document.getElementById("CMBPIETYPE");
    list.add(new Option("Forged", "7"));
    list.value = "7";
    list.dispatchEvent(new Event("change", { bubbles: true }));
  });
  await idle(page);
  t.assert.deepEqual(await kinds(), { charts: 1, canvas: 1, circles: 0, circliful: 0 });
  t.assert.equal(await text(page, "#CHARTPIE_JQ .piechart-label"), "19% discontinued");
  // "+10" still reaches the chart drawn again.
  await page.click("#BTNPLUS_JQ");
  await idle(page);
  await page.waitForFunction(() =>
    document.querySelector("#CHARTPIE_JQ .piechart-label").textContent === "29.2% discontinued");
}
