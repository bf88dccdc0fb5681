// The Signature pad page of the showcase: strokes drawn with the mouse and saved reach the server as a PNG file of
// the session, whose size the page says; a later save writes over the same file; a save whose picture never reaches
// the server is said as not saved, and the next one still names the file with the picture's bytes.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

// The save the test itself cuts off.
const cutOff = (url) => /ActionPostFormData$/.test(url);
export const acceptFailedRequest = (req) => cutOff(req.url());
export const acceptConsoleError = (msg) => /net::ERR_FAILED/.test(msg.text()) && cutOff(msg.location()?.url || "");

const idle = (page) => page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);

async function drawStroke(page, y0, y1) {
  const box = await page.locator("#SIGNATURE1 canvas.jSignature").boundingBox();
  await page.mouse.move(box.x + box.width * 0.1, box.y + box.height * y0);
  await page.mouse.down();
  for (let i = 1; i <= 12; i++)
    await page.mouse.move(box.x + box.width * (0.1 + 0.06 * i), box.y + box.height * (y0 + ((y1 - y0) * i) / 12));
  await page.mouse.up();
}

/** Clicks "Save as PNG" and answers the line the page shows once the save has been told. */
async function save(page) {
  const before = await page.textContent("#LBLSIGNINFO");
  await page.click("#BTNSIGNSAVE_JQ");
  await page.waitForFunction((b) => {
    const now = document.getElementById("LBLSIGNINFO").textContent;
    return now !== b && !/^Saving/.test(now);
  }, before);
  await idle(page);
  return page.textContent("#LBLSIGNINFO");
}

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(t.url("/signature"));
  a.equal(await page.title(), "Signature pad");
  await page.waitForSelector("#SIGNATURE1 canvas.jSignature");
  await idle(page);
  a.equal(await page.textContent("#LBLSIGNINFO"), "Nothing saved yet.");

  // A save whose picture never arrives: nothing was written, and the page says so.
  await page.route(/ActionPostFormData/, (route) => route.abort());
  a.equal(await save(page), "The signature was not saved.");
  await page.unroute(/ActionPostFormData/);

  // One stroke, saved: the file of the session with the picture's bytes.
  await drawStroke(page, 0.3, 0.7);
  const first = await save(page);
  const [, name, bytes] = first.match(/^Saved (signature\w*\.png) \((\d+) bytes\)\.$/) || [];
  a.ok(name, first);
  a.ok(Number(bytes) > 100, first);

  // A second stroke: the same file written over, with more to hold.
  await drawStroke(page, 0.7, 0.3);
  const second = await save(page);
  const [, again, more] = second.match(/^Saved (signature\w*\.png) \((\d+) bytes\)\.$/) || [];
  a.equal(again, name);
  a.ok(Number(more) > Number(bytes), `${second} after ${first}`);

  a.deepEqual(errors, []);
}
