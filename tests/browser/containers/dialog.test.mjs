// The Dialog page of the showcase: a callback opens the dialog at its own place, its title shows the
// caption beside its icon (not the markup); typed text reaches the server with OK (the button as Sender),
// the close icon makes the server's Visible false and runs OnClose (so does the close that follows OK or Cancel, with
// no alert), a drag and a resize by the grip reach the server's bounds; the action bound to Save is disabled in a callback; Help hidden by the server stays
// hidden after a full render; the modal dialog stands above its overlay at its zIndex; a forged position
// changes nothing; a caption and a picture address full of quotes and a script end show as they are.
import { idle, labelIs, labelMatches } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

/** What the browser shows of the company dialog. */
const shown = (page) => page.evaluate(() => {
  const w = $("#DLGCOMPANY").dialog("widget");
  return {
    open: $("#DLGCOMPANY").dialog("isOpen"),
    title: w.find(".ui-dialog-title").text(),
    buttons: w.find(".ui-dialog-buttonset button").map(function () {
      return this.id + ":" + $(this).text() + ($(this).css("display") === "none" ? ":hidden" : "") +
        ($(this).button("option", "disabled") ? ":disabled" : "");
    }).get().join(","),
  };
});

async function openDialog(page) {
  await page.click("#BTNOPEN_JQ");
  await page.waitForFunction(() => $("#DLGCOMPANY").dialog("isOpen"));
  await labelMatches(page, "LBLSTATE", "^visible at ");
}

export default async function (page, t) {
  const a = t.assert;
  // A refused event would show the browser's alert: there is none.
  const alerts = [];
  page.on("dialog", (d) => { alerts.push(d.message()); d.dismiss().catch(() => {}); });
  await page.goto(t.url("/dialog"));
  a.equal(await page.title(), "Dialog");
  await page.waitForFunction(() => window.$ && $("#DLGCOMPANY").data("dialog"));
  await idle(page);

  // Closed at first; the three inputs stay in the submit form while the box lives in the body.
  a.equal((await shown(page)).open, false);
  a.equal(await page.textContent("#LBLSTATE"), "closed at 80,320 size 380x200");
  a.deepEqual(await page.evaluate(() => ["VISIBLE", "POS", "SIZE"].map((s) =>
    $("#SubmitForm input[name=DLGCOMPANY_" + s + "]").length)), [1, 1, 1]);

  // A callback opens it at its place: the caption (no markup) beside the icon, four buttons.
  await openDialog(page);
  a.deepEqual(await shown(page), {
    open: true, title: "Customer",
    buttons: "DLGCOMPANY_0:OK,DLGCOMPANY_1:Cancel,DLGCOMPANY_2:Save,DLGCOMPANY_3:Help",
  });
  a.deepEqual(await page.evaluate(() => {
    const w = $("#DLGCOMPANY").dialog("widget");
    return { icon: w.find(".ui-dialog-title #DLGCOMPANY_TITLEIMG.ui-icon-person").length,
      left: Math.round(w.offset().left - $(window).scrollLeft()), top: Math.round(w.offset().top - $(window).scrollTop()),
      inForm: $.contains(document.getElementById("SubmitForm"), w[0]) };
  }), { icon: 1, left: 80, top: 320, inForm: false });
  a.equal(await page.textContent("#LBLSTATE"), "visible at 80,320 size 380x200");

  // Typed text reaches the server with OK, whose handler gets the button; the dialog closes.
  const company = "Acme & Sons \"East\" <Ltd>";
  await page.fill("#EDCOMPANY input", company);
  await page.click("#DLGCOMPANY_0");
  await labelIs(page, "LBLCOMPANY", company);
  // The widget's close event that follows the server's close is taken: OnClose runs, no alert.
  await labelIs(page, "LBLSAID", "OK pressed (OK), then OnClose ran");
  await page.waitForFunction(() => !$("#DLGCOMPANY").dialog("isOpen"));
  a.equal(await page.textContent("#LBLSTATE"), "closed at 80,320 size 380x200");
  await openDialog(page);
  await page.click("#DLGCOMPANY_1");
  await labelIs(page, "LBLSAID", "Cancel pressed, then OnClose ran");
  await page.waitForFunction(() => !$("#DLGCOMPANY").dialog("isOpen"));
  await idle(page);
  a.deepEqual(alerts, []);

  // The close icon: Visible false on the server, OnClose ran.
  await openDialog(page);
  await page.click("#DLGCOMPANY >> xpath=.. >> .ui-dialog-titlebar-close");
  await labelIs(page, "LBLSAID", "OnClose ran");
  await labelIs(page, "LBLSTATE", "closed at 80,320 size 380x200");

  // A drag of the title bar reaches the server's bounds.
  await openDialog(page);
  const bar = await page.locator("#DLGCOMPANY >> xpath=.. >> .ui-dialog-titlebar").boundingBox();
  await page.mouse.move(bar.x + 60, bar.y + bar.height / 2);
  await page.mouse.down();
  await page.mouse.move(bar.x + 80, bar.y + bar.height / 2 + 15, { steps: 4 });
  await page.mouse.move(bar.x + 100, bar.y + bar.height / 2 + 30, { steps: 4 });
  await page.mouse.up();
  await labelIs(page, "LBLSAID", "Moved or resized");
  await labelIs(page, "LBLSTATE", "visible at 120,350 size 380x200");

  // A resize by the grip (real mouse steps on the south-east handle) reaches the server's bounds. The
  // handle sticks out of the box, whose rounded corner clips it: it is grabbed by its visible inner part.
  const grip = await page.locator("#DLGCOMPANY >> xpath=.. >> .ui-resizable-se").boundingBox();
  const gx = grip.x + 3, gy = grip.y + 3;
  a.equal(await page.evaluate(([x, y]) => $(document.elementFromPoint(x, y)).is(".ui-resizable-se"), [gx, gy]), true);
  await page.mouse.move(gx, gy);
  await page.mouse.down();
  for (let i = 1; i <= 6; i++) await page.mouse.move(gx + 10 * i, gy + 5 * i);
  await page.mouse.up();
  await labelMatches(page, "LBLSTATE", "^visible at 120,350 size (?!380x200)");
  const size = await page.evaluate(() => ["width", "height"].map((k) => Math.trunc($("#DLGCOMPANY").dialog("option", k))));
  a.ok(size[0] >= 430 && size[1] > 200, JSON.stringify(size));
  a.equal(await page.textContent("#LBLSTATE"), `visible at 120,350 size ${size[0]}x${size[1]}`);

  // The action bound to Save runs on a click; disabled by "Toggle action" in a callback.
  await page.click("#DLGCOMPANY_2");
  await labelIs(page, "LBLSAID", "Save ran its action");
  await page.click("#BTNTOGGLE_JQ");
  await labelIs(page, "LBLSAID", "Save disabled");
  a.match((await shown(page)).buttons, /DLGCOMPANY_2:Save:disabled/);

  // Help hidden by the server, then a full render: still hidden, Save still disabled.
  await page.click("#BTNHELP_JQ");
  await labelIs(page, "LBLSAID", "Help hidden");
  a.match((await shown(page)).buttons, /DLGCOMPANY_3:Help:hidden/);
  await page.reload();
  await page.waitForFunction(() => window.$ && $("#DLGCOMPANY").data("dialog"));
  await idle(page);
  a.deepEqual(await shown(page), {
    open: true, title: "Customer",
    buttons: "DLGCOMPANY_0:OK,DLGCOMPANY_1:Cancel,DLGCOMPANY_2:Save:disabled,DLGCOMPANY_3:Help:hidden",
  });

  // The modal dialog: above its overlay, at its zIndex or higher.
  await page.click("#BTNMODAL_JQ");
  await page.waitForFunction(() => $("#DLGMODAL").dialog("isOpen"));
  const modal = await page.evaluate(() => ({
    z: +$("#DLGMODAL").dialog("widget").css("z-index"), overlay: +$(".ui-widget-overlay").css("z-index"),
    overlays: $(".ui-widget-overlay").length, fixed: $(".ui-widget-overlay").css("position"),
  }));
  a.ok(modal.z > 3000 && modal.overlay === modal.z - 1 && modal.overlays === 1, JSON.stringify(modal));
  a.equal(modal.fixed, "fixed");
  await page.click("#DLGMODAL_0");
  await labelIs(page, "LBLSAID", "Modal dialog done");
  await page.waitForFunction(() => !$("#DLGMODAL").dialog("isOpen") && !$(".ui-widget-overlay").length);

  // A forged position (not a number, too big) changes nothing.
  const before = await page.textContent("#LBLSTATE");
  await page.evaluate(() => {
    $("input[name=DLGCOMPANY_POS]").val("left=1e400,top=abc");
    AddChangedControl("DLGCOMPANY_POS");
    $("input[name=DLGCOMPANY_SIZE]").val("height=99999999999,width=nan");
    AddChangedControl("DLGCOMPANY_SIZE");
  });
  await page.click("#BTNOPEN_JQ");
  await labelIs(page, "LBLSAID", "Opened by the server");
  a.equal(await page.textContent("#LBLSTATE"), before);

  // A caption and a picture address with quotes and a script end: shown as they are, no script error.
  await page.click("#BTNTRICKY_JQ");
  await labelIs(page, "LBLSAID", "Tricky title set");
  await page.waitForFunction(() => $("#DLGCOMPANY_TITLEIMG").is("img"));
  a.deepEqual(await page.evaluate(() => ({
    title: $("#DLGCOMPANY").dialog("widget").find(".ui-dialog-title").text(),
    bold: $("#DLGCOMPANY").dialog("widget").find(".ui-dialog-title b").length,
    src: $("#DLGCOMPANY_TITLEIMG").attr("src"),
  })), {
    title: "Say \"hi\" & 'bye' </script><b>x</b>", bold: 0,
    src: "data:image/svg+xml,<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>" +
      "<title>\"quoted\" 'single' </script></title><rect width='16' height='16' fill='orange'/></svg>",
  });
  await t.settled();
  a.deepEqual(alerts, []);
}
