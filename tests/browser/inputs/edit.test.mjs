// The Edit page of the showcase: typed text reaches the server's OnAsyncChange; the phone mask refuses
// letters and its number reaches the server; a typed text equal to the watermark stays; the currency edit shows the credit limit formatted
// and the server reads the plain number back; the data-aware edit is read-only until a key is typed,
// which puts the record in edit state, every key typed until the input is writable is kept (the
// first included), and Post writes the session's row; Css set twice in a handler
// sends one script; a disabled edit greys its label too; a text set by the server keeps its quotes and
// loses its line break; the clear button empties the input for the server too; crafted posts (a validity
// that is no Boolean or under a lower-case name, a start-editing call no edit registered) change nothing.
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
  // (The caret goes to the start first: a click beside the text of the field that has the focus
  // already leaves it after the mask's last place, where the mask takes no key.)
  await page.click("#EDPHONEINNER");
  await page.keyboard.press("Home");
  await page.keyboard.type("ab12c3");
  a.equal(await value(page, "EDPHONEINNER"), "(123) ___-____");
  // The mask writes the typed number itself: the number still goes to the server with the next
  // callback, and a reload (at the end) shows it.
  await page.keyboard.type("4567890");
  await page.press("#EDPHONEINNER", "Tab");
  a.equal(await value(page, "EDPHONEINNER"), "(123) 456-7890");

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
  // Read-only again after Post: the keys typed at the end while the record goes into edit state
  // are all typed in, and posted.
  await page.waitForFunction(() => document.getElementById("EDCOMPANYINNER").readOnly);
  await page.click("#EDCOMPANYINNER");
  await page.keyboard.press("End");
  await page.keyboard.type("78");
  await idle(page);
  a.deepEqual(await page.evaluate(() => [document.getElementById("EDCOMPANYINNER").value,
    document.getElementById("EDCOMPANYINNER").readOnly]), ["Acme & Sons78", false]);
  await page.press("#EDCOMPANYINNER", "Tab");
  await page.click("#BTNPOST_JQ");
  a.equal(await labelMatches(page, "LBLSTORED", "Sons78"), "customer 1: stored company=Acme & Sons78");

  // Css set twice in one handler: the answer holds one class script, the last class.
  const answers = [];
  page.on("response", (r) => { if (r.request().method() === "POST") answers.push(r.text()); });
  await page.click("#BTNRESTYLE_JQ");
  await idle(page);
  await page.waitForFunction(() => $("#EDUPPERINNER").hasClass("ui-state-highlight"));
  const restyled = (await Promise.all(answers)).join("\n");
  a.equal(restyled.split('$("#EDUPPERINNER").attr("class"').length - 1, 1);

  // Disabled in a callback: the input and its label are greyed; enabled again, both come back.
  const upper = () => page.evaluate(() => [document.getElementById("EDUPPERINNER").disabled,
    $("#EDUPPERINNER").hasClass("ui-state-disabled"), $("label[for='EDUPPERINNER']").hasClass("ui-state-disabled")]);
  await page.click("#BTNTOGGLE_JQ");
  await idle(page);
  await page.waitForFunction(() => document.getElementById("EDUPPERINNER").disabled);
  a.deepEqual(await upper(), [true, true, true]);
  await page.click("#BTNTOGGLE_JQ");
  await idle(page);
  await page.waitForFunction(() => !document.getElementById("EDUPPERINNER").disabled);
  a.deepEqual(await upper(), [false, false, false]);

  // A text with quotes, a script end and a line break set by the server arrives as text, in one line.
  await page.click("#BTNSETTEXT_JQ");
  await idle(page);
  await page.waitForFunction(() => /^Set by/.test(document.getElementById("EDPLAININNER").value));
  a.equal(await value(page, "EDPLAININNER"), 'Set by "the server" </script>in one line');

  // The clear button empties the input, and the server sees the empty text.
  a.equal(await value(page, "EDCLEARINNER"), "Clear me");
  await page.click("#EDCLEARINNER + .zq-input-clear-btn");
  a.equal(await value(page, "EDCLEARINNER"), "");
  // The button's click queues its callback at once: once the queue is idle, the label shows the answer.
  const read = async () => {
    await page.click("#BTNREAD_JQ");
    return labelMatches(page, "LBLREAD", "^clear=");
  };
  a.equal(await read(), "clear= | mail valid=false | customers browsing");

  // Crafted posts change nothing: a validity that is no Boolean, the validity under a lower-case name,
  // and the start-editing call of an edit that never registered it.
  await page.evaluate(() => ZQSetHiddenInputVal("EDMAILINNER_ISVALID", "maybe"));
  a.equal(await read(), "clear= | mail valid=false | customers browsing");
  await page.evaluate(() => ZQSetHiddenInputVal("edmailinner_isvalid", "true"));
  a.equal(await read(), "clear= | mail valid=false | customers browsing");
  await page.evaluate(() => {
    window.IWOnCallbackError = (m) => { window.__zqError = m; };
    executeAjaxEvent("", null, "EDPLAIN.DoStartEditing", true, null, true);
  });
  await page.waitForFunction(() => typeof window.__zqError === "string");
  a.match(await page.evaluate(() => window.__zqError), /not registered/);
  a.equal(await read(), "clear= | mail valid=false | customers browsing");
  // A valid address makes the form valid.
  await page.fill("#EDMAILINNER", "someone@example.org");
  await page.press("#EDMAILINNER", "Tab");
  await page.waitForFunction(() => $('input[name="EDMAILINNER_ISVALID"]').val() === "true");
  a.equal(await read(), "clear= | mail valid=true | customers browsing");

  // The masked number reached the server.
  await page.reload();
  await page.waitForSelector("#EDPHONEINNER");
  await idle(page);
  a.equal(await value(page, "EDPHONEINNER"), "(123) 456-7890");

  a.deepEqual(errors, []);
}
