// The context menu and the guided tour in a browser: a right-click shows the
// menu, clicking its second item runs that item's own server handler (path
// "...Items.Items[1]..."), a build-on-demand menu rebuilt in a callback shows
// the new item at the next right-click; a tour started in a callback shows
// its first step, "next" raises the server's OnChange, and a label changed
// in a callback reaches the running tour as setOption. A select item's option
// text with a quote and "</script>" renders as text.
export const server = {
  command: ["${ZQ_BIN_DIR}/zq_ctxmenu_test_server", "{port}", "${ZQ_SOURCE_DIR}/www/files"],
};

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

export default async function (page, t) {
  const answers = [];
  page.on("response", async (r) => {
    if (r.request().method() === "POST") answers.push(await r.text());
  });
  await page.goto(t.url("/"));
  t.assert.equal(await page.title(), "Context menu test");

  // Right-click shows the menu with its items; the select option's text
  // (a quote and "</script>") arrives as text.
  await page.click("#REGION1", { button: "right" });
  const menu = page.locator("ul.MENU1.context-menu-list");
  await menu.waitFor({ state: "visible" });
  t.assert.equal(await menu.locator("> li").count(), 3);
  t.assert.equal(await menu.locator("select option").first().textContent(), 'say "hi" </script>');

  // The first item carries its jQuery UI icon, the second its picture, loaded.
  t.assert.equal(await menu.locator("> li").nth(0).locator("span.zq-cm-icon.ui-icon-gear").count(), 1);
  const picture = menu.locator("> li").nth(1).locator("img.zq-cm-icon-img");
  t.assert.equal(await picture.count(), 1);
  await page.waitForFunction(() => {
    const img = document.querySelector("ul.MENU1.context-menu-list > li:nth-child(2) img.zq-cm-icon-img");
    return img && img.complete && img.naturalWidth > 0;
  });

  // The second item runs its own handler.
  await menu.locator("> li", { hasText: "Second" }).click();
  await page.waitForFunction(() => document.getElementById("LABEL1").textContent !== "none");
  t.assert.equal(await page.textContent("#LABEL1"), "clicked:JQContextMenuOptions.Items.Items[1].OnCallback:Menu1");
  await idle(page);

  // A build-on-demand menu rebuilt during a callback shows the new item.
  await page.click("#BTNREBUILD");
  await page.waitForFunction(() => typeof MENU2_OPTS === "object" && JSON.stringify(MENU2_OPTS).includes("New"));
  await idle(page);
  await page.click("#REGION2", { button: "right" });
  const menu2 = page.locator("ul.MENU2.context-menu-list");
  await menu2.waitFor({ state: "visible" });
  t.assert.equal((await menu2.locator("> li").first().textContent()).trim(), "New");
  await page.keyboard.press("Escape");
  await menu2.waitFor({ state: "hidden" });

  // A tour started in a callback shows its first step.
  await page.click("#BTNTOUR");
  const tooltip = page.locator(".introjs-tooltip");
  await tooltip.waitFor({ state: "visible" });
  t.assert.match(await tooltip.textContent(), /Step one/);
  // intro.js reports the first step as a change too.
  await page.waitForFunction(() => document.getElementById("LABEL2").textContent === "changed:1");
  await idle(page);

  // "Next" raises the server's OnChange.
  await page.click(".introjs-nextbutton");
  await page.waitForFunction(() => document.getElementById("LABEL2").textContent === "changed:2");
  await page.waitForFunction(() => /Step two/.test(document.querySelector(".introjs-tooltip").textContent));
  await idle(page);

  // A label change during a callback goes to the running tour.
  await page.evaluate(() => document.getElementById("BTNLABEL").click());
  await page.waitForFunction(() => TOUR1_IntroObj._options.nextLabel === 'Onward "now"');
  await idle(page);
  const sent = 'TOUR1_IntroObj.setOption("nextLabel","Onward \\"now\\"");';
  for (let i = 0; i < 50 && !answers.some((a) => a.includes(sent)); ++i) await new Promise((r) => setTimeout(r, 100));
  t.assert.ok(answers.some((a) => a.includes(sent)), answers[answers.length - 1]);
}
