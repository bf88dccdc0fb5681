// The Carousel page of the showcase: eight product panels (picture and name from the sample database)
// slide as an Owl Carousel that measures its own element for its breakpoints. "Next" twice moves it from the server, and
// after each move the label shows the item the browser reported, the one on show (1, then 2); a reload starts the
// carousel on that item again; "Go to 1" queued in a callback
// moves it back; "Play" and "Stop" start and stop the autoplay; the carousel's own arrow reports its move too. A window resize resizes the
// panels (one item wide) without a script error. A forged current item is read as 0.
import { idle, labelIs } from "../callbacks.mjs";
import { scaled } from "../time.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

/** The plugin's current item, the count of its items and the width of the panels and of the carousel. */
const state = (page) => page.evaluate(() => {
  const owl = $("#CARPRODUCTS").data("owlCarousel");
  const panels = $("#CARPRODUCTS div[carousel-panel='true']");
  return {
    current: owl.currentItem,
    items: owl.itemsAmount,
    widths: panels.map(function () { return parseInt($(this).css("width"), 10); }).get(),
    item: parseInt($("#CARPRODUCTS .owl-item").first().css("width"), 10),
    carousel: Math.round($("#CARPRODUCTS").width()),
  };
});

/** Waits until the carousel stands at `index` and no slide runs. */
async function stands(page, index) {
  await page.waitForFunction((i) => {
    const owl = $("#CARPRODUCTS").data("owlCarousel");
    return owl && owl.currentItem === i && !owl.isTransition &&
      $("#CARPRODUCTS .owl-wrapper").css("transform") !== "" ;
  }, index);
  await page.waitForTimeout(300);  // the slide's own animation (200 ms)
}

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/carousel"));
  a.equal(await page.title(), "Carousel");
  await page.waitForSelector("#CARPRODUCTS.owl-carousel .owl-wrapper");
  await idle(page);

  // Eight product panels, each with its picture and its name; the plugin made eight items of them.
  const first = await state(page);
  a.equal(first.items, 8);
  a.equal(first.current, 0);
  a.deepEqual(await page.evaluate(() => ({
    pictures: $("#CARPRODUCTS div[carousel-panel='true'] img").filter(function () {
      return /^data:image\/png;base64,/.test(this.src);
    }).length,
    names: $("#CARPRODUCTS div[carousel-panel='true'] [id^=LBLPRODUCT]").filter(function () {
      return $(this).text().length > 0;
    }).length,
    input: $("input[name=CARPRODUCTS_CURRITEMINDEX]").length,
    // "responsiveBaseWidth" stands raw in the literal: the browser finds the element by its id.
    base: $("#CARPRODUCTS").data("owlCarousel").options.responsiveBaseWidth === document.getElementById("CARPRODUCTS"),
  })), { pictures: 8, names: 8, input: 1, base: true });

  // "Next" twice from the server: the browser reports each move, and the label shows the item the server
  // then knows, never the one before the move.
  await page.click("#BTNNEXT_JQ");
  await stands(page, 1);
  a.equal(await page.inputValue("input[name=CARPRODUCTS_CURRITEMINDEX]"), "1");
  await labelIs(page, "LBLCURRENT", "Current item on the server: 1");
  await page.click("#BTNNEXT_JQ");
  await stands(page, 2);
  await labelIs(page, "LBLCURRENT", "Current item on the server: 2");
  await idle(page);
  await page.click("#BTNSTOP_JQ");
  await labelIs(page, "LBLCURRENT", "Current item on the server: 2");

  // A reload draws the page again: the carousel starts on the item the server holds, not on the first.
  await page.reload();
  await stands(page, 2);
  await idle(page);
  a.equal(await page.inputValue("input[name=CARPRODUCTS_CURRITEMINDEX]"), "2");
  await page.click("#BTNSTOP_JQ");
  await labelIs(page, "LBLCURRENT", "Current item on the server: 2");
  await idle(page);

  // "Go to 1" queued in a callback moves the carousel back to the first item.
  await page.click("#BTNFIRST_JQ");
  await stands(page, 0);
  await labelIs(page, "LBLCURRENT", "Current item on the server: 0");
  await idle(page);
  await page.click("#BTNSTOP_JQ");
  await labelIs(page, "LBLCURRENT", "Current item on the server: 0");

  // The carousel's own arrow: its move reaches the server too, and "Previous" after it ends with item 0 on
  // the server, the item on show.
  await page.click("#CARPRODUCTS .owl-buttons .owl-next");
  await stands(page, 1);
  await labelIs(page, "LBLCURRENT", "Current item on the server: 1");
  await idle(page);
  await page.click("#BTNPREVIOUS_JQ");
  await stands(page, 0);
  await labelIs(page, "LBLCURRENT", "Current item on the server: 0");

  // "Play" starts the autoplay (every 3 s), "Stop" ends it.
  await page.click("#BTNPLAY_JQ");
  await idle(page);
  await page.waitForFunction(() => $("#CARPRODUCTS").data("owlCarousel").currentItem === 1, null, { timeout: scaled(8000) });
  await page.click("#BTNSTOP_JQ");
  await idle(page);
  a.equal(await page.evaluate(() => $("#CARPRODUCTS").data("owlCarousel").apStatus), "stop");

  // A window resize resizes the carousel (anchored on both sides) and its panels with the items, without
  // a script error: 520 wide shows two items of 260 (the 400 breakpoint), 1100 five of 220.
  const wide = await state(page);
  a.deepEqual([wide.carousel, wide.item], [1100, 220]);
  await page.setViewportSize({ width: 700, height: 600 });
  await page.waitForFunction(() => parseInt($("#CARPRODUCTS .owl-item").first().css("width"), 10) === 260);
  const narrow = await state(page);
  a.deepEqual([narrow.carousel, narrow.items, narrow.widths], [520, 8, Array(8).fill(260)]);
  await page.setViewportSize({ width: 1280, height: 720 });
  await page.waitForFunction(() => parseInt($("#CARPRODUCTS .owl-item").first().css("width"), 10) === 220);
  const again = await state(page);
  a.deepEqual([again.carousel, again.widths], [1100, Array(8).fill(220)]);
  a.equal(again.current, wide.current);

  // A forged current item is read as 0: no error, the server says 0.
  await page.evaluate(() => ZQSetHiddenInputVal("CARPRODUCTS_CURRITEMINDEX", "1);alert(1"));
  await page.click("#BTNSTOP_JQ");
  await labelIs(page, "LBLCURRENT", "Current item on the server: 0");
}
