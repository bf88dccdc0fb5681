// Client storage: server code keeps values in the browser's local storage
// through store.js and reads them back. To read, the server asks the
// browser, which sends the stored value to the component's callback
// ("<HTML name>."), where an event delivers it.
//
// Every name and value goes into the scripts as a string literal: values in
// single quotes ('blue', 'it\'s'), names in double quotes. A stored object
// is kept as its JSON text and comes back as the same JSON value, escapes
// included; a key the browser does not hold comes back as a JSON null.
#pragma once

#include <string>

#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/controls/IWZQJQComp.h"
#include "core/json/IWZQJSSuperObject.h"

namespace zq {

/// The value read back, as JSON text (indent and escaping off).
using TIWZQJQStoreOnGetPropValue = rtl::TDelegate<void(rtl::TObject* Sender, const std::string& APropValue)>;
/// The value read back, as a JSON value (a JSON null for a missing key).
using TIWZQJQStoreOnGetPropValueEx = rtl::TDelegate<void(rtl::TObject* Sender, ISuperObject APropValue)>;

/// store.js ("jquery_ui/plugins/store.min.js"; the plain one while
/// JavaScript debugging is on).
std::string JQStoreJS();

/// The client storage's behaviour; TIWZQJQStore publishes its events.
class TIWZQJQCustomStore : public TIWZQJQComponent {
  RTL_DECLARE_CLASS(TIWZQJQCustomStore, TIWZQJQComponent)

 public:
  using TIWZQJQComponent::TIWZQJQComponent;
  /// Lets go of the read-back callback while every override still answers.
  void BeforeDestruction() override;

  static std::string GetPluginVersion() { return "v1.3.14"; }
  const TIWZQJQStoreOnGetPropValue& GetOnGetPropValue() const { return FOnGetPropValue; }
  void SetOnGetPropValue(const TIWZQJQStoreOnGetPropValue& AValue) { FOnGetPropValue = AValue; }
  const TIWZQJQStoreOnGetPropValueEx& GetOnGetPropValueEx() const { return FOnGetPropValueEx; }
  void SetOnGetPropValueEx(const TIWZQJQStoreOnGetPropValueEx& AValue) { FOnGetPropValueEx = AValue; }
  /// The read-back callback's name: the HTML name and ".".
  std::string GetStoreCallbackName() { return GetRegisterCallbackName(""); }

  /// store.set of the name, with the value in single quotes (`AQuoteValue`)
  /// or as the script expression it is.
  std::string jsStore(const std::string& APropName, const std::string& APropValue, bool AQuoteValue);
  /// Queues jsStore with the value quoted (a callback's answer, else the next page).
  void Store(const std::string& APropName, const std::string& APropValue);
  /// Queues the object's JSON text as the value; nothing for a missing or
  /// empty object.
  void Store(const std::string& APropName, const ISuperObject& APropObjValue);
  std::string jsRemoveProp(const std::string& APropName);
  void RemoveProp(const std::string& APropName);
  std::string jsClear() { return "store.clear();"; }
  void Clear();
  /// Queues the script that sends the stored value to the callback.
  void SendPropValue(const std::string& APropName);
  /// The callback: "propval" (the value as the browser's JSON.stringify
  /// wrote it) and "isobj" (whether that value is JSON text itself) become
  /// the events' value. EConvertError for an "isobj" that is no Boolean.
  void DoGetPropValue(rtl::TStringList* AParams);

  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  bool GetGenerateIWCLScript() override { return true; }
  std::string GetDocumentationLink() override { return "https://github.com/marcuswestin/store.js/"; }
  void GetScriptLinks(rtl::TStrings* AList) override;

 private:
  TIWZQJQStoreOnGetPropValue FOnGetPropValue;
  TIWZQJQStoreOnGetPropValueEx FOnGetPropValueEx;
  TZQOwnCallBack FReadBack;
};

/// The published client storage.
class TIWZQJQStore : public TIWZQJQCustomStore {
  RTL_DECLARE_CLASS(TIWZQJQStore, TIWZQJQCustomStore)

 public:
  using TIWZQJQCustomStore::TIWZQJQCustomStore;
};

}  // namespace zq
