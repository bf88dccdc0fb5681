// The small plugins the desktop pages link (watermark, number format, clear button, popup box,
// image preview, masked input, icon classes): each used once, with its visible effect.
export const server = { static: ["www/files", "tests/browser/www/pages"] };

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/desktop.html?min"));
  await t.settled();

  // Watermark: a hint, never a value; HideAll/ShowAll and Unactivate/Activate.
  const wm = await page.evaluate(() => {
    $("#WM").watermark("Your name", { className: "wm" });
    const r = [$("#WM").attr("placeholder"), $("#WM").val(), $("#WM").hasClass("wm")];
    $.watermark.HideAll(); r.push($("#WM").attr("placeholder") || "none");
    $.watermark.ShowAll(); r.push($("#WM").attr("placeholder"));
    $("#WM").WatermarkUnactivate(); r.push($("#WM").attr("placeholder") || "none");
    $("#WM").WatermarkActivate(); r.push($("#WM").attr("placeholder"));
    return r;
  });
  a.deepEqual(wm, ["Your name", "", true, "none", "Your name", "none", "Your name"]);

  // Format: typing keeps a decimal with two places; autofix completes it on leaving.
  await page.evaluate(() => $("#NUM").format({ type: "decimal", precision: 2, decimal: ",", allow_negative: true, autofix: true }));
  await page.fill("#NUM", "");
  await page.type("#NUM", "-12a,345");
  a.equal(await page.inputValue("#NUM"), "-12,34");
  await page.fill("#NUM", "");
  await page.type("#NUM", "7,");
  await page.focus("#WM");
  a.equal(await page.inputValue("#NUM"), "7,00");

  // Clear button: shown while there is text; a click empties the input.
  const clr = await page.evaluate(() => {
    $("#CLR").inputClearBtn({ onClear: function () { window.__cleared = this.id; } });
    return [$("#CLR").data("button").isVisible(), typeof $("#CLR").data("inputMethods").adjustPosition];
  });
  a.deepEqual(clr, [true, "function"]);
  await page.click(".zq-input-clear-btn");
  a.deepEqual(await page.evaluate(() => [$("#CLR").val(), window.__cleared, $("#CLR").data("button").isVisible()]),
    ["", "CLR", false]);

  // Popup box: opens below the control on a click, closes from its close link.
  await page.evaluate(() => $("#POPCTL").popupbox({ popboxElem: "#POPBOX", control: "POPCTL", popboxWidth: 120,
    positionOptions: { my: "left top", at: "left bottom", collision: "none" },
    onOpen: () => { window.__pb = "open"; }, onClose: () => { window.__pb = "closed"; } }));
  a.equal(await page.isVisible("#POPBOX"), false);
  await page.click("#POPCTL");
  const pb = await page.evaluate(() => {
    const c = $("#POPCTL"), b = $("#POPBOX");
    return { shown: b.is(":visible"), below: Math.round(b.offset().top) === Math.round(c.offset().top + c.outerHeight()),
      width: b.width(), style: b.css("color"), state: window.__pb };
  });
  a.deepEqual(pb, { shown: true, below: true, width: 120, style: "rgb(0, 0, 0)", state: "open" });
  await page.click("#POPBOX .closepopbox");
  await page.waitForSelector("#POPBOX", { state: "hidden" });
  a.equal(await page.evaluate(() => window.__pb), "closed");

  // Image preview: hovering the link shows its picture beside the cursor.
  // Started twice on the same link, it shows one preview per hover.
  await page.evaluate(() => {
    window.__shown = 0;
    for (let i = 0; i < 2; i++) $("#prevlink").imgPreview({ imgCSS: { width: 50 }, onShow: () => window.__shown++ });
  });
  await page.hover("#prevlink");
  await page.waitForSelector("#imgPreviewContainer img", { state: "visible" });
  a.match(await page.getAttribute("#imgPreviewContainer img", "src"), /pixel200x100\.png$/);
  a.equal(await page.evaluate(() => window.__shown), 1);
  await page.mouse.move(0, 0);
  await page.waitForSelector("#imgPreviewContainer", { state: "hidden" });

  // Masked input (1.3.1 calls): mask, definitions, unmask.
  await page.evaluate(() => { $.mask.definitions["h"] = "[A-Fa-f0-9]"; $("#MASK").mask("99-hh"); });
  await page.click("#MASK");
  // The plug-in places the caret from a short timer after focus; a later page
  // timer fires after it, so the typing starts at the caret it chose.
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
  await page.keyboard.type("12zAf");
  a.equal(await page.inputValue("#MASK"), "12-Af");
  await page.evaluate(() => $("#MASK").unmask());

  // Icon classes: a glyph from the icon font, white where asked.
  const icons = await page.evaluate(() => document.fonts.ready.then(() => [1, 2].map((i) => {
    const el = document.getElementById("icon" + i), s = getComputedStyle(el), b = getComputedStyle(el, ":before");
    return [s.fontFamily.replace(/"/g, ""), s.color, b.content !== "none" && b.content !== ""];
  })));
  a.deepEqual(icons, [["Glyphicons Halflings", "rgb(255, 255, 255)", true], ["Glyphicons Halflings", "rgb(51, 51, 51)", true]]);
}
