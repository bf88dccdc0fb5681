// The theme switcher page of the showcase, bare as a phone opens it ("/phone/m-themes"): the link
// opens the list of themes without a request to the server; choosing "mint" loads its sheet, colours
// the page as its note says and keeps "mint" in the cookie, and a reload loads it again; a cookie holding a path or an
// address, not a theme of the list, loads nothing.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };
export const device = "phone";

const sheets = (page) => page.evaluate(() => $("link[href*='ui-themes/']").not("[href*='/default/']").map(function () {
  return $(this).attr("href");
}).get());

// Every sheet of the page, whatever its address.
const allSheets = (page) => page.evaluate(() => $("link[rel=stylesheet]").map(function () { return $(this).attr("href"); }).get().sort());

export default async function (page, t) {
  const a = t.assert;
  let plain = [];
  await t.step("the list opens without the server", async () => {
    await page.goto(t.url("/phone/m-themes"));
    await page.waitForSelector("#PAGE1.ui-page-active");
    await page.waitForFunction(() => $("#THEMES_JQM").hasClass("ui-btn"));
    a.deepEqual(await sheets(page), []);
    plain = await allSheets(page);
    let requests = 0;
    const count = () => requests++;
    page.on("request", count);
    await page.click("#THEMES_JQM");
    await page.waitForFunction(() => $("#THEMES_JQM_DIALOG").hasClass("ui-page-active"));
    page.off("request", count);
    a.equal(requests, 0);
    a.deepEqual(await page.evaluate(() => $("#THEMES_JQM_DIALOG a[data-theme-name]").map(function () { return $(this).text(); }).get()),
      ["aloe", "candy", "melon", "mint", "royal", "sand", "slate", "water"]);
  });

  await t.step("mint is loaded and kept", async () => {
    // The note promises only what the page shows.
    a.equal(await page.textContent("#NOTE"), "Pick a theme: the page takes its colours, and the next visit keeps it.");
    const background = () => page.evaluate(() => getComputedStyle($("#PAGE1")[0]).backgroundColor);
    const plainBackground = await background();
    await page.click("#THEMES_JQM_DIALOG a[data-theme-name='mint']");
    await page.waitForFunction(() => $("#PAGE1").hasClass("ui-page-active"));
    await page.waitForFunction(() => getComputedStyle($("#PAGE1 .ui-btn")[0]).color !== "" &&
      document.querySelector("link[href*='ui-themes/mint/']").sheet);
    a.deepEqual(await sheets(page), ["/css/ui-themes/mint/jquery.mobile.theme-1.3.2.css"]);
    a.notEqual(await background(), plainBackground);
    const cookie = (await t.context.cookies()).find((c) => c.name === "jquery-mobile-theme");
    a.equal(cookie && cookie.value, "mint");
    await page.reload();
    await page.waitForSelector("#PAGE1.ui-page-active");
    a.deepEqual(await sheets(page), ["/css/ui-themes/mint/jquery.mobile.theme-1.3.2.css"]);
  });

  await t.step("a crafted cookie loads nothing", async () => {
    const origin = new URL(t.url("/"));
    for (const value of ["../../x", "http://127.0.0.1:1/x", "//evil.example/x", "mint/../../x"]) {
      await t.context.addCookies([{ name: "jquery-mobile-theme", value: encodeURIComponent(value), domain: origin.hostname, path: "/" }]);
      await page.reload();
      await page.waitForSelector("#PAGE1.ui-page-active");
      await page.waitForFunction(() => $("#THEMES_JQM").hasClass("ui-btn"));
      a.deepEqual(await allSheets(page), plain, value);
    }
  });
}
