// The simple dialog page of the showcase, bare as a phone opens it ("/phone/m-simpledialog"): both
// rename links open the same button dialog without a request; OK sends the typed name to the server,
// which writes it and closes the dialog (a name of 1 to 100 characters, whatever their bytes); "Details" opens a blank dialog whose "Refresh" button has the
// server replace its content, quotes and "</script>" arriving whole as text; the header's theme
// switcher loads "mint" and keeps it across a reload, and a crafted cookie loads nothing.
import { idle, labelIs } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };
export const device = "phone";

const themeSheets = (page) => page.evaluate(() => $("link[href*='ui-themes/']").not("[href*='/default/']").map(function () {
  return $(this).attr("href");
}).get());

export default async function (page, t) {
  const a = t.assert;
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  let requests = 0;
  page.on("request", () => requests++);
  const open = () => page.evaluate(() => !!$.mobile.sdCurrentDialog && $(".ui-simpledialog-container").length === 1);

  await t.step("the page loads", async () => {
    await page.goto(t.url("/phone/m-simpledialog"));
    await page.waitForSelector("#PAGE1.ui-page-active");
    await idle(page);
    a.match(await page.textContent("#STATUS p"), /^Product: ./);
  });

  await t.step("each rename link opens the dialog without the server", async () => {
    for (const link of ["#BTNRENAME1", "#BTNRENAME2"]) {
      requests = 0;
      await page.click(link);
      await page.waitForSelector(".ui-simpledialog-container");
      a.equal(requests, 0, link);
      a.equal(await page.textContent(".ui-simpledialog-header .ui-title"), "Rename product?");
      a.equal(await page.textContent(".ui-simpledialog-subtitle"), "New name");
      a.deepEqual(await page.evaluate(() => $(".ui-simpledialog-button").map(function () { return $(this).text(); }).get()),
        ["OK", "Cancel"]);
      await page.click("#RenameCancel");
      await page.waitForFunction(() => $(".ui-simpledialog-container").length === 0);
      a.equal(requests, 0, link);
    }
  });

  await t.step("OK sends the typed name; the server writes it and closes the dialog", async () => {
    await page.click("#BTNRENAME2");
    await page.waitForSelector(".ui-simpledialog-input");
    await page.fill(".ui-simpledialog-input", "Tea \"green\" </script>");
    await page.click("#RenameOK");
    await labelIs(page, "STATUS", "Product: Tea \"green\" </script>");
    await page.waitForFunction(() => $(".ui-simpledialog-container").length === 0);
    a.equal(await open(), false);
  });

  await t.step("an empty name changes nothing", async () => {
    await page.click("#BTNRENAME1");
    await page.waitForSelector(".ui-simpledialog-input");
    await page.click("#RenameOK");
    await labelIs(page, "STATUS", "A name has 1 to 100 characters; nothing changed. Product: Tea \"green\" </script>");
    await page.waitForFunction(() => $(".ui-simpledialog-container").length === 0);
  });

  await t.step("the name's length counts characters, not bytes", async () => {
    const rename = async (name) => {
      await page.click("#BTNRENAME1");
      await page.waitForSelector(".ui-simpledialog-input");
      await page.fill(".ui-simpledialog-input", name);
      await page.click("#RenameOK");
      await page.waitForFunction(() => $(".ui-simpledialog-container").length === 0);
      await idle(page);
    };
    // 100 characters of three bytes each: a name the page allows.
    await rename("\u65e5".repeat(100));
    await labelIs(page, "STATUS", "Product: " + "\u65e5".repeat(100));
    await rename("\u65e5".repeat(101));
    await labelIs(page, "STATUS", "A name has 1 to 100 characters; nothing changed. Product: " + "\u65e5".repeat(100));
    await rename("Tea \"green\" </script>");
    await labelIs(page, "STATUS", "Product: Tea \"green\" </script>");
  });

  await t.step("Refresh replaces the blank content", async () => {
    requests = 0;
    await page.click("#BTNDETAILS");
    await page.waitForSelector(".ui-simpledialog-content #BTNREFRESH_JQM");
    a.equal(requests, 0);
    await page.click("#BTNREFRESH_JQM");
    await page.waitForSelector(".ui-simpledialog-content #FRESH");
    a.equal(await page.textContent("#FRESH"), "Fresh: \"quoted\" and </script> as text");
    await page.click(".ui-simpledialog-close");
    await page.waitForFunction(() => $(".ui-simpledialog-container").length === 0);
    // The button goes back into its hidden place and opens again.
    await page.click("#BTNDETAILS");
    await page.waitForSelector(".ui-simpledialog-content #BTNREFRESH_JQM");
    await page.click(".ui-simpledialog-close");
  });

  await t.step("the header's theme switcher keeps mint", async () => {
    await page.click("#THEMES_JQM");
    await page.waitForFunction(() => $("#THEMES_JQM_DIALOG").hasClass("ui-page-active"));
    await page.click("#THEMES_JQM_DIALOG a[data-theme-name='mint']");
    await page.waitForFunction(() => $("#PAGE1").hasClass("ui-page-active"));
    a.deepEqual(await themeSheets(page), ["/css/ui-themes/mint/jquery.mobile.theme-1.3.2.css"]);
    const cookie = (await t.context.cookies()).find((c) => c.name === "jquery-mobile-theme");
    a.equal(cookie && cookie.value, "mint");
    await page.reload();
    await page.waitForSelector("#PAGE1.ui-page-active");
    a.deepEqual(await themeSheets(page), ["/css/ui-themes/mint/jquery.mobile.theme-1.3.2.css"]);
  });

  await t.step("a crafted cookie loads nothing", async () => {
    const origin = new URL(t.url("/"));
    for (const value of ["../../x", "http://127.0.0.1:1/x"]) {
      await t.context.addCookies([{ name: "jquery-mobile-theme", value: encodeURIComponent(value), domain: origin.hostname, path: "/" }]);
      await page.reload();
      await page.waitForSelector("#PAGE1.ui-page-active");
      await page.waitForFunction(() => $("#THEMES_JQM").hasClass("ui-btn"));
      a.deepEqual(await themeSheets(page), [], value);
    }
    a.deepEqual(errors, []);
  });
}
