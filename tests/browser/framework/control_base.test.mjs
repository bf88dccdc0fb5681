// The control framework's road in a browser: a test control with one option
// object and an OnClick event renders (its file linked once, its start-up
// script run once, "zqloading" removed); a click reaches the server handler;
// the handler's option change comes back as a setter; a control freed in a
// callback is taken down once; crafted event paths get an error answer and
// run no handler; a dragged container reports its position through "_POS".
export const server = {
  command: ["${ZQ_BIN_DIR}/zq_framework_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

export default async function (page, t) {
  const answers = [];
  page.on("response", async (r) => {
    if (r.request().method() === "POST") answers.push(await r.text());
  });
  await page.goto(t.url("/"));
  t.assert.equal(await page.title(), "Framework test");
  await page.waitForFunction(() => window.zqtestInits === 3);
  t.assert.equal(await page.textContent("#TEST1"), "initial");
  t.assert.equal(await page.locator('script[src*="zqtest.widget.js"]').count(), 1);
  t.assert.equal(await page.evaluate(() => document.getElementById("TEST1").classList.contains("zqloading")), false);

  // A click reaches the handler; the title change comes back as a setter.
  await page.click("#TEST1");
  await page.waitForFunction(() => document.getElementById("LABEL1").textContent !== "none");
  t.assert.equal(await page.textContent("#LABEL1"), "clicked:1:Test1");
  await page.waitForFunction(() => document.getElementById("TEST1").textContent === "clicked 1");
  await idle(page);

  // Crafted paths: an error answer, no handler, and the session goes on.
  await page.evaluate(() => {
    window.__errors = [];
    window.IWOnCallbackError = (m) => window.__errors.push(m);
    for (const path of ["Css", "Items[99]", "JQTestOptions.Title", "JQTestOptions"])
      executeAjaxEvent("&ajaxevent=" + encodeURIComponent(path), null, "TEST1.DoAjaxRequest", true, null, true);
  });
  await page.waitForFunction(() => window.__errors.length === 4);
  await idle(page);
  t.assert.equal(await page.textContent("#LABEL1"), "clicked:1:Test1");

  // Drag the container, then the next callback carries "_POS".
  const box = await page.locator("#DRAG1").boundingBox();
  await page.mouse.move(box.x + 20, box.y + 20);
  await page.mouse.down();
  await page.mouse.move(box.x + 60, box.y + 50, { steps: 8 });
  await page.mouse.move(box.x + 80, box.y + 70, { steps: 8 });
  await page.mouse.up();
  await page.waitForFunction(() => (document.getElementsByName("DRAG1_POS")[0] || {}).value);
  const posted = await page.evaluate(() => document.getElementsByName("DRAG1_POS")[0].value);
  await page.click("#TEST1");
  await page.waitForFunction(() => document.getElementById("LABEL1").textContent === "clicked:2:Test1");
  t.assert.equal(await page.textContent("#LABELPOS"), "pos:" + posted.replace(/\s/g, ""));
  t.assert.notEqual(posted.replace(/\s/g, ""), "300,100");
  await idle(page);

  // Freeing a control in a callback takes it down once.
  answers.length = 0;
  await page.evaluate(() =>
    executeAjaxEvent("&ajaxevent=JQTestOptions.OnClick&action=free", null, "TEST1.DoAjaxRequest", true, null, true));
  await page.waitForFunction(() => document.getElementById("VICTIM") === null);
  await idle(page);
  const teardown = answers.join("").split('ZQRelease_IWCL("VICTIMIWCL")').length - 1;
  t.assert.equal(teardown, 1);
  t.assert.equal(await page.textContent("#LABEL1"), "clicked:3:Test1");
}
