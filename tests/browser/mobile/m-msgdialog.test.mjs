// The mobile message dialog page of the showcase, bare as a phone opens it ("/phone/m-msgdialog"): a
// question from a server handler shows as a dialog page; Yes takes exactly three callbacks (the tap, the
// delivery, the close's "pagehide"), the buttons disabled in between, deletes the order and leaves the
// page with the dialog's element gone; an OK without a handler closes in its own callback; the header's
// close button answers Cancel; a forged "res" and a repeated delivery change nothing; the odd title shows
// as text.
import { idle, labelIs, labelMatches } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };
export const device = "phone";

const DLG = "#IWZQMSGDIALOG";

export default async function (page, t) {
  const a = t.assert;
  const posts = [];
  page.on("request", (r) => { if (r.method() === "POST") posts.push(r.postData() || ""); });
  const status = (text) => labelIs(page, "STATUS", text);
  let deleted = 0;
  const shown = async () => {
    await page.waitForSelector(`${DLG}.ui-page-active`);
    await idle(page);
  };
  const back = async () => {
    await page.waitForSelector("#PAGE1.ui-page-active");
    await idle(page);
    await page.waitForFunction((d) => $(d).length === 0, DLG);
  };

  await t.step("the page loads", async () => {
    await page.goto(t.url("/phone/m-msgdialog"));
    await page.waitForSelector("#PAGE1.ui-page-active");
    a.equal(await page.textContent("#STATUS p"), "10 orders");
    // The second callback's call, watched: the buttons' state when it goes, and a forger's hand on it.
    await page.evaluate(() => {
      const send = window.executeAjaxEvent;
      window.__process = [];
      window.__forge = null;
      window.executeAjaxEvent = function (params, ...rest) {
        if (String(rest[1]).indexOf("DoDialogProcess") >= 0) {
          window.__process.push($("#IWZQMSGDIALOG a[data-role=button]").map(function () {
            return $(this).hasClass("ui-disabled");
          }).get());
          if (window.__forge) {
            const forge = window.__forge;
            window.__forge = null;
            send.call(this, forge.res, ...rest);
            if (forge.twice) return send.call(this, forge.res, ...rest);
            return undefined;
          }
        }
        return send.call(this, params, ...rest);
      };
    });
  });

  await t.step("Yes: three callbacks, the buttons disabled in between, the order deleted", async () => {
    await page.click("#BTNDELETE");
    await shown();
    a.equal(await page.textContent(`${DLG} .ui-title`), "Delete order?");
    const before = posts.length;
    await page.click("#JQMDLGMSGBUTTON0");
    await back();
    await labelMatches(page, "STATUS", "^Yes: order \\d+ deleted, 9 orders$");
    deleted = Number((await page.textContent("#STATUS p")).match(/order (\d+)/)[1]);
    a.equal(await page.evaluate(() => $("#IWZQMSGDIALOG_CONTENT b").length), 0);
    const sent = posts.slice(before);
    a.equal(sent.length, 3);
    a.equal(sent.filter((p) => p.includes("JQMButtonOptions.Events.OnVClick")).length, 1);
    a.equal(sent.filter((p) => p.includes("DoDialogProcess")).length, 1);
    a.equal(sent.filter((p) => p.includes("JQMDialogOptions.OnClose")).length, 1);
    a.deepEqual(await page.evaluate(() => window.__process), [[true, true]]);
  });

  await t.step("OK without a handler closes in its own callback", async () => {
    await page.click("#BTNINFO");
    await shown();
    const before = posts.length;
    await page.click("#JQMDLGMSGBUTTON0");
    await back();
    const sent = posts.slice(before);
    a.equal(sent.length, 2);
    a.equal(sent.filter((p) => p.includes("DoDialogProcess")).length, 0);
  });

  await t.step("the header's close button answers Cancel", async () => {
    await page.click("#BTNDELETE");
    await shown();
    await page.click(`${DLG} .ui-header a.ui-btn`);
    await back();
    await labelMatches(page, "STATUS", "^Cancel: order \\d+ kept, 9 orders$");
    const kept = Number((await page.textContent("#STATUS p")).match(/order (\d+)/)[1]);
    a.ok(kept > deleted);
  });

  await t.step("a closure gets the answer", async () => {
    await page.click("#BTNCHOICE");
    await shown();
    await page.click("#JQMDLGMSGBUTTON1");
    await back();
    await status("Closure: No");
  });

  await t.step("a forged result and a repeated delivery change nothing; the odd title is text", async () => {
    await page.click("#BTNODD");
    await shown();
    a.equal(await page.textContent(`${DLG} .ui-title`), 'Say "hi" </script>');
    await page.evaluate(() => { window.__forge = { res: "&res=6", twice: true }; });
    await page.click("#JQMDLGMSGBUTTON0");
    await back();
    await status("Odd: OK (1 calls)");
  });
}
