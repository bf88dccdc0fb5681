// Pointer work the tests share.

/** A drag with the left button from `from` to `to` (page coordinates {x, y}): pressed, moved in two legs of a
 *  few steps each (so that the page sees a move start before it ends), released. */
export async function drag(page, from, to) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move((from.x + to.x) / 2, (from.y + to.y) / 2, { steps: 3 });
  await page.mouse.move(to.x, to.y, { steps: 3 });
  await page.mouse.up();
}
