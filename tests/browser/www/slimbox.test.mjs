// The Slimbox lightbox (plain and minified) on the desktop pages' jQuery 1.8.2, bound the way
// the component's start-up script binds it: a hidden link per control, the page helper's
// prepareFancySlimElem, then slimbox() on the link or, for a group, on all links of its "rel"
// after each link. A click on a control opens its content (moved into the box and put back on
// close) or its picture; a group steps with previous/next and counts; the keys close and step;
// a title with markup stays text.
export const server = { static: ["www/files", "tests/browser/www/pages"] };

const OPTS = {
  overlayFadeDuration: 1, resizeDuration: 1, ContainerFadeDuration: 1, captionAnimationDuration: 1,
  closeKeys: [27, 88, 67], previousKeys: [37, 80], nextKeys: [39, 78],
};

// Writes what the component writes for the controls `ids` (a group when `rel` is set).
async function bind(page, ids, rel, options) {
  await page.evaluate(({ ids, rel, options }) => {
    $("a[id^=SB_CTRL_]").remove();
    ids.forEach((id, i) => {
      const link = "SB_CTRL_" + i;
      const attrs = { ID: link, title: id === "CARD" ? "The <b>card</b>" : id, style: "display:none;" };
      if (rel) attrs.rel = rel;
      $("<a></a>").attr(attrs).appendTo("body");
      prepareFancySlimElem(id, link);
      $(rel ? "a[rel=" + rel + "]" : "a#" + link).slimbox(options);
    });
  }, { ids, rel, options });
}

const state = (page) =>
  page.evaluate(() => ({
    open: $("#lbCenter").is(":visible"),
    content: $("#lbContent").children().map((i, e) => e.id).get().join(","),
    caption: $("#lbCaption").text(),
    number: $("#lbNumber").text(),
    prev: $("#lbPrevLink").is(":visible"),
    next: $("#lbNextLink").is(":visible"),
  }));

async function shown(page, id) {
  await page.waitForFunction((id) => $("#lbContent").children("#" + id).length === 1 &&
    !$("#lbCenter, #lbContent").is(":animated") && $("#lbBottom").is(":visible") && !$("#lbBottom").is(":animated"), id);
}

const closed = (page) => page.waitForFunction(() => !$("#lbCenter").is(":visible") && !$("#lbOverlay").is(":visible"));

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  for (const variant of ["", "?min"]) {
    await page.goto(t.url("/slimbox.html" + variant));
    await page.waitForFunction(() => document.readyState === "complete");
    const cardStyle = await page.getAttribute("#CARD", "style");

    t.log("one control" + variant);
    await bind(page, ["CARD"], "", OPTS);
    a.equal(await page.getAttribute("#SB_CTRL_0", "href"), "#CARD");
    await page.click("#CARD", { position: { x: 5, y: 5 } });
    await shown(page, "CARD");
    a.deepEqual(await state(page), { open: true, content: "CARD", caption: "The <b>card</b>", number: "", prev: false, next: false }, variant);
    a.equal(await page.$eval("#lbOverlay", (e) => Number(getComputedStyle(e).opacity) > 0.7), true);
    // A letter typed into a field of the content does not close the box; Escape does.
    await page.click("#CARDINPUT");
    await page.keyboard.type("x");
    a.equal(await page.inputValue("#CARDINPUT"), "x");
    a.equal((await state(page)).open, true);
    await page.keyboard.press("Escape");
    await closed(page);
    // The card is back in its place, with its own style.
    a.equal(await page.$eval("#CARD", (e) => e.parentElement === document.body), true);
    a.equal(await page.getAttribute("#CARD", "style"), cardStyle);

    t.log("a group" + variant);
    // Bound after each link, as the component writes it: the last binding holds all three.
    await bind(page, ["CARD", "ADDR", "PIC"], "SBSlimBoxGroup", { ...OPTS, counterText: "Card {x} of {y}" });
    await page.click("#CARD", { position: { x: 5, y: 5 } });
    await shown(page, "CARD");
    a.deepEqual(await state(page), { open: true, content: "CARD", caption: "The <b>card</b>", number: "Card 1 of 3", prev: false, next: true }, variant);
    await page.click("#lbNextLink");
    await shown(page, "ADDR");
    a.deepEqual(await state(page), { open: true, content: "ADDR", caption: "ADDR", number: "Card 2 of 3", prev: true, next: true }, variant);
    // The card went back when the address came in.
    a.equal(await page.$eval("#CARD", (e) => e.parentElement === document.body), true);
    await page.keyboard.press("n");
    await shown(page, "lbPicture");
    a.deepEqual(await page.$eval("#lbPicture", (e) => [e.getAttribute("src"), e.naturalWidth, e.alt]), ["/pixel200x100.png", 200, "PIC"]);
    a.deepEqual(await state(page), { open: true, content: "lbPicture", caption: "PIC", number: "Card 3 of 3", prev: true, next: false }, variant);
    await page.keyboard.press("ArrowRight"); // the last without loop: stays
    a.equal((await state(page)).number, "Card 3 of 3");
    await page.keyboard.press("p");
    await shown(page, "ADDR");
    await page.keyboard.press("x");
    await closed(page);
    a.equal(await page.$eval("#ADDR", (e) => e.parentElement === document.body), true);

    t.log("loop and a click on the overlay" + variant);
    await bind(page, ["CARD", "ADDR"], "SBSlimBoxGroup", { ...OPTS, loop: true });
    await page.click("#ADDR", { position: { x: 5, y: 5 } });
    await shown(page, "ADDR");
    a.deepEqual(await state(page), { open: true, content: "ADDR", caption: "ADDR", number: "Container 2 of 2", prev: true, next: true }, variant);
    await page.keyboard.press("ArrowRight");
    await shown(page, "CARD");
    await page.mouse.click(5, 590);
    await closed(page);
    // One lightbox for all bindings.
    a.deepEqual(await page.evaluate(() => [$("[id=lbCenter]").length, $("[id=lbOverlay]").length]), [1, 1]);
  }
  a.deepEqual(errors, []);
}
