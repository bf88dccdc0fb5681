// The Edit page of the showcase: typed text reaches the server's OnAsyncChange; the phone mask refuses
// letters; a typed text equal to the watermark stays; the currency edit shows the credit limit formatted
// and the server reads the plain number back; the data-aware edit is read-only until a key is typed,
// which puts the record in edit state, and Post writes the session's row.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

async function labelMatches(page, id, re) {
  await idle(page);
  await page.waitForFunction(([i, s]) => new RegExp(s).test(document.getElementById(i).textContent), [id, re]);
  return page.textContent("#" + id);
}

const value = (page, id) => page.evaluate((i) => document.getElementById(i).value, id);

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(t.url("/edit"));
  a.equal(await page.title(), "Edit");
  await page.waitForSelector("#EDPLAININNER");
  await idle(page);
  a.ok(await page.evaluate(() => $("#EDPLAININNER").parent().hasClass("element-size-fix")));

  // Typed text (quotes and a script end included) reaches the server, which echoes it as text.
  const typed = "He said \"hi\" </script>";
  await page.fill("#EDPLAININNER", typed);
  await page.press("#EDPLAININNER", "Tab");
  await labelMatches(page, "LBLECHO", "^Received: ");
  a.equal(await page.textContent("#LBLECHO"), "Received: " + typed);

  // The phone mask takes digits only.
  await page.click("#EDPHONEINNER");
  await page.keyboard.type("ab12c3");
  a.ok(!/[a-z]/i.test(await value(page, "EDPHONEINNER")));
  a.match(await value(page, "EDPHONEINNER"), /^\([\d_]{3}\) [\d_]{3}-[\d_]{4}$/);

  // A typed text equal to the watermark is the user's.
  await page.click("#EDWATERMARKINNER");
  await page.keyboard.type("Your name");
  await page.press("#EDWATERMARKINNER", "Tab");
  a.equal(await value(page, "EDWATERMARKINNER"), "Your name");

  // An invalid e-mail address: the form's validity goes to the hidden input as "false".
  await page.fill("#EDMAILINNER", "not an address");
  await page.press("#EDMAILINNER", "Tab");
  await page.waitForFunction(() => $('input[name="EDMAILINNER_ISVALID"]').val() === "false");

  // The currency: shown formatted, read back as a plain number.
  a.match(await value(page, "EDCREDITINNER"), /^US\$ [\d,]+\.\d\d$/);
  await page.fill("#EDCREDITINNER", "");
  await page.click("#EDCREDITINNER");
  await page.keyboard.type("123457");
  a.equal(await value(page, "EDCREDITINNER"), "US$ 1,234.57");
  await page.press("#EDCREDITINNER", "Tab");
  a.equal(await labelMatches(page, "LBLCREDIT", "^Text: 1234"), "Text: 1234.57");

  // The data-aware edit: a key starts editing, Post writes the row.
  a.ok(await page.evaluate(() => document.getElementById("EDCOMPANYINNER").readOnly));
  await page.click("#EDCOMPANYINNER");
  await page.keyboard.press("x");
  await idle(page);
  await page.waitForFunction(() => !document.getElementById("EDCOMPANYINNER").readOnly);
  await page.fill("#EDCOMPANYINNER", "Acme & Sons");
  await page.press("#EDCOMPANYINNER", "Tab");
  await page.click("#BTNPOST_JQ");
  a.equal(await labelMatches(page, "LBLSTORED", "Acme"), "customer 1: stored company=Acme & Sons");

  a.deepEqual(errors, []);
}
