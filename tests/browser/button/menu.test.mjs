// The Menu page of the showcase: the bar, the vertical bar imported from a main menu and the context menu
// are built; File opens its submenu, Save reaches its OnClick through its path, the action item's sender is
// the action, the link opens one new page, a right-click opens the context menu whose item reaches the
// server, hide and show and a new picture arrive during callbacks, markup in a caption stays text, a first-
// level link with a quote in its address opens, and a forged event path is refused without a change.
import { idle, labelIs, labelMatches } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const BAR = "MENUBAR";
const visible = (page, sel) => page.evaluate((s) => $(s).is(":visible"), sel);

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/menu"));
  a.equal(await page.title(), "Menu");
  await page.waitForSelector("#" + BAR + "_JQ td.rootVoice");
  await idle(page);

  // The three menus are there: five first-level cells, the imported vertical bar, the context anchor.
  const built = await page.evaluate(() => ({
    cells: $("#MENUBAR_JQ td.rootVoice").map(function () { return $(this).text(); }).get(),
    side: $("#MENUSIDE_JQ td.rootVoice").map(function () { return $(this).text(); }).get(),
    context: $("[cMenu]").text(),
    plugin: typeof $.fn.buildMenu + typeof $.fn.buildContextualMenu + typeof $.fn.metadata + typeof $.fn.hoverIntent,
    blocks: $("div.mbmenu:visible").length,
  }));
  a.deepEqual(built.cells, ["File", "Edit", "Products", "Help", "Search 'menu'"]);
  a.deepEqual(built.side, ["View", "Tools"]);
  a.equal(built.context, "Right-click here");
  a.equal(built.plugin, "functionfunctionfunctionfunction");
  a.equal(built.blocks, 0);

  // File opens its submenu: New, a separator, Save with its picture, a disabled Print.
  await page.click("#MENUBAR_0_ROOT");
  await page.waitForSelector("#MENUBAR_0", { state: "visible" });
  const file = await page.evaluate(() => ({
    lines: $("#MENUBAR_0 > a").map(function () { return $(this).text(); }).get(),
    separator: $("#MENUBAR_0_1_A .mbmenu-separator").length,
    saveImg: $("#MENUBAR_0_2_A img.mbmenu-icon").attr("src"),
    newImg: $("#MENUBAR_0_0_A img.mbmenu-icon").attr("src"),
    printDisabled: $("#MENUBAR_0_3_A .mbmenu-line").hasClass("mbmenu-disabled"),
  }));
  a.deepEqual(file.lines, ["New", "", "Save", "Print"]);
  a.equal(file.separator, 1);
  a.notEqual(file.saveImg, file.newImg);
  a.match(file.newImg, /\/css\/blank\.gif/);
  a.equal(file.printDisabled, true);
  const firstPicture = file.saveImg;
  await page.waitForFunction(() => $("#MENUBAR_0_2_A img.mbmenu-icon")[0].naturalWidth === 16);

  // The disabled Print does nothing; Save reaches its OnClick by its path and closes the menu.
  await page.click("#MENUBAR_0_3_A");
  a.equal(await visible(page, "#MENUBAR_0"), true);
  const paths = [];
  page.on("request", (r) => {
    const m = /ajaxevent=([^&]*)/.exec(r.url() + "&" + (r.postData() || ""));
    if (m) paths.push(decodeURIComponent(m[1]));
  });
  await page.click("#MENUBAR_0_2_A");
  await labelIs(page, "LBLRESULT", "Clicked: Save (sender TIWZQJQMenuItem)");
  a.ok(paths.includes("MenuItems.Items[0].SubItems.Items[2].OnClick"), paths.join(","));
  a.equal(await visible(page, "#MENUBAR_0"), false);

  // The action item's sender is the action; the title row is no command; markup in a caption is text.
  await page.click("#MENUBAR_1_ROOT");
  await page.waitForSelector("#MENUBAR_1", { state: "visible" });
  a.equal(await page.evaluate(() => $("#MENUBAR_1_0_A .mbmenu-title").length), 1);
  a.equal(await page.evaluate(() => $("#MENUBAR_1_2_A").text()), "<b>x</b>");
  a.equal(await page.evaluate(() => $("#MENUBAR_1_2_A b").length), 0);
  await page.click("#MENUBAR_1_1_A");
  await labelIs(page, "LBLRESULT", "Clicked: Copy (action) (sender TAction ActCopy)");

  // Products: the categories of the sample database; one reaches the server.
  await page.click("#MENUBAR_2_ROOT");
  await page.waitForSelector("#MENUBAR_2", { state: "visible" });
  const categories = await page.evaluate(() => $("#MENUBAR_2 > a").map(function () { return $(this).text(); }).get());
  a.ok(categories.length >= 3, categories.join(","));
  await page.click("#MENUBAR_2_0_A");
  await labelIs(page, "LBLRESULT", "Clicked: " + categories[0] + " (sender TIWZQJQMenuItem)");

  // Help: the link opens one new page; the region's button inside the submenu reaches the server.
  await page.click("#MENUBAR_3_ROOT");
  await page.waitForSelector("#MENUBAR_3", { state: "visible" });
  const [popup] = await Promise.all([t.context.waitForEvent("page"), page.click("#MENUBAR_3_0_A")]);
  await popup.waitForLoadState();
  a.equal(new URL(popup.url()).pathname, "/");
  await popup.close();
  a.equal(t.context.pages().length, 1);
  await page.click("#MENUBAR_3_ROOT");
  await page.waitForSelector("#MENUBAR_3", { state: "visible" });
  await page.click("#BTNINMENU_JQ");
  await labelIs(page, "LBLRESULT", "Clicked: the button in the menu");

  // The first-level link with a quote in its address opens it as it is.
  const [quoted] = await Promise.all([t.context.waitForEvent("page"), page.click("#MENUBAR_4_ROOT")]);
  await quoted.waitForLoadState();
  a.equal(decodeURIComponent(new URL(quoted.url()).search), "?q=it's");
  await quoted.close();

  // The vertical bar imported from the main menu opens to the right; Zoom in reaches its handler.
  await page.click("#MENUSIDE_0_ROOT");
  await page.waitForSelector("#MENUSIDE_0", { state: "visible" });
  const side = await page.evaluate(() => ({
    lines: $("#MENUSIDE_0 > a:visible").map(function () { return $(this).text(); }).get(),
    right: $("#MENUSIDE_0").offset().left >= $("#MENUSIDE_0_ROOT").offset().left + $("#MENUSIDE_0_ROOT").outerWidth() - 1,
  }));
  a.deepEqual(side, { lines: ["Zoom in", "Zoom out", ""], right: true });
  await Promise.all([page.waitForNavigation(), page.click("#MENUSIDE_0_0_A")]);
  await page.waitForSelector("#" + BAR + "_JQ td.rootVoice");
  await labelIs(page, "LBLRESULT", "Clicked: Zoom in (sender TIWZQJQMenuItem)");
  await idle(page);

  // A right-click on the panel's anchor opens the context menu at the mouse; its item reaches the server.
  await page.click("[cMenu]", { button: "right" });
  await page.waitForSelector("#MENUCONTEXT_0", { state: "visible" });
  await page.click("#MENUCONTEXT_0_1_A");
  await labelIs(page, "LBLRESULT", "Clicked: Properties (sender TIWZQJQMenuItem)");

  // Hide Save and show it again during callbacks.
  await page.click("#BTNHIDESAVE_JQ");
  await labelIs(page, "LBLRESULT", "Save hidden");
  await page.click("#MENUBAR_0_ROOT");
  await page.waitForSelector("#MENUBAR_0", { state: "visible" });
  a.deepEqual(await page.evaluate(() => $("#MENUBAR_0 > a:visible").map(function () { return $(this).text(); }).get()),
    ["New", "", "Print"]);
  await page.keyboard.press("Escape");
  await page.click("#BTNSHOWSAVE_JQ");
  await labelIs(page, "LBLRESULT", "Save shown");
  await page.click("#MENUBAR_0_ROOT");
  await page.waitForSelector("#MENUBAR_0_2_A", { state: "visible" });
  await page.keyboard.press("Escape");

  // A new picture for Save.
  await page.click("#BTNPICTURE_JQ");
  await labelIs(page, "LBLRESULT", "Save picture 1");
  await page.click("#MENUBAR_0_ROOT");
  await page.waitForSelector("#MENUBAR_0_2_A", { state: "visible" });
  const second = await page.evaluate(() => $("#MENUBAR_0_2_A img.mbmenu-icon").attr("src"));
  a.notEqual(second, firstPicture);
  await page.waitForFunction(() => $("#MENUBAR_0_2_A img.mbmenu-icon")[0].naturalWidth === 16);
  await page.keyboard.press("Escape");

  // A forged event path names no item: the server refuses it and nothing changes.
  const before = await page.textContent("#LBLRESULT");
  await page.evaluate(() => executeAjaxEvent("&ajaxevent=MenuItems.Items[99].OnClick", MENUBARIWCL,
    "MENUBAR.DoAjaxRequest", true, null, true));
  await idle(page);
  a.equal(await page.textContent("#LBLRESULT"), before);
}
