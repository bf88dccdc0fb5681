// The HTML editor as the grid's cell editor, driven by the grid double: attached, it starts; the cell's
// HTML goes in through the value accessor and comes back out of it with what the user typed; the edited
// cell posts its HTML (the textarea's content reaches the server too); detached, the editor is gone
// and its HTML stays in the textarea, from which it starts again when attached once more. A second editor
// posts its HTML with a full post of the page.
export const server = {
  command: ["${ZQ_BIN_DIR}/zq_htmleditor_grid_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

const idle = (page) => page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);

async function report(page, cell) {
  await idle(page);
  await page.evaluate((cell) => {
    window.__zqReported = false;
    executeAjaxEvent("&cell=" + encodeURIComponent(cell), null, "ZQREPORT.DoAjaxRequest", true,
      () => { window.__zqReported = true; }, true);
  }, cell);
  await page.waitForFunction(() => window.__zqReported === true);
  return page.textContent("#REPORT");
}

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/"));
  a.equal(await page.title(), "HTML editor grid test");
  await idle(page);
  // Not started until the grid attaches it.
  a.equal(await page.locator("#EDCELL .el-rte").count(), 0);

  await page.evaluate(() => {
    ZQGridDouble.EdCell.afterAttach();
    ZQGridDouble.EdCell.value("set", "<p>cell <i>one</i></p>");
  });
  a.equal(await page.locator("#EDCELL .el-rte").count(), 1);
  a.equal(await page.evaluate(() => ZQGridDouble.EdCell.value("get")), "<p>cell <i>one</i></p>");
  // Attached again while it runs: still one editor.
  await page.evaluate(() => ZQGridDouble.EdCell.afterAttach());
  a.equal(await page.locator("#EDCELL .el-rte").count(), 1);

  // The user types at the end of the cell's text; leaving the editor marks its textarea to post.
  await page.frameLocator("#EDCELL iframe").locator("p").click();
  await page.keyboard.press("End");
  await page.keyboard.type(" two");
  await page.click("#REPORT");
  const html = await page.evaluate(() => ZQGridDouble.EdCell.value("get"));
  // Typing on at the end of italic text stays italic.
  a.equal(html, "<p>cell <i>one two</i></p>");
  a.equal(await report(page, html), `content=${html} cell=${html}`);

  // Detached: the editor is gone, its HTML stays in the textarea; attached again, it shows it.
  await page.evaluate(() => ZQGridDouble.EdCell.beforeDetach());
  a.equal(await page.locator("#EDCELL .el-rte").count(), 0);
  a.equal(await page.$eval("#EDCELL_JQ", (ta) => ta.value), html);
  await page.evaluate(() => ZQGridDouble.EdCell.afterAttach());
  a.equal(await page.evaluate(() => ZQGridDouble.EdCell.value("get")), html);

  await submitted(page, t);
}

// A full post: what the user typed is posted with the page, the page comes back with it, and HTML
// holding a textarea's end tag as text stays text all the way.
async function submitted(page, t) {
  const a = t.assert;
  const start = "<p>x &lt;/textarea&gt; y</p>";
  // Its language file gives the buttons their German titles.
  a.equal(await page.$eval("#EDFORM .elrte-btn-bold", (b) => b.title), "Fett");
  a.equal(await page.evaluate(() => document.getElementById("EDFORM_JQ").elrte.val()), start);
  await page.frameLocator("#EDFORM iframe").locator("p").click();
  await page.keyboard.press("End");
  await page.keyboard.type("!");
  const typed = "<p>x &lt;/textarea&gt; y!</p>";
  await Promise.all([page.waitForNavigation(), page.click("#BTNSUBMIT")]);
  await idle(page);
  a.equal(await page.textContent("#REPORT"), `submitted=${typed}`);
  a.equal(await page.evaluate(() => document.getElementById("EDFORM_JQ").elrte.val()), typed);
}
