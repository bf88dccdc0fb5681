// The HTML editor page of the showcase: the custom toolbar has exactly its
// buttons; text typed into the notes reaches the server with a callback
// ("Save"), and typing goes on at the same place after it; the server's
// content shows on "Next"/"Prior" (the saved notes come back); "Insert HTML"
// puts bold text at the caret, "Insert text" a text with quotes, a backslash
// and a script end without a script error, "Replace all" replaces it all;
// "Read only" and "Disable" stop typing, "Caret at end" puts the caret there; the length is counted in
// characters; HTML with a handler that would set a flag of the
// page, typed into the source view and sent back by the server, never runs. An edit made only in the
// source view after the server loaded other notes is saved, and the posted textarea follows the source view.
// The notes grid: a notes cell opens the grid's HTML editor with the cell's
// HTML; what is typed there is saved when another cell is clicked, reaches the
// server (its label says what it stored) and stays in the cell; markup in the
// notes, a handler too, shows in the grid as text and never runs.

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

// The editing frame runs no script: Chromium notes each handler it blocks there (the handler below).
let blocked = 0;
export const acceptConsoleError = (msg) => {
  const ok = /^Blocked script execution in '[^']*' because the document's frame is sandboxed and the 'allow-scripts' permission is not set\.$/
    .test(msg.text());
  if (ok) blocked++;
  return ok;
};

const idle = (page) => page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);

async function click(page, id) {
  await page.click(id);
  await idle(page);
}

/// The notes editor's document as the page sees it, and the textarea it posts.
const notes = (page) => page.evaluate(() => {
  const ta = document.getElementById("EDNOTES_JQ");
  return { html: ta.elrte.iframe.contentDocument.body.innerHTML, posted: ta.value };
});
const lengthLabel = (page) => page.$eval("#LBLLENGTH", (l) => l.textContent);
const body = (page) => page.frameLocator("#EDNOTES iframe").locator("body");

/// Puts the caret at the end of the notes and gives the editor the focus.
async function caretAtEnd(page) {
  await page.evaluate(() => document.getElementById("EDNOTES_JQ").elrte.setCaretAt(1, false));
}

export default async function (page, t) {
  await page.goto(t.url("/htmleditor"));
  t.assert.equal(await page.title(), "HTML editor");
  await idle(page);

  // Both editors stand in place of their textareas; the frame is sandboxed without scripts.
  t.assert.equal(await page.$eval("#EDNOTES_JQ", (ta) => getComputedStyle(ta).display), "none");
  t.assert.equal(await page.$eval("#EDNOTES iframe", (f) => f.getAttribute("sandbox")), "allow-same-origin");
  t.assert.deepEqual(await page.$$eval("#EDCUSTOM .toolbar [data-button]", (b) => b.map((x) => x.dataset.button)),
    ["bold", "italic", "insertorderedlist", "insertunorderedlist", "link"]);
  t.assert.ok((await page.$$eval("#EDNOTES .toolbar [data-button]", (b) => b.length)) > 30);
  let n = await notes(page);
  t.assert.equal(n.html, "Prefers delivery before noon.");
  t.assert.equal(n.posted, n.html);

  // Typed text reaches the textarea at once and the server with a callback; nothing comes back.
  await body(page).click();
  await caretAtEnd(page);
  await page.keyboard.type(" Gate B");
  n = await notes(page);
  t.assert.equal(n.posted, "Prefers delivery before noon. Gate B");
  await click(page, "#BTNSAVE_JQ");
  t.assert.equal(await lengthLabel(page), `HTML held by the server: ${n.posted.length} characters`);
  // The caret stayed where it was: typing goes on there.
  await page.evaluate(() => document.getElementById("EDNOTES_JQ").elrte.setFocus());
  await page.keyboard.type("2");
  t.assert.equal((await notes(page)).html, "Prefers delivery before noon. Gate B2");
  await click(page, "#BTNSAVE_JQ");

  // The server's content: the next customer's notes, then the saved ones back.
  await click(page, "#BTNNEXT_JQ");
  const second = await notes(page);
  t.assert.notEqual(second.html, "Prefers delivery before noon. Gate B2");
  t.assert.equal(second.posted, second.html);
  await click(page, "#BTNPRIOR_JQ");
  t.assert.equal((await notes(page)).html, "Prefers delivery before noon. Gate B2");

  // Insert HTML: bold text at the caret (the start of the notes).
  await page.evaluate(() => document.getElementById("EDNOTES_JQ").elrte.setCaretAt(0, false));
  await click(page, "#BTNINSERT_JQ");
  t.assert.equal((await notes(page)).html, "<b>inserted</b>Prefers delivery before noon. Gate B2");
  // Insert text: the quotes, the backslash and the call stay text; the script end is no element.
  await caretAtEnd(page);
  await click(page, "#BTNINSERTTEXT_JQ");
  t.assert.equal((await notes(page)).html, "<b>inserted</b>Prefers delivery before noon. Gate B2it's \\ \");alert(1);// ");

  // Replace all.
  await click(page, "#BTNREPLACE_JQ");
  n = await notes(page);
  t.assert.equal(n.html, "<p>Replaced by the server.</p>");
  t.assert.equal(n.posted, n.html);

  // Read only: typing changes nothing until it is switched off again.
  await click(page, "#BTNREADONLY_JQ");
  t.assert.match(await lengthLabel(page), /, read only$/);
  await body(page).click();
  await page.keyboard.type("xyz");
  t.assert.equal((await notes(page)).html, "<p>Replaced by the server.</p>");
  t.assert.ok(await page.$eval("#EDNOTES .elrte-btn-bold", (b) => b.disabled));
  await click(page, "#BTNREADONLY_JQ");
  await caretAtEnd(page);
  await page.keyboard.type("!");
  t.assert.equal((await notes(page)).html, "<p>Replaced by the server.!</p>");

  // Disabled: no typing, no buttons, until enabled again; "Caret at end" then lets typing go on at the end.
  await click(page, "#BTNDISABLE_JQ");
  t.assert.match(await lengthLabel(page), /, disabled$/);
  t.assert.ok(await page.$eval("#EDNOTES .el-rte", (e) => e.classList.contains("disabled")));
  await body(page).click();
  await page.keyboard.type("no");
  t.assert.equal((await notes(page)).html, "<p>Replaced by the server.!</p>");
  await click(page, "#BTNDISABLE_JQ");
  t.assert.ok(!(await page.$eval("#EDNOTES .elrte-btn-bold", (b) => b.disabled)));
  await page.evaluate(() => document.getElementById("EDNOTES_JQ").elrte.setCaretAt(0, false));
  await click(page, "#BTNCARET_JQ");
  await page.keyboard.type("?");
  t.assert.equal((await notes(page)).html, "<p>Replaced by the server.!?</p>");

  // A handler in the HTML, typed into the source view: it never runs, not in the editor, not when the
  // server sends the saved HTML back.
  await page.click("#EDNOTES .tabsbar .source");
  const evil = '<p>x</p><img src="data:," onerror="parent.htmledFlag=1">';
  await page.fill("#EDNOTES .elrte-source", evil);
  await page.click("#EDNOTES .tabsbar .editor");
  t.assert.equal((await notes(page)).posted, evil);
  await click(page, "#BTNSAVE_JQ");
  t.assert.equal(await lengthLabel(page), `HTML held by the server: ${evil.length} characters`);
  await click(page, "#BTNNEXT_JQ");
  await click(page, "#BTNPRIOR_JQ");
  t.assert.equal((await notes(page)).html, evil);
  await page.waitForTimeout(200);
  t.assert.equal(await page.evaluate(() => window.htmledFlag), undefined);
  t.assert.ok(blocked >= 2, `handlers blocked: ${blocked}`);

  // The length is in characters: an accented letter, a CJK character and an emoji (two UTF-16 units, four
  // bytes) count one each. On the next customer's notes: customer 1 keeps the HTML with the handler.
  await click(page, "#BTNNEXT_JQ");
  await body(page).click();
  await caretAtEnd(page);
  await page.keyboard.insertText(" é漢😀");
  n = await notes(page);
  t.assert.ok(n.posted.endsWith("é漢😀"), n.posted);
  await click(page, "#BTNSAVE_JQ");
  t.assert.equal(await lengthLabel(page), `HTML held by the server: ${[...n.posted].length} characters`);
  t.assert.equal([...n.posted].length, n.posted.length - 1);
  await click(page, "#BTNPRIOR_JQ");
  t.assert.equal((await notes(page)).html, evil);

  // After the server loaded other notes (the frame never had the focus since), an edit made only in the
  // source view is saved; while the source view shows, the posted textarea holds its text, the server's too.
  await click(page, "#BTNNEXT_JQ");
  const base = (await notes(page)).html;
  await page.click("#EDNOTES .tabsbar .source");
  await page.click("#EDNOTES .elrte-source");
  await page.keyboard.press("Control+End");
  await page.keyboard.type(" <i>src</i>");
  const edited = `${base} <i>src</i>`;
  t.assert.equal((await notes(page)).posted, edited);
  await click(page, "#BTNSAVE_JQ");
  t.assert.equal(await lengthLabel(page), `HTML held by the server: ${[...edited].length} characters`);
  await click(page, "#BTNPRIOR_JQ");
  t.assert.equal(await page.inputValue("#EDNOTES .elrte-source"), evil);
  t.assert.equal((await notes(page)).posted, evil);
  await click(page, "#BTNNEXT_JQ");
  t.assert.equal(await page.inputValue("#EDNOTES .elrte-source"), edited);
  await page.click("#EDNOTES .tabsbar .editor");
  n = await notes(page);
  t.assert.equal(n.html, edited);
  t.assert.equal(n.posted, edited);

  await notesGrid(page, t, evil);
}

const G = "#GRDNOTES_JQ";
const cell = (row, col) => `${G} tr[id="${row}"] td[aria-describedby$="_${col}"]`;

async function notesGrid(page, t, evil) {
  const a = t.assert;
  await page.waitForFunction((g) => document.querySelectorAll(`${g} tr.jqgrow`).length === 12, G);
  a.equal(await page.textContent("#LBLGRIDSAVED"), "Nothing saved from the grid yet");
  // The cell editor waits hidden, not started.
  a.equal(await page.$eval("#EDGRIDNOTES", (e) => getComputedStyle(e).visibility), "hidden");
  a.equal(await page.locator("#EDGRIDNOTES .el-rte").count(), 0);
  const before = "Prefers delivery before noon.";
  a.equal(await page.textContent(cell(8, "notes")), before);

  // A notes cell opens the editor in the cell with the cell's HTML; typed text is saved by a click on another cell.
  await page.click(cell(8, "notes"));
  await page.waitForSelector(`${cell(8, "notes")} .el-rte iframe`);
  a.equal(await page.evaluate(() => document.getElementById("EDGRIDNOTES_JQ").elrte.val()), before);
  // Text typed at the end, a bold word after it.
  await page.evaluate(() => document.getElementById("EDGRIDNOTES_JQ").elrte.setCaretAt(1, false));
  await page.keyboard.type(" Ring ");
  await page.click(`${cell(8, "notes")} .elrte-btn-bold`);
  await page.keyboard.type("twice");
  await page.click(cell(9, "company"));
  const saved = `${before} Ring <b>twice</b>`;
  await page.waitForFunction((c) => !document.querySelector(c + " .el-rte"), cell(8, "notes"));
  // The cell's save goes to the server on its own request; its answer writes the label.
  await page.waitForFunction(() => document.getElementById("LBLGRIDSAVED").textContent !== "Nothing saved from the grid yet");
  await idle(page);
  a.equal(await page.textContent("#LBLGRIDSAVED"), `Notes of customer 8 saved: ${saved}`);
  a.equal(await page.textContent(cell(8, "notes")), saved);

  // Reloaded from the server: the saved notes, and customer 1's notes with their handler, as text.
  await page.evaluate((g) => { $(g).find("tr.jqgrow").remove(); $(g).trigger("reloadGrid"); }, G);
  await page.waitForFunction((g) => document.querySelectorAll(`${g} tr.jqgrow`).length === 12, G);
  a.equal(await page.textContent(cell(8, "notes")), saved);
  a.equal(await page.textContent(cell(1, "notes")), evil);
  a.equal(await page.$$eval(`${G} img`, (i) => i.length), 0);
  await page.waitForTimeout(200);
  a.equal(await page.evaluate(() => window.htmledFlag), undefined);
}
