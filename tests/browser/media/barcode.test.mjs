// The barcode page of the showcase: the product's EAN-13 drawn as CSS bars
// decodes to its twelve digits and the check digit the plugin adds; "Next"
// reaches the server, which redraws the code of the next product; the
// output list draws it into a canvas, still decoding; the symbology list
// draws the product's name as a Code 128 that decodes to the name, and a
// Data Matrix as SVG that decodes to it too; every other symbology of the
// list decodes where an outside decoder reads it; Code 128 holds Latin-1
// letters as such and draws nothing for text beyond; the barcode that is a
// canvas element decodes too, grows to a code wider than itself, and "Clear"
// leaves nothing to decode.
import { decodeBytes, decodeDataMatrix, decodeElement } from "../zbar.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const idle = (page) => page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);

/// The digits and their check digit: weights 3 and 1 from the right, as EAN
/// and interleaved 2 of 5 have it.
function withCheck(digits) {
  let sum = 0;
  for (let i = digits.length - 1, w = 3; i >= 0; i--, w = 4 - w) sum += w * +digits[i];
  return digits + ((10 - (sum % 10)) % 10);
}
const ean13 = withCheck;

async function choose(page, selector, label) {
  await page.selectOption(selector, { label });
  await idle(page);
}

export default async function (page, t) {
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(t.url("/barcode"));
  t.assert.equal(await page.title(), "BarCode");
  await idle(page);

  // The first product: bars as elements, the number under them.
  t.assert.match(await page.textContent("#LBLPRODUCT"), /^1: .+ \(200000000001\)$/);
  t.assert.ok(await page.$$eval("#BCPRODUCT .zq-barcode > div", (d) => d.length) > 30);
  t.assert.equal(await page.textContent("#BCPRODUCT .zq-barcode"), ean13("200000000001"));
  t.assert.equal(await decodeElement(page, "#BCPRODUCT"), ean13("200000000001"));
  t.assert.equal(await page.$eval("#BCCANVAS", (c) => c.nodeName), "CANVAS");
  t.assert.equal(await decodeElement(page, "#BCCANVAS"), ean13("200000000001"));

  // "Next": the server redraws the code of product 2.
  await page.click("#BTNNEXT_JQ");
  await idle(page);
  t.assert.match(await page.textContent("#LBLPRODUCT"), /^2: .+ \(200000000002\)$/);
  t.assert.equal(await page.$$eval("#BCPRODUCT .zq-barcode", (d) => d.length), 1);
  t.assert.equal(await decodeElement(page, "#BCPRODUCT"), ean13("200000000002"));

  // The product's name as Code 128, drawn as bars.
  const name = (await page.textContent("#LBLSHOWN")).replace(/^Code 128: /, "");
  t.assert.ok(name.length > 0);
  t.assert.equal(await decodeElement(page, "#BCSAMPLE"), name);

  // Drawn into a canvas: the EAN-13 still decodes.
  await choose(page, "#CMBOUTPUT", "Canvas");
  t.assert.equal(await page.$$eval("#BCPRODUCT canvas", (c) => c.length), 1);
  t.assert.equal(await page.$$eval("#BCPRODUCT .zq-barcode", (d) => d.length), 0);
  t.assert.equal(await decodeElement(page, "#BCPRODUCT"), ean13("200000000002"));
  t.assert.equal(await decodeElement(page, "#BCSAMPLE"), name);

  // A Data Matrix as SVG: square modules, the name as its title, read by dmtxread.
  await choose(page, "#CMBOUTPUT", "SVG");
  await choose(page, "#CMBSYMBOLOGY", "Data Matrix");
  t.assert.equal(await page.textContent("#LBLSHOWN"), "Data Matrix: " + name);
  t.assert.equal(await page.$eval("#BCSAMPLE svg title", (e) => e.textContent), "barcode");
  t.assert.ok(await page.$$eval("#BCSAMPLE svg rect", (r) => r.length) > 40);
  t.assert.equal(await decodeDataMatrix(page, "#BCSAMPLE"), name);
  t.assert.equal(await decodeElement(page, "#BCCANVAS"), ean13("200000000002"));

  // Every symbology of the list as SVG, read back where zbar reads it: interleaved 2 of 5 with its
  // check digit and the leading zero that makes the count of digits even, Codabar with its start
  // and stop letters, EAN-8 of "20" and the id with its check digit. Code 11, standard 2 of 5 and
  // MSI have no decoder here: their bars are drawn.
  const number = "200000000002";
  const read = [["Code 128", name], ["Code 39", number], ["Interleaved 2 of 5", "0" + withCheck(number)],
    ["Code 93", number], ["Codabar", "A" + number + "B"], ["EAN-8", withCheck("2000002")], ["EAN-13", ean13(number)],
    ["Code 11", null], ["Standard 2 of 5", null], ["MSI", null]];
  for (const [symbology, text] of read) {
    await choose(page, "#CMBSYMBOLOGY", symbology);
    t.assert.ok(await page.$$eval("#BCSAMPLE svg rect", (r) => r.length) > 20, symbology);
    if (text !== null) t.assert.equal(await decodeElement(page, "#BCSAMPLE"), text, symbology);
  }

  // Code 128 beyond ASCII: each letter is its Latin-1 code point (read as bytes by zxing-cpp);
  // text beyond Latin-1 draws nothing and says why.
  const warnings = [];
  page.on("console", (m) => { if (m.type() === "warning") warnings.push(m.text()); });
  await page.evaluate(() => $("#BCSAMPLE").empty().barcode({ code: "Grüße" }, "code128", { barWidth: 2 }));
  t.assert.equal(await decodeBytes(page, "#BCSAMPLE"), "Grüße");
  await page.evaluate(() => $("#BCSAMPLE").empty().barcode({ code: "5 €" }, "code128", { barWidth: 2 }));
  t.assert.equal(await page.$eval("#BCSAMPLE", (e) => e.childNodes.length), 0);
  t.assert.deepEqual(warnings, ["barcode: Code 128 holds Latin-1 text only"]);
  // A code wider than the canvas element it is drawn into: the canvas grows to it, unscaled, and the
  // code reads whole; a smaller one takes the canvas back to its own size.
  const wide = "Order 2597, Quinn Trading";
  await page.evaluate((text) => $("#BCCANVAS").empty().barcode({ code: text }, "code128", { barWidth: 2, barHeight: 60 }), wide);
  const grown = await page.$eval("#BCCANVAS", (c) => [c.width, Math.round(c.getBoundingClientRect().width)]);
  t.assert.ok(grown[0] > 260, String(grown));
  t.assert.equal(grown[1], grown[0]);
  t.assert.equal(await decodeElement(page, "#BCCANVAS"), wide);
  await page.evaluate((code) => $("#BCCANVAS").empty().barcode({ code }, "ean13", { barWidth: 2, barHeight: 65 }), number);
  t.assert.deepEqual(await page.$eval("#BCCANVAS", (c) => [c.width, Math.round(c.getBoundingClientRect().width)]), [260, 260]);
  t.assert.equal(await decodeElement(page, "#BCCANVAS"), ean13(number));

  // "Clear": nothing left, the canvas element's drawing wiped as well.
  await page.click("#BTNCLEAR_JQ");
  await idle(page);
  t.assert.equal(await page.$eval("#BCPRODUCT", (e) => e.childNodes.length), 0);
  t.assert.equal(await page.$eval("#BCSAMPLE", (e) => e.childNodes.length), 0);
  t.assert.equal(await page.$eval("#BCCANVAS", (c) =>
    c.getContext("2d").getImageData(0, 0, c.width, c.height).data.some((v) => v !== 0)), false);

  t.assert.deepEqual(errors, []);
}
