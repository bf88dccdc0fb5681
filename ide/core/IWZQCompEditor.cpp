/*
 * Supplies the context-menu verbs and the double-click action of suite components in the form
 * designer, and the verbs of the forms and frames holding them. A menu index is split at
 * GetBaseVerbCount: lower indexes are handled here, higher ones go to the Ext methods of a
 * subclass. The event methods derive a handler name, look for an existing binding, create and
 * store a handler when there is none, and then show it. Theme changes and refreshes go through
 * RefreshAllDesignViews, which walks the ownership tree below a root and asks the live views to
 * redraw.
 */
#include "ide/core/IWZQCompEditor.h"

#include <memory>

#include "core/design/IWZQDsnDialogs.h"
#include "core/design/IWZQDsnUtils.h"
#include "core/framework/common/IWZQJQCommonIntf.h"
#include "core/framework/common/IWZQJQFrameworkIntf.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQJSonList.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/web/IWBaseControl.h"
#include "platform/web/IWContainer.h"
#include "platform/web/IWForm.h"

namespace zqdcl {

RTL_DEFINE_CLASS(TIWZQComponentEditor, "IWZQCompEditor") {}
RTL_DEFINE_CLASS(TZQCustomModule, "IWZQCompEditor") {}

namespace {

constexpr int kRefreshDelay = 100;

// The search starts at the owner, so AComponent itself is never the result, and the nearest match
// up the chain wins. A null component or a chain without a match gives null.
template <class T>
T* OwnerOfKind(rtl::TComponent* AComponent) {
  for (rtl::TComponent* c = AComponent ? AComponent->GetOwner() : nullptr; c; c = c->GetOwner())
    if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

// Switches nothing itself: the caller changes the setting first, and this only requests the redraw
// below ARoot.
void ToggleDesignView(rtl::TComponent* ARoot) { RefreshAllDesignViews(ARoot, kRefreshDelay); }

}  // namespace

std::string TrimEventName(const std::string& APropName) {
  std::string n = APropName;
  // The length test keeps n[1] in range. OnClick becomes Click, and a bare On becomes an empty
  // string.
  if (n.size() > 1 && (n[0] == 'O' || n[0] == 'o') && (n[1] == 'N' || n[1] == 'n')) n.erase(0, 2);
  return n;
}

std::string GetIWZQFuncEventName(zq::TIWZQFunc* AFunc, rtl::TComponent* ARoot) {
  std::string name = TrimEventName(AFunc->GetPropName());
  // Walks from the innermost owner outwards and puts each part in front, so the outermost owner
  // ends up first. For OnClick in item 2 of a list Buttons on a component Dlg, the name grows from
  // Click to 2Click, Buttons2Click and DlgButtons2Click.
  for (rtl::TPersistent* o = AFunc->GetOwner(); o && o != ARoot; o = o->GetOwner()) {
    std::string part;
    if (auto* json = dynamic_cast<zq::TIWZQJSon*>(o)) {
      // An object in a collection is told apart from its siblings by its index; one held directly
      // by a property goes by that property's name.
      part = json->GetCollection() ? std::to_string(json->GetIndex()) : json->GetPropName();
    } else if (auto* list = dynamic_cast<zq::TIWZQJSonList*>(o)) {
      part = list->GetPropName();
    } else if (auto* item = dynamic_cast<rtl::TCollectionItem*>(o); item && item->GetCollection()) {
      part = std::to_string(item->GetIndex());
    } else if (auto* comp = dynamic_cast<rtl::TComponent*>(o)) {
      part = comp->GetName();
    } else {
      // Falls back to the class name without its first letter. The empty test keeps substr from
      // starting past the end, which would throw.
      part = o->ClassName().substr(o->ClassName().empty() ? 0 : 1);
    }
    name.insert(0, part);
  }
  return name;
}

// ARoot itself is not asked to redraw, only what it owns. A component that is no live view is
// still descended into, so views nested below it are reached.
void RefreshAllDesignViews(rtl::TComponent* ARoot, int ADelay) {
  if (!ARoot) return;
  for (int i = 0; i < ARoot->GetComponentCount(); ++i) {
    rtl::TComponent* c = ARoot->GetComponents(i);
    if (auto* d = dynamic_cast<zq::IIWZQJQCompDesign*>(c)) d->UpdateWebBrowser(ADelay);
    if (c->GetComponentCount() > 0) RefreshAllDesignViews(c, ADelay);
  }
}

// The property stores a delegate, not the raw method, so the event type's InertDelegate has to
// convert it. A type without that converter leaves the property empty, just as an unassigned
// method does.
void BindDesignMethod(rtl::TObject* AInstance, const rtl::TPropInfo& AProp, const rtl::TMethod& AMethod) {
  const rtl::TTypeInfo* t = AProp.PropType();
  rtl::SetMethodProp(AInstance, AProp,
                     AMethod.Assigned() && t && t->InertDelegate ? t->InertDelegate(AMethod) : rtl::TAnyDelegate());
}

// Without a designer the result is empty, which the handler-name builders turn into an exception.
// TForm1 becomes Form1.
std::string DesignedRootName(ide::IDesigner* ADesigner) {
  std::string name = ADesigner ? ADesigner->GetRootClassName() : std::string();
  if (!name.empty() && name[0] == 'T') name.erase(0, 1);
  return name;
}

bool ZQEditDesignTheme() {
  // OK has saved the chosen theme in the design settings already.
  std::unique_ptr<zq::TIWZQJQThemeForm> dialog(rtl::Create<zq::TIWZQJQThemeForm>(nullptr));
  return dialog->ShowModal() == vcl::mrOk;
}

// ---------------------------------------------------------------------------
// TIWZQComponentEditor
// ---------------------------------------------------------------------------

int TIWZQComponentEditor::GetBaseVerbCount() {
  // Worked out anew on each call, and the other verb methods split their index by it. With both
  // interfaces and two subclass verbs the base is 6 and the total 8, so index 7 reaches the
  // subclass as 1.
  rtl::TComponent* c = GetComponent();
  int n = 0;
  if (dynamic_cast<zq::IIWZQJSContainer*>(c)) n += 4;
  if (dynamic_cast<zq::IIWZQJQCompDesign*>(c)) n += 2;
  return n;
}

int TIWZQComponentEditor::GetVerbCount() { return GetExtVerbCount() + GetBaseVerbCount(); }

std::string TIWZQComponentEditor::GetVerb(int AIndex) {
  const int base = GetBaseVerbCount();
  if (AIndex >= base) return GetExtVerb(AIndex - base);
  switch (AIndex) {
    case 0: return GetSuiteName();
    case 1: return "View Source";
    case 2: return "Plugin Documentation";
    case 3: return "&Refresh";
    case 4: return "Design Time &Theme";
    // With a base of 6, index 5 lands here and takes the inherited caption; ExecuteVerb hands the
    // same index to the inherited editor.
    default: return ide::TComponentEditor::GetVerb(AIndex);
  }
}

void TIWZQComponentEditor::ExecuteVerb(int AIndex) {
  const int base = GetBaseVerbCount();
  if (AIndex >= base) {
    ExtExecuteVerb(AIndex - base);
    return;
  }
  // Indexes 0 and 1 do nothing when clicked: the first only shows the suite name, and the second
  // acts through the submenu items added in PrepareItem.
  switch (AIndex) {
    case 2: ShowDoc(); break;
    case 3: UpdateWebBrowser(kRefreshDelay); break;
    case 4:
      if (EditTheme()) {
        // The whole owner chain is searched for an application form before a frame is considered,
        // so a control on a frame inside a form refreshes the entire form. With neither, only this
        // component's own view is redrawn.
        rtl::TComponent* root = OwnerOfKind<iw::TIWAppForm>(GetComponent());
        if (!root) root = OwnerOfKind<iw::TIWFrame>(GetComponent());
        if (root)
          RefreshAllDesignViews(root, kRefreshDelay);
        else
          UpdateWebBrowser(0);
      }
      break;
    case 5: ide::TComponentEditor::ExecuteVerb(AIndex); break;
    default: break;
  }
}

void TIWZQComponentEditor::PrepareItem(int AIndex, ide::IMenuItem* AItem) {
  // The base count matters for a component without base verbs: index 1 then belongs to the
  // subclass and must not receive these items.
  if (AIndex != 1 || !AItem || AIndex >= GetBaseVerbCount()) return;
  AItem->AddItem("HTML", false, true, rtl::TNotifyEvent(this, &TIWZQComponentEditor::ViewSourceHTML));
  AItem->AddItem("Script", false, true, rtl::TNotifyEvent(this, &TIWZQComponentEditor::ViewScript));
}

void TIWZQComponentEditor::Edit() {
  if (!DefaultEdit()) ide::TComponentEditor::Edit();
}

std::string TIWZQComponentEditor::GetFormMethodName(rtl::TPersistent* APersistent, const rtl::TPropInfo& AProp) {
  ide::IDesigner* d = GetDesigner();
  std::string name;
  if (d && APersistent == d->GetRoot()) {
    name = DesignedRootName(d);
  } else if (d) {
    name = d->GetObjectName(APersistent);
    // Path punctuation cannot stand in an identifier, so an object name such as Grid1.Columns[2]
    // becomes Grid1Columns2.
    std::erase_if(name, [](char c) { return c == '-' || c == '.' || c == '>' || c == '[' || c == ']'; });
  }
  // Also reached without a designer, because the name then stays empty. Callers get a non-empty
  // name or an exception.
  if (name.empty()) throw ide::EDesignPropertyError(ide::SCannotCreateName);
  return name + GetTrimmedEventName(AProp);
}

std::string TIWZQComponentEditor::GetTrimmedEventName(const rtl::TPropInfo& AProp) { return TrimEventName(AProp.Name); }

bool TIWZQComponentEditor::ShowEventMethod(rtl::TPersistent* APersistent, const std::string& APropName) {
  const rtl::TPropInfo* p = APersistent ? rtl::GetPropInfo(APersistent, APropName) : nullptr;
  if (!p || p->Kind != rtl::tkMethod) return false;
  std::string name = GetFormMethodName(APersistent, *p);
  if (name.empty()) return false;
  return ShowEventMethod(APersistent, APropName, p->PropType(), name);
}

// An existing handler wins: AMethodName is used only when the designer has no name for the current
// binding. Only that path changes the form, so opening an existing handler does not mark it
// modified.
bool TIWZQComponentEditor::ShowEventMethod(rtl::TPersistent* APersistent, const std::string& APropName,
                                           const rtl::TTypeInfo* ATypeData, const std::string& AMethodName) {
  ide::IDesigner* d = GetDesigner();
  const rtl::TPropInfo* p = rtl::GetPropInfo(APersistent, APropName);
  if (!d || !p) return false;
  std::string name;
  rtl::TMethod current = rtl::GetMethodProp(APersistent, *p).Method();
  if (current.Assigned()) name = d->GetMethodName(current);
  if (name.empty()) {
    name = AMethodName;
    rtl::TMethod m = d->CreateMethod(name, ATypeData);
    BindDesignMethod(APersistent, *p, m);
    d->Modified();
  }
  d->ShowMethod(name);
  return true;
}

bool TIWZQComponentEditor::ShowFuncEventMethod(zq::TIWZQFunc* AFunc) {
  const rtl::TPropInfo* p = AFunc ? rtl::GetPropInfo(AFunc, "OnEvent") : nullptr;
  if (!p || !GetDesigner()) return false;
  // An event object is named by its owner path up to the root, not by the designer's object name
  // as in GetFormMethodName.
  std::string name = GetIWZQFuncEventName(AFunc, GetDesigner()->GetRoot());
  if (name.empty()) return false;
  ShowEventMethod(AFunc, "OnEvent", p->PropType(), name);
  return true;
}

bool TIWZQComponentEditor::EditTheme() { return ZQEditDesignTheme(); }

void TIWZQComponentEditor::UpdateWebBrowser(int ADelay) {
  if (auto* d = dynamic_cast<zq::IIWZQJQCompDesign*>(GetComponent())) d->UpdateWebBrowser(ADelay);
}

void TIWZQComponentEditor::ViewSourceHTML(rtl::TObject*) {
  std::string file = zq::GetDesignTempHTMLFileName(GetComponent());
  if (!file.empty()) zq::OpenFileAs(file);
}

void TIWZQComponentEditor::ViewScript(rtl::TObject*) {
  if (auto* c = dynamic_cast<zq::IIWZQJSContainer*>(GetComponent())) zq::OpenDesignTempString(c->GetRenderScript(), ".txt");
}

void TIWZQComponentEditor::OpenLink(const std::string& AUrl) { zq::OpenFileAs(AUrl); }

void TIWZQComponentEditor::ShowDoc() {
  auto* c = dynamic_cast<zq::IIWZQJSContainer*>(GetComponent());
  if (!c) return;
  std::string link = c->GetDocumentationLink();
  if (link.empty()) vcl::MessageDlg("Documentation not avaialable!", vcl::mtError, {vcl::mbOK});
  // Empty pieces are skipped, so an empty link opens nothing after the message, while a link text
  // of several lines opens one document per line.
  for (const std::string& line : rtl::SplitString(link, "\r\n"))
    if (!line.empty()) OpenLink(line);
}

// ---------------------------------------------------------------------------
// TZQCustomModule
// ---------------------------------------------------------------------------

std::string TZQCustomModule::GetVerb(int AIndex) {
  // The captions of the first two verbs name what a click will do, so they are read from the
  // current settings on each call.
  switch (AIndex) {
    case 0: return std::string(zq::IWZQDesign()->GetActive() ? "Disable" : "Enable") + " Design Time Render";
    case 1:
      return std::string(zq::IWZQDesign()->GetRefreshOnLoad() ? "Disable" : "Enable") + " Design Time Refresh On Load";
    case 2: return "Design Time &Theme";
    case 3: return "&Refresh All";
    default: return ide::TCustomModule::GetVerb(AIndex);
  }
}

void TZQCustomModule::ExecuteVerb(int AIndex) {
  ide::TCustomModule::ExecuteVerb(AIndex);
  zq::TIWZQDesign* settings = zq::IWZQDesign();
  switch (AIndex) {
    case 0:
      // The flag is flipped before the views are asked to redraw, and Save then keeps it beyond
      // this session's settings object.
      settings->SetActive(!settings->GetActive());
      ToggleDesignView(GetRoot());
      settings->Save();
      break;
    case 1:
      // This setting is only stored; the views already open are not redrawn.
      settings->SetRefreshOnLoad(!settings->GetRefreshOnLoad());
      settings->Save();
      break;
    case 2:
      if (EditTheme()) ToggleDesignView(GetRoot());
      break;
    case 3: ToggleDesignView(GetRoot()); break;
    default: ide::TCustomModule::ExecuteVerb(AIndex); break;
  }
}

bool TZQCustomModule::ValidateComponentClass(const rtl::TClassInfo* AComponentClass) {
  try {
    if (!AComponentClass) return false;
    // These bases, and TChart by its name in any case, are accepted first, so the exclusion of
    // controls further down never applies to them.
    if (AComponentClass->InheritsFrom(iw::TIWCustomControl::StaticClass()) ||
        AComponentClass->InheritsFrom(iw::TIWCustomRegion::StaticClass()) ||
        AComponentClass->InheritsFrom(iw::TIWContainer::StaticClass()) ||
        AComponentClass->InheritsFrom(iw::TIWFrame::StaticClass()) || rtl::SameText(AComponentClass->ClassName(), "TChart"))
      return true;
    // The platform has no common dialogs, so only controls are kept off.
    return ide::TCustomModule::ValidateComponentClass(AComponentClass) &&
           !AComponentClass->InheritsFrom(vcl::TControl::StaticClass());
  } catch (...) {
    return false;
  }
}

bool TZQCustomModule::EditTheme() { return ZQEditDesignTheme(); }

}  // namespace zqdcl
