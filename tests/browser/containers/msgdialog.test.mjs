// The Message dialog page of the showcase: message dialogs made in a callback answer their pressed button in a
// later request. An information message with no handler goes with one request (its picture loads); Yes on
// "Delete order" sends exactly two requests, the handler gets 6 and the order's data, then the element, its
// hidden inputs and the component are gone; the close icon reports 2 the same way; the confirmation stands at
// 100,100 and its closure answers; a forged "res=6" on an OK-only dialog delivers 1; a repeated second
// callback or button event runs no handler; a failing handler leaves the dialog usable (its button, Escape and
// the close icon close it); the long text sizes itself; the custom kind has no picture; the extended dialog is
// maximized and restored by the server.
import { call, idle, labelIs, labelMatches } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const DLG = "IWZQMSGDIALOG";

/** What the browser shows of the message dialog. */
const shown = (page) => page.evaluate((id) => {
  const d = $("#" + id);
  if (!d.length || !d.data("dialog")) return null;
  const w = d.dialog("widget");
  return {
    open: d.dialog("isOpen"), title: w.find(".ui-dialog-title").text(), text: $("#" + id + "LABEL").text(),
    buttons: w.find(".ui-dialog-buttonset button").map(function () { return $(this).text(); }).get().join(","),
    img: $("#" + id + "IMAGE img").length, focused: document.activeElement && document.activeElement.id,
  };
}, DLG);

/** Whether the dialog's element, box and hidden inputs are gone from the page. */
const gone = (page) => page.evaluate((id) => !document.getElementById(id) && !$(".ui-dialog").filter(function () {
  return $(this).find("#" + id).length > 0;
}).length && !$("input[name^='" + id + "_']").length && !$(".ui-widget-overlay").length, DLG);

async function opened(page, button) {
  await page.click(button);
  await page.waitForFunction((id) => window.$ && $("#" + id).data("dialog") && $("#" + id).dialog("isOpen"), DLG);
  await idle(page);
}

export default async function (page, t) {
  const a = t.assert;
  // Every callback the page sends, by its callback name.
  const sent = [];
  page.on("request", (r) => {
    const m = /(?:^|&)callback=([^&]*)/.exec(r.postData() || "");
    if (m) sent.push(decodeURIComponent(m[1].replace(/\+/g, " ")));
  });
  const errors = [];
  await page.goto(t.url("/messagedialog"));
  a.equal(await page.title(), "Message dialog");
  await page.waitForFunction(() => window.$ && $("#DLGEX").data("dialog-extend"));
  await page.evaluate(() => { window.IWOnCallbackError = (m) => window.__zqErrors.push(m); window.__zqErrors = []; });
  await idle(page);
  // The extended dialog's text fits its content area, which therefore never scrolls (a scrolling area would need a
  // Tab stop of its own).
  a.deepEqual(await page.evaluate(() => {
    const c = $("#DLGEX")[0];
    return [c.scrollWidth <= c.clientWidth, c.scrollHeight <= c.clientHeight];
  }), [true, true]);

  // An information message without a handler: its picture loads; OK closes it with one request.
  await opened(page, "#BTNINFO_JQ");
  a.deepEqual(await shown(page), { open: true, title: "Information", text: "The order list was saved.",
    buttons: "OK", img: 1, focused: DLG + "_0" });
  await page.waitForFunction((id) => $("#" + id + "IMAGE img")[0].complete, DLG);
  a.deepEqual(await page.evaluate((id) => {
    const img = $("#" + id + "IMAGE img")[0];
    return [img.naturalWidth, img.naturalHeight, /\.png(\?|$)/.test(img.src), /mtInformation/.test(img.src)];
  }, DLG), [32, 32, true, true]);
  sent.length = 0;
  await page.click(`#${DLG}_0`);
  await page.waitForFunction(() => !document.getElementById("IWZQMSGDIALOG"));
  await idle(page);
  a.deepEqual(sent, [DLG + ".DoAjaxRequest"]);
  a.ok(await gone(page));

  // Yes/No/Cancel about an order: No is focused; Yes sends exactly two requests, the handler gets 6 and the data.
  // The name comes again: the server no longer holds the first dialog.
  await opened(page, "#BTNDELETE_JQ");
  const asked = await shown(page);
  a.equal(asked.buttons, "Yes,No,Cancel");
  a.equal(asked.focused, DLG + "_1");
  a.equal(asked.title, "Confirm");
  const order = /^Delete order (\d+) of (.+)\?$/.exec(asked.text);
  a.ok(order, asked.text);
  a.equal(await page.evaluate((id) => $("#" + id + "LABEL b").length, DLG), 1);
  sent.length = 0;
  await page.click(`#${DLG}_0`);
  await labelIs(page, "LBLRESULT", `Result 6 (Yes) for order ${order[1]} of ${order[2]}`);
  await page.waitForFunction(() => !document.getElementById("IWZQMSGDIALOG"));
  await idle(page);
  a.deepEqual(sent, [DLG + ".DoAjaxRequest", DLG + ".DoDialogProcess"]);
  a.ok(await gone(page));

  // A repeated second callback or button event runs no handler and raises nothing.
  await page.evaluate(() => $("#LBLRESULT").text("untouched"));
  await call(page, DLG + ".DoDialogProcess", "&res=7");
  await call(page, DLG + ".DoAjaxRequest", "&ajaxevent=JQDialogOptions.Buttons.Items[1].OnClick");
  a.equal(await page.textContent("#LBLRESULT"), "untouched");

  // The close icon reports 2 (Cancel) through the same two requests.
  await opened(page, "#BTNDELETE_JQ");
  sent.length = 0;
  await page.click(`#${DLG} >> xpath=.. >> .ui-dialog-titlebar-close`);
  await labelIs(page, "LBLRESULT", `Result 2 (Cancel) for order ${order[1]} of ${order[2]}`);
  await page.waitForFunction(() => !document.getElementById("IWZQMSGDIALOG"));
  await idle(page);
  a.deepEqual(sent, [DLG + ".DoAjaxRequest", DLG + ".DoDialogProcess"]);
  a.ok(await gone(page));

  // A confirmation at 100,100 with a closure.
  await opened(page, "#BTNCONFIRM_JQ");
  a.deepEqual(await page.evaluate((id) => {
    const w = $("#" + id).dialog("widget");
    return [Math.round(w.offset().left), Math.round(w.offset().top), $(".ui-widget-overlay").length];
  }, DLG), [100, 100, 1]);
  await page.click(`#${DLG}_1`);
  await labelIs(page, "LBLRESULT", "Closure: Cancel from IWZQMsgDialog");
  await page.waitForFunction(() => !document.getElementById("IWZQMSGDIALOG"));

  // A forged result on an OK-only dialog: the server delivers the OK it kept.
  await page.route("**/*", async (route) => {
    const body = route.request().postData() || "";
    if (body.includes("callback=" + DLG + ".DoDialogProcess")) {
      await route.continue({ postData: body.replace("res=1", "res=6") });
    } else {
      await route.continue();
    }
  });
  await opened(page, "#BTNNOTIFY_JQ");
  await page.click(`#${DLG}_0`);
  await labelIs(page, "LBLRESULT", "Notified: 1");
  await page.unroute("**/*");
  await page.waitForFunction(() => !document.getElementById("IWZQMSGDIALOG"));

  // A failing handler: the error is reported, the dialog stays and is usable again (its button enabled, the
  // Escape key on); its OK button, the Escape key or the title bar's close closes it.
  for (const way of ["ok", "escape", "close icon"]) {
    await opened(page, "#BTNFAILING_JQ");
    await page.click(`#${DLG}_0`);
    await labelIs(page, "LBLRESULT", "Handler ran and failed");
    await page.waitForFunction(() => window.__zqErrors.length > 0);
    a.match((await page.evaluate(() => window.__zqErrors))[0], /The handler failed on purpose/);
    await page.evaluate(() => { window.__zqErrors = []; });
    a.equal((await shown(page)).open, true, way);
    a.deepEqual(await page.evaluate((id) => [$("#" + id + "_0").button("option", "disabled"),
      $("#" + id + "_0").is(":disabled"), $("#" + id).dialog("option", "closeOnEscape")], DLG), [false, false, true], way);
    if (way === "ok") await page.click(`#${DLG}_0`);
    else if (way === "escape") await page.press(`#${DLG}_0`, "Escape");
    else await page.click(`#${DLG} >> xpath=.. >> .ui-dialog-titlebar-close`);
    await page.waitForFunction(() => !document.getElementById("IWZQMSGDIALOG"));
    await idle(page);
    a.ok(await gone(page), way);
    a.equal(await page.textContent("#LBLRESULT"), "Handler ran and failed", "the result is not delivered again");
  }

  // The long text sizes itself; the dialog's height follows it.
  await opened(page, "#BTNLONG_JQ");
  a.deepEqual(await page.evaluate((id) => {
    const l = $("#" + id + "LABEL");
    return [l.hasClass("ui-dialog-label-autosize"), $("#" + id).dialog("option", "height"),
      $("#" + id).height() >= l.outerHeight(), l.height() > 60];
  }, DLG), [true, "auto", true, true]);
  await page.click(`#${DLG}_0`);
  await page.waitForFunction(() => !document.getElementById("IWZQMSGDIALOG"));

  // The custom kind: no picture, the label at the left.
  await opened(page, "#BTNCUSTOM_JQ");
  const custom = await shown(page);
  a.equal(custom.img, 0);
  a.equal(custom.buttons, "Close");
  a.equal(custom.title, "IWZQJQ showcase");
  a.equal(await page.evaluate((id) => $("#" + id + "LABEL").css("left"), DLG), "8px");
  await page.click(`#${DLG}_0`);
  await page.waitForFunction(() => !document.getElementById("IWZQMSGDIALOG"));

  // The extended dialog: the server maximizes it to fill the window, and restores the box.
  const box = () => page.evaluate(() => {
    const w = $("#DLGEX").dialog("widget");
    return { state: $("#DLGEX").dialogExtend("state"), width: Math.round(w.outerWidth()), left: Math.round(w.offset().left),
      top: Math.round(w.offset().top), win: $(window).width() };
  });
  const before = await box();
  a.equal(before.state, "normal");
  await page.click("#DLGEX_0");
  await labelIs(page, "LBLRESULT", "Extended dialog maximized");
  const max = await box();
  a.equal(max.state, "maximized");
  a.ok(max.width >= max.win - 10, JSON.stringify(max));
  await page.click("#DLGEX_1");
  await labelIs(page, "LBLRESULT", "Extended dialog restored");
  const back = await box();
  a.deepEqual([back.state, back.width, back.left, back.top], ["normal", before.width, before.left, before.top]);

  a.deepEqual(await page.evaluate(() => window.__zqErrors), errors);
  await t.settled();
}
