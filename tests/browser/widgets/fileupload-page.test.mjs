// The File upload page of the showcase: a file of a type the upload refuses
// (.exe) is said in the page's message line, with the widget's own text, and
// never in a browser alert; nothing is sent and nothing is listed; an allowed
// file then goes through and is listed as stored.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

export default async function (page, t) {
  const a = t.assert;
  const alerts = [];
  page.on("dialog", (d) => { alerts.push(d.message()); d.dismiss(); });
  const uploads = [];
  page.on("request", (r) => { if (r.method() === "POST" && /Upload/.test(r.url())) uploads.push(r.url()); });
  await page.goto(t.url("/fileupload"));
  await page.waitForSelector("#FILES .qq-uploader input[type=file]");
  a.equal(await page.textContent("#UPLOADMESSAGE"), "");

  await page.setInputFiles("#FILES input[type=file]",
    { name: "setup.exe", mimeType: "application/octet-stream", buffer: Buffer.from("MZ") });
  await page.waitForFunction(() => document.getElementById("UPLOADMESSAGE").textContent !== "");
  a.equal(await page.textContent("#UPLOADMESSAGE"),
    "setup.exe has an invalid extension. Only txt, png, pdf are allowed.");
  a.deepEqual(alerts, []);
  a.deepEqual(uploads, []);
  a.equal(await page.locator("#FILES .zq-qq-upload-list li").count(), 0);

  await page.setInputFiles("#FILES input[type=file]",
    { name: "notes.txt", mimeType: "text/plain", buffer: Buffer.from("four") });
  await page.waitForFunction(() => document.getElementById("STOREDFILES").textContent !== "Stored: (none yet)");
  a.equal(await page.textContent("#STOREDFILES"), "Stored: notes.txt (4 bytes)");
  a.deepEqual(alerts, []);
}
