// The browser-state widgets in the browser. The signature pad: strokes drawn
// with the mouse are saved by the server as sig.png in its own folder, a PNG
// the platform reads back with dark pixels where the strokes were, and
// OnFileSaved runs once; the drawing is copied into an image; a crafted post
// naming another file, and an empty post, are refused with an error and
// write nothing; text set as data stays inside its literal.
export const server = {
  command: ["${ZQ_BIN_DIR}/zq_client_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

// The refused posts answer 500 on purpose.
export const acceptStatus = (res) => res.status() === 500 && /ActionPostFormData/.test(res.url());

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

async function call(page, name, params) {
  await page.evaluate(([n, p]) => {
    window.__zqDone = false;
    executeAjaxEvent(p, null, n, true, () => { window.__zqDone = true; }, true);
  }, [name, params]);
  await page.waitForFunction(() => window.__zqDone === true);
  await idle(page);
}

async function report(page) {
  await call(page, "ZQREPORT.DoAjaxRequest", "");
  const text = await page.textContent("#REPORT");
  return Object.fromEntries(text.split("|").map((p) => [p.slice(0, p.indexOf("=")), p.slice(p.indexOf("=") + 1)]));
}

const act = (page, what) => call(page, "ZQACT.DoAjaxRequest", "&do=" + what);

/// Posts the pad's form by hand (with the page's token, as the page's jQuery does).
async function post(page, url, fields) {
  return page.evaluate(([u, f]) => new Promise((resolve) => {
    $.ajax({ url: u, type: "POST", data: f }).always((d, s, x) => resolve((x && x.status) || d.status));
  }), [url, fields]);
}

async function drawStrokes(page) {
  const canvas = page.locator("#SIG1 canvas.jSignature");
  const box = await canvas.boundingBox();
  for (const [y0, y1] of [[0.3, 0.7], [0.7, 0.3]]) {
    await page.mouse.move(box.x + box.width * 0.1, box.y + box.height * y0);
    await page.mouse.down();
    for (let i = 1; i <= 12; i++)
      await page.mouse.move(box.x + box.width * (0.1 + 0.06 * i), box.y + box.height * (y0 + ((y1 - y0) * i) / 12));
    await page.mouse.up();
  }
}

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/"));
  a.equal(await page.title(), "Client state test");
  await idle(page);

  // --- the signature pad ---------------------------------------------------------
  await page.waitForSelector("#SIG1 canvas.jSignature");
  const start = await report(page);
  a.equal(start.files, "");
  a.equal(start.saved, "0");
  a.match(start.url, /\/IWZQJQ\/ID[0-9A-F]{32}ActionPostFormData$/);
  a.equal(await page.evaluate(() => $("#SIG1").jSignature("getData", "native").length), 0);

  await drawStrokes(page);
  a.equal(await page.evaluate(() => $("#SIG1").jSignature("getData", "native").length), 2, "two strokes");

  // Saved by the server as sig.png: a PNG the platform reads, dark where the strokes are.
  await act(page, "save");
  await page.waitForFunction(() => window.__sigSaved === 1 || window.__sigFailed);
  a.equal(await page.evaluate(() => window.__sigFailed), undefined);
  const saved = await report(page);
  a.equal(await page.textContent("#SAVED"), "saved=sig.png:1");
  a.equal(saved.files, "sig.png");
  a.equal(saved.pending, "0");
  const size = await page.evaluate(() => {
    const c = document.querySelector("#SIG1 canvas.jSignature");
    return c.width + "x" + c.height;
  });
  a.equal(saved.png, size);
  a.ok(Number(saved.dark) > 50, `dark pixels where the strokes are: ${saved.dark}`);

  // The drawing copied into the image.
  await act(page, "export");
  const src = await page.getAttribute("#IMG1_IMG", "src");
  a.match(src, /^data:image\/png;base64,iVBORw0KGgo/);

  // Refused posts: none waiting, an empty one while a save waits; nothing written, no OnFileSaved.
  const picture = await page.evaluate(() => $("#SIG1").jSignature("getData", "image").join(","));
  a.equal(await post(page, saved.url, { signdata: picture, filename: "sig.png" }), 500, "no save waiting");
  await page.evaluate(() => {
    window.__zqForm = [$.fn.ajaxForm, $.fn.submit];
    $.fn.ajaxForm = function () { return this; };
    $.fn.submit = function () { return this; };
  });
  await act(page, "save");
  await page.evaluate(() => { [$.fn.ajaxForm, $.fn.submit] = window.__zqForm; });
  a.equal((await report(page)).pending, "1");
  a.equal(await post(page, saved.url, { signdata: "", filename: "" }), 500, "an empty post");
  a.equal(await post(page, saved.url, { signdata: "image/png;base64,", filename: "sig.png" }), 500, "no picture");
  const waiting = await report(page);
  a.equal(waiting.pending, "1");
  a.equal(waiting.saved, "1");
  // A crafted post naming another file: only the waiting file is written.
  a.equal(await post(page, saved.url, { signdata: picture, filename: "../crafted.png" }), 200);
  const crafted = await report(page);
  a.equal(crafted.files, "sig.png");
  a.equal(crafted.above, "", "nothing beside the server's folder");
  a.equal(crafted.saved, "2");
  a.equal(crafted.pending, "0");
  a.equal(await page.textContent("#SAVED"), "saved=sig.png:2");

  // Clear, disable, enable; data holding quotes and a script end reaches the plugin as it was sent.
  await act(page, "clear");
  a.equal(await page.evaluate(() => $("#SIG1").jSignature("getData", "native").length), 0);
  await act(page, "disable");
  a.equal(await page.evaluate(() => $("#SIG1 canvas.jSignature").hasClass("disabled")), true);
  await act(page, "enable");
  a.equal(await page.evaluate(() => $("#SIG1 canvas.jSignature").hasClass("disabled")), false);
  const crafty = "image/png;base64,'\"\\</script>\");alert(1);//";
  await page.evaluate(() => {
    const plugin = $.fn.jSignature;
    $.fn.jSignature = function (method, data) {
      if (method === "setData") { window.__setData = data; return this; }
      return plugin.apply(this, arguments);
    };
  });
  await act(page, "setdata&data=" + encodeURIComponent(crafty));
  a.equal(await page.evaluate(() => window.__setData), "data:" + crafty);
}
