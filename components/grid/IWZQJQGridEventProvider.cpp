#include "components/grid/IWZQJQGridEventProvider.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQGridEventProvider, "IWZQJQGridEventProvider") {}

// The base step raises the event; without one there is nothing to answer.
#define ZQ_EVENT_PROVIDER_STEP(Name, Data)                                                                  \
  void TIWZQJQGridEventProvider::Do##Name(rtl::TObject* Sender, TIWZQJQGridTransport ATransport, Data AData, \
                                          iw::THttpRequest* ARequest, iw::THttpReply* AResponse) {          \
    if (GetOn##Name()) TIWZQJQGridCustomProvider::Do##Name(Sender, ATransport, AData, ARequest, AResponse);  \
  }
ZQ_EVENT_PROVIDER_STEP(Get, TIWZQJQProviderGetData*)
ZQ_EVENT_PROVIDER_STEP(Search, TIWZQJQProviderSearchData*)
ZQ_EVENT_PROVIDER_STEP(Add, TIWZQJQProviderAddData*)
ZQ_EVENT_PROVIDER_STEP(Edit, TIWZQJQProviderEditData*)
ZQ_EVENT_PROVIDER_STEP(Delete, rtl::TStrings*)
ZQ_EVENT_PROVIDER_STEP(SubGet, const std::string&)
#undef ZQ_EVENT_PROVIDER_STEP

namespace {

/// The unit's registration: "Event" while the program runs.
struct TEventProviderRegistration {
  TEventProviderRegistration() { RegisterGridProviderClass("Event", TIWZQJQGridEventProvider::StaticClass()); }
  ~TEventProviderRegistration() { UnregisterGridProviderClass(TIWZQJQGridEventProvider::StaticClass()); }
};
const TEventProviderRegistration kRegistration;

}  // namespace

}  // namespace zq
