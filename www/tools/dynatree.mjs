// The tree's browser side: Fancytree 2.38.5 (MIT; Dynatree's successor, which the registry does not have)
// with its drag-and-drop and persist extensions, ending with our Dynatree layer (src/patches/jquery.dynatree.layer.js),
// laid out under the names the tree links. Fancytree's bundled jQuery UI parts stay out: the desktop pages
// have jQuery UI 1.10.4 with its 1.8 layer. Its win7 and vista skins are the "default" and "vista" skins.
import fs from "node:fs";

export async function layDynatree({ read, nm, src, pair, write }) {
  const dist = nm("jquery.fancytree/dist/");
  const parts = ["modules/jquery.fancytree.js", "modules/jquery.fancytree.dnd.js", "modules/jquery.fancytree.persist.js"].map((p) => read(dist + p));
  await pair("jq/dynatree/jquery.dynatree.js", parts.concat(read(src("patches/jquery.dynatree.layer.js"))).join("\n"));
  for (const [skin, from] of [["default", "skin-win7"], ["vista", "skin-vista"]]) {
    // The pictures beside the sheet; the sheet names them through its own folder ("../skin-win7/"),
    // which has another name here.
    for (const f of fs.readdirSync(dist + from).filter((n) => n.endsWith(".gif"))) {
      write("css/dynatree/" + skin + "/" + f, fs.readFileSync(dist + from + "/" + f));
    }
    // The layer draws a title's text as a link (Dynatree's markup): it keeps the title's look.
    const link = ".fancytree-title>a{color:inherit;text-decoration:none;cursor:inherit}\n";
    const local = (css) => css.split("../" + from + "/").join("") + link;
    await pair("css/dynatree/" + skin + "/ui.dynatree.css", local(read(dist + from + "/ui.fancytree.css")),
      local(read(dist + from + "/ui.fancytree.min.css")));
  }
}
