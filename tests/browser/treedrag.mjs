// Dragging a tree view node onto another with the mouse, as a user does: press on the node's text, move past
// jsTree's start threshold, hover the target's text until the drag helper shows the drop as allowed, release.

/** Drags the node whose anchor is `from` (a selector) onto the middle of the anchor `onto` (into that node). */
export async function dragNode(page, from, onto) {
  const a = await page.locator(from).boundingBox();
  const b = await page.locator(onto).boundingBox();
  await page.mouse.move(a.x + 30, a.y + a.height / 2);
  await page.mouse.down();
  await page.mouse.move(a.x + 40, a.y + a.height / 2 + 5, { steps: 3 });
  await page.mouse.move(b.x + 30, b.y + b.height / 2, { steps: 8 });
  await page.waitForSelector("#jstree-dnd .jstree-ok");
  await page.mouse.up();
}
