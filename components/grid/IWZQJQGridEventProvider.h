// The provider that answers through the developer's events alone: each
// action's main step raises its event and writes nothing without one, so
// the developer writes the whole reply (a rows document, {"success":true})
// in the events. Registered as "Event".
#pragma once

#include "components/grid/IWZQJQGridProvider.h"

namespace zq {

/// Makes a rows reply written by the developer safe for jqGrid, which puts
/// row ids unescaped into its row markup: the "id" attributes of an XML
/// document's "row" elements and the text "id" members of a JSON object's
/// "rows" become ZQGridRowIdText (the browser reads them back as the ids
/// themselves). Other replies, and replies without such ids, stay as they are.
void ZQGridSafeRowIdsOfReply(iw::THttpReply* AResponse);

/// Get, search, add, edit, delete and sub-get raise their events and
/// answer an empty reply without one; export and get-image are the base's.
/// The rows replies of get, search and sub-get pass ZQGridSafeRowIdsOfReply.
class TIWZQJQGridEventProvider : public TIWZQJQGridCustomProvider {
  RTL_DECLARE_CLASS(TIWZQJQGridEventProvider, TIWZQJQGridCustomProvider)

 public:
  using TIWZQJQGridCustomProvider::TIWZQJQGridCustomProvider;

 protected:
  void DoGet(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderGetData* AData,
             iw::THttpRequest* ARequest, iw::THttpReply* AResponse) override;
  void DoSearch(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderSearchData* AData,
                iw::THttpRequest* ARequest, iw::THttpReply* AResponse) override;
  void DoAdd(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderAddData* AData,
             iw::THttpRequest* ARequest, iw::THttpReply* AResponse) override;
  void DoEdit(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, TIWZQJQProviderEditData* AData,
              iw::THttpRequest* ARequest, iw::THttpReply* AResponse) override;
  void DoDelete(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, rtl::TStrings* AIDs,
                iw::THttpRequest* ARequest, iw::THttpReply* AResponse) override;
  void DoSubGet(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, const std::string& AParentID,
                iw::THttpRequest* ARequest, iw::THttpReply* AResponse) override;
};

}  // namespace zq
