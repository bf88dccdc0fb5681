// The Colour pickers page of the showcase: the swatch shows its colour and opens the popup; a colour
// picked in the square and taken with OK, and one typed into the hexadecimal field, are posted as
// "#rrggbb", reach the server's OnSubmit and colour the sample region; the colour the server sets in
// a callback moves the popup and recolours the swatch; the flat picker picks by double click; a
// colour typed into the mini colours input and one picked on the inline wheel reach the server at the
// next callback; posted text that is no "#rrggbb" changes nothing.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

/** What the server holds, as its label shows it. */
async function state(page) {
  await idle(page);
  const text = await page.textContent("#LBLSTATE");
  const m = /^Swatch (\S*), flat (\S*), mini colours (\S*), inline (\S*)$/.exec(text);
  if (!m) throw new Error("unexpected state: " + text);
  return { swatch: m[1], flat: m[2], mini: m[3], inline: m[4] };
}

async function stateIs(page, field, value) {
  await idle(page);
  await page.waitForFunction(([f, v]) => {
    const m = /^Swatch (\S*), flat (\S*), mini colours (\S*), inline (\S*)$/.exec(document.getElementById("LBLSTATE").textContent);
    return m && { swatch: m[1], flat: m[2], mini: m[3], inline: m[4] }[f] === v;
  }, [field, value]);
}

const rgb = (hex) => "rgb(" + [1, 3, 5].map((i) => parseInt(hex.substr(i, 2), 16)).join(", ") + ")";
const background = (page, sel) => page.evaluate((s) => $(s).css("background-color"), sel);

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("dialog", (d) => { errors.push("dialog: " + d.message()); d.dismiss(); });
  await page.goto(t.url("/colorpicker"));
  a.equal(await page.title(), "Colour pickers");
  await page.waitForSelector("#CPFLAT .colorpicker_flat");
  await page.waitForSelector("#MCINLINE .minicolors-inline");
  await idle(page);

  // The swatch shows the server's colour with a pointer; nothing is open; the files are served.
  a.deepEqual(await state(page), { swatch: "#cc3300", flat: "#2e8b57", mini: "#3366cc", inline: "#ffcc00" });
  a.equal(await background(page, "#CPPOPUP"), rgb("#cc3300"));
  a.equal(await page.evaluate(() => $("#CPPOPUP").css("cursor")), "pointer");
  a.equal(await background(page, "#RGNSAMPLE"), rgb("#cc3300"));
  a.ok(await page.isHidden("#CPPOPUP_colorpicker"));
  for (const f of ["/css/ColorPicker/colorpicker.min.css", "/css/miniColors/jquery.minicolors.min.css"])
    a.equal((await page.request.get(t.url(f))).status(), 200, f);
  // The mini colours start from the server's colours: the input and the inline wheel.
  a.equal(await page.inputValue("#MCSWATCH_JQ"), "#3366cc");
  a.equal(await background(page, "#MCSWATCH .minicolors-swatch-color"), rgb("#3366cc"));
  a.equal(await page.evaluate(() => $("#MCINLINE_JQ").val()), "#ffcc00");

  // A click on the swatch opens the popup at the swatch's colour; a click in the square picks a new
  // colour, which OK posts: the server holds it, and the region and the swatch show it.
  await page.click("#CPPOPUP");
  await page.waitForSelector("#CPPOPUP_colorpicker", { state: "visible" });
  a.equal(await page.inputValue("#CPPOPUP_colorpicker .colorpicker_hex input"), "cc3300");
  await page.locator("#CPPOPUP_colorpicker .colorpicker_color").click({ position: { x: 120, y: 30 } });
  const picked = "#" + await page.inputValue("#CPPOPUP_colorpicker .colorpicker_hex input");
  a.match(picked, /^#[0-9a-f]{6}$/);
  a.notEqual(picked, "#cc3300");
  await page.click("#CPPOPUP_colorpicker .colorpicker_submit");
  await stateIs(page, "swatch", picked);
  a.ok(await page.isHidden("#CPPOPUP_colorpicker"));
  a.equal(await page.evaluate(() => $("input[name=CPPOPUP]").val()), picked);
  a.equal(await background(page, "#CPPOPUP"), rgb(picked));
  a.equal(await background(page, "#RGNSAMPLE"), rgb(picked));

  // Typed into the hexadecimal field and taken with Enter.
  await page.click("#CPPOPUP");
  await page.fill("#CPPOPUP_colorpicker .colorpicker_hex input", "1e90ff");
  await page.press("#CPPOPUP_colorpicker .colorpicker_hex input", "Enter");
  await stateIs(page, "swatch", "#1e90ff");
  a.equal(await background(page, "#RGNSAMPLE"), rgb("#1e90ff"));

  // The server sets blue in a callback: the swatch and the popup follow, and the next read says so.
  await page.click("#BTNBLUE_JQ");
  await stateIs(page, "swatch", "#0000ff");
  await page.waitForFunction(() => $("#CPPOPUP").css("background-color") === "rgb(0, 0, 255)");
  a.equal(await page.inputValue("#CPPOPUP_colorpicker .colorpicker_hex input"), "0000ff");
  await page.click("#BTNREAD_JQ");
  await stateIs(page, "swatch", "#0000ff");

  // The flat picker: the hue bar moves the colour, a double click picks it.
  await page.locator("#CPFLAT .colorpicker_hue").click({ position: { x: 10, y: 100 } });
  const flat = "#" + await page.inputValue("#CPFLAT .colorpicker_hex input");
  a.notEqual(flat, "#2e8b57");
  await page.locator("#CPFLAT .colorpicker_new_color").dblclick();
  await stateIs(page, "flat", flat);
  a.equal(await background(page, "#RGNSAMPLE"), rgb(flat));
  a.ok(await page.isVisible("#CPFLAT .colorpicker"));

  // A colour typed into the mini colours input, and one picked on the inline wheel, reach the
  // server at the next callback.
  await page.fill("#MCSWATCH_JQ", "");
  await page.type("#MCSWATCH_JQ", "#336699");
  await page.press("#MCSWATCH_JQ", "Tab");
  a.equal(await background(page, "#MCSWATCH .minicolors-swatch-color"), rgb("#336699"));
  await page.locator("#MCINLINE .minicolors-grid").click({ position: { x: 30, y: 75 } });
  await page.waitForFunction(() => $("input[name=MCINLINE_JQ_COLOR]").val() !== "");
  const wheel = await page.evaluate(() => $("input[name=MCINLINE_JQ_COLOR]").val());
  a.match(wheel, /^#[0-9a-f]{6}$/);
  await page.click("#BTNREAD_JQ");
  await stateIs(page, "mini", "#336699");
  a.equal((await state(page)).inline, wheel);

  // Posted text that is no "#rrggbb" changes nothing and runs nothing.
  for (const bad of ["');alert(1);//", "red", "#12345", "<img src=x onerror=alert(1)>"]) {
    await page.evaluate((v) => {
      $("input[name=CPPOPUP]").val(v); AddChangedControl("CPPOPUP");
      $("input[name=MCSWATCH_JQ_COLOR]").val(v); AddChangedControl("MCSWATCH_JQ_COLOR");
    }, bad);
    await page.click("#BTNREAD_JQ");
    await idle(page);
    a.deepEqual(await state(page), { swatch: "#0000ff", flat, mini: "#336699", inline: wheel });
  }

  a.deepEqual(errors, []);
}
