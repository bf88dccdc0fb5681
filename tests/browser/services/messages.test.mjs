// The Messages page of the showcase: the hint bubbles of two edits and the phone's bubble made of a
// picture and a label (its OnAfterShown reaches the server); alertify's confirm (OK runs OnConfirm), a
// prompt whose typed text reaches the server as "typedtext" and whose default keeps its quotes and
// "</script>", a log line with an id that "Hide log" removes; noty shown, its text changed in a callback
// and closed; freeow in its container at the bottom left; SweetAlert's Success and a confirm that sends
// isConfirm=true with a title shown as it stands; "Later" shows its box after the full post; a forged
// event path is refused and the page stays whole.
import { idle, labelIs } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const TRICKY = "Ann \"A\" O'Neil\n</script>";

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/messages"));
  a.equal(await page.title(), "Messages");
  await page.waitForSelector("#BTNALERT_JQ.ui-button");
  await idle(page);
  a.deepEqual(await page.evaluate(() => [typeof alertify, typeof noty, typeof swal, typeof $.fn.CreateBubblePopup,
    typeof $.fn.freeow, $("#FREEOW").attr("class")]), ["object", "function", "function", "function", "function",
    "freeow freeow-bottom-left"]);

  // Tooltips: the name edit's hint; the phone's bubble with the children's markup; OnAfterShown reaches the server.
  await page.hover("#EDTNAME");
  await page.waitForFunction(() => $(".jquerybubblepopup:visible").text() === "Your name, as on your passport");
  await page.mouse.move(5, 5);
  await page.waitForFunction(() => $(".jquerybubblepopup:visible").length === 0);
  await page.hover("#EDTPHONE");
  await page.waitForFunction(() => $(".jquerybubblepopup:visible img[src*='star-on.png']").length === 1);
  a.equal(await page.evaluate(() => $(".jquerybubblepopup:visible").text().trim()), "Calls cost nothing");
  await labelIs(page, "LBLRESULT", "The phone bubble was shown");
  await page.mouse.move(5, 5);

  // Confirm: OK runs OnConfirm.
  await page.click("#BTNCONFIRM_JQ");
  await page.waitForSelector("#alertify-ok");
  a.equal(await page.textContent("#alertify .alertify-message"), "Do you agree?");
  await page.click("#alertify-ok");
  await labelIs(page, "LBLRESULT", "OK pressed");

  // Prompt: the default arrives intact (an input holds no line break); the typed text reaches the server.
  await page.click("#BTNPROMPT_JQ");
  await page.waitForSelector("#alertify-text");
  a.equal(await page.inputValue("#alertify-text"), TRICKY.replace("\n", ""));
  await page.fill("#alertify-text", "Zoë \"Z\" </script>");
  await page.click("#alertify-ok");
  await labelIs(page, "LBLRESULT", "Typed: Zoë \"Z\" </script>");

  // A log line with an id stays (a click may not close it) until "Hide log".
  await page.click("#BTNLOG_JQ");
  await labelIs(page, "LBLRESULT", "Log shown");
  await page.waitForSelector("#alertify-logs article[id^=MSG_].alertify-log-success");
  await page.click("#alertify-logs article[id^=MSG_]");
  a.equal(await page.evaluate(() => $("#alertify-logs article[id^=MSG_]").length), 1);
  await page.click("#BTNHIDELOG_JQ");
  await labelIs(page, "LBLRESULT", "Log hidden");
  await page.waitForFunction(() => $("#alertify-logs article[id^=MSG_]").length === 0);

  // noty: shown, its text changed in a callback (setText), closed.
  await page.click("#BTNNOTY_JQ");
  await page.waitForSelector("#noty_topRight_layout_container .noty_text");
  a.equal(await page.textContent("#noty_topRight_layout_container .noty_text"), "Noty from the server");
  await page.waitForFunction(() => NOTYNotyObj && NOTYNotyObj.shown);
  await page.click("#BTNNOTYTEXT_JQ");
  await labelIs(page, "LBLRESULT", "Noty text changed");
  await page.waitForFunction(() => $("#noty_topRight_layout_container .noty_text").text() === "Changed 1 time(s)");
  await page.click("#BTNNOTYCLOSE_JQ");
  await page.waitForFunction(() => $("#noty_topRight_layout_container").length === 0);

  // freeow in its container at the bottom left.
  await page.click("#BTNFREEOW_JQ");
  await page.waitForSelector("#FREEOW .freeow-box.gray");
  const fr = await page.evaluate(() => { const c = $("#FREEOW"); return [c.find("h2").text(), c.find("p").text(),
    Math.round(c.offset().left) <= 20, Math.round(window.innerHeight - (c[0].getBoundingClientRect().bottom)) <= 20]; });
  a.deepEqual(fr, ["Freeow", "At the bottom left", true, true]);

  // SweetAlert: Success with the tricky text; a confirm whose OK sends isConfirm=true.
  await page.click("#BTNSWALSUCCESS_JQ");
  await page.waitForSelector(".sweet-alert.visible .sa-success");
  // SweetAlert shows its texts as text, a line break as a break.
  a.deepEqual(await page.evaluate(() => [$(".sweet-alert h2").text(), $(".sweet-alert p").first().text(),
    $(".sweet-alert p").first().find("br").length]), ["Done", TRICKY.replace("\n", ""), 1]);
  await page.click(".sweet-alert button.confirm");
  await page.waitForFunction(() => !$(".sweet-alert").hasClass("visible"));
  await page.click("#BTNSWALCONFIRM_JQ");
  await page.waitForSelector(".sweet-alert.visible .sa-warning");
  a.equal(await page.evaluate(() => $(".sweet-alert h2").text()), TRICKY.replace("\n", ""));
  await page.click(".sweet-alert button.confirm");
  await labelIs(page, "LBLRESULT", "isConfirm=true");

  // A forged event path reaches no handler; the page answers and stays whole.
  const forged = await page.evaluate(() => new Promise((resolve) => {
    executeAjaxEvent("&ajaxevent=JQShowMessageOptions.Labels", MSGIWCL, "MSG.DoAjaxRequest", true, null, true);
    setTimeout(() => resolve(document.getElementById("LBLRESULT").textContent), 500);
  }));
  a.equal(forged, "isConfirm=true");
  await idle(page);

  // "Later": a full post; the box shows at the next full render.
  await Promise.all([page.waitForNavigation(), page.click("#BTNLATER_JQ")]);
  await page.waitForSelector("#alertify .alertify-message");
  a.equal(await page.textContent("#alertify .alertify-message"), "Shown at the next full render");
  await page.click("#alertify-ok");
}
