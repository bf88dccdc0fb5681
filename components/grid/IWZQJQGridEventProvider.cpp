/*
 * Answers a grid's requests through the developer's event handlers, then normalises the row ids in
 * the replies that carry rows. Each generated step returns at once when its event has no handler,
 * leaving the reply untouched; otherwise the base class step runs first. After Get, Search and
 * SubGet the finished reply text is parsed as XML or JSON, its ids go through ZQGridRowIdText, and
 * the text is replaced only if an id changed. A static object registers the class under "Event".
 */
#include "components/grid/IWZQJQGridEventProvider.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "core/json/IWZQJSSuperObject.h"
#include "platform/vcl/XMLDoc.h"
#include "platform/web/IWHTTPReply.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQGridEventProvider, "IWZQJQGridEventProvider") {}

void ZQGridSafeRowIdsOfReply(iw::THttpReply* AResponse) {
  if (!AResponse || AResponse->GetBodyKind() != iw::TIWReplyBody::rbText) return;
  // This is a reference into the reply, not a copy, so it must not be read once TakeText has run
  // below.
  const std::string& text = AResponse->GetText();
  // The first character that is no white space tells XML from JSON.
  const auto lead = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
  if (lead == text.end()) return;
  const std::size_t start = static_cast<std::size_t>(lead - text.begin());
  std::string safe;
  if (text[start] == '<') {
    vcl::TXMLDocument doc;
    try {
      doc.LoadFromXML(text);
    } catch (const rtl::Exception&) {
      return;  // no document: nothing a grid reads rows from
    }
    vcl::TXMLNode root = doc.GetDocumentElement();
    if (!root) return;
    vcl::TXMLNodeList rows = root.ChildNodes();
    for (int i = 0; i < rows.GetCount(); ++i) {
      vcl::TXMLNode row = rows[i];
      // Only direct children of the root are visited; a "row" element nested deeper keeps its id.
      if (row.GetNodeName() != "row" || !row.HasAttribute("id")) continue;
      const std::string id = row.GetAttribute("id");
      if (ZQGridRowIdText(id) == id) continue;
      row.SetAttribute("id", ZQGridRowIdText(id));
      // Serves only as a "something changed" flag here; the whole document replaces it after the
      // loop. If it stays empty, the handler's text goes out exactly as written.
      safe = "changed";
    }
    if (!safe.empty()) safe = doc.GetXML();
  } else if (text[start] == '{') {
    ISuperObject reply;
    try {
      reply = SO(text);
    } catch (const rtl::Exception&) {
      return;
    }
    ISuperObject rows = reply && reply->AsObject() ? reply->AsObject()->GetO("rows") : ISuperObject();
    TSuperArray* list = rows ? rows->AsArray() : nullptr;
    for (int i = 0; list && i < list->Length(); ++i) {
      TSuperTableString* row = list->GetO(i) ? list->GetO(i)->AsObject() : nullptr;
      ISuperObject id = row ? row->GetO("id") : ISuperObject();
      // Only string ids are rewritten: in {"rows":[{"id":7},{"id":"a"}]} the 7 is skipped and "a"
      // is checked. Rows that are not objects, such as plain arrays, have no id to read and are
      // skipped too.
      if (!id || !id->IsType(stString) || ZQGridRowIdText(id->AsString()) == id->AsString()) continue;
      row->PutS("id", ZQGridRowIdText(id->AsString()));
      safe = "changed";
    }
    if (!safe.empty()) safe = reply->AsJSon(false, true, true);
  }
  if (safe.empty()) return;
  AResponse->TakeText();
  AResponse->WriteString(std::move(safe));
}

// The base step raises the event; without one there is nothing to answer.
#define ZQ_EVENT_PROVIDER_STEP(Name, Data, After)                                                           \
  void TIWZQJQGridEventProvider::Do##Name(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, Data AData, \
                                          iw::THttpRequest* ARequest, iw::THttpReply* AResponse) {          \
    if (!GetOn##Name()) return;                                                                            \
    TIWZQJQGridCustomProvider::Do##Name(Sender, ATransport, AData, ARequest, AResponse);                   \
    After(AResponse);                                                                                      \
  }
// Expands to nothing, so steps whose replies are not scanned for rows end in an empty statement.
#define ZQ_NOTHING_AFTER(AResponse)
ZQ_EVENT_PROVIDER_STEP(Get, TIWZQJQProviderGetData*, ZQGridSafeRowIdsOfReply)
ZQ_EVENT_PROVIDER_STEP(Search, TIWZQJQProviderSearchData*, ZQGridSafeRowIdsOfReply)
ZQ_EVENT_PROVIDER_STEP(Add, TIWZQJQProviderAddData*, ZQ_NOTHING_AFTER)
ZQ_EVENT_PROVIDER_STEP(Edit, TIWZQJQProviderEditData*, ZQ_NOTHING_AFTER)
ZQ_EVENT_PROVIDER_STEP(Delete, rtl::TStrings*, ZQ_NOTHING_AFTER)
ZQ_EVENT_PROVIDER_STEP(SubGet, const std::string&, ZQGridSafeRowIdsOfReply)
#undef ZQ_NOTHING_AFTER
#undef ZQ_EVENT_PROVIDER_STEP

namespace {

/// The unit's registration: "Event" while the program runs.
struct TEventProviderRegistration {
  TEventProviderRegistration() { RegisterGridProviderClass("Event", TIWZQJQGridEventProvider::StaticClass()); }
  ~TEventProviderRegistration() { UnregisterGridProviderClass(TIWZQJQGridEventProvider::StaticClass()); }
};
// Constructed during static initialisation and destroyed at program exit, so the registry behind
// both calls must be usable at those times, whatever the order of other files' statics.
const TEventProviderRegistration kRegistration;

}  // namespace

}  // namespace zq
