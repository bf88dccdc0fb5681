// The Theme switcher page of the showcase: the three switchers are drawn; every built-in theme's sheet and
// icon are served; picking a theme applies it at once (a widget header changes colour), reaches the server
// (OnSelect with the posted "_THEME") and a reload links that theme's sheet; a theme picked from the server
// (SetTheme) comes back the same way; crafted "_THEME" values change nothing; small images and a
// developer's list show their own entries.
import { call, idle, labelIs } from "../callbacks.mjs";

export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

const headerColour = (page) => page.evaluate(() => getComputedStyle(document.getElementById("LBLHEADER")).backgroundColor);

/** Reloads the page; answers the theme sheets its HTML links. */
async function reload(page) {
  const response = await page.reload();
  await page.waitForSelector("#TSDEFAULT .jquery-ui-switcher-link");
  await idle(page);
  return [...(await response.text()).matchAll(/ui-themes\/([^/"?]+)\/jquery-ui\.css/g)].map((m) => m[1]);
}

export default async function (page, t) {
  const a = t.assert;
  await page.goto(t.url("/themeswitcher"));
  a.equal(await page.title(), "Theme switcher");
  await page.waitForSelector("#TSOWN .jquery-ui-switcher-link");
  await idle(page);
  a.equal(await page.textContent("#TSDEFAULT .jquery-ui-switcher-title"), "Theme: Start");
  const startColour = await headerColour(page);

  // Every built-in theme's sheet and both icons answer.
  const missing = await page.evaluate(async () => {
    const sw = $("#TSDEFAULT").data("plugin_themeswitcher");
    const urls = [];
    for (const th of sw.themes) {
      urls.push("/ui-themes/" + th.name + "/jquery-ui.css", "/ui-themes/" + th.name + "/jquery-ui.min.css");
      urls.push("/jq/jquery_ui/theme.switcher.images/" + th.icon, "/jq/jquery_ui/theme.switcher.images/" + th.icon.replace("_90_", "_30_"));
    }
    const bad = [];
    for (const u of urls) if ((await fetch(u)).status !== 200) bad.push(u);
    return { count: sw.themes.length, bad };
  });
  a.deepEqual(missing, { count: 34, bad: [] });

  // Picking a theme: applied at once, posted to the server, kept on reload.
  await page.click("#TSDEFAULT .jquery-ui-switcher-link");
  await page.waitForSelector("#TSDEFAULT .jquery-ui-switcher-list a[data-name=le-frog]");
  a.equal(await page.locator("#TSDEFAULT .jquery-ui-switcher-list li").count(), 34);
  await page.click("#TSDEFAULT .jquery-ui-switcher-list a[data-name=le-frog]");
  await labelIs(page, "LBLSTATE", "Theme: le-frog");
  await page.waitForFunction((c) => getComputedStyle(document.getElementById("LBLHEADER")).backgroundColor !== c, startColour);
  const frogColour = await headerColour(page);
  a.deepEqual(await reload(page), ["le-frog"]);
  a.equal(await headerColour(page), frogColour);
  a.equal(await page.textContent("#TSDEFAULT .jquery-ui-switcher-title"), "Theme: Le Frog");

  // Crafted values of the hidden input change nothing.
  for (const bad of ["../../x", "start/../x", "<script>alert(1)</script>"]) {
    await page.evaluate((v) => ZQSetHiddenInputVal("TSDEFAULT_THEME", v), bad);
    await call(page, "TSDEFAULT.DoAjaxRequest", "&ajaxevent=JQThemeSwitcherOptions.OnSelect");
    a.equal(await page.textContent("#LBLSTATE"), "Theme: le-frog");
  }
  a.deepEqual(await reload(page), ["le-frog"]);

  // A theme picked from the server is applied and reported like a choice.
  await page.evaluate(() => $("#TSDEFAULT").data("plugin_themeswitcher").setTheme("start"));
  await labelIs(page, "LBLSTATE", "Theme: start");
  await page.click("#BTNLEFROG_JQ");
  await labelIs(page, "LBLSTATE", "Theme: le-frog");
  a.equal(await page.evaluate(() => $("#TSDEFAULT").data("plugin_themeswitcher").getTheme().name), "le-frog");

  // Small images in a grid; a developer's own list, sorted by title.
  await page.click("#TSSMALL .jquery-ui-switcher-link");
  await page.waitForSelector("#TSSMALL .jquery-ui-switcher-grid img");
  a.match(await page.getAttribute("#TSSMALL .jquery-ui-switcher-list img >> nth=0", "src"), /theme_30_black_tie\.png$/);
  await page.click("#TSSMALL .jquery-ui-switcher-link");
  await page.waitForSelector("#TSSMALL .jquery-ui-switcher-list-hldr", { state: "hidden" });
  await page.click("#TSOWN .jquery-ui-switcher-link");
  await page.waitForSelector("#TSOWN .jquery-ui-switcher-list a");
  a.deepEqual(await page.$$eval("#TSOWN .jquery-ui-switcher-list .themeName", (s) => s.map((e) => e.textContent)),
    ["My Cupertino", "My Start", "My Sunny"]);
}
