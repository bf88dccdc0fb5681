// Our mbMenu plugin, plain and minified, with hoverIntent and jQuery Metadata: a bar opens its block below
// the cell with the pictures of the class metadata (read again at every opening), title, separator, a
// disabled and a hidden line, a submenu to the right, a region-like line whose content keeps its own
// clicks, an action run on a click; a disabled cell opens nothing; a right-click on a cMenu element opens
// its block at the mouse after onContextualMenu; Escape and a click outside close.
export const server = { static: ["www/files", "tests/browser/www/pages"] };

export default async function (page, t) {
  const a = t.assert;
  for (const variant of ["", "?min"]) {
    await page.goto(t.url("/menu.html" + variant));
    await page.waitForFunction(() => document.readyState === "complete");
    await page.evaluate(() => {
      window.__ctx = [];
      $("#M_JQ").buildMenu({ iconPath: "/", blankIcon: "css/blank.gif", menuWidth: 180, submenuHoverIntent: 50 });
      $(document).buildContextualMenu({ iconPath: "/", blankIcon: "css/blank.gif",
        onContextualMenu: function (o, e) { window.__ctx.push(o.id, e.type); } });
    });
    a.equal(await page.evaluate(() => $.mbMenu.version), "2.8.5rc5", variant);
    a.equal(await page.isVisible("#M_0"), false);

    // File opens its block under the cell; lines as the attributes and the metadata say.
    await page.click("#M_0_ROOT");
    await page.waitForSelector("#M_0", { state: "visible" });
    const block = await page.evaluate(() => {
      const cell = $("#M_0_ROOT")[0].getBoundingClientRect(), box = $("#M_0")[0].getBoundingClientRect();
      const img = (id) => ($("#" + id + " img.mbmenu-icon").attr("src") || "none");
      return {
        below: Math.round(box.top) === Math.round(cell.bottom) && Math.round(box.left) === Math.round(cell.left),
        width: Math.round(box.width),
        title: $("#M_0_0_A .mbmenu-title").length, separator: $("#M_0_2_A .mbmenu-separator").length,
        run: img("M_0_1_A"), more: img("M_0_3_A"), quote: img("M_0_7_A"),
        align: $("#M_0_1_A .mbmenu-voice").css("text-align"),
        disabled: $("#M_0_4_A .mbmenu-line").hasClass("mbmenu-disabled"), hidden: $("#M_0_5_A").is(":visible"),
        arrow: $("#M_0_3_A .mbmenu-arrow").length, selected: $("#M_0_ROOT").hasClass("selected"),
      };
    });
    a.deepEqual(block, { below: true, width: 180, title: 1, separator: 1, run: "/pixel200x100.png",
      more: "/css/blank.gif", quote: "/pixel200x100.png?q=a'b", align: "right", disabled: true, hidden: false, arrow: 1,
      selected: true }, variant);

    // A disabled line runs nothing; the submenu opens to the right on hover; its action runs and closes all.
    await page.click("#M_0_4_A");
    a.equal(await page.evaluate(() => window.__ran), undefined);
    await page.hover("#M_0_3_A");
    await page.mouse.move(5, 5, { steps: 1 });
    await page.hover("#M_0_3_A");
    await page.waitForSelector("#M_0_3", { state: "visible" });
    a.equal(await page.evaluate(() => Math.round($("#M_0_3")[0].getBoundingClientRect().left) >=
      Math.round($("#M_0_3_A")[0].getBoundingClientRect().right)), true);
    await page.click("#M_0_3_0_A");
    a.equal(await page.evaluate(() => window.__ran), "deep");
    a.deepEqual([await page.isVisible("#M_0"), await page.isVisible("#M_0_3")], [false, false]);

    // The server's new class and attributes show at the next opening; a line's own content keeps its clicks.
    await page.evaluate(() => {
      $("#M_0_1_A").attr("class", "{img:'css/blank.gif',disabled:true}");
      $("#M_0_5_A").removeAttr("isInvisible");
      $("#M_0_4_A").attr("isInvisible", "true");
    });
    await page.click("#M_0_ROOT");
    await page.waitForSelector("#M_0", { state: "visible" });
    a.deepEqual(await page.evaluate(() => [$("#M_0_1_A img.mbmenu-icon").attr("src"),
      $("#M_0_1_A .mbmenu-line").hasClass("mbmenu-disabled"), $("#M_0_5_A").is(":visible"), $("#M_0_4_A").is(":visible")]),
      ["/css/blank.gif", true, true, false]);
    await page.click("#INBOX");
    a.equal(await page.evaluate(() => window.__box), "pressed");
    a.equal(await page.isVisible("#M_0"), true);
    await page.keyboard.press("Escape");
    a.equal(await page.isVisible("#M_0"), false);

    // A disabled cell opens nothing; a cell without a block runs its own click.
    await page.click("#M_1_ROOT");
    a.equal(await page.isVisible("#M_1"), false);
    await page.click("#M_2_ROOT");
    a.equal(await page.evaluate(() => window.__root), "clicked");

    // A right-click opens the context block at the mouse; a click outside closes it.
    const at = await page.evaluate(() => { const r = $("#CTX")[0].getBoundingClientRect(); return { x: r.left + 5, y: r.top + 5 }; });
    await page.mouse.click(at.x, at.y, { button: "right" });
    await page.waitForSelector("#C_0", { state: "visible" });
    const ctx = await page.evaluate(() => { const r = $("#C_0")[0].getBoundingClientRect(); return [Math.round(r.left), Math.round(r.top), window.__ctx]; });
    a.deepEqual(ctx, [Math.round(at.x), Math.round(at.y), ["CTX", "contextmenu"]], variant);
    await page.mouse.click(600, 400);
    a.equal(await page.isVisible("#C_0"), false);
    await page.mouse.click(at.x, at.y, { button: "right" });
    await page.click("#C_0_0_A");
    a.equal(await page.evaluate(() => window.__ran), "context");
    await t.settled();
  }
}
