// The Slimbox page of the showcase: a click on the product card opens the lightbox holding the
// card; Escape closes it and puts the card back. "Show as a group" posts the page, which comes
// back with the three controls as one group: "next" shows the customer's address counted
// "Card 2 of 3", then the product picture; "x" closes it. A page holding only a Slimbox and a
// plain label opens the label (the Slimbox brings the page helper it calls).
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

// The box shows `id` in full, its caption line included.
async function shown(page, id) {
  await page.waitForFunction((id) => $("#lbContent").children("#" + id).length === 1 &&
    !$("#lbCenter, #lbContent, #lbBottom").is(":animated") && $("#lbBottom").is(":visible"), id);
}

const closed = (page) => page.waitForFunction(() => !$("#lbCenter").is(":visible") && !$("#lbOverlay").is(":visible"));

const box = (page) =>
  page.evaluate(() => ({ caption: $("#lbCaption").text(), number: $("#lbNumber").text(),
    prev: $("#lbPrevLink").is(":visible"), next: $("#lbNextLink").is(":visible") }));

const inPlace = (page, id) => page.$eval("#" + id, (e) => e.closest("#lbCenter") === null && $(e).is(":visible"));

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/slimbox"));
  a.equal(await page.title(), "Slimbox");
  await idle(page);
  a.match(await page.textContent("#LBLHINT"), /opens in the lightbox/);
  // One hidden link per listed control: the regions as inline content, the image as its picture.
  const links = await page.$$eval("a[id^=SBCARDS_CTRL_]", (as) =>
    as.map((l) => [l.id, l.getAttribute("href").slice(0, 22), getComputedStyle(l).display, l.rel]));
  a.deepEqual(links, [
    ["SBCARDS_CTRL_0", "#RGNCARD", "none", ""],
    ["SBCARDS_CTRL_1", "#RGNADDRESS", "none", ""],
    ["SBCARDS_CTRL_2", "data:image/png;base64,", "none", ""],
  ]);

  t.log("one by one");
  const cardName = await page.textContent("#LBLCARDNAME");
  a.ok(cardName.length > 0);
  await page.click("#LBLCARDCATEGORY");
  await shown(page, "RGNCARD");
  a.equal(await page.$eval("#lbContent #RGNCARD #LBLCARDNAME", (e) => e.textContent), cardName);
  a.deepEqual(await box(page), { caption: "Product card", number: "", prev: false, next: false });
  // The caption and the close button are inside the white box, below its content.
  a.deepEqual(await page.evaluate(() => {
    const box = document.getElementById("lbCenter").getBoundingClientRect();
    return ["lbContent", "lbCaption", "lbCloseLink"].map((id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return [id, r.top >= box.top && r.bottom <= box.bottom && r.left >= box.left && r.right <= box.right];
    });
  }), [["lbContent", true], ["lbCaption", true], ["lbCloseLink", true]]);
  await page.keyboard.press("Escape");
  await closed(page);
  a.equal(await inPlace(page, "RGNCARD"), true);

  t.log("as a group");
  await Promise.all([page.waitForNavigation(), page.click("#BTNGROUP_JQ")]);
  await idle(page);
  a.equal(await page.inputValue("#BTNGROUP_JQ"), "Show one by one");
  a.equal(await page.textContent("#LBLMODE"), "Shown as a group: previous and next step through them.");
  a.deepEqual(await page.$$eval("a[id^=SBCARDS_CTRL_]", (as) => as.map((l) => l.rel)),
    ["SBCARDSSlimBoxGroup", "SBCARDSSlimBoxGroup", "SBCARDSSlimBoxGroup"]);
  await page.click("#LBLCARDNAME");
  await shown(page, "RGNCARD");
  a.deepEqual(await box(page), { caption: "Product card", number: "Card 1 of 3", prev: false, next: true });
  await page.click("#lbNextLink");
  await shown(page, "RGNADDRESS");
  a.deepEqual(await box(page), { caption: "Customer address", number: "Card 2 of 3", prev: true, next: true });
  a.equal(await page.$eval("#lbContent #LBLADDRNAME", (e) => e.textContent.length > 0), true);
  a.equal(await inPlace(page, "RGNCARD"), true);
  await page.click("#lbNextLink");
  await shown(page, "lbPicture");
  const picture = await page.$eval("#lbPicture", (img) => [img.getAttribute("src") === $("#IMGPRODUCT").attr("src"), img.naturalWidth > 0]);
  a.deepEqual(picture, [true, true]);
  a.deepEqual(await box(page), { caption: "Product picture", number: "Card 3 of 3", prev: true, next: false });
  await page.keyboard.press("x");
  await closed(page);
  a.equal(await inPlace(page, "RGNADDRESS"), true);

  t.log("only a label");
  await page.goto(t.url("/slimbox-label"));
  await idle(page);
  await page.click("#LBLPLAIN");
  await shown(page, "LBLPLAIN");
  a.equal(await page.$eval("#lbContent #LBLPLAIN", (e) => e.textContent), "A plain label: click it to open it.");
  a.deepEqual(await box(page), { caption: "The label", number: "", prev: false, next: false });
  await page.keyboard.press("Escape");
  await closed(page);
  a.equal(await inPlace(page, "LBLPLAIN"), true);
}
