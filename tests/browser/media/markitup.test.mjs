// The MarkItUp page of the showcase: the default set is loaded once and its
// buttons come before the page's own; Bold wraps the selection; typed text
// reaches the server with the next callback while the caret stays where it
// was; "Insert at cursor" puts the server's text in at the caret and selects
// it; "Set text" brings quotes and closing tags into the textarea as text;
// "Length" counts characters, not bytes;
// the preview shows the text without running it; "Remove" takes the editor
// and the set's files off the page.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

/// The preview's handler is blocked on purpose: Chromium says so.
export const acceptConsoleError = (msg) =>
  /^Blocked script execution in 'about:srcdoc' because the document's frame is sandboxed/.test(msg.text());

const idle = (page) => page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
const AREA = "#MARKUP_JQ";

async function click(page, id) {
  await page.click(id);
  await idle(page);
}

/// The textarea's text and selection.
const state = (page) => page.$eval(AREA, (a) => ({ value: a.value, start: a.selectionStart, end: a.selectionEnd }));

/// Selects [start, end) of the textarea.
const select = (page, start, end) => page.$eval(AREA, (a, [s, e]) => { a.focus(); a.setSelectionRange(s, e); }, [start, end]);

export default async function (page, t) {
  await page.goto(t.url("/markitup"));
  t.assert.equal(await page.title(), "MarkItUp");
  await page.waitForSelector(`.markItUp ${AREA}.markItUpEditor`);
  await idle(page);

  // The set's script and style sheet, once each, marked for removal.
  t.assert.deepEqual(await page.$$eval(".markitupfile", (els) => els.map((e) => e.tagName + " " + (e.src || e.href).replace(/^.*\/markitup\//, ""))),
    ["SCRIPT sets/default/set.js", "LINK sets/default/style.css"]);
  // The set's buttons, then the page's own after a separator.
  const names = await page.$$eval(".markItUpHeader > ul > li", (lis) => lis.map((li) => li.classList.contains("markItUpSeparator") ? "|" : li.textContent));
  t.assert.deepEqual(names, ["Bold", "Italic", "Stroke through", "|", "Bulleted List", "Numeric List", "|", "Picture",
    "Link", "|", "Clean", "Preview", "|", "Heading", "Quote"]);
  // The set's own object is left as it was loaded (a second editor starts from the same set).
  t.assert.equal(await page.evaluate(() => mySettings.markupSet.length), 12);
  const text = "<p>Our <em>products</em> ship within two days.</p>";
  t.assert.equal((await state(page)).value, text);

  // Bold wraps the selection.
  const at = text.indexOf("two days");
  await select(page, at, at + "two days".length);
  await page.click(".markItUpHeader li.bold a");
  let s = await state(page);
  t.assert.equal(s.value, text.replace("two days", "<strong>two days</strong>"));

  // Typing, then a callback: the server has the text, the caret has not moved.
  await select(page, 3, 3);
  const words = "Hi \"you\" </textarea></script>! ";
  await page.keyboard.type(words);
  const typed = await state(page);
  t.assert.equal(typed.start, 3 + words.length);
  await click(page, "#BTNLENGTH_JQ");
  t.assert.equal(await page.textContent("#LBLLENGTH"), "Length: " + typed.value.length);
  s = await state(page);
  t.assert.deepEqual(s, typed);

  // The heading key of the page's own button (Ctrl+H) wraps the selection too.
  await select(page, 0, 3);
  await page.keyboard.press("Control+h");
  t.assert.ok((await state(page)).value.startsWith("<h2><p></h2>"));

  // Insert at cursor: the server's text at the caret, selected.
  await select(page, 4, 4);
  const before = (await state(page)).value;
  await click(page, "#BTNINSERT_JQ");
  const mark = "<mark>server</mark>";
  s = await state(page);
  t.assert.equal(s.value, before.slice(0, 4) + mark + before.slice(4));
  t.assert.deepEqual([s.start, s.end], [4, 4 + mark.length]);
  // It reaches the server as typed text does.
  await click(page, "#BTNLENGTH_JQ");
  t.assert.equal(await page.textContent("#LBLLENGTH"), "Length: " + s.value.length);

  // Set text: quotes and closing tags arrive as text.
  await click(page, "#BTNSETTEXT_JQ");
  const set = "It's \"quoted\" </textarea> </script> & done";
  t.assert.equal((await state(page)).value, set);
  t.assert.equal(await page.textContent("#LBLLENGTH"), "Length: " + set.length);
  t.assert.equal(await page.$$eval("textarea", (a) => a.length), 1);

  // The length is in characters: an accented letter, a CJK character and an emoji (two UTF-16 units, four
  // bytes) count one each.
  await page.fill(AREA, "é漢😀");
  await click(page, "#BTNLENGTH_JQ");
  t.assert.equal(await page.textContent("#LBLLENGTH"), "Length: 3");

  // Preview: the text in the template, in a frame without scripts; a handler in the markup never runs.
  await page.$eval(AREA, (a) => { a.value = '<b>bold</b><img src="data:image/png;base64,AAAA" onerror="window.parent.zqRan = 1">'; });
  await page.click(".markItUpHeader li.preview a");
  const frame = await page.waitForSelector("iframe.markItUpPreviewFrame");
  t.assert.equal(await frame.getAttribute("sandbox"), "");
  await page.waitForFunction(() => document.querySelector("iframe.markItUpPreviewFrame").srcdoc.includes("<b>bold</b>"));
  t.assert.ok((await frame.getAttribute("srcdoc")).startsWith("<!DOCTYPE html>"));
  await t.settled();
  t.assert.equal(await page.evaluate(() => window.zqRan), undefined);

  // Remove: the editor and the set's files are gone.
  await click(page, "#BTNREMOVE_JQ");
  await page.waitForSelector(".markItUp", { state: "detached" });
  t.assert.equal(await page.$$eval(".markitupfile", (els) => els.length), 0);
  t.assert.equal(await page.$$eval(AREA, (els) => els.length), 0);
  t.assert.equal(await page.textContent("#LBLLENGTH"), "The editor was removed");
}
