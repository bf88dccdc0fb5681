// The two gauge pages of the showcase. "/gauge": the stock dial shows the
// first product's stock, the record buttons move it in a callback and the
// dial's text follows after its animation; the second dial shows its value
// below zero from the first render, on the 1.0.1 option names (its switch
// "levelColorsGradient" false reaches the later build as "noGradient").
// "/gaugeex": the donut dial shows the order's discount with its symbol, a
// move refreshes it, "Max 200" gives the dial the new maximum and back.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

// The forged posts below are refused on purpose.
export const acceptStatus = (response) => response.request().method() === "POST" && [400, 403, 404].includes(response.status());

// A callback the page never sends: to the gauge itself (it has no events), or
// without the page's token.
const forged = (page, withToken) => page.evaluate(async (token) => {
  const enc = encodeURIComponent;
  const body = ["callback=" + enc("GAUGESTOCK.DoAjaxRequest"),
    "IW_FormName=" + enc(document.getElementById("IW_FormName").value),
    "ajaxevent=" + enc("JQGaugeOptions.Title")];
  if (token) body.push(IW_TOKEN_FIELD + "=" + enc(IWToken()));
  const res = await fetch(GIWAppURL || location.pathname, {
    method: "POST",
    headers: { "Content-Type": "application/x-www-form-urlencoded; charset=UTF-8" },
    body: body.join("&"),
  });
  return [res.status, await res.text()];
}, withToken);

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

// The text a dial shows once its animation has ended.
async function dialText(page, obj, part, text) {
  try {
    await page.waitForFunction(([o, p, want]) => window[o] && window[o][p] && window[o][p].node.textContent === want,
      [obj, part, text]);
  } catch (e) {
    const seen = await page.evaluate(([o, p]) => window[o] && window[o][p] && window[o][p].node.textContent, [obj, part]);
    throw new Error(obj + "." + part + ": wanted " + JSON.stringify(text) + ", shows " + JSON.stringify(seen));
  }
}

export default async function (page, t) {
  await t.step("gauge", async () => {
    await page.goto(t.url("/gauge"));
    t.assert.equal(await page.title(), "Gauge");
    await idle(page);
    const stock = async () => (await page.textContent("#LBLPRODUCT")).match(/, (\d+) in stock$/)[1];
    const first = await stock();
    await dialText(page, "GAUGESTOCKObj", "txtValue", first);
    t.assert.equal(await page.$$eval("#GAUGESTOCK svg", (s) => s.length), 1);
    // Below zero from the first render, on the old option names.
    await dialText(page, "GAUGECHANGEObj", "txtValue", "-10");
    t.assert.equal(await page.evaluate(() => GAUGECHANGEObj.config.noGradient), true);
    t.assert.equal(await page.evaluate(() => GAUGECHANGEObj.config.min), -50);
    t.assert.equal(await page.evaluate(() => GAUGESTOCKObj.config.hideMinMax), false);

    await page.click("#BTNNEXT_JQ");
    await page.waitForFunction(() => /^product 2:/.test(document.getElementById("LBLPRODUCT").textContent));
    await idle(page);
    await dialText(page, "GAUGESTOCKObj", "txtValue", await stock());
    await page.click("#BTNLAST_JQ");
    await page.waitForFunction(() => /^product 120:/.test(document.getElementById("LBLPRODUCT").textContent));
    await dialText(page, "GAUGESTOCKObj", "txtValue", await stock());
    await page.click("#BTNFIRST_JQ");
    await dialText(page, "GAUGESTOCKObj", "txtValue", first);

    // Forged callbacks change nothing and send no script; the next click still works.
    const label = await page.textContent("#LBLPRODUCT");
    for (const withToken of [true, false]) {
      const [status, body] = await forged(page, withToken);
      t.assert.ok(!/refresh|JustGage/.test(body), body);
      if (withToken) {
        t.assert.equal(status, 200);
        t.assert.equal(body, '<?xml version="1.0" encoding="UTF-8"?>\r\n' +
          '<response><error><![CDATA[Ajax event "JQGaugeOptions.Title" not found!]]></error></response>');
      } else {
        t.assert.equal(status, 403);
      }
    }
    await idle(page);
    t.assert.equal(await page.textContent("#LBLPRODUCT"), label);
    await dialText(page, "GAUGESTOCKObj", "txtValue", first);
    await page.click("#BTNNEXT_JQ");
    await page.waitForFunction(() => /^product 2:/.test(document.getElementById("LBLPRODUCT").textContent));
  });

  await t.step("extended gauge", async () => {
    await page.goto(t.url("/gaugeex"));
    t.assert.equal(await page.title(), "Extended gauge");
    await idle(page);
    const shown = async () => {
      const d = Number((await page.textContent("#LBLORDER")).match(/discount ([0-9.]+)$/)[1]);
      return (d * 100).toFixed(1) + "%";
    };
    await dialText(page, "GAUGEDISCOUNTObj", "txtValue", await shown());
    t.assert.equal(await page.evaluate(() => GAUGEDISCOUNTObj.config.donut), true);
    t.assert.equal(await page.evaluate(() => GAUGEDISCOUNTObj.txtMax.node.textContent), "100");

    const before = await page.textContent("#LBLORDER");
    await page.click("#BTNNEXT_JQ");
    await page.waitForFunction((b) => document.getElementById("LBLORDER").textContent !== b, before);
    await dialText(page, "GAUGEDISCOUNTObj", "txtValue", await shown());

    await page.click("#BTNMAX_JQ");
    await dialText(page, "GAUGEDISCOUNTObj", "txtMax", "200");
    t.assert.equal(await page.evaluate(() => GAUGEDISCOUNTObj.config.max), 200);
    await page.waitForFunction(() => document.getElementById("BTNMAX_JQ").value === "Max 100");
    await dialText(page, "GAUGEDISCOUNTObj", "txtValue", await shown());
    await page.click("#BTNMAX_JQ");
    await dialText(page, "GAUGEDISCOUNTObj", "txtMax", "100");
  });
}
