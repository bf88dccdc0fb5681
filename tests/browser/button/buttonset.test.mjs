// The Button set page of the showcase: jQuery UI's buttonset on radio
// buttons, a check box and push buttons. A radio click moves the server's
// flags of its group only, the check box posts on and off, a push button's
// click runs its handler, Checked set in a handler moves the widget, a label
// with markup characters shows as text, a button locked during a callback
// is disabled, and crafted posts of the states change nothing.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

/// The label after the answer of the click just made.
async function flags(page, text) {
  await idle(page);
  await page.waitForFunction((t) => document.getElementById("LBLFLAGS").textContent === t, text);
}

/// A callback to the set posted by hand: one field marked changed, with the click of radio button 0
/// (its handler only reports; the browser never sees the answer).
async function craftedPost(page, name, value) {
  return page.evaluate(async ([n, v]) => {
    const enc = (s) => encodeURIComponent(s);
    const body = [
      "callback=" + enc("BTNSET.DoAjaxRequest"),
      "IW_FormName=" + enc(document.getElementById("IW_FormName").value),
      IW_TOKEN_FIELD + "=" + enc(IWToken()),
      enc(n) + "=" + enc(v),
      "IW_Changed=" + enc(n),
      "ajaxevent=" + enc("JQButtonSetOptions.Buttons.Items[0].OnClick"),
    ].join("&");
    const res = await fetch(GIWAppURL || location.pathname, {
      method: "POST",
      headers: { "Content-Type": "application/x-www-form-urlencoded; charset=UTF-8" },
      body,
    });
    return res.status;
  }, [name, value]);
}

const active = (page, id) =>
  page.evaluate((i) => document.querySelector(`label[for=${i}]`).classList.contains("ui-state-active"), id);
const checked = (page, id) => page.evaluate((i) => document.getElementById(i).checked, id);

export default async function (page, t) {
  await page.goto(t.url("/buttonset"));
  t.assert.equal(await page.title(), "Button set");
  await page.waitForSelector("#BTNSET.ui-buttonset");
  await idle(page);

  // The widgets and the states the server rendered.
  for (const id of ["BTNSET_0", "BTNSET_5"])
    t.assert.ok((await page.getAttribute(`label[for=${id}]`, "class")).includes("ui-button"), id);
  t.assert.ok((await page.getAttribute("#BTNSET_6", "class")).includes("ui-button"));
  t.assert.ok(await active(page, "BTNSET_0"));
  t.assert.ok(await active(page, "BTNSET_3"));
  t.assert.ok(!(await active(page, "BTNSET_1")));

  // A label with markup characters is text.
  const box = await page.$eval("label[for=BTNSET_5] .ui-button-text", (e) => [e.textContent, e.children.length]);
  t.assert.deepEqual(box, ["Don't <b>", 0]);

  // Radio 1 of group 0: its flag on, button 0 off, group 1 as it was.
  await page.click("label[for=BTNSET_1]");
  await flags(page, "clicked=1 checked=010100000");
  // The check box posts on, then off.
  await page.click("label[for=BTNSET_5]");
  await flags(page, "clicked=5 checked=010101000");
  await page.click("label[for=BTNSET_5]");
  await flags(page, "clicked=5 checked=010100000");
  // A push button's click runs its handler.
  await page.click("#BTNSET_6");
  await flags(page, "clicked=6 checked=010100000");

  // Crafted states change nothing; the next click still works.
  for (const [n, v] of [["BTNSET_G0", "7"], ["BTNSET_G0", "-1"], ["BTNSET_G0", "1x"], ["BTNSET_5", "ON"],
                        ["BTNSET_G0", "5"], ["BTNSET_G0", "4"], ["BTNSET_G1", "1"]])
    t.assert.equal(await craftedPost(page, n, v), 200, `${n}=${v}`);
  await page.click("#BTNSET_6");
  await flags(page, "clicked=6 checked=010100000");

  // Checked set in a handler moves the widget.
  await page.click("#BTNSET_7");
  await flags(page, "clicked=7 checked=001100000");
  await page.waitForFunction(() => document.getElementById("BTNSET_2").checked);
  t.assert.ok(await active(page, "BTNSET_2"));
  t.assert.ok(!(await checked(page, "BTNSET_1")));
  t.assert.ok(!(await active(page, "BTNSET_1")));

  // Another item locked during a callback.
  await page.click("#BTNSET_8");
  await flags(page, "clicked=8 checked=001100000");
  await page.waitForFunction(() => document.getElementById("BTNSET_5").disabled);
  t.assert.ok((await page.getAttribute("label[for=BTNSET_5]", "class")).includes("ui-state-disabled"));
  t.assert.equal(await page.textContent("#BTNSET_8 .ui-button-text"), "Unlock box");

  // Group 1 moves, group 0 keeps its choice.
  await page.click("label[for=BTNSET_4]");
  await flags(page, "clicked=4 checked=001010000");
  t.assert.ok(await checked(page, "BTNSET_2"));
}
