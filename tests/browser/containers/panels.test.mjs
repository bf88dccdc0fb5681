// The Panels page of the showcase: the slide panel is hidden until the server's ShowPanel slides it in,
// with its content (an edit and a button) from its "GetContent" data URL; its button reaches the server,
// which answers with the typed name as text; ClosePanel slides it out. Group boxes in both looks show their
// captions in the caption bar. The sticky toolbar stays in view while the page scrolls 2000 px, the
// footer pushes it up at the end of its section, and UnStick in a callback puts it back in its place.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

const rect = (page, id) => page.evaluate((i) => {
  const r = document.getElementById(i).getBoundingClientRect();
  return { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
}, id);

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  const loads = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("dialog", (d) => { errors.push("dialog: " + d.message()); d.dismiss(); });
  page.on("response", (r) => { if (/ActionGetContent/.test(r.url())) loads.push(r.status()); });
  await page.goto(t.url("/panels"));
  a.equal(await page.title(), "Panels");
  await idle(page);

  // --- group boxes: both looks show their caption inside the frame's caption bar ---
  const box = (id) => page.evaluate((i) => {
    const $b = $("#" + i), $t = $("#" + i + "_HEADER_TITLE");
    const r = $b[0].getBoundingClientRect(), c = $t[0].getBoundingClientRect();
    return {
      cls: $b.attr("class"), text: $t.text(), visible: $t.is(":visible"),
      barClass: $t.parent().attr("class"), spanClass: $t.attr("class") || "",
      inside: c.left >= r.left && c.right <= r.right, nearTop: Math.abs(c.top - r.top) < 20, captionTop: c.top, top: r.top,
      captionBottom: c.bottom, frameTop: r.top + (parseFloat(getComputedStyle($b[0], "::before").top) || 0),
    };
  }, id);
  let b = await box("GBXORDER");
  a.equal(b.cls, "jqtheme ui-widget ui-widget-content ui-corner-all");
  a.equal(b.text, "Order");
  a.ok(b.visible && b.inside && b.nearTop, JSON.stringify(b));
  a.equal(b.barClass, "zqgroupbox-header-title ui-widget-header ui-corner-top");
  a.match(await page.textContent("#LBLORDER"), /^Order \d+: \d+ x .+/);
  b = await box("GBXTOTALS");
  a.equal(b.cls, "vcltheme ui-widget ui-widget-content ui-corner-all");
  a.equal(b.text, "Totals");
  a.ok(b.visible && b.inside && b.nearTop, JSON.stringify(b));
  a.equal(b.spanClass, "ui-widget-header ui-corner-all");
  // The classic caption sits over the frame's top line, which runs through it inside the box.
  a.ok(b.captionTop >= b.top && b.captionTop < b.frameTop && b.frameTop < b.captionBottom, JSON.stringify(b));
  a.ok(await page.evaluate(() => [...document.styleSheets].some((s) => /vornik\.groupbox/.test(s.href || ""))));

  // --- slide panel: hidden, then slid in by the server with its content from the data URL ---
  let r = await rect(page, "PNLSLIDE");
  a.ok(r.right <= 0 || !(await page.isVisible("#PNLSLIDE")), JSON.stringify(r));
  a.deepEqual(loads, []);
  await page.click("#BTNSHOW_JQ");
  await page.waitForFunction(() => {
    const el = document.getElementById("PNLSLIDE");
    return $(el).hasClass("slidepanel-open") && Math.abs(el.getBoundingClientRect().left) < 1 && !$(el).is(":animated");
  });
  await idle(page);
  a.deepEqual(loads, [200]);
  a.equal(await page.isVisible("#PNLSLIDE #EDTNAME"), true);
  a.equal(await page.locator("#PNLSLIDE #PNLSLIDE").count(), 0, "the panel holds its content, not a second panel");
  // Its button reaches the server; the typed name comes back as text.
  await page.fill("#EDTNAME", "<b>Ann</b> & co");
  await page.click("#BTNGREET_JQ");
  await page.waitForFunction(() => document.getElementById("LBLGREETING").textContent === "Hello, <b>Ann</b> & co");
  a.equal(await page.locator("#LBLGREETING b").count(), 0);
  // Hide: the server's ClosePanel slides it out.
  await page.click("#BTNHIDE_JQ");
  await page.waitForFunction(() => !$("#PNLSLIDE").hasClass("slidepanel-open") && !$("#PNLSLIDE").is(":animated"));
  r = await rect(page, "PNLSLIDE");
  a.ok(r.right <= 0, JSON.stringify(r));
  // Shown again: loaded once (isStatic).
  await page.click("#BTNSHOW_JQ");
  await page.waitForFunction(() => $("#PNLSLIDE").hasClass("slidepanel-open") && !$("#PNLSLIDE").is(":animated"));
  await idle(page);
  a.deepEqual(loads, [200]);
  await page.click("#BTNCLOSE_JQ");
  await page.waitForFunction(() => !$("#PNLSLIDE").hasClass("slidepanel-open") && !$("#PNLSLIDE").is(":animated"));

  // --- sticky toolbar: stays in view while the page scrolls ---
  const home = await rect(page, "PNLTOOLBAR");
  await page.evaluate(() => window.scrollTo(0, 2000));
  await page.waitForFunction(() => Math.abs(document.getElementById("PNLTOOLBAR").getBoundingClientRect().top) < 2);
  a.ok(await page.evaluate(() => $("#PNLTOOLBAR").hasClass("ui-state-highlight") && !!$("#PNLTOOLBAR").data("stickyPanel.state")));
  // At the end of the section the footer pushes it up.
  await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
  await page.waitForFunction(() => {
    const t = document.getElementById("PNLTOOLBAR").getBoundingClientRect(), f = document.getElementById("RGNFOOTER").getBoundingClientRect();
    return t.bottom <= f.top + 1 && t.top < 0;
  });
  await page.evaluate(() => window.scrollTo(0, 2000));
  await page.waitForFunction(() => Math.abs(document.getElementById("PNLTOOLBAR").getBoundingClientRect().top) < 2);
  // Its Release button: UnStick in the callback puts it back in its place, out of view.
  await page.click("#BTNRELEASE_JQ");
  await page.waitForFunction(() => /^Released/.test(document.getElementById("LBLRELEASED").textContent));
  r = await rect(page, "PNLTOOLBAR");
  a.ok(Math.abs(r.top - (home.top - 2000)) < 2, JSON.stringify({ r, home }));
  a.equal(await page.evaluate(() => $("#PNLTOOLBAR").hasClass("ui-state-highlight")), false);

  a.deepEqual(errors, []);
}
