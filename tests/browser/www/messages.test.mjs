// The message libraries, plain and minified, on a static page: alertify with our extension (button
// order and focus, the prompt's input kind, log lines with an id that a click may not close,
// hideLogElement, labels merged, "$&" kept as text), noty (show, setText, setType, close), our
// freeow (classes, title and message, auto hide, click), SweetAlert (imageSize as an object, the
// confirm's callback) and our bubble pop-ups (the seven methods, the mouse words, the theme sheet).
export const server = { static: ["www/files", "tests/browser/www/pages"] };

export default async function (page, t) {
  const a = t.assert;
  for (const variant of ["", "?min"]) {
    await page.goto(t.url("/messages.html" + variant));
    await page.waitForFunction(() => document.readyState === "complete");

    // alertify: OK before Cancel with buttonReverse, the focus on Cancel, a password prompt.
    await page.evaluate(() => {
      alertify.set({ buttonReverse: true, buttonFocus: "cancel", promptInputType: "password", labels: { ok: "Yes $&" } });
      alertify.prompt("Name $& <b>bold</b>", function (e, str) { window.__prompt = [e, str]; }, "abc");
    });
    await page.waitForFunction(() => document.activeElement && document.activeElement.id === "alertify-text");
    const box = await page.evaluate(() => [$("#alertify .alertify-buttons").children().map(function () { return this.id; }).get(),
      $("#alertify-ok").text(), $("#alertify-cancel").text(), $("#alertify-text").attr("type"), $("#alertify-text").val(),
      $("#alertify .alertify-message").html()]);
    a.deepEqual(box, [["alertify-ok", "alertify-cancel"], "Yes $&", "Cancel", "password", "abc", "Name $&amp; <b>bold</b>"], variant);
    await page.fill("#alertify-text", "Ann");
    await page.click("#alertify-ok");
    a.deepEqual(await page.evaluate(() => window.__prompt), [true, "Ann"]);
    // The focus goes to Cancel of a confirmation; hideLogElement("alertify") closes it without its callback.
    await page.evaluate(() => { window.__c = "none"; alertify.confirm("Sure?", function (e) { window.__c = e; }); });
    await page.waitForFunction(() => document.activeElement && document.activeElement.id === "alertify-cancel");
    await page.evaluate(() => alertify.hideLogElement("alertify"));
    a.deepEqual(await page.evaluate(() => [$("#alertify").hasClass("alertify-hidden"), window.__c]), [true, "none"]);
    await page.evaluate(() => alertify.set({ buttonReverse: false, buttonFocus: "ok", promptInputType: "input" }));

    // Log lines: an id names the element; canClose false ignores clicks; wait 0 keeps it.
    await page.evaluate(() => {
      alertify.log("Kept", "success", 0, false, "LOG_A");
      alertify.log("Closable", "error", 0, true, "LOG_B");
    });
    await page.waitForSelector("#LOG_A.alertify-log-success.alertify-log-show");
    await page.click("#LOG_A");
    await page.click("#LOG_B");
    a.deepEqual(await page.evaluate(() => [$("#LOG_A").length, $("#LOG_B").length]), [1, 0]);
    await page.evaluate(() => alertify.hideLogElement("LOG_A"));
    a.equal(await page.evaluate(() => $("#LOG_A").length), 0);

    // noty: shown at its layout, text and type changed, closed.
    await page.evaluate(() => { window.__n = noty({ layout: "bottomLeft", type: "alert", text: "First" }); });
    await page.waitForSelector("#noty_bottomLeft_layout_container .noty_text");
    await page.waitForFunction(() => window.__n.shown);
    await page.evaluate(() => { window.__n.setText("Second \"quoted\""); window.__n.setType("error"); });
    a.deepEqual(await page.evaluate(() => [$("#noty_bottomLeft_layout_container .noty_text").text(), window.__n.options.type]),
      ["Second \"quoted\"", "error"]);
    await page.evaluate(() => window.__n.close());
    await page.waitForFunction(() => window.__n.closed === true && $("#noty_bottomLeft_layout_container").length === 0);

    // freeow: the box inside its container with its classes, title and message; a click removes it.
    await page.evaluate(() => $("#FREE").freeow("Title <i>x</i>", "Message", { classes: ["gray", "error"], autoHide: false,
      onClick: function () { window.__fclick = true; } }));
    const fr = await page.evaluate(() => { const b = $("#FREE .freeow-box"); return [b.length, b.hasClass("gray"), b.hasClass("error"),
      b.find("h2").html(), b.find("p").text(), $("#FREE").css("position")]; });
    a.deepEqual(fr, [1, true, true, "Title <i>x</i>", "Message", "fixed"]);
    await page.click("#FREE .freeow-box");
    await page.waitForFunction(() => $("#FREE .freeow-box").length === 0);
    a.equal(await page.evaluate(() => window.__fclick), true);
    await page.mouse.move(600, 10); // a pointer over the box holds it
    await page.evaluate(() => $("#FREE").freeow("Auto", "hides", { autoHideDelay: 100, hideDuration: 10 }));
    await page.waitForFunction(() => $("#FREE .freeow-box").length === 0);

    // SweetAlert: imageSize as an object sizes the picture; the confirm's callback gets true.
    await page.evaluate(() => swal({ title: "Pic", imageUrl: "/pixel200x100.png", imageSize: { width: 40, height: 30 },
      showCancelButton: true, animation: false }, function (isConfirm) { window.__swal = isConfirm; }));
    await page.waitForSelector(".sweet-alert.visible");
    a.deepEqual(await page.evaluate(() => [$(".sweet-alert .sa-custom").css("width"), $(".sweet-alert .sa-custom").css("height")]),
      ["40px", "30px"]);
    await page.click(".sweet-alert button.confirm");
    a.equal(await page.evaluate(() => window.__swal), true);

    // Bubble pop-ups: hovering shows the bubble above the element with its theme; leaving hides it.
    await page.evaluate(() => {
      window.__tip = [];
      $("#TIPA").CreateBubblePopup({ innerHtml: "<b>Tip</b> A", themeName: "green", themePath: "/css/jquerybubblepopup-theme/",
        openingSpeed: 0, closingSpeed: 0, hideElementId: ["CLOSER"],
        afterShown: function () { window.__tip.push("shown:" + this.id); }, afterHidden: function () { window.__tip.push("hidden:" + this.id); } });
    });
    await page.hover("#TIPA");
    await page.waitForFunction(() => window.__tip.length === 1);
    // The theme's sheet is linked when the bubble first shows; on a busy machine it can still be loading.
    await page.waitForFunction(() => {
      const l = document.querySelector("link[href='/css/jquerybubblepopup-theme/green.css']");
      return l && l.sheet && l.sheet.cssRules.length > 0;
    });
    const tip = await page.evaluate(() => { const b = $(".jquerybubblepopup:visible"); const i = $("#TIPA");
      return [b.length, b.find(".jquerybubblepopup-innerHtml").html(), b.hasClass("jquerybubblepopup-green"),
        b.offset().top + b.outerHeight() <= i.offset().top, $(".jquerybubblepopup-box", b).css("background-color"),
        $("link[href='/css/jquerybubblepopup-theme/green.css']").length]; });
    a.deepEqual(tip, [1, "<b>Tip</b> A", true, true, "rgb(226, 242, 218)", 1]);
    await page.mouse.move(5, 5);
    await page.waitForFunction(() => window.__tip.length === 2);
    a.deepEqual(await page.evaluate(() => window.__tip), ["shown:TIPA", "hidden:TIPA"]);
    // The server's operations: show, new content (saved), options, hide by a click elsewhere, remove.
    await page.evaluate(() => { $("#TIPA").ShowBubblePopup(); $("#TIPA").SetBubblePopupInnerHtml("New \"text\"", true);
      $("#TIPA").SetBubblePopupOptions({ position: "bottom" }); });
    const moved = await page.evaluate(() => { const b = $(".jquerybubblepopup:visible"); return [b.text(), b.offset().top > $("#TIPA").offset().top]; });
    a.deepEqual(moved, ["New \"text\"", true]);
    await page.click("#CLOSER");
    await page.waitForFunction(() => $(".jquerybubblepopup:visible").length === 0);
    // The hide-show words: the pointer entering hides, leaving shows.
    await page.evaluate(() => $("#TIPB").CreateBubblePopup({ innerHtml: "B", mouseOver: "hide\u201Dshow", mouseOut: "hide\u201Dshow",
      openingSpeed: 0, closingSpeed: 0, themePath: "/css/jquerybubblepopup-theme/" }));
    await page.hover("#TIPB");
    await page.mouse.move(5, 5);
    await page.waitForFunction(() => $(".jquerybubblepopup:visible").text() === "B");
    await page.evaluate(() => { $("#TIPB").ShowAllBubblePopups(); });
    a.equal(await page.evaluate(() => $(".jquerybubblepopup:visible").length), 2);
    await page.evaluate(() => { $("#TIPA").RemoveBubblePopup(); $("#TIPB").HideBubblePopup(); });
    await page.waitForFunction(() => $(".jquerybubblepopup").length === 1 && $(".jquerybubblepopup:visible").length === 0);
  }
}
