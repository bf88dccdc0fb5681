// The sortable container in a browser: three items render with no script
// error; dragging the third item to the top with the mouse reorders them, the
// update event reaches its server handler carrying the new order, and the stop
// event reaches its own.
export const server = {
  command: ["${ZQ_BIN_DIR}/zq_sortable_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

function order(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll("#SORT1 > .zqsortitem"), (e) => e.id).join(","));
}

export default async function (page, t) {
  let loads = 0;
  page.on("load", () => loads++);
  await page.goto(t.url("/"));
  t.assert.equal(await page.title(), "Sortable test");
  await page.waitForFunction(() => window.jQuery && jQuery("#SORT1").data("sortable"));
  t.assert.equal(await order(page), "ITEM_A,ITEM_B,ITEM_C");
  t.assert.equal(await page.textContent("#LABEL1"), "none");

  // Drag the third item above the first, in small steps as a hand would.
  const first = await page.locator("#ITEM_A").boundingBox();
  const third = await page.locator("#ITEM_C").boundingBox();
  await page.mouse.move(third.x + 20, third.y + third.height / 2);
  await page.mouse.down();
  await page.mouse.move(third.x + 20, third.y + third.height / 2 - 10, { steps: 5 });
  await page.mouse.move(first.x + 20, first.y + 2, { steps: 20 });
  await page.mouse.move(first.x + 20, first.y - 5, { steps: 5 });
  await page.mouse.up();
  t.assert.equal(await order(page), "ITEM_C,ITEM_A,ITEM_B");

  // The update callback carries the order; the stop callback follows.
  await page.waitForFunction(() => document.getElementById("LABEL1").textContent !== "none");
  t.assert.equal(await page.textContent("#LABEL1"), "update:1:ITEM_C,ITEM_A,ITEM_B");
  await page.waitForFunction(() => document.getElementById("LABEL2").textContent !== "none");
  t.assert.equal(await page.textContent("#LABEL2"), "stop:1");
  await idle(page);
  t.assert.equal(loads, 1);
}
