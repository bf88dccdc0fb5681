// The showcase's home page opens in a browser without an error.
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}"] };

export default async function (page, t) {
  await page.goto(t.url("/"));
  t.assert.equal(await page.title(), "IWZQJQ showcase");
  t.assert.equal(await page.textContent("#zq-title"), "IWZQJQ showcase");
  // Either the list of component pages or the note that there is none yet.
  t.assert.equal(await page.locator("#zq-pages, #zq-no-pages").count(), 1);
  for (const href of await page.locator("#zq-pages a").evaluateAll((as) => as.map((a) => a.getAttribute("href"))))
    t.assert.match(href, /^\//, "component pages are served by the showcase itself");
}
