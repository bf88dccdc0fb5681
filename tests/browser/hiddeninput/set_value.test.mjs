// The server leg of ZQSetHiddenInputVal: the page stores a value in a
// control's hidden input and the control receives exactly that text at the
// next callback (quotes, markup characters, "," joined arrays, non-Latin
// text); an input the page lacks is created and posted as well; a value not
// set again is not posted again.
export const server = {
  command: ["${ZQ_BIN_DIR}/zq_hiddeninput_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

async function report(page) {
  await page.evaluate(() => {
    window.__zqReported = false;
    executeAjaxEvent("", null, "ZQREPORT.DoAjaxRequest", true, () => { window.__zqReported = true; }, true);
  });
  await page.waitForFunction(() => window.__zqReported === true);
  return page.textContent("#REPORT");
}

const utf8Bytes = (s) => Buffer.byteLength(s, "utf8");

export default async function (page, t) {
  await page.goto(t.url("/"));
  t.assert.equal(await page.title(), "Hidden input test");
  t.assert.equal(await page.evaluate(() => typeof ZQSetHiddenInputVal), "function");
  t.assert.equal(await page.inputValue("#VALBOX1_VALUE"), "start");

  const cases = [
    { set: `say "hi" & 'bye' <b>`, want: `say "hi" & 'bye' <b>` },
    { set: ["a", "b c", "d,e"], want: "a,b c,d,e" },
    { set: null, want: "" },
    { set: "Здравствуй, 世界 😀 ü", want: "Здравствуй, 世界 😀 ü" },
    { set: 42, want: "42" },
  ];
  let arrivals = 0;
  for (const c of cases) {
    await page.evaluate((v) => ZQSetHiddenInputVal("VALBOX1_VALUE", v), c.set);
    arrivals += 1;
    const text = await report(page);
    t.assert.equal(text, `value=${c.want}|bytes=${utf8Bytes(c.want)}|extra=(none)|arrivals=${arrivals}`,
                   JSON.stringify(c.set));
  }

  // Nothing set since: the next callback posts nothing for the control.
  t.assert.equal(await report(page), `value=42|bytes=2|extra=(none)|arrivals=${arrivals}`);

  // A listed name the control's markup lacks: the page holds it, empty, in the
  // submit form.
  t.assert.equal(await page.locator('#SubmitForm > input[type="hidden"][name="VALBOX1_EXTRA"]').count(), 1);
  t.assert.equal(await page.inputValue('input[name="VALBOX1_EXTRA"]'), "");
  // A name the page lacks (taken away here): the helper creates the input and it is posted.
  await page.evaluate(() => document.querySelectorAll('input[name="VALBOX1_EXTRA"]').forEach((e) => e.remove()));
  t.assert.equal(await page.locator('input[name="VALBOX1_EXTRA"]').count(), 0);
  await page.evaluate(() => ZQSetHiddenInputVal("VALBOX1_EXTRA", ["x", "ÿ"]));
  arrivals += 1;
  t.assert.equal(await report(page), `value=42|bytes=2|extra=x,ÿ|arrivals=${arrivals}`);
  t.assert.equal(await page.locator('input[name="VALBOX1_EXTRA"]').count(), 1);
}
