// Barcodes and QR codes read back as a scanner reads them: the element's
// pixels as the browser drew them, set on a white margin (a QR code's quiet
// zone is 0 by default), decoded by an outside decoder as the bytes the code
// holds, not as the character set the decoder would guess:
// - zbarimg (decodeElement): the linear codes and QR codes, the bytes read as
//   UTF-8;
// - dmtxread (decodeDataMatrix): Data Matrix, the bytes read as UTF-8;
// - zxing-cpp (decodeBytes): Code 128 beyond ASCII, which zbar reads without
//   its extended letters; the bytes as Latin-1 characters, one a byte.
import { execFile } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const MARGIN = 24;

function run(program, args, encoding) {
  return new Promise((resolve, reject) => {
    execFile(program, args, { timeout: 60_000, maxBuffer: 1 << 20, encoding }, (error, stdout, stderr) => {
      if (error && error.code === "ENOENT") reject(new Error(`${program} is missing: run scripts/setup.sh`));
      else resolve({ code: error ? error.code : 0, stdout, stderr });
    });
  });
}

/** The element's picture on a white margin: PNG bytes and a gray byte per pixel. */
async function picture(page, selector) {
  const shot = await page.locator(selector).screenshot();
  const { png, gray, width, height } = await page.evaluate(async ([b64, margin]) => {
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
    const rgba = g.getImageData(0, 0, c.width, c.height).data;
    let bytes = "";
    for (let i = 0; i < rgba.length; i += 4) bytes += String.fromCharCode(Math.round((rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3));
    return { png: c.toDataURL("image/png").slice("data:image/png;base64,".length), gray: btoa(bytes), width: c.width, height: c.height };
  }, [shot.toString("base64"), MARGIN]);
  return { png: Buffer.from(png, "base64"), gray: Buffer.from(gray, "base64"), width, height };
}

async function withFile(name, bytes, fn) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "zq-zbar-"));
  try {
    const file = path.join(dir, name);
    fs.writeFileSync(file, bytes);
    return await fn(file);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

/**
 * The text of the code the element `selector` shows, read by zbarimg, or
 * null when none reads. Several codes in the picture come one a line.
 */
export async function decodeElement(page, selector) {
  const { png } = await picture(page, selector);
  return withFile("code.png", png, async (file) => {
    const r = await run("zbarimg", ["--raw", "-q", "-Sbinary", file], "utf8");
    // Exit 4: the picture holds no code it can read.
    if (r.code === 4) return null;
    if (r.code !== 0) throw new Error(`zbarimg failed (${r.code}): ${r.stderr}`);
    return r.stdout.replace(/\n$/, "");
  });
}

/** The text of the Data Matrix the element shows, read by dmtxread, or null when none reads. */
export async function decodeDataMatrix(page, selector) {
  const { png } = await picture(page, selector);
  return withFile("code.png", png, async (file) => {
    const r = await run("dmtxread", ["-N", "1", "-m", "20000", file], "utf8");
    return r.code === 0 && r.stdout ? r.stdout : null;
  });
}

const ZXING = `
import sys, numpy, zxingcpp
w, h = int(sys.argv[2]), int(sys.argv[3])
pixels = numpy.frombuffer(open(sys.argv[1], "rb").read(), dtype=numpy.uint8).reshape(h, w)
for r in zxingcpp.read_barcodes(pixels):
    sys.stdout.buffer.write(r.bytes + b"\\n")
`;

/**
 * The bytes of the codes the element shows, read by zxing-cpp, as Latin-1
 * characters (one a byte), one code a line; null when none reads.
 */
export async function decodeBytes(page, selector) {
  const { gray, width, height } = await picture(page, selector);
  return withFile("code.gray", gray, async (file) => {
    const r = await run("/usr/bin/python3", ["-c", ZXING, file, String(width), String(height)], "latin1");
    if (r.code !== 0) throw new Error(`zxing-cpp failed (${r.code}): ${r.stderr}`);
    return r.stdout ? r.stdout.replace(/\n$/, "") : null;
  });
}
