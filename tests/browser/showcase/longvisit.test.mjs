// One long visit of the showcase in one session, as a newcomer walks it from
// the home page: more pages than the session keeps forms for (the showcase's
// MaxSessionForms is 10), so the forms of the earliest pages are freed while
// later ones are shown. The record pages share their buttons' names ("Next"):
// a page whose namesake page's form was freed meanwhile still answers its own
// "Next".
export const server = { command: ["${ZQ_BIN_DIR}/zq_demo", "--port", "{port}", "--quiet"] };

// Pages in between, none with a "Next" of its own.
const OTHERS = ["/button", "/label", "/edit", "/memo", "/slider", "/tabs", "/progressbar", "/rating", "/checkbox"];

async function idle(page) {
  await page.waitForFunction(() => !GIWCallbackBusy && GIWCallbackQueue.length === 0);
}

// Opens a page of the showcase by its link on the home page, as a visitor does.
async function open(page, t, path) {
  await page.goto(t.url("/"));
  await Promise.all([page.waitForURL(t.url(path)), page.click(`a[href="${path}"]`)]);
  await t.settled();
  await idle(page);
}

// "Next" on a record page changes the record its label shows.
async function nextMoves(page, t, label) {
  const before = await page.textContent(label);
  await page.click("#BTNNEXT_JQ");
  try {
    await page.waitForFunction(([sel, b]) => document.querySelector(sel).textContent !== b, [label, before],
      { timeout: t.scaled(10000) });
  } catch {
    throw new Error(`"Next" did not move ${label} from ${JSON.stringify(before)}`);
  }
  await idle(page);
}

export default async function (page, t) {
  await t.step("the gauge page, then nine others", async () => {
    await open(page, t, "/gauge");
    await nextMoves(page, t, "#LBLPRODUCT");
    for (const path of OTHERS) await open(page, t, path);
  });
  // The gauge's form is freed once the barcode page is shown, the barcode's
  // once the image page is, and so on.
  for (const [path, label] of [["/barcode", "#LBLPRODUCT"], ["/image", "#LBLPRODUCT"], ["/gaugeex", "#LBLORDER"]]) {
    await t.step(path + ": Next answers after its namesakes' forms went", async () => {
      await open(page, t, path);
      await nextMoves(page, t, label);
      await nextMoves(page, t, label);
    });
  }
}
