// The maps API held back: the page's requests for the API's loader are
// recorded and wait until `release()`, then go on to the harness's stub, as a
// slow network would answer them.
export async function holdMapsApi(page) {
  const loads = [];
  let release;
  const held = new Promise((r) => { release = r; });
  await page.route(/maps\.googleapis\.com\/maps\/api\/js/, async (route) => {
    loads.push(route.request().url());
    await held;
    await route.fallback();
  });
  return { loads, release };
}
