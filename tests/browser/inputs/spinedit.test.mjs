// The Spin edit page of the showcase: the buttons and the arrow keys change the number and the next
// callback's Value reads it; a range changed in a callback keeps the spinner inside it; increments and
// decrements queued by the server take effect; disabled and enabled again in callbacks; a Value outside
// the range set by a handler is refused with its message while the page keeps working; the price reads
// with its own decimal comma, also with the euro sign's blank left out, and a number with the field's own
// thousands separator ("1.234,50", "1,234") is that number, in the browser and on the server; a text that
// is no number gives way to the last number shown in the browser and is refused by the server, never read
// as 0; the data-aware spin edit writes products.in_stock on Post.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

const value = (page, id) => page.evaluate((i) => document.getElementById(i).value, id);

/** Clicks a showcase button and answers the label's text once the callback is done. */
async function click(page, button, label = "LBLVALUE") {
  await page.click(`#${button}_JQ`);
  await idle(page);
  return page.textContent("#" + label);
}

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(t.url("/spinedit"));
  a.equal(await page.title(), "Spin edit");
  await page.waitForSelector("#SPQUANTITYINNER.ui-spinner-box");
  await idle(page);
  a.deepEqual(await page.evaluate(() => [$("#SPQUANTITY").hasClass("ui-spinner-container"),
    $("#SPQUANTITY .ui-spinner-up .ui-icon-triangle-1-n").length, $("#SPQUANTITY .ui-spinner-down").length]),
  [true, 1, 1]);
  a.equal(await value(page, "SPQUANTITYINNER"), "1");
  a.equal(await value(page, "SPPRICEINNER"), "\u20ac 12,50");

  // The up button and the arrow key; the next callback reads the number.
  await page.click("#SPQUANTITY .ui-spinner-up");
  a.equal(await value(page, "SPQUANTITYINNER"), "2");
  await page.focus("#SPQUANTITYINNER");
  await page.keyboard.press("ArrowUp");
  a.equal(await value(page, "SPQUANTITYINNER"), "3");
  a.equal(await click(page, "BTNREAD"), "Quantity=3 Price=12.5");

  // A range changed in a callback: the value comes inside it and the spinner stops at the new maximum.
  a.equal(await click(page, "BTNRANGE"), "Quantity range 5 to 20");
  await page.waitForFunction(() => document.getElementById("SPQUANTITYINNER").value === "5");
  await page.focus("#SPQUANTITYINNER");
  await page.keyboard.press("PageUp");
  a.equal(await value(page, "SPQUANTITYINNER"), "15");
  await page.keyboard.press("PageUp");
  await page.keyboard.press("ArrowUp");
  a.equal(await value(page, "SPQUANTITYINNER"), "20");
  a.equal(await click(page, "BTNREAD"), "Quantity=20 Price=12.5");

  // Increments and decrements the server queues.
  await click(page, "BTNDOWN");
  await click(page, "BTNDOWN");
  a.equal(await value(page, "SPQUANTITYINNER"), "18");
  await click(page, "BTNUP");
  a.equal(await value(page, "SPQUANTITYINNER"), "19");
  a.equal(await click(page, "BTNREAD"), "Quantity=19 Price=12.5");

  // Disabled in a callback: no spinning; enabled again: the buttons work.
  await click(page, "BTNTOGGLE");
  await page.waitForFunction(() => document.getElementById("SPQUANTITYINNER").disabled);
  a.ok(await page.evaluate(() => $("#SPQUANTITY .ui-spinner-buttons").hasClass("ui-state-disabled")));
  await page.click("#SPQUANTITY .ui-spinner-up", { force: true });
  a.equal(await value(page, "SPQUANTITYINNER"), "19");
  await click(page, "BTNTOGGLE");
  await page.waitForFunction(() => !document.getElementById("SPQUANTITYINNER").disabled);
  a.ok(!(await page.evaluate(() => $("#SPQUANTITY .ui-spinner-buttons").hasClass("ui-state-disabled"))));
  await page.click("#SPQUANTITY .ui-spinner-up");
  a.equal(await value(page, "SPQUANTITYINNER"), "20");

  // A value outside the range set by a handler is refused; the number stays and the page keeps working.
  a.equal(await click(page, "BTNTOOBIG"), 'Refused: The value must be between "5" and "20"');
  a.equal(await value(page, "SPQUANTITYINNER"), "20");
  await page.focus("#SPQUANTITYINNER");
  await page.keyboard.press("ArrowDown");
  a.equal(await click(page, "BTNREAD"), "Quantity=19 Price=12.5");

  // The price reads with its own decimal comma; letters cannot be typed.
  await page.fill("#SPPRICEINNER", "");
  await page.click("#SPPRICEINNER");
  await page.keyboard.type("7x,75");
  await page.press("#SPPRICEINNER", "Tab");
  a.equal(await value(page, "SPPRICEINNER"), "\u20ac 7,75");
  a.equal(await click(page, "BTNREAD"), "Quantity=19 Price=7.75");

  // The euro sign without its blank (deleted, pasted so, or after the number) still marks the number beside
  // it; a negative price comes up to the minimum 0.
  const keys = (...k) => async () => { for (const key of k) await page.keyboard.press(key); };
  const paste = (text) => async () => {
    await page.keyboard.press("Control+A");
    await page.keyboard.insertText(text);
  };
  for (const [label, edit, typed, shown, read] of [
    ["blank deleted", keys("Home", "ArrowRight", "Delete"), "\u20ac7,75", "\u20ac 7,75", "7.75"],
    ["pasted without the blank", paste("\u20ac8,25"), "\u20ac8,25", "\u20ac 8,25", "8.25"],
    ["sign after the number", paste("8,5 \u20ac"), "8,5 \u20ac", "\u20ac 8,50", "8.5"],
    ["negative", paste("-3"), "-3", "\u20ac 0,00", "0"],
    ["thousands separator", paste("1.234,50"), "1.234,50", "\u20ac 1234,50", "1234.5"],
    ["thousands separator typed", keys("Control+A", ..."2.345,75"), "2.345,75", "\u20ac 2345,75", "2345.75"],
    ["no number: the last number stays", paste("abc"), "abc", "\u20ac 2345,75", "2345.75"],
    ["groups not in threes: no number", paste("1.23,4"), "1.23,4", "\u20ac 2345,75", "2345.75"],
  ]) {
    await page.click("#SPPRICEINNER");
    await edit();
    const before = await value(page, "SPPRICEINNER");
    await page.press("#SPPRICEINNER", "Tab");
    a.deepEqual([before, await value(page, "SPPRICEINNER"), await click(page, "BTNREAD")],
      [typed, shown, `Quantity=19 Price=${read}`], label);
  }
  // The quantity's thousands separator is ","; 1234 comes down to the maximum 20.
  await page.click("#SPQUANTITYINNER");
  await paste("1,234")();
  await page.press("#SPQUANTITYINNER", "Tab");
  a.deepEqual([await value(page, "SPQUANTITYINNER"), await click(page, "BTNREAD")],
    ["20", "Quantity=20 Price=2345.75"]);

  // The server reads a posted text as the spinner does, and refuses one that is no number.
  for (const [posted, read] of [["\u20ac 9.876,50", "Quantity=20 Price=9876.5"],
    ["abc", "Refused: 'abc' is not a valid number"], ["\u20ac 5,25", "Quantity=20 Price=5.25"]]) {
    await page.evaluate((v) => { $("#SPPRICEINNER").val(v); AddChangedControl("SPPRICEINNER"); }, posted);
    a.equal(await click(page, "BTNREAD"), read, posted);
  }

  // The data-aware spin edit: disabled while browsing, Edit enables it, Post writes the row.
  a.match(await page.textContent("#LBLSTORED"), /^product 1: stored in_stock=\d+$/);
  const stock = Number((await page.textContent("#LBLSTORED")).replace(/^.*=/, ""));
  a.equal(await value(page, "SPSTOCKINNER"), String(stock));
  a.ok(await page.evaluate(() => document.getElementById("SPSTOCKINNER").disabled));
  await click(page, "BTNEDIT");
  await page.waitForFunction(() => !document.getElementById("SPSTOCKINNER").disabled);
  await page.click("#SPSTOCK .ui-spinner-up");
  await page.click("#SPSTOCK .ui-spinner-up");
  a.equal(await click(page, "BTNPOST", "LBLSTORED"), `product 1: stored in_stock=${stock + 2}`);

  a.deepEqual(errors, []);
}
