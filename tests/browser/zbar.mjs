// Barcodes and QR codes read back as a scanner reads them: the element's
// pixels as the browser drew them, set on a white margin (a QR code's quiet
// zone is 0 by default), decoded by zbarimg as the bytes the code holds
// (UTF-8 here), not as the character set zbar would guess.
import { execFile } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const MARGIN = 24;

function zbarimg(file) {
  return new Promise((resolve, reject) => {
    execFile("zbarimg", ["--raw", "-q", "-Sbinary", file], { timeout: 60_000, maxBuffer: 1 << 20 }, (error, stdout, stderr) => {
      // Exit 4: the picture holds no code it can read.
      if (error && error.code !== 4) reject(new Error(`zbarimg failed: ${error.message}\n${stderr}`));
      else resolve(error ? null : stdout.replace(/\n$/, ""));
    });
  });
}

/**
 * The text of the code the element `selector` shows, or null when none
 * reads. Several codes in the picture come one a line.
 */
export async function decodeElement(page, selector) {
  const shot = await page.locator(selector).screenshot();
  const padded = await page.evaluate(async ([b64, margin]) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.naturalWidth + 2 * margin;
    c.height = img.naturalHeight + 2 * margin;
    const g = c.getContext("2d");
    g.fillStyle = "#fff";
    g.fillRect(0, 0, c.width, c.height);
    g.drawImage(img, margin, margin);
    return c.toDataURL("image/png").slice("data:image/png;base64,".length);
  }, [shot.toString("base64"), MARGIN]);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "zq-zbar-"));
  try {
    const file = path.join(dir, "code.png");
    fs.writeFileSync(file, Buffer.from(padded, "base64"));
    return await zbarimg(file);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}
