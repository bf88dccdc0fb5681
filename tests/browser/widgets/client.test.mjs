// The browser-state widgets in the browser. The signature pad: strokes drawn
// with the mouse are saved by the server as sig.png in its own folder, a PNG
// the platform reads back with dark pixels where the strokes were, and
// OnFileSaved runs once; the drawing is copied into an image; a crafted post
// naming another file, and an empty post, are refused with an error and
// write nothing; text set as data stays inside its literal. The client
// storage: values written by the server land in the browser's local storage
// and come back through the server's callback as they were, quotes, script
// ends and escapes included (a JSON object equal, a text as a JSON string, a
// missing key as null). The browser history: the fragment set before the
// first render is navigated to, one set in a callback reaches OnHashChange,
// and Back and Forward bring the earlier and the later fragment back to the
// server.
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

  // --- the client storage ----------------------------------------------------------
  const got = async () => {
    const text = await page.textContent("#GOT");
    return [Number(text.slice(0, text.indexOf("|"))), text.slice(text.indexOf("|") + 1)];
  };
  const store = (name, value) =>
    act(page, "store&name=" + encodeURIComponent(name) + "&value=" + encodeURIComponent(value));
  const read = async (name) => {
    const [before] = await got();
    await act(page, "read&name=" + encodeURIComponent(name));
    await page.waitForFunction((n) => Number(document.querySelector("#GOT").textContent.split("|")[0]) > n, before);
    const [, text] = await got();
    return { text, ex: JSON.parse(await page.textContent("#GOTEX")) };
  };
  await store("theme", "blue");
  a.equal(await page.evaluate(() => store.get("theme")), "blue", "kept in the browser");
  a.equal(await page.evaluate(() => localStorage.getItem("theme")), '"blue"');
  a.deepEqual(await read("theme"), { text: '"blue"', ex: "blue" });
  await store("quote", "it's");
  a.deepEqual(await read("quote"), { text: '"it\'s"', ex: "it's" }, "a text arrives as a JSON string");
  // Hostile names and values stay data: stored as sent, read back equal, no script runs.
  await page.evaluate(() => { window.__zqHostile = 0; window.alert = () => { window.__zqHostile++; }; });
  const hostileName = "k\"'\\</script>\");alert(1);//";
  const hostileValue = "v'\"\\</script><img src=x onerror=alert(1)>');alert(1);//\u2028é";
  await store(hostileName, hostileValue);
  a.equal(await page.evaluate((n) => store.get(n), hostileName), hostileValue);
  a.equal((await read(hostileName)).ex, hostileValue);
  a.equal(await page.evaluate(() => window.__zqHostile), 0, "nothing ran");
  // A JSON object with escapes arrives equal; a missing key as null.
  const object = { a: 'x"y', b: "l\nb", c: "\\", d: "é" };
  await act(page, "storeobj&name=obj&json=" + encodeURIComponent(JSON.stringify(object)));
  a.deepEqual(await page.evaluate(() => JSON.parse(store.get("obj"))), object, "kept as its JSON text");
  a.deepEqual((await read("obj")).ex, object);
  a.deepEqual(await read("no such key"), { text: "null", ex: null });

  // --- the browser history -----------------------------------------------------------
  // The fragment set before the first render was navigated to and reported.
  a.equal(await page.evaluate(() => location.hash), "#start");
  a.equal(await page.textContent("#HASHGOT"), "1:#start");
  const hashed = async (n) => {
    await page.waitForFunction((c) => document.querySelector("#HASHGOT").textContent.startsWith(c + ":"), n);
    await idle(page);
    return page.textContent("#HASHGOT");
  };
  await act(page, "hash&hash=page2");
  a.equal(await hashed(2), "2:#page2");
  a.equal(await page.evaluate(() => location.hash), "#page2");
  // The same fragment again raises the event once more.
  await act(page, "hash&hash=%23page2");
  a.equal(await hashed(3), "3:#page2");
  await page.goBack();
  a.equal(await hashed(4), "4:#start", "Back reaches the server with the earlier fragment");
  a.equal(await page.evaluate(() => location.hash), "#start");
  await page.goForward();
  a.equal(await hashed(5), "5:#page2", "Forward too");
  // A hostile fragment stays data: the server gets what the address holds.
  await act(page, "hash&hash=" + encodeURIComponent("x\"'</script>\");alert(1);//"));
  const shown = await hashed(6);
  a.equal(shown, "6:" + (await page.evaluate(() => location.hash)));
  a.match(shown, /^6:#x/);
  a.equal(await page.evaluate(() => window.__zqHostile), 0, "nothing ran");
}
