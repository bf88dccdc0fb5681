// The showcase's media files that are made rather than shipped: a tone (the
// audio player's) and text PDFs (the PDF viewer's). Tests make theirs with the
// same functions.

// A WAV file: `seconds` of a soft tone of `hz`, 8 kHz, 8-bit mono.
export function toneWav(seconds = 1.5, hz = 440, rate = 8000) {
  const n = Math.round(seconds * rate);
  const b = Buffer.alloc(44 + n);
  b.write("RIFF", 0); b.writeUInt32LE(36 + n, 4); b.write("WAVEfmt ", 8);
  b.writeUInt32LE(16, 16); b.writeUInt16LE(1, 20); b.writeUInt16LE(1, 22);
  b.writeUInt32LE(rate, 24); b.writeUInt32LE(rate, 28); b.writeUInt16LE(1, 32); b.writeUInt16LE(8, 34);
  b.write("data", 36); b.writeUInt32LE(n, 40);
  for (let i = 0; i < n; i++) b[44 + i] = 128 + Math.round(40 * Math.sin((2 * Math.PI * hz * i) / rate));
  return b;
}

// A PDF document of A5 pages, each with one line of text in Helvetica (ASCII texts only).
export function textPdf(lines) {
  const objects = ["<< /Type /Catalog /Pages 2 0 R >>", null, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"];
  const kids = [];
  for (const line of lines) {
    const text = line.replace(/[\\()]/g, (c) => "\\" + c);
    const stream = "BT /F1 28 Tf 60 480 Td (" + text + ") Tj ET";
    objects.push("<< /Length " + stream.length + " >>\nstream\n" + stream + "\nendstream");
    objects.push("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 420 595] /Resources << /Font << /F1 3 0 R >> >> " +
      "/Contents " + objects.length + " 0 R >>");
    kids.push(objects.length + " 0 R");
  }
  objects[1] = "<< /Type /Pages /Kids [" + kids.join(" ") + "] /Count " + lines.length + " >>";
  let out = "%PDF-1.4\n";
  const offsets = objects.map((o, i) => {
    const at = out.length;
    out += (i + 1) + " 0 obj\n" + o + "\nendobj\n";
    return at;
  });
  const xref = out.length;
  out += "xref\n0 " + (objects.length + 1) + "\n0000000000 65535 f \n" +
    offsets.map((o) => String(o).padStart(10, "0") + " 00000 n \n").join("") +
    "trailer\n<< /Size " + (objects.length + 1) + " /Root 1 0 R >>\nstartxref\n" + xref + "\n%%EOF\n";
  return Buffer.from(out, "latin1");
}
