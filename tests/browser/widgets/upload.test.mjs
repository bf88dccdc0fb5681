// The file upload in the browser: a file set on the widget's input is sent
// and stored byte-exact, the small progress bar reaches 100, the complete
// event reaches the server's handler (path JQFileUploadOptions.OnComplete)
// and the page shows its answer; with AutoUpload off the files are kept, the
// list of them reaches the server with the next callback, and callbacks
// cancel one and send the others; a disabled upload's button takes nothing;
// a file over the limit is refused by the widget, and a bad name or an
// over-limit body that reaches the server is refused there with its reason
// and nothing stored.
import { call, report } from "../callbacks.mjs";

export const server = {
  command: ["${ZQ_BIN_DIR}/zq_upload_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

const act = (page, what) => call(page, "ZQACT.DoAjaxRequest", "&do=" + what);
const hex = (buf) => Buffer.from(buf).toString("hex");

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/"));
  a.equal(await page.title(), "Upload test");
  await page.waitForSelector("#UPLOAD1 .qq-uploader .ui-button.ui-widget input[type=file]");
  await page.waitForSelector("#UPLOAD2 .qq-uploader input[type=file]");
  a.equal(await page.getAttribute("#UPLOAD1 .qq-upload-drop-area span", "class"), null);
  a.equal(await page.inputValue("#SubmitForm input[name='UPLOAD2_StoredFiles']"), "");
  a.deepEqual(await report(page), { one: "(none)", two: "(none)", held: "(none)", max: "100", enabled: "yes" });

  // Every byte value, through the widget's own input.
  const bytes = Buffer.from([...Array(256).keys()]);
  await page.setInputFiles("#UPLOAD1 input[type=file]", { name: "bytes.bin", mimeType: "application/octet-stream", buffer: bytes });
  await page.waitForFunction(() => document.getElementById("COMPLETE").textContent === "complete=bytes.bin");
  a.equal(await page.getAttribute("#BAR", "data-value"), "100");
  a.equal(await page.textContent("#BAR"), "100");
  const item = "#UPLOAD1 .zq-qq-upload-list li";
  a.equal(await page.textContent(`${item} .qq-upload-file`), "bytes.bin");
  a.equal(await page.evaluate((s) => document.querySelector(s).classList.contains("ui-state-highlight"), item), true);
  a.equal((await report(page)).one, "bytes.bin:256:" + hex(bytes));

  // AutoUpload off: kept, listed to the server with the next callback.
  await page.setInputFiles("#UPLOAD2 input[type=file]", [
    { name: "a.txt", mimeType: "text/plain", buffer: Buffer.from("first") },
    { name: "b\"</script>.txt", mimeType: "text/plain", buffer: Buffer.from("second") },
  ]);
  a.equal(await page.locator("#UPLOAD2 .zq-qq-upload-list li").count(), 2);
  a.equal(await page.inputValue("#SubmitForm input[name='UPLOAD2_StoredFiles']"),
    JSON.stringify([{ id: 0, filename: "a.txt" }, { id: 1, filename: "b\"</script>.txt" }]));
  let r = await report(page);
  a.equal(r.held, "0:a.txt,1:b\"</script>.txt");
  a.equal(r.two, "(none)");
  // A callback cancels the first, another sends what is left.
  await act(page, "cancel-first");
  a.equal(await page.locator("#UPLOAD2 .zq-qq-upload-list li").count(), 1);
  a.equal((await report(page)).held, "1:b\"</script>.txt");
  await act(page, "upload-stored");
  await page.waitForSelector("#UPLOAD2 .zq-qq-upload-list li.ui-state-highlight");
  r = await report(page);
  // Only the name's last part names the file.
  a.equal(r.two, "script>.txt:6:" + hex(Buffer.from("second")));
  a.equal(r.held, "(none)");

  // Too large for the widget: refused in the browser, nothing sent.
  await page.setInputFiles("#UPLOAD1 input[type=file]", { name: "big.bin", mimeType: "application/octet-stream", buffer: Buffer.alloc(2000, 65) });
  a.deepEqual(await page.evaluate(() => window.__messages), ["big.bin is too large, maximum file size is 1.0kB."]);
  a.equal(await page.locator(`${item}`).count(), 1);

  // A bad name through the widget: the server refuses it, the item says so.
  await page.evaluate(() => {
    const dt = new DataTransfer();
    dt.items.add(new File(["x"], "..", { type: "text/plain" }));
    const input = document.querySelector("#UPLOAD1 input[type=file]");
    input.files = dt.files;
    input.dispatchEvent(new Event("change"));
  });
  await page.waitForFunction(() => (window.__errors || []).length === 1);
  a.deepEqual(await page.evaluate(() => window.__errors), ["Filename \"..\" is not allowed!"]);
  a.equal(await page.evaluate((s) => document.querySelectorAll(s)[1].classList.contains("ui-state-error"), item), true);
  a.equal(await page.isVisible(`${item}:nth-child(2) .qq-upload-failed-text`), true);

  // Past the widget's checks, the server checks again; a name is only a name.
  const answers = await page.evaluate(async () => {
    const send = async (name, body) => {
      const url = UPLOAD1_JQObj._options.action + "?qqfile=" + encodeURIComponent(name);
      const res = await fetch(url, { method: "POST", body, headers: { "Content-Type": "application/octet-stream", "X-IW-Token": IWToken() } });
      return res.text();
    };
    return [await send("big.bin", "A".repeat(2000)), await send("../../escape.txt", "inside")];
  });
  a.deepEqual(answers, ['{"success":false,"reason":"big.bin is too large, maximum file size is 1.0kB."}', "{success:true}"]);
  r = await report(page);
  a.equal(r.one, "bytes.bin:256:" + hex(bytes) + ",escape.txt:6:" + hex(Buffer.from("inside")));

  // Disabled on the server: the button's input takes nothing.
  await act(page, "disable");
  a.equal(await page.evaluate(() => $("#UPLOAD1 .ui-button").hasClass("ui-state-disabled")), true);
  a.equal(await page.isDisabled("#UPLOAD1 .ui-button input[type=file]"), true);
  a.equal((await report(page)).enabled, "no");
  await act(page, "enable");
  a.equal(await page.isDisabled("#UPLOAD1 .ui-button input[type=file]"), false);
  a.equal(await page.evaluate(() => $("#UPLOAD1 .ui-button").hasClass("ui-state-disabled")), false);

  // A full render starts a new list of stored names.
  await page.reload();
  await page.waitForSelector("#UPLOAD1 .qq-uploader input[type=file]");
  r = await report(page);
  a.equal(r.one, "(none)");
  a.equal(r.two, "(none)");
}
