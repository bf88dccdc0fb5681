// The QR code page of the showcase: the contact's code decodes to the text
// the edit starts with; a text with quotes and "</script>" typed into the
// edit and sent with "Reload" reaches the server, which draws every code
// anew (the picture box keeps its picture) and the contact's as canvas, divs
// and a picture, each decoding to that text; the label box
// (level H) and the picture box (the product's picture, drawn once it has
// loaded) still decode; the picture box without a picture asks for no
// missing file and draws without fault. A text too long for a code is refused
// with a line that says so, and the codes stay.
import { decodeElement } from "../zbar.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const idle = (page) => page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);

/// How many pixels in the middle of the picture box's canvas are coloured.
const coloured = (page) => page.$eval("#QRPICTURE canvas", (c) => {
  const d = c.getContext("2d").getImageData(80, 80, 40, 40).data;
  let n = 0;
  for (let i = 0; i < d.length; i += 4) if (Math.max(d[i], d[i + 1], d[i + 2]) - Math.min(d[i], d[i + 1], d[i + 2]) > 60) n++;
  return n;
});

export default async function (page, t) {
  const errors = [], failed = [];
  page.on("pageerror", (e) => errors.push(e.message));
  page.on("response", (r) => { if (r.status() >= 400) failed.push(r.status() + " " + r.url()); });
  page.on("requestfailed", (r) => failed.push("failed " + r.url()));
  await page.goto(t.url("/qrcode"));
  t.assert.equal(await page.title(), "QRCode");
  await idle(page);
  await page.waitForFunction(() => document.getElementById("QRPICTURE_IMG").complete);

  // The contact as it starts, in a canvas of the control's size.
  const contact = await page.inputValue("#EDTTEXT");
  t.assert.match(contact, /^.+, .+, .+@.+$/);
  t.assert.deepEqual(await page.$eval("#QRCONTACT canvas", (c) => [c.width, c.height]), [200, 200]);
  t.assert.equal(await decodeElement(page, "#QRCONTACT"), contact);

  // The label box and the picture box still read at level H.
  t.assert.equal(await decodeElement(page, "#QRLABEL"), contact);
  t.assert.equal(await decodeElement(page, "#QRPICTURE"), contact);
  // The picture box shows the product's picture (a coloured disc) in its
  // middle, where the code itself is only black and white.
  t.assert.ok((await coloured(page)) > 300, `coloured pixels in the picture box: ${await coloured(page)}`);
  t.assert.ok(await page.$eval("#QRPICTURE_IMG", (i) => i.complete && i.naturalWidth > 1));
  // The box without a picture: the served blank picture, drawn without fault.
  t.assert.match(await page.$eval("#QRNOPICTURE_IMG", (i) => i.getAttribute("src")), /\/css\/blank\.gif/);
  t.assert.equal(await page.$eval("#QRNOPICTURE_IMG", (i) => i.naturalWidth), 1);
  t.assert.equal(await decodeElement(page, "#QRNOPICTURE"), contact);

  // New text through the server: quotes and a script end stay text.
  const text = `Say "hi" </script><b>it's</b> & 'bye'`;
  await page.fill("#EDTTEXT", text);
  await page.click("#BTNRELOAD_JQ");
  await idle(page);
  t.assert.equal(await page.$$eval("#QRCONTACT canvas", (c) => c.length), 1);
  t.assert.equal(await decodeElement(page, "#QRCONTACT"), text);
  for (const id of ["#QRLABEL", "#QRPICTURE", "#QRNOPICTURE"]) {
    t.assert.equal(await page.$$eval(id + " canvas", (c) => c.length), 1, id);
    t.assert.equal(await decodeElement(page, id), text, id);
  }
  // The redraw emptied the element, hidden img and all: the picture is there again.
  t.assert.equal(await page.$$eval("#QRPICTURE_IMG", (i) => i.length), 1);
  t.assert.ok((await coloured(page)) > 300, "the picture after the redraw");

  // Drawn as divs, then as a picture: the same text.
  await page.selectOption("#CMBRENDER", { label: "Div" });
  await idle(page);
  t.assert.equal(await page.$$eval("#QRCONTACT canvas", (c) => c.length), 0);
  t.assert.ok(await page.$$eval("#QRCONTACT div div", (d) => d.length) > 100);
  t.assert.equal(await decodeElement(page, "#QRCONTACT"), text);
  await page.selectOption("#CMBRENDER", { label: "Picture" });
  await idle(page);
  t.assert.match(await page.$eval("#QRCONTACT img", (i) => i.getAttribute("src")), /^data:image\/png;base64,/);
  t.assert.equal(await decodeElement(page, "#QRCONTACT"), text);

  // A text longer than the label box (level H) can carry is refused with a line that says so; every code keeps
  // what it showed, and a text that fits draws again and takes the line away.
  await page.fill("#EDTTEXT", "\u00e9".repeat(700));
  await page.click("#BTNRELOAD_JQ");
  await idle(page);
  t.assert.equal(await page.textContent("#LBLMESSAGE"),
    "Not drawn: the text has 1400 bytes, the label box holds at most 1273.");
  for (const id of ["#QRCONTACT", "#QRLABEL", "#QRPICTURE"]) t.assert.equal(await decodeElement(page, id), text, id);
  await page.fill("#EDTTEXT", "fits");
  await page.click("#BTNRELOAD_JQ");
  await idle(page);
  t.assert.equal(await page.textContent("#LBLMESSAGE"), "");
  t.assert.equal(await decodeElement(page, "#QRLABEL"), "fits");
  // Drawn in the browser with a text no version holds, a box emptied for the redraw gets its last code back.
  t.assert.equal(await page.evaluate(() => {
    const box = $("#QRLABEL");
    box.empty().qrcode({ render: "div", text: "x".repeat(5000) });
    return box.children().length > 0;
  }), true);
  t.assert.equal(await decodeElement(page, "#QRLABEL"), "fits");

  t.assert.deepEqual(errors, []);
  t.assert.deepEqual(failed, []);
}
