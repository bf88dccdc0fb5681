// Validation and an input mask in a browser: a required-field rule blocks a
// submit and the outcome reaches the server through "_ISVALID", both for an
// input whose form id names a form of its own and for one without a form id,
// which validates the page's submit form around it; a validation
// message and a mask holding a quote, a backslash and "</script>" render
// without a script error and reach the page as the very same text.
export const server = {
  command: ["${ZQ_BIN_DIR}/zq_options_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

function submit(page) {
  return page.evaluate(() => jQuery("#EDIT1_FORM").submit());
}

export default async function (page, t) {
  let loads = 0;
  page.on("load", () => loads++);
  await page.goto(t.url("/"));
  t.assert.equal(await page.title(), "Options test");
  await page.waitForFunction(() => window.jQuery && jQuery("#EDIT1_FORM").data("validator"));

  // The empty required field blocks the submit; the message shows verbatim and
  // the invalid outcome reaches the server.
  await submit(page);
  await page.waitForFunction(() => document.getElementById("LABEL1").textContent !== "none");
  t.assert.equal(await page.textContent("#LABEL1"), "check:1:invalid");
  // The plug-in holds the very text; it shows messages as HTML, where the
  // end tag is markup, so the label shows the text around it.
  const held = await page.evaluate(() => jQuery("#EDIT1_FORM").data("validator").settings.messages.EDIT1_INPUT.required([]));
  t.assert.equal(held, 'Fill "it" \\ </script> in');
  const shown = await page.evaluate(() => jQuery("label.jquery-validation-error:visible").first().text());
  t.assert.equal(shown, 'Fill "it" \\  in');
  t.assert.equal(loads, 1);
  await idle(page);

  // Filled in, the form validates and the server sees it.
  await page.fill("#EDIT1_INPUT", "x");
  await submit(page);
  await page.waitForFunction(() => document.getElementById("LABEL1").textContent.startsWith("check:2"));
  t.assert.equal(await page.textContent("#LABEL1"), "check:2:valid");
  t.assert.equal(loads, 1);
  await idle(page);

  // Without a form id the rule works on the page's submit form around the
  // input: a real submit of that form is checked and blocked, the outcome
  // reaches the server, and the page is not posted.
  t.assert.equal(await page.evaluate(() => jQuery("#EDIT3").closest("form").attr("id")), "SubmitForm");
  t.assert.ok(await page.evaluate(() => !!jQuery("#SubmitForm").data("validator")));
  const requestSubmit = () => page.evaluate(() => document.getElementById("SubmitForm").requestSubmit());
  await requestSubmit();
  await page.waitForFunction(() => document.getElementById("LABEL3").textContent !== "none");
  t.assert.equal(await page.textContent("#LABEL3"), "check:1:invalid");
  t.assert.equal(await page.evaluate(() => jQuery("#SubmitForm label.jquery-validation-error:visible").length), 1);
  await idle(page);
  await page.fill("#EDIT3_INPUT", "y");
  await requestSubmit();
  await page.waitForFunction(() => document.getElementById("LABEL3").textContent.startsWith("check:2"));
  t.assert.equal(await page.textContent("#LABEL3"), "check:2:valid");
  await idle(page);
  // Enter in an input inside the submit form submits nothing by itself (the
  // browser's implicit submission would fire the submit event at once).
  await page.evaluate(() => {
    window.__submits = 0;
    document.getElementById("SubmitForm").addEventListener("submit", () => window.__submits++);
  });
  await page.press("#EDIT3_INPUT", "Enter");
  t.assert.equal(await page.evaluate(() => window.__submits), 0);
  t.assert.equal(loads, 1);
  t.assert.equal(await page.textContent("#LABEL1"), "check:2:valid", "the first input's outcome is its own");

  // The mask shows its literal characters as they were given.
  await page.focus("#EDIT2_INPUT");
  await page.waitForFunction(() => document.getElementById("EDIT2_INPUT").value !== "");
  t.assert.equal(await page.inputValue("#EDIT2_INPUT"), '__"\\</script>');
}
