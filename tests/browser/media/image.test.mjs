// The Image page of the showcase: product pictures from the database's
// picture field (one stored plain, one behind the 8-byte picture header) are
// served to their session alone with exactly the stored bytes; "Next" swaps
// the source in a callback and a reload still shows the picture; a click
// reaches the server; a title with quotes and "</script>" set in a callback
// becomes the title as it stands; the product card shows the record's own
// picture beside its name after "Next" too; the URL picture is fitted and zoomed; a
// snapshot of the product card into an image gives a PNG data URL; "Save as
// PNG" writes a PNG of the card's size on the server, and forged posts (a
// climbing name, an absolute path, the same name again) write nothing.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

// The forged save posts are answered with the error reply on purpose.
let forging = false;
export const acceptStatus = (res) => forging && res.status() === 500 && /GetImageData/.test(res.url());
// html2canvas loads every picture of the page again through Image objects of
// its own, gives up waiting for them at once and drops them: Chromium cuts
// those loads off. The pictures on the page stay as they are.
let drawing = false;
export const acceptFailedRequest = (req) =>
  drawing && req.failure()?.errorText === "net::ERR_ABORTED" && /\/\$\/cache\//.test(req.url());

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

/// Length and SHA-256 (hex) of what a picture's source serves, fetched by the page.
const served = (page, id) =>
  page.evaluate(async (id) => {
    const src = document.getElementById(id).getAttribute("src");
    const r = await fetch(src);
    const bytes = new Uint8Array(await r.arrayBuffer());
    const hash = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
    return { src, status: r.status, size: bytes.length, sha: [...hash].map((b) => b.toString(16).padStart(2, "0")).join("") };
  }, id);

/// What the page says the database holds for the record.
async function stored(page) {
  const text = await page.textContent("#LBLSTORED");
  const m = /^stored (\d+) bytes sha256 ([0-9a-f]{64}); with header (\d+) bytes$/.exec(text.trim());
  if (!m) throw new Error("unexpected stored label: " + text);
  return { size: Number(m[1]), sha: m[2], headed: Number(m[3]) };
}

const shown = (page, id) =>
  page.$eval("#" + id, (img) => img.complete && img.naturalWidth > 0 && img.getBoundingClientRect().width > 0);

async function checkRecord(page, t) {
  const db = await stored(page);
  const plain = await served(page, "IMGPRODUCT_IMG");
  const headed = await served(page, "IMGHEADED_IMG");
  t.assert.equal(plain.status, 200);
  t.assert.equal(plain.size, db.size);
  t.assert.equal(plain.sha, db.sha);
  // Behind the header: the same picture, the header's 8 bytes left out.
  t.assert.equal(db.headed, db.size + 8);
  t.assert.equal(headed.status, 200);
  t.assert.equal(headed.size, db.headed - 8);
  t.assert.equal(headed.sha, db.sha);
  await page.waitForFunction(() =>
    ["IMGPRODUCT_IMG", "IMGHEADED_IMG"].every((id) => {
      const img = document.getElementById(id);
      return img.complete && img.naturalWidth === 32;
    }));
  return plain.src;
}

/// The product card: the record's own picture (the stored bytes) beside its name.
async function checkCard(page, t) {
  const db = await stored(page);
  const card = await served(page, "IMGCARD_IMG");
  t.assert.equal(card.size, db.size);
  t.assert.equal(card.sha, db.sha);
  t.assert.equal(await page.textContent("#LBLCARD"), (await page.textContent("#LBLPRODUCT")).replace(/^\d+: /, ""));
}

export default async function (page, t) {
  await page.goto(t.url("/image"));
  t.assert.equal(await page.title(), "Image");
  await idle(page);
  t.assert.match(await page.textContent("#LBLPRODUCT"), /^1: /);
  const first = await checkRecord(page, t);
  t.assert.ok(await shown(page, "IMGPRODUCT_IMG"));
  await checkCard(page, t);

  // Another web session cannot fetch this session's picture.
  const other = await t.context.browser().newContext();
  try {
    t.assert.equal((await other.request.get(t.url("/image"))).status(), 200);
    t.assert.equal((await other.request.get(t.url(first))).status(), 404);
  } finally {
    await other.close();
  }

  // The next record swaps the sources in a callback.
  await page.click("#BTNNEXT_JQ");
  await page.waitForFunction(() => /^2: /.test(document.getElementById("LBLPRODUCT").textContent));
  await idle(page);
  await page.waitForFunction((f) => document.getElementById("IMGPRODUCT_IMG").getAttribute("src") !== f, first);
  const second = await checkRecord(page, t);
  t.assert.notEqual(second, first);
  await checkCard(page, t);

  // A reload shows the same record's picture again.
  await page.reload();
  await idle(page);
  t.assert.match(await page.textContent("#LBLPRODUCT"), /^2: /);
  t.assert.equal(await page.getAttribute("#IMGPRODUCT_IMG", "src"), second);
  await checkRecord(page, t);

  // A click on the picture reaches the server.
  const name = (await page.textContent("#LBLPRODUCT")).replace(/^\d+: /, "");
  await page.click("#IMGPRODUCT_IMG");
  await page.waitForFunction((n) => document.getElementById("LBLCLICKED").textContent === "Clicked: " + n, name);
  await idle(page);

  // A title with quotes and a script end tag, set in a callback, is the title as it stands.
  await page.click("#BTNTITLE_JQ");
  await page.waitForFunction(() => document.getElementById("IMGPRODUCT_IMG").title !== "A product picture");
  await idle(page);
  t.assert.equal(await page.getAttribute("#IMGPRODUCT_IMG", "title"), "Say \"hi\" </script> & 'bye'");

  // The URL picture: fitted into its 240 x 160 box, centred, zoomed on hover.
  const box = await page.$eval("#IMGZOOM_IMG", (img) => ({ w: img.width, h: img.height, align: getComputedStyle(img.parentNode).textAlign }));
  t.assert.deepEqual(box, { w: 160, h: 160, align: "center" });
  const r = await page.$eval("#IMGZOOM", (e) => e.getBoundingClientRect().toJSON());
  await page.mouse.move(r.x + r.width / 2, r.y + r.height / 2);
  await page.waitForFunction(() => Number(getComputedStyle(document.querySelector("#IMGZOOM img.zoomImg")).opacity) === 1);
  t.assert.equal(await page.$eval("#IMGZOOM img.zoomImg", (z) => z.width), 128);

  // A snapshot of the product card into an image gives a PNG data URL.
  drawing = true;
  await page.click("#BTNSNAP_JQ");
  await page.waitForFunction(() => /^data:image\/png;base64,/.test(document.getElementById("IMGSNAP_IMG").getAttribute("src")));
  await idle(page);

  // "Save as PNG": the browser draws the card and posts it, the server writes
  // it; what the page posts is kept so that forged posts can follow it.
  await page.evaluate(() => {
    const send = window.ZQSendLargeDataToUrl;
    window.ZQSendLargeDataToUrl = (pairs, url) => {
      window.zqSaved = { pairs, url };
      send(pairs, url);
    };
  });
  const frameText = () => page.evaluate(() => document.getElementsByName("ZQLargeDataFrame")[0].contentDocument.body.textContent);
  const answered = () =>
    page.waitForFunction(() => {
      const f = document.getElementsByName("ZQLargeDataFrame")[0];
      const d = f && f.contentDocument;
      return d && d.readyState === "complete" && d.location.href !== "about:blank" && d.body && d.body.textContent !== "";
    });
  const saved = async () => {
    await page.click("#BTNSAVED_JQ");
    await idle(page);
    return page.textContent("#LBLSAVED");
  };
  t.assert.equal(await saved(), "nothing saved yet; files: 0");
  await page.click("#BTNSAVE_JQ");
  await page.waitForFunction(() => window.zqSaved);
  await answered();
  t.assert.equal(await frameText(), "{success:true}");
  const card = await page.$eval("#RGNCARD", (e) => ({ w: e.offsetWidth, h: e.offsetHeight }));
  const written = await saved();
  t.assert.match(written, new RegExp(`^snapshot\\.png: \\d+ bytes, ${card.w} x ${card.h}; files: 1$`));
  const { pairs } = await page.evaluate(() => window.zqSaved);
  t.assert.deepEqual(pairs.map((p) => p.name), ["imageBase64", "filename"]);
  t.assert.equal(pairs[1].value, "snapshot.png");

  // Forged posts: a climbing name, an absolute path, the same name again
  // (a tiny picture): each gets the error reply and nothing is written.
  const tiny = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";
  forging = true;
  for (const name of ["../../x.png", "/tmp/x.png", "snapshot.png"]) {
    await page.evaluate(([name, data]) => {
      document.getElementsByName("ZQLargeDataFrame")[0].contentDocument.body.textContent = "";
      window.ZQSendLargeDataToUrl([{ name: "imageBase64", value: data }, { name: "filename", value: name }], window.zqSaved.url);
    }, [name, tiny]);
    await answered();
    t.assert.equal(await frameText(), "No snapshot is waiting for that file", name);
    t.assert.equal(await saved(), written, name);
  }
  forging = false;
}
