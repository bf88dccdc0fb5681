// The Star rating page of the showcase: five stars and a cancel picture drawn by raty with the score 3;
// hovering shows the star's hint in the label; clicks on star 4, half of star 2 and the cancel picture
// each reach the server's OnClick with the new score; a later callback still reads it; the score set in
// a callback moves the stars; read-only (and grey) stars take no click until they are editable again;
// a score that is not a number with "." changes nothing on the server.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

async function scoreIs(page, text) {
  await idle(page);
  await page.waitForFunction((s) => document.getElementById("LBLSCORE").textContent === s,
    "Score on the server: " + text);
}

/** The stars as the user sees them: "1" on, "h" half, "0" off. */
const stars = (page) => page.evaluate(() => $("#RTSTARS img[alt]").not(".raty-cancel").map(function () {
  return /star-on/.test(this.src) ? "1" : /star-half/.test(this.src) ? "h" : "0";
}).get().join(""));

/** Clicks a star close to its right edge (a whole star) or at its middle (a half star). */
async function clickStar(page, n, half = false) {
  const star = page.locator(`#RTSTARS img[alt="${n}"]`);
  const box = await star.boundingBox();
  await star.click({ position: { x: half ? box.width / 2 - 1 : box.width - 3, y: box.height / 2 } });
}

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("dialog", (d) => { errors.push("dialog: " + d.message()); d.dismiss(); });
  await page.goto(t.url("/rating"));
  a.equal(await page.title(), "Star rating");
  await page.waitForSelector('#RTSTARS img[alt="5"]');
  await idle(page);

  // Five stars from the server's picture folder, the cancel picture first, the score 3 in the hidden input.
  a.deepEqual(await page.evaluate(() => ({
    stars: $("#RTSTARS img[alt]").not(".raty-cancel").length,
    cancelFirst: $("#RTSTARS img").first().hasClass("raty-cancel"),
    folder: $("#RTSTARS img[alt=1]").attr("src").replace(/star-\w+\.png$/, ""),
    input: $("input[name=RTSTARS_SCORE]").val(),
  })), { stars: 5, cancelFirst: true, folder: "/css/rating/images/", input: "3" });
  a.equal(await stars(page), "11100");
  a.equal((await page.request.get(t.url("/css/rating/images/star-on.png"))).status(), 200);

  // The hint of the star under the mouse goes into the label.
  const second = await page.locator('#RTSTARS img[alt="2"]').boundingBox();
  await page.mouse.move(second.x + second.width - 3, second.y + second.height / 2);
  await page.waitForFunction(() => document.getElementById("LBLHINT").textContent === "poor");

  // Every click reaches the server with the score it made: star 4, half of star 2, the cancel picture.
  await clickStar(page, 4);
  await scoreIs(page, "4");
  a.equal(await stars(page), "11110");
  await clickStar(page, 2, true);
  await scoreIs(page, "1.5");
  a.equal(await stars(page), "1h000");
  await page.click("#RTSTARS img.raty-cancel");
  await scoreIs(page, "0");
  // The mouse leaves once the cancel picture shows its hover state: a mouse that leaves sooner puts the plain
  // picture back while the hover one is still loading, and the browser drops that load.
  await page.waitForFunction(() => { const c = $("#RTSTARS img.raty-cancel")[0]; return /cancel-on/.test(c.src) && c.complete; });
  await page.mouse.move(0, 0);
  a.equal(await stars(page), "00000");

  // Star 4, then another callback: the server holds 4.
  await clickStar(page, 4);
  await scoreIs(page, "4");
  await page.click("#BTNREAD_JQ");
  await scoreIs(page, "4");

  // The server sets 2 in a callback: the stars follow, and the next callback reads 2.
  await page.click("#BTNSETTWO_JQ");
  await scoreIs(page, "2");
  await page.mouse.move(0, 0);
  await page.waitForFunction(() => $("#RTSTARS img[alt=2]").attr("src").includes("star-on") &&
    $("#RTSTARS img[alt=3]").attr("src").includes("star-off"));
  await page.click("#BTNREAD_JQ");
  await scoreIs(page, "2");

  // Read-only: grey, no cancel picture, a click changes nothing; editable again: clicks count.
  await page.click("#BTNREADONLY_JQ");
  await idle(page);
  await page.waitForFunction(() => $("#RTSTARS").hasClass("ui-state-disabled") && $("#RTSTARS").data("readonly") === true);
  a.ok(await page.evaluate(() => $("#RTSTARS img.raty-cancel").is(":hidden")));
  await clickStar(page, 5);
  await page.click("#BTNREAD_JQ");
  await scoreIs(page, "2");
  a.equal(await stars(page), "11000");
  await page.click("#BTNREADONLY_JQ");
  await idle(page);
  await page.waitForFunction(() => !$("#RTSTARS").hasClass("ui-state-disabled") && $("#RTSTARS").data("readonly") === false);
  await clickStar(page, 5);
  await scoreIs(page, "5");

  // A score that is not a number with "." is ignored; the page keeps working.
  for (const bad of ["3,5", "<script>alert(1)</script>", "Infinity"]) {
    await page.evaluate((v) => { $("input[name=RTSTARS_SCORE]").val(v); AddChangedControl("RTSTARS_SCORE"); }, bad);
    await page.click("#BTNREAD_JQ");
    await scoreIs(page, "5");
  }
  await clickStar(page, 3);
  await scoreIs(page, "3");

  a.deepEqual(errors, []);
}
