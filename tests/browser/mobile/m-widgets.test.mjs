// The mobile widgets page of the showcase, bare as a phone opens it ("/phone/m-widgets"), in a 375 x 667
// touch window: no jQuery UI file is linked; the chart on the second page is drawn only once that page is
// shown; an upload (its input asking for the camera) posts a file to the upload's handler and the server
// lists it; a signature drawn with touch is saved as PNG on the server and shown; a page shown again keeps
// one pad; the product sheet arrives; the page lock shows during a slow request; Back after two hash
// changes reaches the server with the earlier hash.
import { idle } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };
export const device = "phone";
// The download's iframe navigation that turns into a download ends as an aborted request.
export const acceptFailedRequest = (req) => req.failure()?.errorText === "net::ERR_ABORTED" && /ActionGetFile/.test(req.url());

const text = (page, id) => page.evaluate((i) => $("#" + i + " p").text(), id);
const waitText = (page, id, want) =>
  page.waitForFunction(([i, w]) => (w instanceof RegExp ? w.test($("#" + i + " p").text()) : $("#" + i + " p").text() === w),
    [id, want]);
const waitTextRe = (page, id, re) => page.waitForFunction(([i, r]) => new RegExp(r).test($("#" + i + " p").text()), [id, re]);

/** A stroke drawn with one finger across the element's canvas (touch events, as a phone sends them). */
async function touchStroke(page, selector) {
  const box = await page.locator(selector).boundingBox();
  const cdp = await page.context().newCDPSession(page);
  const at = (fx, fy) => [{ x: box.x + box.width * fx, y: box.y + box.height * fy }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(0.1, 0.3) });
  for (let i = 1; i <= 12; i++)
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(0.1 + 0.06 * i, 0.3 + 0.03 * i) });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

export default async function (page, t) {
  const a = t.assert;
  await t.step("the page, with the mobile files only", async () => {
    await page.goto(t.url("/phone/m-widgets"));
    await page.waitForSelector("#PAGE1.ui-page-active");
    await idle(page);
    const scripts = await page.evaluate(() => $("script[src]").map(function () { return this.getAttribute("src"); }).get());
    a.equal(scripts.filter((s) => /jquery-ui/.test(s)).length, 0, scripts.join(" "));
    a.ok(scripts.some((s) => s.indexOf("jquery.mobile-1.3.2") >= 0));
    // The upload is a jQuery Mobile button around the uploader.
    a.equal(await page.evaluate(() => $("#UPLOAD").hasClass("ui-btn") && $("#UPLOAD_JQ .qq-uploader").length), 1);
    // The chart's page is not shown yet: nothing is drawn.
    a.equal(await page.evaluate(() => $("#CHART canvas").length), 0);
  });

  await t.step("upload from the camera", async () => {
    const input = page.locator("#UPLOAD_JQ input[type=file]");
    a.deepEqual(await input.evaluate((i) => [i.getAttribute("capture"), i.accept]), ["camera", "image/*"]);
    await input.setInputFiles({ name: "photo.txt", mimeType: "text/plain", buffer: Buffer.from("a photo, as text") });
    await waitText(page, "UPLOADSTORED", "Stored: photo.txt (16 bytes)");
  });

  await t.step("a signature drawn with touch is saved and shown", async () => {
    await page.waitForSelector("#SIGNATURE canvas.jSignature");
    await touchStroke(page, "#SIGNATURE canvas.jSignature");
    a.ok(await page.evaluate(() => $("#SIGNATURE").jSignature("getData", "native").length) > 0);
    await page.click("#BTNSAVE_JQM");
    await waitTextRe(page, "SIGNINFO", "^Saved \\(\\d+ bytes\\)\\.$");
    await page.waitForSelector("#SIGNPICTURE img[src^='data:image/png;base64,']");
    const size = await page.evaluate(() => { const i = $("#SIGNPICTURE img")[0]; return i.complete && i.naturalWidth; });
    a.ok(size > 0);
  });

  await t.step("the product sheet arrives", async () => {
    const [download] = await Promise.all([page.waitForEvent("download"), page.click("#BTNSHEET_JQM")]);
    a.equal(download.suggestedFilename(), "Products.csv");
    const body = await (await import("node:fs")).promises.readFile(await download.path(), "utf8");
    a.ok(body.startsWith("id,name,category,unit_price,in_stock\r\n1,"), body.slice(0, 80));
    await waitText(page, "DOWNLOADINFO", "Download complete.");
  });

  await t.step("the page lock during a slow request", async () => {
    await page.click("#BTNSLOW_JQM");
    await page.waitForSelector(".blockUI.blockOverlay", { state: "visible" });
    await waitText(page, "SLOWINFO", "Slow request done 1 times.");
    await page.waitForSelector(".blockUI", { state: "detached" });
  });

  await t.step("Back after two hash changes", async () => {
    await page.click("#BTNSECTION1_JQM");
    await waitText(page, "HASHINFO", "Hash: #section1");
    await page.click("#BTNSECTION2_JQM");
    await waitText(page, "HASHINFO", "Hash: #section2");
    await page.goBack();
    await waitText(page, "HASHINFO", "Hash: #section1");
    a.equal(await page.evaluate(() => location.hash), "#section1");
  });

  await t.step("the chart is drawn when its page is shown", async () => {
    await page.click("#BTNCHART_JQM");
    await page.waitForSelector("#PAGE2.ui-page-active");
    await page.waitForSelector("#CHART canvas.jqplot-series-canvas");
    a.ok(await page.evaluate(() => $("#CHART").width()) > 200);
  });

  await t.step("a page shown again keeps one pad", async () => {
    await page.click("#BTNBACK_JQM");
    await page.waitForSelector("#PAGE1.ui-page-active");
    await idle(page);
    a.equal(await page.evaluate(() => $("#SIGNATURE canvas.jSignature").length), 1);
    a.equal(await text(page, "CAPTCHANOTCONFIGURED").then((s) => s.startsWith("reCAPTCHA is not configured")), true);
  });
}
