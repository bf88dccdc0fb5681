// The jQuery UI interactions in a browser: a box bounces once when the page
// starts; a draggable box, dragged, reports its new position through "_POS"
// at the next callback of its DOM click event; a key event carries its key
// code; a cookie value with double quotes set from a callback reads back the
// same in the browser and on the server.
export const server = {
  command: ["${ZQ_BIN_DIR}/zq_dragdrop_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

const COOKIE = 'say "hi" & <b>\\';

export default async function (page, t) {
  await page.goto(t.url("/"));
  t.assert.equal(await page.title(), "Drag and drop test");
  t.assert.equal(await page.locator('script[src*="jquery.cookie"]').count(), 1);

  // The bounce ran to its end once.
  await page.waitForFunction(() => window.zqBounced === 1);
  // Enabling the drag twice raised the box one level only.
  t.assert.equal(await page.textContent("#LABELZ"), "z:6");

  // Drag the box, then click it: the click's callback carries "_POS".
  const box = await page.locator("#BOX1").boundingBox();
  await page.mouse.move(box.x + 20, box.y + 20);
  await page.mouse.down();
  await page.mouse.move(box.x + 50, box.y + 40, { steps: 8 });
  await page.mouse.move(box.x + 90, box.y + 70, { steps: 8 });
  await page.mouse.up();
  await page.waitForFunction(() => (document.getElementsByName("BOX1_POS")[0] || {}).value);
  const posted = (await page.evaluate(() => document.getElementsByName("BOX1_POS")[0].value)).replace(/\s/g, "");
  t.assert.notEqual(posted, "300,100");
  const moved = await page.locator("#BOX1").boundingBox();
  await page.mouse.click(moved.x + 10, moved.y + 10);
  await page.waitForFunction(() => document.getElementById("LABELPOS").textContent !== "none");
  t.assert.equal(await page.textContent("#LABELPOS"), "pos:" + posted);
  await idle(page);

  // The cookie set by that callback holds the text unchanged.
  await page.waitForFunction(() => window.zqCookieRead !== undefined);
  t.assert.equal(await page.evaluate(() => window.zqCookieRead), COOKIE);
  t.assert.equal(await page.evaluate(() => $.cookie("zqcookie")), COOKIE);
  // ... and the server reads it back from the next request.
  await page.mouse.click(moved.x + 10, moved.y + 10);
  await page.waitForFunction(() => document.getElementById("LABELCOOKIE").textContent.startsWith("cookie:"));
  t.assert.equal(await page.textContent("#LABELCOOKIE"), "cookie:" + COOKIE + ":same");
  await idle(page);

  // A key event sends its key code.
  await page.evaluate(() => $("#BOX1").trigger($.Event("keyup", { which: 65, keyCode: 65 })));
  await page.waitForFunction(() => document.getElementById("LABELKEY").textContent === "key:65");
}
