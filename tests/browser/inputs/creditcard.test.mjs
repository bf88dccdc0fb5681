// The Credit-card validator page of the showcase: typed numbers are checked by the plugin and the result
// (type, length, check digit) reaches the server handler, which shows it; a number of no known type sends
// an empty type, markup typed into the number comes back as text; the Visa-or-MasterCard edit refuses an
// American Express number in the browser; the server asks for the check again.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

async function result(page, re) {
  await page.waitForFunction((s) => new RegExp(s).test(document.getElementById("LBLRESULT").textContent), re);
  await idle(page);
  return page.textContent("#LBLRESULT");
}

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(t.url("/creditcard"));
  a.equal(await page.title(), "Credit-card validator");
  await page.waitForSelector("#EDCARDINNER");
  a.equal(await page.evaluate(() => typeof $.fn.validateCreditCard), "function");
  // The plugin checks the empty number as it starts.
  await result(page, "^Check \\d+: type=none");

  // A Visa test number: type, length and check digit valid.
  await page.click("#EDCARDINNER");
  await page.keyboard.type("4111 1111 1111 1111");
  a.match(await result(page, "type=visa, length valid, check digit valid$"),
    /^Check \d+: type=visa, length valid, check digit valid$/);

  // A number of no known type sends an empty type.
  await page.fill("#EDCARDINNER", "9999 1235");
  a.match(await result(page, "type=none"), /^Check \d+: type=none, length not valid, check digit not valid$/);
  // Markup typed into the number is only a number that is not valid; the label shows text.
  await page.fill("#EDCARDINNER", "<img src=x onerror=window.__xss=1>");
  a.match(await result(page, "type=none, length not valid"), /type=none/);
  a.equal(await page.evaluate(() => window.__xss), undefined);
  a.equal(await page.evaluate(() => document.querySelectorAll("#LBLRESULT img").length), 0);

  // The server asks for the check again: one more check with the same result.
  await page.fill("#EDCARDINNER", "5555 5555 5555 4444");
  const before = await result(page, "type=mastercard, length valid, check digit valid$");
  const count = Number(before.match(/^Check (\d+)/)[1]);
  await page.click("#BTNRECHECK_JQ");
  const again = await result(page, `^Check ${count + 1}: `);
  a.equal(again, `Check ${count + 1}: type=mastercard, length valid, check digit valid`);

  // Visa or MasterCard only, checked in the browser.
  await page.click("#EDVISAINNER");
  await page.keyboard.type("3782 822463 10005");
  await page.waitForFunction(() => document.getElementById("LBLVISARESULT").textContent === "not accepted");
  await page.fill("#EDVISAINNER", "4111 1111 1111 1111");
  await page.waitForFunction(() => document.getElementById("LBLVISARESULT").textContent === "visa (valid)");
  await idle(page);

  a.deepEqual(errors, []);
}
