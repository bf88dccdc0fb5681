// The mobile buttons page of the showcase, bare as a phone opens it ("/phone/m-buttons"): the link buttons
// show their icons and sizes, and each tap of one reaches the server, which names it; the popup's link button opens the popup over itself without a request, the
// server opens it (over that button) and closes it; the submit button's tap reaches the server once and
// its new caption shows; a caption with quotes, a backslash and "</script>" set in a callback shows as
// text; the disabled button sends nothing until a callback enables it; the dialog page opens from its
// link and from the server, and the server's close returns to the page, its "pagehide" reaching the
// server once per closing.
import { idle, labelIs } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };
export const device = "phone";

const caption = (page, sel) => page.evaluate((s) => $(s).find(".ui-btn-text").first().text(), sel);
// The popup covers the middle of its link button's height.
const overItsLink = (page) => page.evaluate(() => {
  const b = document.getElementById("BTNPOPLINK").getBoundingClientRect();
  const p = document.getElementById("POP1").getBoundingClientRect();
  const y = b.top + b.height / 2;
  return p.top <= y && y <= p.bottom;
});
const popupOpen = (page) => page.evaluate(() => $("#POP1").parent().hasClass("ui-popup-active"));

export default async function (page, t) {
  const a = t.assert;
  const posts = [];
  page.on("request", (r) => { if (r.method() === "POST") posts.push(r.postData() || ""); });
  const status = (text) => labelIs(page, "STATUS", text);

  await t.step("the buttons are enhanced with their icons and sizes", async () => {
    await page.goto(t.url("/phone/m-buttons"));
    await page.waitForSelector("#PAGE1.ui-page-active");
    const look = await page.evaluate(() => ({
      star: $("#BTNSTAR").is(".ui-btn.ui-icon-star.ui-btn-icon-left"),
      next: $("#BTNNEXT").is(".ui-icon-arrow-r.ui-btn-icon-right"),
      gear: $("#BTNGEAR").is(".ui-icon-gear.ui-btn-icon-top"),
      del: $("#BTNDELETE").is(".ui-icon-delete.ui-btn-icon-notext"),
      mini: $("#BTNMINI").hasClass("ui-mini"),
      inline: $("#BTNINLINE1").hasClass("ui-btn-inline") && $("#BTNINLINE2").hasClass("ui-btn-inline"),
      inlineSideBySide: $("#BTNINLINE1").offset().top === $("#BTNINLINE2").offset().top,
      popupHidden: $("#POP1").parent().hasClass("ui-popup-hidden"),
    }));
    a.deepEqual(look, { star: true, next: true, gear: true, del: true, mini: true, inline: true,
      inlineSideBySide: true, popupHidden: true });
    a.equal(await caption(page, "#BTNSTAR"), "Star");
    a.equal(await caption(page, $parent("#BTNSEND")), "Send");
  });

  await t.step("each button with a look names itself on the server when tapped", async () => {
    await idle(page);
    let taps = 0;
    for (const [id, name] of [["BTNSTAR", "Star"], ["BTNNEXT", "Next"], ["BTNGEAR", "Settings"], ["BTNDELETE", "Delete"],
      ["BTNMINI", "Mini"], ["BTNINLINE1", "Inline one"], ["BTNINLINE2", "Inline two"]]) {
      const before = posts.length;
      await page.click(`#${id}`);
      await status(`Tapped ${name} (${++taps} taps)`);
      await idle(page);
      a.equal(posts.length, before + 1, name);
    }
  });

  await t.step("the link button opens the popup over itself without a request", async () => {
    await idle(page);
    const before = posts.length;
    await page.click("#BTNPOPLINK");
    await page.waitForFunction(() => $("#POP1").parent().hasClass("ui-popup-active"));
    a.equal(await overItsLink(page), true);
    a.equal(await page.textContent("#POP1 .ui-title"), "A popup");
    a.equal(posts.length, before);
    await page.click("#POP1_CLOSE");
    await page.waitForFunction(() => !$("#POP1").parent().hasClass("ui-popup-active"));
  });

  await t.step("the server opens the popup over its link button and closes it", async () => {
    await page.click("#BTNPOPOPEN");
    await page.waitForFunction(() => $("#POP1").parent().hasClass("ui-popup-active"));
    a.equal(await overItsLink(page), true);
    await idle(page);
    await page.click("#BTNPOPCLOSE");
    await page.waitForFunction(() => !$("#POP1").parent().hasClass("ui-popup-active"));
    a.equal(await popupOpen(page), false);
  });

  await t.step("the submit button reaches the server once and takes its new caption", async () => {
    await idle(page);
    const before = posts.length;
    await page.click("#BTNSEND");
    await status("Sent 1 times");
    await page.waitForFunction(() => $("#BTNSEND").val() === "Don't stop");
    a.equal(await caption(page, $parent("#BTNSEND")), "Don't stop");
    a.equal(posts.slice(before).filter((p) => p.includes("JQMButtonOptions.Events.OnVClick")).length, 1);
    a.equal(posts.length, before + 1);
    // Still a submit button of the page: the page was not posted.
    a.equal(await page.evaluate(() => $("#BTNSEND").attr("type")), "submit");
  });

  await t.step("a caption with quotes, a backslash and a script end shows as text", async () => {
    await page.click("#BTNTRICKY");
    await idle(page);
    await page.waitForFunction(() => $("#BTNTRICKY .ui-btn-text").text() !== "Tricky caption");
    a.equal(await caption(page, "#BTNTRICKY"), 'Say "hi" \\ </script>');
    a.equal(await page.evaluate(() => $("#BTNTRICKY script").length), 0);
  });

  await t.step("the disabled button sends nothing until the server enables it", async () => {
    await idle(page);
    const before = posts.length;
    a.equal(await page.evaluate(() => $("#BTNDISABLED").hasClass("ui-disabled")), true);
    await page.click("#BTNDISABLED", { force: true });
    await page.evaluate(() => $("#BTNDISABLED").trigger("vclick"));
    await idle(page);
    a.equal(posts.length, before);
    await page.click("#BTNTOGGLE");
    await page.waitForFunction(() => !$("#BTNDISABLED").hasClass("ui-disabled"));
    await idle(page);
    await page.click("#BTNDISABLED");
    await status("The disabled button answered 1 times");
  });

  await t.step("the dialog opens from its link and from the server; the server closes it", async () => {
    const closings = () => posts.filter((p) => p.includes("JQMDialogOptions.OnClose")).length;
    await page.click("#BTNDLGLINK");
    await page.waitForSelector("#DLG1.ui-page-active");
    a.equal(await page.textContent("#DLG1 .ui-title"), "A dialog");
    a.equal(await page.evaluate(() => $("#DLG1_CONTENT span b").text()), "dialog");
    await page.click("#BTNDLGCLOSE");
    await page.waitForSelector("#PAGE1.ui-page-active");
    await status("The dialog closed 1 times");
    a.equal(closings(), 1);

    await page.click("#BTNDLGSHOW");
    await page.waitForSelector("#DLG1.ui-page-active");
    await idle(page);
    await page.click("#BTNDLGCLOSE");
    await page.waitForSelector("#PAGE1.ui-page-active");
    await status("The dialog closed 2 times");
    a.equal(closings(), 2);
  });
}

/** The selector of an input button's wrapper (jQuery Mobile wraps the input). */
function $parent(sel) {
  return `${sel.replace("#", "div:has(> #")})`;
}
