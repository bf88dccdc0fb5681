// The Check box page of the showcase: themed boxes Ex with the caption on either side and in the three
// styles; a click reaches the server's OnClick with the new state; a box disabled and renamed during a
// callback (a caption with quotes and "</script>" shows as text) and back; then the data-aware inputs
// on the session's rows: disabled while browsing, enabled by Edit, and what the user changed is in the
// database after Post (box Ex on customers.active, framework check box on products.discontinued,
// framework radio group on orders.status); the record buttons move all three.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

async function labelIs(page, id, text) {
  await idle(page);
  await page.waitForFunction(([i, s]) => document.getElementById(i).textContent === s, [id, text]);
}

/// The "stored ..." value a data label shows.
async function stored(page, id) {
  await idle(page);
  return (await page.textContent("#" + id)).replace(/^.*stored \w+=/, "");
}

const checked = (page, id) => page.evaluate((i) => document.getElementById(i).checked, id);
const disabled = (page, id) => page.evaluate((i) => document.getElementById(i).disabled, id);

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/checkbox"));
  a.equal(await page.title(), "Check box");
  await page.waitForSelector("#CBERROR_JQ.ui-checkbox-input");
  await idle(page);

  // Drawn boxes, captions on their sides, the styles, the starting states.
  const look = await page.evaluate(() => ({
    boxes: $("#CBRIGHT_JQ, #CBLEFT_JQ, #CBHIGHLIGHT_JQ, #CBERROR_JQ").parent(".ui-checkbox").length,
    right: $("#CBRIGHT_JQ").parent().next().is("label.ui-checkbox-caption"),
    left: $("#CBLEFT_JQ").parent().prev().is("label.ui-checkbox-caption"),
    highlight: $("#CBHIGHLIGHT_JQ").parent().find(".ui-checkbox-box").hasClass("ui-state-highlight"),
    error: $("#CBERROR_JQ").parent().find(".ui-checkbox-box").hasClass("ui-state-error"),
    loading: $(".zqloading").length,
  }));
  a.deepEqual(look, { boxes: 4, right: true, left: true, highlight: true, error: true, loading: 0 });
  a.ok(await checked(page, "CBRIGHT_JQ"));
  a.ok(await checked(page, "CBHIGHLIGHT_JQ"));
  a.ok(!(await checked(page, "CBLEFT_JQ")));

  // A click reaches OnClick with the state it made; so does a click on the caption.
  await page.click("#CBLEFT_JQ");
  await labelIs(page, "LBLSTATE", "CbLeft clicked: Checked=True");
  await page.click("#CBLEFT_JQ");
  await labelIs(page, "LBLSTATE", "CbLeft clicked: Checked=False");
  await page.click("label[for=CBRIGHT_JQ]");
  await labelIs(page, "LBLSTATE", "CbRight clicked: Checked=False");
  await page.click("#CBERROR_JQ");
  await labelIs(page, "LBLSTATE", "CbError clicked: Checked=True");

  // Disabled and renamed during a callback: the caption is text, the box takes no click.
  const renamed = "Renamed \"quoted\" 'single' </script>";
  await page.click("#BTNTOGGLE_JQ");
  await idle(page);
  await page.waitForFunction(() => document.getElementById("CBRIGHT_JQ").disabled);
  a.deepEqual(await page.evaluate(() => {
    const label = $("label[for=CBRIGHT_JQ]");
    return [label.text(), label.children().length, $("#CBRIGHT_JQ").parent().hasClass("ui-state-disabled"),
      $("#BTNTOGGLE_JQ").val()];
  }), [renamed, 0, true, "Enable and rename"]);
  await page.click("label[for=CBRIGHT_JQ]", { force: true });
  await idle(page);
  a.equal(await page.textContent("#LBLSTATE"), "CbError clicked: Checked=True");
  await page.click("#BTNTOGGLE_JQ");
  await idle(page);
  await page.waitForFunction(() => !document.getElementById("CBRIGHT_JQ").disabled);
  a.equal(await page.textContent("label[for=CBRIGHT_JQ]"), "Caption right");
  await page.click("#CBRIGHT_JQ");
  await labelIs(page, "LBLSTATE", "CbRight clicked: Checked=True");

  // The data-aware inputs show the first rows, disabled while browsing.
  a.match(await page.textContent("#LBLCUSTOMER"), /^customer 1 .+: stored active=[01]$/);
  a.match(await page.textContent("#LBLPRODUCT"), /^product 1 .+: stored discontinued=[01]$/);
  a.match(await page.textContent("#LBLORDER"), /^order 1: stored status=\w+$/);
  const active = (await stored(page, "LBLCUSTOMER")) === "1";
  const discontinued = (await stored(page, "LBLPRODUCT")) === "1";
  const status = await stored(page, "LBLORDER");
  a.equal(await checked(page, "CBACTIVE_JQ"), active);
  a.equal(await checked(page, "FCBDISCONTINUED_CHECKBOX"), discontinued);
  a.equal(await page.evaluate(() => $("input[name=RGSTATUS]:checked").next("label").text()), status);
  a.ok(await disabled(page, "CBACTIVE_JQ"));
  a.ok(await disabled(page, "FCBDISCONTINUED_CHECKBOX"));
  a.ok(await disabled(page, "RGSTATUS_INPUT_0"));

  // Edit enables them; the user's changes are in the database after Post.
  await page.click("#BTNEDIT_JQ");
  await idle(page);
  await page.waitForFunction(() => !document.getElementById("CBACTIVE_JQ").disabled &&
    !document.getElementById("FCBDISCONTINUED_CHECKBOX").disabled && !document.getElementById("RGSTATUS_INPUT_4").disabled);
  await page.click("#CBACTIVE_JQ");
  await page.click("#FCBDISCONTINUED_CHECKBOX");
  const choice = status === "cancelled" ? 0 : 4;
  await page.click(`#RGSTATUS_INPUT_${choice}`);
  await page.click("#BTNPOST_JQ");
  await idle(page);
  await labelIs(page, "LBLORDER", `order 1: stored status=${["new", "paid", "shipped", "delivered", "cancelled"][choice]}`);
  a.equal(await stored(page, "LBLCUSTOMER"), active ? "0" : "1");
  a.equal(await stored(page, "LBLPRODUCT"), discontinued ? "0" : "1");
  a.equal(await checked(page, "CBACTIVE_JQ"), !active);
  await page.waitForFunction(() => document.getElementById("CBACTIVE_JQ").disabled);

  // The record buttons move all three; Prior comes back to the changed rows.
  await page.click("#BTNNEXT_JQ");
  await idle(page);
  await page.waitForFunction(() => /^customer 2 /.test(document.getElementById("LBLCUSTOMER").textContent));
  a.match(await page.textContent("#LBLPRODUCT"), /^product 2 /);
  a.equal(await checked(page, "CBACTIVE_JQ"), (await stored(page, "LBLCUSTOMER")) === "1");
  await page.click("#BTNPRIOR_JQ");
  await idle(page);
  await page.waitForFunction(() => /^customer 1 /.test(document.getElementById("LBLCUSTOMER").textContent));
  a.equal(await checked(page, "CBACTIVE_JQ"), !active);
  a.equal(await checked(page, "FCBDISCONTINUED_CHECKBOX"), !discontinued);
}
