// The File upload page of the showcase: a file of a type the upload refuses
// (.exe) is said in the page's message line, with the widget's own text, and
// never in a browser alert; nothing is sent and nothing is listed; an allowed
// file then goes through and is listed as stored, and the same name again is
// refused by the server with its reason in the message line; the second upload
// sends the two files it kept when "Upload stored files" is pressed and lists
// them, and says in its own message line that nothing is left to send; no list
// of files covers a label.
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

  // The same name again: the server refuses it, and its reason is said in the message line too.
  await page.setInputFiles("#FILES input[type=file]",
    { name: "notes.txt", mimeType: "text/plain", buffer: Buffer.from("five!") });
  await page.waitForFunction(() => document.querySelectorAll("#FILES .zq-qq-upload-list li.ui-state-error").length === 1);
  a.equal(await page.textContent("#UPLOADMESSAGE"), "Filename \"notes.txt\" already exists in upload folder!");
  a.deepEqual(alerts, []);

  // The second upload keeps its files until "Upload stored files", then says what it stored.
  a.equal(await page.textContent("#SENTFILES"), "Sent: (none yet)");
  const before = uploads.length;
  await page.setInputFiles("#LATER input[type=file]", [
    { name: "one.txt", mimeType: "text/plain", buffer: Buffer.from("1") },
    { name: "two.txt", mimeType: "text/plain", buffer: Buffer.from("22") },
  ]);
  // Both files are listed by the widget before the button asks it to send them.
  await page.waitForFunction(() => document.querySelectorAll("#LATER .zq-qq-upload-list li").length === 2);
  await page.waitForTimeout(300);
  a.equal(uploads.length, before, "kept in the browser");
  a.equal(await page.textContent("#SENTFILES"), "Sent: (none yet)");
  await page.click("#BTNSEND_JQ");
  await page.waitForFunction(() => document.getElementById("SENTFILES").textContent === "Sent: one.txt (1 bytes), two.txt (2 bytes)");
  a.equal(await page.textContent("#STOREDFILES"), "Stored: notes.txt (4 bytes)");
  a.deepEqual(alerts, []);

  // The second upload says on the page too that it has nothing left to send.
  await page.click("#BTNSEND_JQ");
  await page.waitForFunction(() => document.getElementById("LATERMESSAGE").textContent !== "");
  a.equal(await page.textContent("#LATERMESSAGE"), "No files to upload.");
  a.deepEqual(alerts, []);

  // The lists of files lie clear of every label: nothing the page says is covered.
  const covered = await page.evaluate(() => {
    const boxes = (sel) => [...document.querySelectorAll(sel)].map((e) =>
      [e.id || e.querySelector(".qq-upload-file").textContent, e.getBoundingClientRect()]);
    const meets = (p, q) => p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom;
    const labels = boxes("#UPLOADMESSAGE, #STOREDFILES, #SENTFILES, #LATERMESSAGE");
    return boxes(".zq-qq-upload-list li").flatMap(([item, r]) =>
      labels.filter(([, l]) => meets(r, l)).map(([label]) => item + " over " + label));
  });
  a.deepEqual(covered, []);
}
