// What the wheel picker tests share.

// The wheels of a picker (`sel`) that reach out of its wheel box or of the window, by more than a pixel.
export const cutWheels = (page, sel) => page.evaluate((s) => {
  const box = document.querySelector(`${s} .dwc`).getBoundingClientRect();
  return [...document.querySelectorAll(`${s} .dww`)].map((w) => w.getBoundingClientRect())
    .filter((r) => r.left < Math.max(box.left, 0) - 1 || r.right > Math.min(box.right, innerWidth) + 1)
    .map((r) => `${Math.round(r.left)}..${Math.round(r.right)}`);
}, sel);
