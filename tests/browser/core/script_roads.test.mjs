// Scripts queued by the server reach the page by the right road: during a
// callback in the callback response (a script holding "]]>" runs whole),
// outside one in the start-up code of the next full render; a callback
// registered by name reaches its handler and its answer carries text
// escaped as a JavaScript string.
export const server = {
  command: ["${ZQ_BIN_DIR}/zq_core_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

const idle = (page) => page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);

export default async function (page, t) {
  await page.goto(t.url("/"));
  t.assert.equal(await page.title(), "Core helpers test");

  // The callback road: the script arrives whole and runs.
  await page.click("#BTNCALL");
  await page.waitForFunction(() => window.__zqCData !== undefined);
  await idle(page);
  t.assert.equal(await page.evaluate(() => window.__zqCData), "7]]>true");

  // A callback registered by name; tricky text comes back as it went.
  const tricky = "a\"b\\c</script>]]>Ωμέγα\u2028";
  await page.evaluate((text) => {
    executeAjaxEvent("text=" + encodeURIComponent(text), null, "ZQNAMED.DoAjaxRequest", true, null, true);
  }, tricky);
  await page.waitForFunction(() => window.__zqNamed !== undefined);
  t.assert.equal(await page.evaluate(() => window.__zqNamed), tricky);

  // The page road: queued in a full post, run by the page it renders, in
  // order, the last part last; the checked response road added nothing.
  await Promise.all([page.waitForNavigation(), page.click("#BTNSUBMIT")]);
  await page.waitForFunction(() => window.__zqSubmit !== undefined);
  t.assert.equal(await page.evaluate(() => window.__zqSubmit), "first]]>last");
  t.assert.equal(await page.evaluate(() => window.__zqWrongRoad), undefined);
  // What the callback queued for the page ran with this render too.
  t.assert.equal(await page.evaluate(() => window.__zqNotInCallback), true);
}
