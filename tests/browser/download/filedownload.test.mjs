// The File download page of the showcase: a click makes the server write the
// customers into a CSV file and the browser receives it under its name with
// exactly those bytes, the preparing message shows in a modal dialog that
// closes once the completion cookie is seen, and the success event reaches
// the server; a product picture arrives under a name with an umlaut and an
// ampersand; a missing file shows the failure message; a file of the site is
// fetched by a URL holding a quote and its arrival shown; a missing file and a forged id are
// answered 404 and shown as failures without leaving the page.
import fs from "node:fs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

// An iframe navigation that turns into a download ends as an aborted request.
export const acceptFailedRequest = (req) =>
  req.failure()?.errorText === "net::ERR_ABORTED" && /ActionGetFile|\/samples\/price-list\.csv/.test(req.url());

// A missing file and a forged id are answered 404 on purpose.
let refusing = false;
export const acceptStatus = (res) => refusing && res.status() === 404 && /ActionGetFile/.test(res.url());

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

const status = (page) => page.textContent("#LBLSTATUS");

/// Clicks a button and answers the download it starts, with its bytes.
async function download(page, button) {
  const [dl] = await Promise.all([page.waitForEvent("download"), page.click(button)]);
  const file = await dl.path();
  return { name: dl.suggestedFilename(), bytes: fs.readFileSync(file), failure: await dl.failure() };
}

export default async function (page, t) {
  await page.goto(t.url("/filedownload"));
  t.assert.equal(await page.title(), "File download");
  await idle(page);
  t.assert.equal(await status(page), "No download yet.");
  t.assert.ok(await page.evaluate(() => typeof ZQDownload_FILEDOWNLOAD1 === "function" && typeof $.fileDownload === "function"));

  // Every dialog the plugin opens, with whether it is modal and an overlay covers the page.
  await page.evaluate(() => {
    window.zqDialogs = [];
    $(document).on("dialogopen", (e) => {
      const el = $(e.target);
      zqDialogs.push({
        text: el.text(),
        title: el.dialog("option", "title"),
        modal: el.dialog("option", "modal"),
        overlay: $(".ui-widget-overlay:visible").length,
        closed: false,
      });
      el.on("dialogclose", () => { zqDialogs[zqDialogs.length - 1].closed = true; });
    });
  });

  // Customers (CSV): written on the server, delivered with its name and bytes.
  const csv = await download(page, "#BTNCUSTOMERS_JQ");
  t.assert.equal(csv.failure, null);
  t.assert.equal(csv.name, "Customers.csv");
  const lines = csv.bytes.toString("utf8").split("\r\n").filter((l) => l);
  t.assert.equal(lines[0], "id,company,contact,city,country");
  await page.waitForFunction(() => document.getElementById("LBLSTATUS").textContent === "Download complete.");
  await idle(page);
  const dialogs = await page.evaluate(() => zqDialogs);
  t.assert.equal(dialogs.length, 1);
  t.assert.equal(dialogs[0].text, "Preparing your file, please wait...");
  t.assert.equal(dialogs[0].title, "Download");
  t.assert.equal(dialogs[0].modal, true, "a title alone leaves the dialog modal");
  t.assert.ok(dialogs[0].overlay >= 1, "a modal overlay covers the page");
  t.assert.equal(dialogs[0].closed, true, "the dialog closes once the file arrived");
  t.assert.equal(await page.locator(".ui-widget-overlay:visible").count(), 0);

  // Product picture: a PNG under a name with an umlaut and an ampersand.
  const picture = await download(page, "#BTNPICTURE_JQ");
  t.assert.equal(picture.name, "\u00c4pfel & Birnen.png");
  t.assert.deepEqual([...picture.bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  t.assert.equal(picture.bytes.subarray(-8).toString("latin1"), "IEND\xae\x42\x60\x82", "the whole picture");
  await page.waitForFunction(() => document.getElementById("LBLSTATUS").textContent === "Download complete.");
  await idle(page);

  // A missing file: the failure message in the dialog, the failure event on the server.
  refusing = true;
  const missing = page.waitForResponse((r) => /ActionGetFile/.test(r.url()));
  await page.click("#BTNMISSING_JQ");
  t.assert.equal((await missing).status(), 404);
  await page.waitForFunction(() => document.getElementById("LBLSTATUS").textContent === "The download failed.");
  const failDialog = page.locator(".ui-dialog:visible", { hasText: "The file could not be downloaded." });
  await failDialog.waitFor();
  t.assert.equal(await page.locator(".ui-dialog:visible", { hasText: "Preparing" }).count(), 0);
  await failDialog.locator(".ui-dialog-titlebar-close").click();
  await idle(page);
  refusing = false;

  // A file of the site by a URL holding a quote.
  const site = await download(page, "#BTNURL_JQ");
  t.assert.equal(site.name, "price-list.csv");
  t.assert.match(site.bytes.toString("utf8"), /^product,unit_price\r\nApples,2\.40\r\n/);
  // Its arrival is seen too: the label leaves "Fetching..." and no dialog stays open.
  await page.waitForFunction(() => document.getElementById("LBLSTATUS").textContent === "Download complete.");
  await idle(page);
  t.assert.equal(await page.locator(".ui-dialog:visible").count(), 0);

  // A forged id: refused by the server, answered as a failure on the page.
  const before = await page.evaluate(() => zqDialogs.length);
  refusing = true;
  const forged = page.waitForResponse((r) => /ActionGetFile/.test(r.url()));
  await page.evaluate(() => ZQDownload_FILEDOWNLOAD1("0123456789ABCDEF0123456789ABCDEF"));
  t.assert.equal((await forged).status(), 404);
  await page.waitForFunction(
    (n) => zqDialogs.slice(n).some((d) => d.text === "The file could not be downloaded."), before);
  await page.waitForFunction(() => document.getElementById("LBLSTATUS").textContent === "The download failed.");
  const refused = await page.evaluate(() =>
    [...document.querySelectorAll("iframe")].map((f) => f.contentDocument?.body?.textContent || "").join("|"));
  t.assert.match(refused, /Detected hacking attempt on file request!/);
  t.assert.doesNotMatch(refused, /\/tmp|\.pdf/);
}
