// The FancyBox page of the showcase: the server's Show(0) in a callback opens
// the lightbox on the region's content, Escape closes it and puts the region
// back; the gallery of product pictures opens on the first picture, the
// next arrow shows the second, and Escape closes it.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

const boxOpen = (page) =>
  page.waitForFunction(() => {
    const w = document.getElementById("fancybox-wrap");
    return w && getComputedStyle(w).display !== "none" && Number(getComputedStyle(w).opacity) === 1;
  });
const boxClosed = (page) =>
  page.waitForFunction(() => {
    const w = document.getElementById("fancybox-wrap");
    return w && getComputedStyle(w).display === "none";
  });

export default async function (page, t) {
  await page.goto(t.url("/fancybox"));
  t.assert.equal(await page.title(), "FancyBox");
  await idle(page);
  // Hidden links: one for the region, one per gallery picture.
  t.assert.equal(await page.$eval("#FBREGION_CTRL_0", (a) => getComputedStyle(a).display), "none");
  const links = await page.$$eval("a[rel=FBGALLERY_vGallery]", (as) => as.map((a) => ({ href: a.getAttribute("href"), title: a.title })));
  t.assert.ok(links.length >= 2, "gallery links: " + links.length);
  t.assert.ok(links.every((l) => l.href && l.title));

  // Show(0) in a callback: the lightbox shows the region's content.
  await page.click("#BTNSHOWREGION_JQ");
  await boxOpen(page);
  await idle(page);
  t.assert.equal(await page.$eval("#fancybox-content #RGNSHOW #LBLSHOWTEXT", (e) => e.textContent), "Monday to Friday, 9:00 to 18:00");
  t.assert.equal(await page.textContent("#fancybox-title"), "Our opening hours");
  t.assert.ok(await page.isVisible("#fancybox-overlay"));
  await page.keyboard.press("Escape");
  await boxClosed(page);
  // The region is back in its place on the page.
  t.assert.equal(await page.$eval("#RGNSHOW", (e) => e.parentElement.closest("#fancybox-wrap") === null), true);
  t.assert.ok(await page.isVisible("#RGNSHOW"));

  // The gallery: the first picture, then the second through the next arrow.
  const shown = () => page.$eval("#fancybox-img", (img) => ({ src: img.getAttribute("src"), w: img.naturalWidth }));
  await page.click("#BTNSHOWGALLERY_JQ");
  await boxOpen(page);
  await idle(page);
  let img = await shown();
  t.assert.equal(img.src, links[0].href);
  t.assert.ok(img.w > 0);
  t.assert.equal(await page.textContent("#fancybox-title"), links[0].title);
  t.assert.equal(await page.$eval("#fancybox-img", (i) => i.alt), links[0].title);
  const showing = (i) => page.waitForFunction((href) => {
    const img = document.getElementById("fancybox-img");
    return img && img.getAttribute("src") === href && img.naturalWidth > 0 &&
      Number(getComputedStyle(document.getElementById("fancybox-content")).opacity) === 1;
  }, links[i].href);
  await page.hover("#fancybox-right");
  await page.click("#fancybox-right");
  await showing(1);
  t.assert.equal(await page.textContent("#fancybox-title"), links[1].title);
  t.assert.ok(links.length >= 4, "gallery links: " + links.length);
  // The keys are the box's while it is open, whatever had the focus: the page behind does not scroll.
  await page.evaluate(() => document.getElementById("BTNSHOWGALLERY_JQ").focus());
  await page.keyboard.press("ArrowRight");
  await showing(2);
  t.assert.equal(await page.textContent("#fancybox-title"), links[2].title);
  for (const key of ["ArrowDown", "PageDown", "Space", "End"]) await page.keyboard.press(key);
  // The wheel over the box steps, over the overlay too, and neither scrolls the page.
  const box = await page.locator("#fancybox-wrap").boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.wheel(0, 120);
  await showing(3);
  await page.mouse.move(5, 700);
  await page.mouse.wheel(0, 400);
  await page.keyboard.press("ArrowLeft");
  await showing(2);
  t.assert.equal(await page.evaluate(() => [window.scrollX, window.scrollY].join()), "0,0");
  await page.keyboard.press("Escape");
  await boxClosed(page);
  t.assert.equal(await page.isVisible("#fancybox-overlay"), false);
  t.assert.equal(await page.evaluate(() => document.activeElement.id), "BTNSHOWGALLERY_JQ");
}
