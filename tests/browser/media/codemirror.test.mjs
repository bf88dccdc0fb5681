// The CodeMirror page of the showcase: the editor fills its box when its sheet
// comes late; the statement is highlighted in the MySQL mode;
// typed text reaches the server with the next callback and with a full post;
// Ctrl-@ runs its function; the count is in characters; the PHP mode, picked from the list, loads its
// script and highlights without a console message; "Line numbers" switches
// the gutter off; "Set text" brings quotes and a closing script tag into the
// editor as text.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const idle = (page) => page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);

async function click(page, id) {
  await page.click(id);
  await idle(page);
}

/// The editor's text.
const value = (page) => page.evaluate(() => document.getElementById("CODE").children[0].CodeMirror.getValue());

/// Puts the cursor at (line, ch) and focuses the editor.
const cursor = (page, line, ch) => page.evaluate(([l, c]) => {
  const cm = document.getElementById("CODE").children[0].CodeMirror;
  cm.focus();
  cm.setCursor({ line: l, ch: c });
}, [line, ch]);

export default async function (page, t) {
  const messages = [];
  page.on("console", (m) => messages.push(m.type() + ": " + m.text()));
  // The editor's sheet comes late, as on a slow line: the page waits for it, and the editor fills its box without
  // scrolling, its gutter as high as the editor (made before its sheet, it kept a gutter of about 400px and lines
  // 1,000px wide that scrolled).
  await page.route("**/css/codemirror.css*", async (route) => {
    await new Promise((r) => setTimeout(r, 1500));
    await route.continue();
  });
  await page.goto(t.url("/codemirror"));
  await page.unroute("**/css/codemirror.css*");
  t.assert.equal(await page.title(), "CodeMirror");
  await page.waitForSelector("#CODE .CodeMirror");
  await idle(page);
  t.assert.deepEqual(await page.evaluate(() => {
    const scroller = document.querySelector("#CODE .CodeMirror-scroll");
    return { scroll: [scroller.scrollWidth, scroller.scrollHeight], client: [scroller.clientWidth, scroller.clientHeight],
      gutter: document.querySelector("#CODE .CodeMirror-gutter").offsetHeight };
  }), { scroll: [640, 220], client: [640, 220], gutter: 220 });

  // MySQL: the keywords are highlighted; line numbers are on.
  const keywords = await page.$$eval("#CODE .cm-keyword", (els) => els.map((e) => e.textContent.toUpperCase()));
  t.assert.ok(keywords.includes("SELECT") && keywords.includes("FROM"), keywords.join(","));
  t.assert.equal(await page.$$eval("#CODE .CodeMirror-gutter-text pre", (p) => p.length), 4);
  const statement = await value(page);
  t.assert.ok(statement.startsWith("SELECT p.name"));

  // Typed text reaches the server with the next callback.
  await cursor(page, 0, 0);
  await page.keyboard.type("-- it's \"mine\" </script>\n");
  await click(page, "#BTNLENGTH_JQ");
  let typed = await value(page);
  t.assert.equal(await page.textContent("#LBLRECEIVED"),
    `Callback: ${typed.length} characters, first line: -- it's "mine" </script>`);

  // Ctrl-@ runs its function: the comment at the cursor.
  await cursor(page, 1, 0);
  await page.keyboard.press("Control+@");
  typed = await value(page);
  t.assert.equal(typed.split("\n")[1], "/* Ctrl-@ */SELECT p.name, p.category, p.unit_price");

  // The count is in characters: an accented letter, a CJK character and an emoji (two UTF-16 units, four
  // bytes) count one each.
  await cursor(page, 1, 0);
  await page.keyboard.type("é漢😀");
  await page.waitForFunction(() => document.getElementById("CODE").children[0].CodeMirror.getValue().includes("😀"));
  typed = await value(page);
  t.assert.equal(typed.split("\n")[1], "é漢😀/* Ctrl-@ */SELECT p.name, p.category, p.unit_price");
  await click(page, "#BTNLENGTH_JQ");
  t.assert.equal(await page.textContent("#LBLRECEIVED"),
    `Callback: ${[...typed].length} characters, first line: -- it's "mine" </script>`);
  t.assert.equal([...typed].length, typed.length - 1);

  // Line numbers off, from the switch.
  await click(page, "#CHKLINENUMBERS_CHECKBOX");
  await page.waitForFunction(() => !document.getElementById("CODE").children[0].CodeMirror.getOption("lineNumbers"));

  // PHP from the list: its script is loaded, then the mode is set and highlights.
  await page.selectOption("#CMBMODE", { label: "PHP" });
  await idle(page);
  await page.waitForFunction(() => document.getElementById("CODE").children[0].CodeMirror.getOption("mode") === "application/x-httpd-php");
  t.assert.equal(await page.$$eval("script[src*='CodeMirror/mode/php.js']", (s) => s.length), 1);
  await click(page, "#BTNSETTEXT_JQ");
  t.assert.equal(await value(page), "<?php echo \"It's </script>\"; ?>\n");
  await page.waitForSelector("#CODE .cm-keyword");
  t.assert.ok(await page.$$eval("#CODE .cm-keyword", (els) => els.some((e) => e.textContent === "echo")));
  t.assert.ok(await page.$$eval("#CODE .cm-string", (els) => els.some((e) => e.textContent.includes("</script>"))));
  t.assert.equal(await page.textContent("#LBLRECEIVED"), "Set: 32 characters, first line: <?php echo \"It's </script>\"; ?>");

  // A full post brings the edited text too.
  await cursor(page, 1, 0);
  await page.keyboard.type("// posted");
  await Promise.all([page.waitForNavigation(), page.click("#BTNSUBMIT_JQ")]);
  await page.waitForSelector("#CODE .CodeMirror");
  t.assert.equal(await page.textContent("#LBLRECEIVED"), "Submit: 42 characters, first line: <?php echo \"It's </script>\"; ?>");
  t.assert.equal(await value(page), "<?php echo \"It's </script>\"; ?>\n// posted");

  t.assert.deepEqual(messages.filter((m) => !m.startsWith("debug")), []);
}
