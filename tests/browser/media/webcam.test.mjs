// The webcam page of the showcase with Chromium's fake camera: the video
// plays; "Snap" puts a JPEG data URL into the image and the server holds the
// same picture; "Save JPEG" and "Save PNG" leave pictures of the capture
// size that the server reads back and reports; "Freeze" stills the picture
// (two snapshots equal), "Unfreeze" moves it again, the message saying which;
// a forged save of bytes that are no picture is refused and lists nothing;
// "Detach" stops the camera, says so and forgets the saved files.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };
export const chromiumArgs = ["--use-fake-ui-for-media-stream", "--use-fake-device-for-media-stream"];

const idle = (page) => page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);

async function click(page, id) {
  await page.click(id);
  await idle(page);
}

const text = (page, id) => page.$eval(id, (e) => e.textContent);
const snapSrc = (page) => page.$eval("#IMGSNAP_IMG", (img) => img.getAttribute("src") || "");

/// "Snap", then the image's new data URL once it is there.
async function snap(page) {
  const before = await snapSrc(page);
  await click(page, "#BTNSNAP_JQ");
  await page.waitForFunction((b) => {
    const s = document.getElementById("IMGSNAP_IMG").getAttribute("src") || "";
    return s !== b && s.startsWith("data:image/");
  }, before);
  return snapSrc(page);
}

/// "Refresh" until the label `id` shows what `ok` waits for (the browser's
/// post may still be on its way when the first callback runs).
async function refreshUntil(page, id, ok) {
  for (let i = 0; i < 40; i++) {
    await click(page, "#BTNREFRESH_JQ");
    const value = await text(page, id);
    if (ok(value)) return value;
    await page.waitForTimeout(250);
  }
  return text(page, id);
}

export default async function (page, t) {
  await page.goto(t.url("/webcam"));
  t.assert.equal(await page.title(), "WebCam");
  await idle(page);

  await t.step("the video plays", async () => {
    await page.waitForFunction(() => {
      const v = document.querySelector("#CAM video");
      return v && !v.paused && v.readyState >= 2 && v.videoWidth > 0;
    });
    await page.waitForFunction(() => document.getElementById("LBLMESSAGE").textContent === "Webcam: live");
  });

  await t.step("a snapshot into the image, and the same picture on the server", async () => {
    const src = await snap(page);
    t.assert.match(src, /^data:image\/jpeg;base64,[A-Za-z0-9+/=]+$/);
    const hash = await page.evaluate(async (s) => {
      const d = await crypto.subtle.digest("SHA-256", new TextEncoder().encode(s));
      return [...new Uint8Array(d)].map((b) => b.toString(16).padStart(2, "0")).join("");
    }, src);
    const shown = await refreshUntil(page, "#LBLPICTURE", (v) => v !== "Server picture: none");
    t.assert.equal(shown, `Server picture: ${src.length} characters, SHA-256 ${hash}`);
  });

  let saveUrl = "";
  await t.step("saves as JPEG and PNG, of the capture size, reported", async () => {
    const upload = page.waitForResponse((r) => /ActionSave$/.test(r.url()) && r.request().method() === "POST");
    await click(page, "#BTNSAVEJPEG_JQ");
    const answer = await upload;
    saveUrl = answer.url();
    t.assert.equal(await answer.text(), "{success:true}");
    t.assert.equal(await refreshUntil(page, "#LBLFILES", (v) => v.includes("JPEG")),
      "Saved (1 reported): [JPEG 320x240]");
    const png = page.waitForResponse((r) => r.url() === saveUrl);
    await click(page, "#BTNSAVEPNG_JQ");
    t.assert.equal(await (await png).text(), "{success:true}");
    t.assert.equal(await refreshUntil(page, "#LBLFILES", (v) => v.includes("PNG")),
      "Saved (2 reported): [JPEG 320x240] [PNG 320x240]");
  });

  await t.step("a forged save of bytes that are no picture is refused", async () => {
    const answer = await page.evaluate(async (url) => {
      const r = await fetch(url, {
        method: "POST",
        headers: { "Content-Type": "application/octet-stream", [IW_TOKEN_HEADER]: IWToken() },
        body: "<html><script>alert(1)</script></html>",
      });
      return r.text();
    }, saveUrl);
    t.assert.deepEqual(JSON.parse(answer), { success: false, error: "The posted data is not a PNG picture" });
    await click(page, "#BTNREFRESH_JQ");
    t.assert.equal(await text(page, "#LBLFILES"), "Saved (2 reported): [JPEG 320x240] [PNG 320x240]");
  });

  await t.step("a frozen picture stands still, an unfrozen one moves", async () => {
    await click(page, "#BTNFREEZE_JQ");
    await page.waitForFunction(() => document.querySelector("#CAM canvas") !== null);
    t.assert.equal(await text(page, "#LBLMESSAGE"), "Webcam: frozen");
    const a = await snap(page);
    await page.waitForTimeout(300);
    await click(page, "#BTNSNAP_JQ");
    await page.waitForTimeout(300);
    t.assert.equal(await snapSrc(page), a, "two snapshots of a frozen picture are equal");
    await click(page, "#BTNUNFREEZE_JQ");
    t.assert.equal(await page.$$eval("#CAM canvas", (c) => c.length), 0);
    t.assert.equal(await text(page, "#LBLMESSAGE"), "Webcam: live");
    const b = await snap(page);
    await page.waitForTimeout(300);
    const c = await snap(page);
    t.assert.notEqual(a, b);
    t.assert.notEqual(b, c, "the live picture moves");
  });

  await t.step("detach stops the camera and forgets the saved files", async () => {
    await click(page, "#BTNDETACH_JQ");
    t.assert.equal(await page.$$eval("#CAM video", (v) => v.length), 0);
    t.assert.equal(await text(page, "#LBLMESSAGE"), "Webcam: stopped");
    await click(page, "#BTNREFRESH_JQ");
    t.assert.equal(await text(page, "#LBLFILES"), "Saved (2 reported): none");
  });
  await t.settled();
}
