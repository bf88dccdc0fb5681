// The Slider page of the showcase: the arrow keys move the speed handle, its label shows the formatted
// text while it slides and the next callback reads the value; moving the price range raises its change
// handler, which counts the products in the range; choosing the third category moves its slider to 2
// and sliding to the top selects the last category; a callback sets a value and disables a slider;
// the labels show the values the server holds after a reload and after a callback set one;
// crafted posts change nothing and the page keeps working. Each handle reads as a slider named after its
// caption, with its value.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

/** Clicks a showcase button and answers the label's text once the callback is done. */
async function read(page, button = "BTNREAD") {
  await page.click(`#${button}_JQ`);
  await idle(page);
  return page.textContent("#LBLVALUES");
}

const sliderValue = (page, id) => page.evaluate((i) => $("#" + i).slider("value"), id);

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("dialog", (d) => { errors.push("dialog: " + d.message()); d.dismiss(); });
  await page.goto(t.url("/slider"));
  a.equal(await page.title(), "Slider");
  await page.waitForSelector("#SLSPEED.ui-slider");
  await idle(page);
  a.deepEqual(await page.evaluate(() => ["SLSPEED", "SLPRICE", "SLVERTICAL", "SLCATEGORY"].map(
    (id) => $("#" + id).hasClass("ui-slider"))), [true, true, true, true]);
  a.ok(await page.evaluate(() => $("#SLVERTICAL").hasClass("ui-slider-vertical")));
  a.equal(await sliderValue(page, "SLSPEED"), 50);
  a.match(await page.textContent("#LBLCOUNT"), /^\d+ products cost from 10 to 60$/);
  const before = Number((await page.textContent("#LBLCOUNT")).split(" ")[0]);

  // The arrow keys on the speed handle: the label follows while sliding, a callback reads the value.
  await page.focus("#SLSPEED .ui-slider-handle");
  for (let i = 0; i < 3; i++) await page.keyboard.press("ArrowRight");
  a.equal(await page.textContent("#LBLSPEED"), "Speed: 53 km/h");
  a.match(await read(page), /^speed=53 price=10,60 /);

  // The price range: its change handler counts the products between the two handles.
  await page.focus("#SLPRICE .ui-slider-handle >> nth=1");
  await page.keyboard.press("End");
  await idle(page);
  await page.waitForFunction(() => /cost from 10 to 100$/.test(document.getElementById("LBLCOUNT").textContent));
  a.equal(await page.textContent("#LBLPRICE"), "10 - 100");
  const after = Number((await page.textContent("#LBLCOUNT")).split(" ")[0]);
  a.ok(after >= before, `${after} products from 10 to 100, ${before} from 10 to 60`);
  a.match(await read(page), / price=10,100 /);

  // Read by a screen reader: each handle is a slider named after its caption (a range's as its from and its
  // to), with its bounds and its value as it stands now.
  a.deepEqual(await page.evaluate(() => $("#SLSPEED .ui-slider-handle, #SLPRICE .ui-slider-handle, #SLVERTICAL .ui-slider-handle")
    .map(function () {
      return [["role", "aria-label", "aria-valuemin", "aria-valuemax", "aria-valuenow", "aria-orientation"]
        .map((n) => this.getAttribute(n))];
    }).get()), [
    ["slider", "Speed", "0", "200", "53", "horizontal"],
    ["slider", "Unit price, from", "0", "100", "10", "horizontal"],
    ["slider", "Unit price, to", "0", "100", "100", "horizontal"],
    ["slider", "Vertical", "0", "100", "30", "vertical"]]);

  // The combo box and its slider, both ways.
  const count = await page.evaluate(() => document.getElementById("CBCATEGORY").options.length);
  a.equal(count, 8);
  await page.selectOption("#CBCATEGORY", { index: 2 });
  a.equal(await sliderValue(page, "SLCATEGORY"), 2);
  // The choice reaches the server before the slider moves on from it.
  a.match(await read(page), / category=2 price enabled$/);
  await page.focus("#SLCATEGORY .ui-slider-handle");
  await page.keyboard.press("End");
  a.equal(await page.evaluate(() => document.getElementById("CBCATEGORY").selectedIndex), count - 1);
  a.match(await read(page), new RegExp(` category=${count - 1} price enabled$`));

  // Slid to the top and reloaded: the handles and their labels show the values the server holds.
  await page.focus("#SLSPEED .ui-slider-handle");
  await page.keyboard.press("End");
  a.equal(await page.textContent("#LBLSPEED"), "Speed: 200 km/h");
  a.match(await read(page), /^speed=200 price=10,100 /);
  await t.settled();
  await page.reload();
  await page.waitForSelector("#SLSPEED.ui-slider");
  await idle(page);
  a.deepEqual(await page.evaluate(() => [$("#SLSPEED").slider("value"), $("#SLPRICE").slider("values")]), [200, [10, 100]]);
  a.deepEqual(await page.evaluate(() => [$("#LBLSPEED").text(), $("#LBLPRICE").text()]), ["Speed: 200 km/h", "10 - 100"]);
  // The combo box shows the category its slider was slid to, not the one chosen in it before.
  a.deepEqual(await page.evaluate(() => [$("#SLCATEGORY").slider("value"), document.getElementById("CBCATEGORY").selectedIndex]),
    [count - 1, count - 1]);

  // A callback moves the speed handle, and its label with it, and disables the price range.
  a.match(await read(page, "BTNSET"), /^speed=120 .* price disabled$/);
  a.equal(await sliderValue(page, "SLSPEED"), 120);
  a.equal(await page.textContent("#LBLSPEED"), "Speed: 120 km/h");
  a.ok(await page.evaluate(() => $("#SLPRICE").slider("option", "disabled") && $("#SLPRICE").hasClass("ui-slider-disabled")));

  // Crafted posts change nothing, and the page keeps working.
  for (const crafted of ["1,alert(1)", "abc", "</script><script>alert(1)</script>"]) {
    await page.evaluate((v) => ZQSetHiddenInputVal("SLSPEED_DATA", v), crafted);
    a.match(await read(page), /^speed=120 /, crafted);
  }
  await page.evaluate(() => ZQSetHiddenInputVal("SLSPEED_DATA", "77"));
  a.match(await read(page), /^speed=77 /);
  a.deepEqual(errors, []);
}
