// The Memo page of the showcase: typed lines make the memo Ex taller and reach the server at the next
// callback; a text set by the server (a closing textarea tag, quotes, CR LF) shows, is measured again and
// comes back unchanged; the read-only switch sends one "readonly" script; the plain memo on a null notes
// field is empty and read-only; a key in the data-aware memo Ex starts editing, the keys typed until it
// is writable are kept, and Post writes the notes;
// a crafted validity that is no Boolean changes nothing.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

async function labelMatches(page, id, re) {
  await idle(page);
  await page.waitForFunction(([i, s]) => new RegExp(s).test(document.getElementById(i).textContent), [id, re]);
  return page.textContent("#" + id);
}

const height = (page, id) => page.evaluate((i) => document.getElementById(i).offsetHeight, id);

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(t.url("/memo"));
  a.equal(await page.title(), "Memo");
  await page.waitForSelector("#MEMONOTESINNER");
  await idle(page);

  // The plugin is on, with its notices: the count of what is left and the placeholder.
  a.ok(await page.evaluate(() => !!$("#MEMONOTESINNER").data("supertextarea")));
  a.equal(await page.evaluate(() => $("#MEMONOTESINNER").attr("maxlength")), "200");
  a.equal(await page.evaluate(() => $("#MEMONOTES .supertextarea-remaining").text()), "200 characters left");
  a.ok(await page.evaluate(() => $("#MEMONOTES .supertextarea-placeholder").is(":visible")));
  a.equal(await page.evaluate(() => getComputedStyle(document.getElementById("MEMONOTESINNER")).resize), "vertical");

  // Typed lines make it taller; the text reaches the server at the next callback.
  const before = await height(page, "MEMONOTESINNER");
  await page.click("#MEMONOTESINNER");
  await page.keyboard.type("one");
  for (const line of ["two", "three", "four", "five"]) {
    await page.keyboard.press("Enter");
    await page.keyboard.type(line);
  }
  const typedHeight = await height(page, "MEMONOTESINNER");
  a.ok(typedHeight > before, `taller after typing: ${before} -> ${typedHeight}`);
  a.ok(!(await page.evaluate(() => $("#MEMONOTES .supertextarea-placeholder").is(":visible"))));
  a.match(await page.evaluate(() => $("#MEMONOTES .supertextarea-remaining").text()), /^1\d\d characters left$/);
  await page.click("#BTNSHOW_JQ");
  a.equal(await labelMatches(page, "LBLECHO", "^Text: one"), "Text: one\\r\\ntwo\\r\\nthree\\r\\nfour\\r\\nfive");

  // A text set by the server shows as it is and the plugin measures again; it comes back unchanged.
  await page.evaluate(() => document.getElementById("MEMONOTESINNER").style.height = "10px");
  await page.click("#BTNSAMPLE_JQ");
  await idle(page);
  await page.waitForFunction(() => /ships today/.test(document.getElementById("MEMONOTESINNER").value));
  a.equal(await page.evaluate(() => document.getElementById("MEMONOTESINNER").value),
    "Dear customer,\nyour order \"A-17\" </textarea> ships today.\nLine 3\nLine 4\nLine 5\nLine 6");
  a.ok((await height(page, "MEMONOTESINNER")) > 60, "measured again after the server's text");
  await page.click("#BTNSHOW_JQ");
  a.equal(await labelMatches(page, "LBLECHO", "Dear"),
    "Text: Dear customer,\\r\\nyour order \"A-17\" </textarea> ships today.\\r\\nLine 3\\r\\nLine 4\\r\\nLine 5\\r\\nLine 6");

  // The read-only switch: one "readonly" script with the final value.
  const answer = page.waitForResponse((r) => r.request().method() === "POST" && /BTNREADONLY/i.test(r.request().postData() || ""));
  await page.click("#BTNREADONLY_JQ");
  const body = await (await answer).text();
  a.equal((body.match(/\.attr\("readonly",/g) || []).length, 1, body);
  await idle(page);
  a.ok(await page.evaluate(() => document.getElementById("MEMONOTESINNER").readOnly));
  await page.click("#BTNREADONLY_JQ");
  await idle(page);
  a.ok(!(await page.evaluate(() => document.getElementById("MEMONOTESINNER").readOnly)));

  // The plain memo: customer 1 has notes, customer 2 none; read-only outside editing.
  a.equal(await page.evaluate(() => document.getElementById("MEMOPLAIN").value), "Prefers delivery before noon.");
  await page.click("#BTNNEXT_JQ");
  await labelMatches(page, "LBLROW", "^customer 2:");
  a.equal(await page.evaluate(() => document.getElementById("MEMOPLAIN").value), "");
  a.ok(await page.evaluate(() => document.getElementById("MEMOPLAIN").readOnly));
  a.equal(await page.evaluate(() => document.getElementById("MEMODATAINNER").value), "");

  // The data-aware memo Ex: a key starts editing, Post writes customers.notes.
  a.ok(await page.evaluate(() => document.getElementById("MEMODATAINNER").readOnly));
  await page.click("#MEMODATAINNER");
  await page.keyboard.press("x");
  await idle(page);
  await page.waitForFunction(() => !document.getElementById("MEMODATAINNER").readOnly);
  await page.fill("#MEMODATAINNER", "Call first & \"ring twice\"\nthen <b>leave</b>");
  await page.press("#MEMODATAINNER", "Tab");
  await page.click("#BTNPOST_JQ");
  a.equal(await labelMatches(page, "LBLSTORED", "Call"),
    "customer 2: stored notes=Call first & \"ring twice\"\\r\\nthen <b>leave</b>");
  a.ok(await page.evaluate(() => document.getElementById("MEMODATAINNER").readOnly));
  // Keys typed at the end while the record goes into edit state are all typed in, and posted.
  await page.click("#MEMODATAINNER");
  await page.keyboard.press("Control+End");
  await page.keyboard.type("78");
  await idle(page);
  a.deepEqual(await page.evaluate(() => [document.getElementById("MEMODATAINNER").value,
    document.getElementById("MEMODATAINNER").readOnly]), ["Call first & \"ring twice\"\nthen <b>leave</b>78", false]);
  await page.press("#MEMODATAINNER", "Tab");
  await page.click("#BTNPOST_JQ");
  a.equal(await labelMatches(page, "LBLSTORED", "leave</b>78"),
    "customer 2: stored notes=Call first & \"ring twice\"\\r\\nthen <b>leave</b>78");

  // The required memo: empty is invalid; a crafted validity that is no Boolean changes nothing.
  await page.click("#MEMOREQUIREDINNER");
  await page.press("#MEMOREQUIREDINNER", "Tab");
  await page.waitForFunction(() => $('input[name="MEMOREQUIREDINNER_ISVALID"]').val() === "false");
  await page.click("#BTNCHECK_JQ");
  a.equal(await labelMatches(page, "LBLVALID", "^Valid"), "Valid: no, text: ");
  await page.fill("#MEMOREQUIREDINNER", "filled");
  await page.press("#MEMOREQUIREDINNER", "Tab");
  await page.waitForFunction(() => $('input[name="MEMOREQUIREDINNER_ISVALID"]').val() === "true");
  await page.click("#BTNCHECK_JQ");
  a.equal(await labelMatches(page, "LBLVALID", "yes"), "Valid: yes, text: filled");
  await page.evaluate(() => ZQSetHiddenInputVal("MEMOREQUIREDINNER_ISVALID", "perhaps"));
  await page.click("#BTNCHECK_JQ");
  await idle(page);
  a.equal(await page.textContent("#LBLVALID"), "Valid: yes, text: filled");

  a.deepEqual(errors, []);
}
