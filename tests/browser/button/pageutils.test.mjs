// The Page utilities page of the showcase: the snippet's sheet and script are
// loaded once though two snippets list the sheet, and its ready script ran
// (naming the button by "<#BTN1#>"); a click on the binder's selector and a
// double-click on its region reach their handlers by their element's path,
// and once the binder is freed in a callback a click sends nothing; "Print
// page" calls the print plugin (its frame's print stubbed) and "Print region"
// draws with html2canvas first; a style change swaps the scroll-bar sheet;
// the extension's mask refuses letters in a plain edit and its watermark is
// the placeholder; "Go to section 2" raises the history's event with the
// fragment, and Back raises it again.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

async function echo(page, text) {
  await page.waitForFunction((t) => document.getElementById("LBLECHO").textContent === t, text);
  await idle(page);
}

export default async function (page, t) {
  const posts = [];
  page.on("request", (r) => { if (r.method() === "POST") posts.push(r.url()); });
  await page.goto(t.url("/pageutils"));
  t.assert.equal(await page.title(), "Page utilities");
  await page.waitForSelector("#BTN1_JQ.ui-button");
  await idle(page);

  // The snippets: one link of the shared sheet, the script run once, the ready script run.
  const sheets = await page.evaluate(() =>
    [...document.querySelectorAll("link[rel=stylesheet]")].map((l) => l.getAttribute("href")).filter((h) => h.includes("snippet-note")));
  t.assert.deepEqual(sheets, ["/samples/snippet-note.css?v=2.8.0.181"]);
  t.assert.equal(await page.evaluate(() => window.zqSnippetNoteLoads), 1);
  await page.waitForFunction(() => document.getElementById("zqSnippetState").textContent === "ready");
  t.assert.equal(await page.getAttribute("#BTN1_JQ", "data-snippet"), "ready");
  t.assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector(".zq-snippet-note")).borderTopStyle), "solid");
  t.assert.equal(await page.locator(".zq-snippet-note").count(), 2);

  // The event binder: a selector's click and a region's double-click, echoed by the server.
  await page.click(".zq-binder-target");
  await echo(page, "Bound event: ElementList.Items[0].Events.OnClick");
  await page.dblclick("#LBLBINDTEXT");
  await echo(page, "Bound event: ElementList.Items[1].Events.OnDblClick");

  // Printing: the plugin is called on the body; the region is drawn first, then printed as a picture.
  await page.evaluate(() => {
    window.zqPrints = 0;
    window.zqPlugin = [];
    window.zqDrawn = 0;
    const plugin = $.fn.print;
    $.fn.print = function () {
      window.zqPlugin.push(this.length ? this[0].nodeName + "." + (this[0].className || "") : "");
      return plugin.apply(this, arguments);
    };
    const draw = window.html2canvas;
    window.html2canvas = function () {
      window.zqDrawn++;
      return draw.apply(this, arguments);
    };
    // The plugin prints from a frame of its own: its print is stubbed as soon as it is added.
    new MutationObserver((records) => records.forEach((r) => r.addedNodes.forEach((n) => {
      if (n.nodeName !== "IFRAME") return;
      n.contentWindow.print = () => { window.zqPrints++; };
      n.contentWindow.document.execCommand = () => false;
    }))).observe(document.body, { childList: true });
  });
  await page.click("#BTNPRINTPAGE_JQ");
  await echo(page, "Printing the page");
  await page.waitForFunction(() => window.zqPrints === 1);
  t.assert.deepEqual(await page.evaluate(() => window.zqPlugin), ["BODY."]);
  t.assert.equal(await page.evaluate(() => window.zqDrawn), 0);
  await page.click("#BTNPRINTREGION_JQ");
  await echo(page, "Printing the region");
  await page.waitForFunction(() => window.zqPrints === 2);
  t.assert.equal(await page.evaluate(() => window.zqDrawn), 1);
  t.assert.deepEqual(await page.evaluate(() => window.zqPlugin), ["BODY.", "DIV.zq-print-bridge"]);

  // Scroll-bar styles: the sheet of style 2 is swapped for that of style 5.
  const scrollSheets = () => page.evaluate(() =>
    [...document.querySelectorAll("link")].map((l) => l.getAttribute("href")).filter((h) => h && h.includes("zqscrollbars")));
  t.assert.deepEqual(await scrollSheets(), ["/css/zqscrollbars/style2.css?v=2.8.0.181"]);
  await page.selectOption("#CMBSCROLLSTYLE", { label: "Style 5" });
  await echo(page, "Scroll bars: Style 5");
  await page.waitForFunction(() => !!document.querySelector("link[href*='zqscrollbars/style5.css']"));
  t.assert.deepEqual(await scrollSheets(), ["css/zqscrollbars/style5.css"]);

  // The extension: the watermark is the placeholder, the mask refuses letters.
  t.assert.equal(await page.getAttribute("#EDTPHONE", "placeholder"), "Phone number");
  await page.click("#EDTPHONE");
  // The plugin shows its buffer on focus and places the caret a moment later.
  await page.waitForFunction(() => document.getElementById("EDTPHONE").value === "(___) ___-____");
  await page.waitForTimeout(100);
  await page.keyboard.type("ab12c3x4567890", { delay: 20 });
  const phone = await page.inputValue("#EDTPHONE");
  t.assert.equal(phone, "(123) 456-7890");

  // "Go to section 2": the history's event gets the fragment; Back raises it again.
  await page.click("#BTNSECTION2_JQ");
  await echo(page, "Hash: #section2");
  t.assert.equal(await page.evaluate(() => location.hash), "#section2");
  await page.evaluate(() => history.back());
  await echo(page, "Hash: (none)");

  // The binder freed in a callback: its bindings are gone, a click sends nothing.
  await page.click("#BTNFREEBINDER_JQ");
  await echo(page, "Binder freed");
  const before = posts.length;
  await page.click(".zq-binder-target");
  await page.dblclick("#LBLBINDTEXT");
  await page.waitForTimeout(400);
  t.assert.equal(posts.length, before, "no callback after the binder is freed");
  t.assert.equal(await page.textContent("#LBLECHO"), "Binder freed");
}
