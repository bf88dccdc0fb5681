#include "platform/web/IWBaseControl.h"

#include <algorithm>
#include <bitset>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/rtl/SysUtils.h"
#include "platform/web/IWApplication.h"
#include "platform/web/IWContainer.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWLayout.h"
#include "platform/web/IWPlacement.h"
#include "platform/web/IWRequestContext.h"
#include "platform/web/IWSessionPages.h"

namespace iw {

RTL_DEFINE_CLASS(TIWFont, "IWFont") {
  c.Redeclare("Color").Type(&TypeInfoTIWColor);
  c.Prop("Enabled", &TIWFont::GetEnabled, &TIWFont::SetEnabled).Default(true);
}
RTL_DEFINE_CLASS(TIWStyleRenderOptions, "IWRenderContext") {
  c.Prop("RenderSize", &TIWStyleRenderOptions::GetRenderSize, &TIWStyleRenderOptions::SetRenderSize).Default(true);
  c.Prop("RenderPosition", &TIWStyleRenderOptions::GetRenderPosition, &TIWStyleRenderOptions::SetRenderPosition)
      .Default(true);
  c.Prop("RenderFont", &TIWStyleRenderOptions::GetRenderFont, &TIWStyleRenderOptions::SetRenderFont).Default(true);
  c.Prop("RenderZIndex", &TIWStyleRenderOptions::GetRenderZIndex, &TIWStyleRenderOptions::SetRenderZIndex)
      .Default(true);
  c.Prop("RenderVisibility", &TIWStyleRenderOptions::GetRenderVisibility,
         &TIWStyleRenderOptions::SetRenderVisibility)
      .Default(true);
  c.Prop("RenderStatus", &TIWStyleRenderOptions::GetRenderStatus, &TIWStyleRenderOptions::SetRenderStatus)
      .Default(true);
  c.Prop("RenderAbsolute", &TIWStyleRenderOptions::GetRenderAbsolute, &TIWStyleRenderOptions::SetRenderAbsolute)
      .Default(true);
  c.Prop("RenderPadding", &TIWStyleRenderOptions::GetRenderPadding, &TIWStyleRenderOptions::SetRenderPadding)
      .Default(true);
  c.Prop("RenderBorder", &TIWStyleRenderOptions::GetRenderBorder, &TIWStyleRenderOptions::SetRenderBorder)
      .Default(true);
}
RTL_DEFINE_CLASS(TIWBaseControl, "IWBaseControl") {
  c.Redeclare("Color").Type(&TypeInfoTIWColor);
  c.Prop("Css", &TIWBaseControl::GetCss, &TIWBaseControl::SetCss);
  c.Prop("ZIndex", &TIWBaseControl::GetZIndex, &TIWBaseControl::SetZIndex).Default(0);
  c.Prop("StyleRenderOptions", &TIWBaseControl::GetStyleRenderOptions, &TIWBaseControl::SetStyleRenderOptions);
  c.Prop("RenderInvisibleControls", &TIWBaseControl::GetRenderInvisibleControls,
         &TIWBaseControl::SetRenderInvisibleControls)
      .Default(true);
  // Through the tab-order interface, so that controls keeping their tab
  // order in their form's list read and write it there.
  c.Prop("TabOrder", [](TIWBaseControl* o) { return o->getTabOrder(); },
         [](TIWBaseControl* o, int v) { o->setTabOrder(v); })
      .Default(-1);
}
RTL_DEFINE_CLASS(TIWCustomControl, "IWBaseControl") {
  c.Prop("SubmitOnAsyncEvent", &TIWCustomControl::GetSubmitOnAsyncEvent, &TIWCustomControl::SetSubmitOnAsyncEvent)
      .Default(true);
}
RTL_DEFINE_CLASS(TIWBaseHTML40Component, "IWBaseHTML40Component") {}

IIWBaseHTMLComponent* HTMLComponentOf(rtl::TComponent* component) {
  // The two classes that implement the interface.
  if (!component) return nullptr;
  if (component->Is<TIWBaseControl>()) return static_cast<TIWBaseControl*>(component);
  if (component->Is<TIWBaseHTML40Component>()) return static_cast<TIWBaseHTML40Component*>(component);
  return nullptr;
}

TIWAsyncCommonProperties AllAsyncCommonProperties() {
  TIWAsyncCommonProperties all;
  for (int i = acpVisible; i <= acpCursor; ++i) all.Include(static_cast<TIWAsyncCommonProperty>(i));
  return all;
}

std::uint16_t AsyncPropertyBits(const TIWAsyncCommonProperties& props) {
  const std::bitset<256> twelve((1u << (acpCursor + 1)) - 1);
  return static_cast<std::uint16_t>((props.Bits() & twelve).to_ulong());
}

TIWAsyncCommonProperties AsyncPropertiesFromBits(std::uint16_t bits) {
  return TIWAsyncCommonProperties::FromBits(std::bitset<256>(bits));
}

std::string IWUpperName(std::string_view name) {
  std::string s(name);
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return s;
}

// ---------------------------------------------------------------------------
// TIWFont, TIWStyleRenderOptions, TIWScriptEvents
// ---------------------------------------------------------------------------

TIWFont::TIWFont() = default;

std::string TIWFont::FontToStringStyle(std::string_view, double) const {
  if (!FEnabled) return "";
  std::string s;
  if (!GetName().empty()) s += "font-family:" + GetName() + ";";
  if (GetSize() > 0) s += "font-size:" + std::to_string(GetSize()) + "pt;";
  vcl::TFontStyles st = GetStyle();
  s += st.Contains(vcl::fsBold) ? "font-weight:bold;" : "font-weight:normal;";
  s += st.Contains(vcl::fsItalic) ? "font-style:italic;" : "font-style:normal;";
  std::string deco;
  if (st.Contains(vcl::fsUnderline)) deco += "underline";
  if (st.Contains(vcl::fsStrikeOut)) deco += deco.empty() ? "line-through" : " line-through";
  if (!deco.empty()) s += "text-decoration:" + deco + ";";
  std::string color = IWColorToRGBString(GetColor());
  if (!color.empty()) s += "color:" + color + ";";
  return s;
}

void TIWFont::Assign(rtl::TPersistent* source) {
  inherited::Assign(source);
  if (auto* f = dynamic_cast<TIWFont*>(source)) FEnabled = f->FEnabled;
}

void TIWStyleRenderOptions::Assign(rtl::TPersistent* source) {
  auto* o = dynamic_cast<TIWStyleRenderOptions*>(source);
  if (!o) return inherited::Assign(source);
  FRenderSize = o->FRenderSize;
  FRenderPosition = o->FRenderPosition;
  FRenderFont = o->FRenderFont;
  FRenderZIndex = o->FRenderZIndex;
  FRenderVisibility = o->FRenderVisibility;
  FRenderStatus = o->FRenderStatus;
  FRenderAbsolute = o->FRenderAbsolute;
  FRenderPadding = o->FRenderPadding;
  FRenderBorder = o->FRenderBorder;
}

void TIWScriptEvents::SetEvent(std::string_view eventName, std::string_view code) {
  if (!FItems) {
    if (code.empty()) return;
    FItems = std::make_unique<std::vector<std::pair<std::string, std::string>>>();
  }
  auto& items = *FItems;
  auto it = std::find_if(items.begin(), items.end(), [&](auto& p) { return rtl::SameText(p.first, eventName); });
  if (code.empty()) {
    if (it != items.end()) items.erase(it);
  } else if (it != items.end()) {
    it->second = std::string(code);
  } else {
    items.emplace_back(std::string(eventName), std::string(code));
  }
}

void TIWScriptEvents::AddToEvent(std::string_view eventName, std::string_view code) {
  std::string old = GetEvent(eventName);
  SetEvent(eventName, old.empty() ? std::string(code) : old + std::string(code));
}

const std::pair<std::string, std::string>& TIWScriptEvents::Items(int i) const {
  if (!FItems || i < 0) throw std::out_of_range("script event index out of range");
  return FItems->at(static_cast<std::size_t>(i));
}

std::string TIWScriptEvents::GetEvent(std::string_view eventName) const {
  if (!FItems) return "";
  for (const auto& [n, c] : *FItems)
    if (rtl::SameText(n, eventName)) return c;
  return "";
}

std::string IWAjaxEventCall(std::string_view callbackName, std::string_view params, bool queue, bool async) {
  return "executeAjaxEvent(" + JSStringLiteral(params) + ",null," + JSStringLiteral(callbackName) + "," +
         (queue ? "true" : "false") + ",null," + (async ? "true" : "false") + ");";
}

// ---------------------------------------------------------------------------
// TIWBaseControl
// ---------------------------------------------------------------------------

TIWBaseControl::TIWBaseControl(rtl::TComponent* owner) : vcl::TWinControl(owner) {}

TIWBaseControl::~TIWBaseControl() {
  // A later control at the same address starts without this one's record.
  if (auto& before = CurrentRequestContext().VisibleBeforePostedInputs; !before.empty()) before.erase(this);
}

bool TIWBaseControl::GetVisibleBeforePostedInputs() const {
  const auto& before = CurrentRequestContext().VisibleBeforePostedInputs;
  auto it = before.find(this);
  return it != before.end() ? it->second : GetVisible();
}

void TIWBaseControl::AfterConstruction() {
  inherited::AfterConstruction();
  InitControl();
}

TIWStyleRenderOptions* TIWBaseControl::GetStyleRenderOptions() const {
  // Made on first use, so that a subclass's factory is the one that runs.
  if (!FStyleRenderOptions) FStyleRenderOptions = const_cast<TIWBaseControl*>(this)->CreateStyleRenderOptions();
  return FStyleRenderOptions.get();
}

std::unique_ptr<TIWStyleRenderOptions> TIWBaseControl::CreateStyleRenderOptions() {
  return std::make_unique<TIWStyleRenderOptions>();
}

std::vector<TIWBaseControl*>* TIWBaseControl::OwnerTabOrderList() const {
  if (TIWFrame* frame = OwnerFrame()) return &frame->GetTabOrderList();
  if (TIWForm* form = OwnerForm(); form && form != this) return &form->GetTabOrderList();
  return nullptr;
}

void TIWBaseControl::LeaveTabOrderList() {
  // A frame or form being destroyed takes its lists with it.
  auto drop = [this](std::vector<TIWBaseControl*>& list) {
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  };
  TIWFrame* frame = OwnerFrame();
  TIWForm* form = OwnerForm();
  if (form == this) form = nullptr;
  if (frame) {
    if (!frame->IsDestroying()) drop(frame->GetTabOrderList());
  } else if (form && !form->IsDestroying()) {
    drop(form->GetTabOrderList());
  }
  if (form && !form->IsDestroying()) drop(form->GetRealTabOrders());
}

void TIWBaseControl::SetParent(vcl::TWinControl* parent) {
  // Leaving the page leaves the lists, found while the old chain is whole.
  if (!parent && GetParent()) LeaveTabOrderList();
  // In a new place every common property may read differently.
  NamedChange(AllAsyncCommonProperties(), [&] { inherited::SetParent(parent); });
  if (!parent || IsDestroying()) return;
  // The new containers learn of the marks the control carries.
  if (AsyncVisitDue()) MarkAsyncInner(parent);
  std::vector<TIWBaseControl*>* list = OwnerTabOrderList();
  if (!list || (FEverTabListed && std::find(list->begin(), list->end(), this) != list->end())) return;
  // A stored tab order (from a form file) places the control; else it goes last.
  const int stored = GetTabOrderValue();
  const auto at = stored >= 0 && stored < static_cast<int>(list->size()) ? list->begin() + stored : list->end();
  list->insert(at, this);
  FEverTabListed = true;
}

namespace {
// The place of `control` in `list`, -1 when absent. Each control remembers
// where it stood (`hint`); a miss numbers every control of the list in one
// pass, so that a page asking each of a thousand controls costs one pass in
// all, not one each.
int PlaceInList(const std::vector<TIWBaseControl*>& list, const TIWBaseControl* control,
                int TIWBaseControl::*hint) {
  const int known = control->*hint;
  if (known >= 0 && known < static_cast<int>(list.size()) && list[known] == control) return known;
  // Last first: a control listed twice remembers its first place.
  int found = -1;
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    list[i]->*hint = i;
    if (list[i] == control) found = i;
  }
  return found;
}
}  // namespace

int TIWBaseControl::PlaceInTabOrderList(const std::vector<TIWBaseControl*>& list) const {
  return PlaceInList(list, this, &TIWBaseControl::FTabOrderHint);
}

int TIWBaseControl::getTabOrder() {
  const std::vector<TIWBaseControl*>* list = OwnerTabOrderList();
  if (!list) return GetTabOrder();
  return PlaceInTabOrderList(*list);
}

void TIWBaseControl::setTabOrder(int value) {
  SetTabOrder(value);
  std::vector<TIWBaseControl*>* list = OwnerTabOrderList();
  if (!list) return;
  list->erase(std::remove(list->begin(), list->end(), this), list->end());
  const auto at = value >= 0 && value < static_cast<int>(list->size()) ? list->begin() + value : list->end();
  list->insert(at, this);
  FEverTabListed = true;
}

int TIWBaseControl::GetRealTabOrder() const {
  TIWForm* form = OwnerForm();
  if (!form || form == this) return -1;
  return PlaceInList(form->GetRealTabOrders(), this, &TIWBaseControl::FRealTabOrderHint);
}

void TIWBaseControl::MakeHTMLTag(TIWHTMLTag&) {
  // The framework's own elements are reachable by Tab as they are, in the
  // page's order, and write no "tabindex": a number would send Tab through
  // them before every other stop of the page (a form file stores every
  // control's TabOrder, so a number would be on all of them). A control that
  // offers a switch for it (the script controls' TabIndex) writes its own.
}

std::unique_ptr<vcl::TFont> TIWBaseControl::CreateFont() {
  auto f = std::make_unique<TIWFont>();
  // An untouched font writes nothing; setting one of its values enables it.
  f->SetEnabled(false);
  return f;
}

std::string TIWBaseControl::get_HTMLName() {
  std::string name = IWUpperName(GetName());
  if (name.empty()) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "IWCTRL%p", static_cast<void*>(this));
    name = IWUpperName(buf);
  }
  if (TIWFrame* frame = OwnerFrame()) return frame->ContainerPrefix() + "_" + name;
  return name;
}

TIWForm* TIWBaseControl::OwnerForm() const {
  for (rtl::TComponent* o = GetOwner(); o; o = o->GetOwner())
    if (o->Is<TIWForm>()) return static_cast<TIWForm*>(o);
  for (vcl::TWinControl* p = GetParent(); p; p = p->GetParent())
    if (p->Is<TIWForm>()) return static_cast<TIWForm*>(p);
  return nullptr;
}

TIWFrame* TIWBaseControl::OwnerFrame() const {
  // Class references, not dynamic_cast: this runs several times per control
  // and page. A form is asked for first: most controls' owner is their form,
  // whose class is found a few steps up its tree (no class is both).
  for (rtl::TComponent* o = GetOwner(); o; o = o->GetOwner()) {
    if (o->Is<TIWForm>()) return nullptr;
    if (o->Is<TIWFrame>()) return static_cast<TIWFrame*>(o);
  }
  return nullptr;
}

TIWApplication* TIWBaseControl::GetWebApplication() const {
  if (TIWForm* f = OwnerForm()) return &f->GetSession();
  return gGetWebApplicationThreadVar();
}

IIWBaseContainer* TIWBaseControl::ParentContainer() const {
  for (vcl::TWinControl* p = GetParent(); p; p = p->GetParent())
    if (p->Is<TIWContainer>()) return static_cast<TIWContainer*>(p);
  return nullptr;
}

int TIWBaseControl::GetHTMLLeft() const {
  // Frames are looked through: their offset adds to their controls'.
  int left = GetLeft();
  for (vcl::TWinControl* p = GetParent(); p && p->Is<TIWFrame>(); p = p->GetParent()) left += p->GetLeft();
  return left;
}

int TIWBaseControl::GetHTMLTop() const {
  int top = GetTop();
  for (vcl::TWinControl* p = GetParent(); p && p->Is<TIWFrame>(); p = p->GetParent()) top += p->GetTop();
  return top;
}

bool TIWBaseControl::ChangeTracking() const { return !FFromBrowser && !IsLoading() && !IsDestroying(); }

void TIWBaseControl::Invalidate() {
  inherited::Invalidate();
  if (!ChangeTracking()) return;
  FDoRefreshControl = true;
  FChangedAsync |= FNamedChange;
  MarkForAsyncAnswer();
}

void TIWBaseControl::FontChanged() {
  NamedChange({acpFont}, [this] { Invalidate(); });
}

void TIWBaseControl::HintChanged() {
  NamedChange({acpHint}, [this] { Invalidate(); });
}

void TIWBaseControl::set_DoRefreshControl(bool value) {
  FDoRefreshControl = value;
  FChangedAsync = value ? AsyncPropertyBits(AllAsyncCommonProperties()) : 0;
  if (value) MarkForAsyncAnswer();
}

rtl::TStringList* TIWBaseControl::GetExtraTagParams() {
  if (!FExtraTagParams) FExtraTagParams = std::make_unique<rtl::TStringList>();
  return FExtraTagParams.get();
}

void TIWBaseControl::MarkForAsyncAnswer() {
  FAsyncMarked = true;
  MarkAsyncInner(GetParent());
}

void MarkAsyncInner(vcl::TWinControl* parent) {
  // Every framework control up the chain, frames passed through: the walk
  // of an answer descends only where a mark lies below.
  for (vcl::TWinControl* p = parent; p; p = p->GetParent())
    if (p->Is<TIWBaseControl>()) static_cast<TIWBaseControl*>(p)->FAsyncInnerMarked = true;
}

void MarkForAsyncAnswer(rtl::TComponent* component) {
  if (component && component->Is<TIWBaseControl>()) static_cast<TIWBaseControl*>(component)->MarkForAsyncAnswer();
}

void TIWBaseControl::SetTextFromBrowser(const std::string& value) {
  FFromBrowser = true;
  try {
    SetText(value);
  } catch (...) {
    FFromBrowser = false;
    throw;
  }
  FFromBrowser = false;
}

void TIWBaseControl::SetCss(const std::string& value) {
  if (value == FCss) return;
  FCss = value;
  NamedChange({acpCss}, [this] { Invalidate(); });
}

void TIWBaseControl::SetZIndex(int value) {
  if (value == FZIndex) return;
  FZIndex = value;
  NamedChange({acpZIndex}, [this] { Invalidate(); });
}

void TIWBaseControl::SetCursor(TIWCursor value) {
  if (value == FCursor) return;
  FCursor = value;
  NamedChange({acpCursor}, [this] { Invalidate(); });
}

void TIWBaseControl::SetVisible(bool value) {
  bool changed = value != GetVisible();
  if (TIWRequestContext& ctx = CurrentRequestContext(); changed && ctx.ApplyingPostedInputs)
    ctx.VisibleBeforePostedInputs.try_emplace(this, GetVisible());
  NamedChange({acpVisible}, [&] {
    inherited::SetVisible(value);
    if (changed) Invalidate();
  });
}

void TIWBaseControl::SetEnabled(bool value) {
  bool changed = value != GetEnabled();
  NamedChange({acpEnabled}, [&] {
    inherited::SetEnabled(value);
    if (changed) Invalidate();
  });
}

void TIWBaseControl::SetBounds(int left, int top, int width, int height) {
  TIWAsyncCommonProperties moved;
  if (left != GetLeft()) moved.Include(acpLeft);
  if (top != GetTop()) moved.Include(acpTop);
  if (width != GetWidth()) moved.Include(acpWidth);
  if (height != GetHeight()) moved.Include(acpHeight);
  NamedChange(moved, [&] {
    inherited::SetBounds(left, top, width, height);
    if (!moved.Empty()) Invalidate();
  });
}

TIWHTMLTagPtr TIWBaseControl::RenderHTML(TIWCompContext&) { return TIWHTMLTag::CreateTag("div"); }

namespace {
bool AbsoluteLayout(TIWCompContext& context) {
  TIWContainerContext* cc = context.GetContainerContext();
  return !cc || !cc->GetLayoutMgr() || cc->GetLayoutMgr()->AbsolutePositions();
}

void AppendNumber(std::string& s, int v) {
  char digits[16];
  s.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
}

// What RenderStyle writes to place and to size an element; written a control
// at a time on pages of thousands, without a temporary per piece.
void AppendAbsolutePosition(std::string& s, int left, int top) {
  s.append("position:absolute;left:");
  AppendNumber(s, left);
  s.append("px;top:");
  AppendNumber(s, top);
  s.append("px;");
}

void AppendSize(std::string& s, int width, int height) {
  s.append("width:");
  AppendNumber(s, width);
  s.append("px;height:");
  AppendNumber(s, height);
  s.append("px;");
}

/// The value of a tag's parameter, read in place; null without one.
const std::string* ParamOf(const TIWHTMLTag& tag, std::string_view name) {
  for (int i = 0, n = tag.ParamCount(); i < n; ++i)
    if (rtl::SameText(tag.ParamName(i), name)) return &tag.ParamValue(i);
  return nullptr;
}

/// Whether a style text declares one of the properties that place or size
/// an element (a later declaration would win over the placement).
bool NamesPlacement(std::string_view style) {
  while (!style.empty()) {
    std::size_t end = style.find(';');
    std::string_view decl = style.substr(0, end);
    style = end == std::string_view::npos ? std::string_view() : style.substr(end + 1);
    std::string_view name = decl.substr(0, decl.find(':'));
    while (!name.empty() && static_cast<unsigned char>(name.front()) <= ' ') name.remove_prefix(1);
    while (!name.empty() && static_cast<unsigned char>(name.back()) <= ' ') name.remove_suffix(1);
    for (std::string_view p : {"position", "left", "top", "width", "height"})
      if (rtl::SameText(name, p)) return true;
  }
  return false;
}

/// Takes the declaration `decl` (with its ";") out of a style text where it
/// stands as a whole declaration.
void RemoveDeclaration(std::string& style, std::string_view decl) {
  for (std::size_t at = style.find(decl); at != std::string::npos; at = style.find(decl, at + 1))
    if (at == 0 || style[at - 1] == ';') {
      style.erase(at, decl.size());
      return;
    }
}

/// The style of a bare wrapper with no class (TIWBaseControl::IsBareWrapper)
/// and, when a rule of the page places it, the rule's class on its tag.
void ShareBareWrapperStyle(TIWBaseControl& control, TIWCompContext& context, TIWHTMLTag& tag, std::string& style) {
  // Nothing draws a border on a bare tag without a class: the rule that
  // keeps a region borderless is of no use there.
  RemoveDeclaration(style, "border-style:none;");
  TIWPageContext40* page = context.GetPageContext();
  if (!page || !page->GetSharesPlacement() || !PlacedByStyle(control, context)) return;
  const int left = control.GetHTMLLeft(), top = control.GetHTMLTop();
  const int width = control.GetHTMLWidth(), height = control.GetHTMLHeight();
  thread_local std::string placed;
  placed.clear();
  AppendAbsolutePosition(placed, left, top);
  AppendSize(placed, width, height);
  if (!style.starts_with(placed) || NamesPlacement(std::string_view(style).substr(placed.size()))) return;
  std::string_view cls = page->PlacementClass(left, width, height);
  if (cls.empty()) return;
  // The rule gives all but the top: "top:..px;" is the placement's middle.
  const std::size_t topAt = placed.find("top:"), topEnd = placed.find(';', topAt) + 1;
  style.erase(topEnd, placed.size() - topEnd);
  style.erase(0, topAt);
  tag.AddStringParam("class", cls);
  context.SetPlacementClass(std::string(cls));
}

/// Whether the tag's placement rule is the one its render chose and its own
/// style gives what the rule leaves to it (the top), naming no placement
/// property again.
bool PlacedByPageRule(const TIWHTMLTag& tag, const std::string& style, int top, TIWCompContext& context) {
  const std::string* cls = ParamOf(tag, "class");
  if (context.GetPlacementClass().empty() || !cls || *cls != context.GetPlacementClass()) return false;
  // "top:..px;", what the element's own style gives.
  char text[32] = "top:";
  char* end = std::to_chars(text + 4, text + sizeof text - 3, top).ptr;
  std::memcpy(end, "px;", 3);
  const std::string_view placed(text, static_cast<std::size_t>(end + 3 - text));
  return style.starts_with(placed) && !NamesPlacement(std::string_view(style).substr(placed.size()));
}
}  // namespace

bool PlacedByStyle(TIWBaseControl& control, TIWCompContext& context) {
  const TIWStyleRenderOptions& o = *control.GetStyleRenderOptions();
  return o.GetRenderPosition() && o.GetRenderAbsolute() && o.GetRenderSize() && AbsoluteLayout(context);
}

void CheckPlacedByStyle(TIWBaseControl& control, const TIWHTMLTag* tag, TIWCompContext& context) {
  TIWPageContext40* page = context.GetPageContext();
  if (!page || !PlacedByStyle(control, context)) return;
  const int left = control.GetHTMLLeft(), top = control.GetHTMLTop();
  const int width = control.GetHTMLWidth(), height = control.GetHTMLHeight();
  const std::string& name = context.GetHTMLName();
  // The page script finds the element by its id and reads the last value of
  // each property: the style must start with the placement and name none of
  // its properties again.
  const std::string* id = tag && !tag->GetTagName().empty() ? ParamOf(*tag, "id") : nullptr;
  const std::string* style = id && *id == name ? ParamOf(*tag, "style") : nullptr;
  if (style) {
    if (!context.GetPlacementClass().empty()) {
      if (PlacedByPageRule(*tag, *style, top, context)) return;
    } else {
      thread_local std::string placed;
      placed.clear();
      AppendAbsolutePosition(placed, left, top);
      AppendSize(placed, width, height);
      if (style->starts_with(placed) && !NamesPlacement(std::string_view(*style).substr(placed.size()))) return;
    }
  }
  std::string code = name;
  code.append("IWCL.SetRect(new Rect(");
  for (int v : {left, top, width, height}) {
    AppendNumber(code, v);
    code += ',';
  }
  code.back() = ')';
  code.append(");");
  page->AddToIWCLInitProc(code);
}

std::string TIWBaseControl::RenderCSSClass(TIWCompContext&) { return FCss; }

std::string TIWBaseControl::RenderStyle(TIWCompContext& context) {
  const TIWStyleRenderOptions& o = *GetStyleRenderOptions();
  std::string s;
  if (o.GetRenderPosition()) {
    if (o.GetRenderAbsolute() && AbsoluteLayout(context))
      AppendAbsolutePosition(s, GetHTMLLeft(), GetHTMLTop());
    else
      s += "position:relative;";
  }
  if (o.GetRenderSize()) AppendSize(s, GetHTMLWidth(), GetHTMLHeight());
  if (o.GetRenderZIndex() && FZIndex != 0) s += "z-index:" + std::to_string(FZIndex) + ";";
  if (o.GetRenderVisibility() && !GetVisible()) s += "visibility:hidden;";
  if (const TIWFont* font = PeekIWFont(); font && o.GetRenderFont()) s += font->FontToStringStyle();
  std::string cursor = IWCursorToCSS(FCursor);
  if (!cursor.empty()) s += "cursor:" + cursor + ";";
  return s;
}

void TIWBaseControl::RenderScriptEvents(TIWHTMLTag& tag) {
  for (int i = 0; i < FScriptEvents.Count(); ++i) {
    const auto& [name, code] = FScriptEvents.Items(i);
    std::string old = tag.GetParam(name);
    tag.AddStringParam(rtl::LowerCase(name), old + code);
  }
}

TIWHTMLTagPtr TIWBaseControl::RenderMarkupLanguageTag(TIWCompContext& context) {
  TIWHTMLTagPtr tag = RenderHTML(context);
  FDoRefreshControl = false;
  FChangedAsync = 0;
  if (!tag) return tag;
  std::string name = get_HTMLName();
  context.SetHTMLName(name);
  if (!tag->GetTagName().empty()) {
    if (!tag->HasParam("id")) tag->AddStringParam("id", name);
    std::string css = RenderCSSClass(context);
    if (!css.empty()) {
      std::string old = tag->GetParam("class");
      tag->AddStringParam("class", old.empty() ? css : old + " " + css);
    }
    std::string style = RenderStyle(context);
    if (IsBareWrapper() && !tag->HasParam("class")) {
      style += tag->GetParam("style");
      ShareBareWrapperStyle(*this, context, *tag, style);
      if (!style.empty())
        tag->AddStringParam("style", style);
      else
        tag->RemoveParam("style");
    } else if (!style.empty()) {
      tag->AddStringParam("style", style + tag->GetParam("style"));
    }
    if (GetShowHint() && !GetHint().empty()) tag->AddStringParam("title", GetHint());
    for (int i = 0, n = FExtraTagParams ? FExtraTagParams->GetCount() : 0; i < n; ++i) {
      std::string param = FExtraTagParams->GetNames(i);
      if (!param.empty()) tag->AddStringParam(param, FExtraTagParams->GetValueFromIndex(i));
    }
    RenderScriptEvents(*tag);
    MakeHTMLTag(*tag);
  }
  if (FOnHTMLTag) FOnHTMLTag(this, tag.get());
  return tag;
}

void TIWBaseControl::RenderScripts(TIWCompContext& context) {
  TIWPageContext40* page = context.GetPageContext();
  if (!page) return;
  // Written a control at a time on pages of thousands: one buffer, no
  // temporary per piece.
  const std::string name = get_HTMLName();
  std::string parent;
  for (vcl::TWinControl* p = GetParent(); p; p = p->GetParent()) {
    if (p->Is<TIWCustomRegion>()) {
      parent = static_cast<TIWCustomRegion*>(p)->get_HTMLName();
      break;
    }
    if (p->Is<TIWForm>()) break;
  }
  std::string code;
  code.reserve(2 * name.size() + 128);
  code.append("var ").append(name).append("IWCL = null;");
  page->AddVarDeclaration(code);
  code.assign(parent.empty() ? std::string_view("IWCLForm") : std::string_view(parent));
  if (!parent.empty()) code.append("IWCL");
  if (!AbsoluteLayout(context)) {
    const std::string parentObject = code;
    code.assign(name).append("IWCL = NewIWCL(").append(parentObject).append(",");
    rtl::AppendJSStringLiteral(code, name);
    code.append(",false);");
    page->AddToIWCLInitProc(code);
    return;
  }
  // Placed controls are made from one table a run (see AddIWCLObject): the
  // page carries a row a control, not two statements; a control whose style
  // places it leaves its rectangle to its element (IWPlacement.h).
  if (PlacedByStyle(*this, context))
    page->AddIWCLObject(name, code);
  else
    page->AddIWCLObject(name, code, GetHTMLLeft(), GetHTMLTop(), GetHTMLWidth(), GetHTMLHeight());
  code.clear();
  TAnchors a = GetAnchors();
  std::string anchors;
  for (auto [k, n] : {std::pair{vcl::akLeft, "akLeft"}, {vcl::akTop, "akTop"}, {vcl::akRight, "akRight"},
                      {vcl::akBottom, "akBottom"}})
    if (a.Contains(k)) anchors += anchors.empty() ? n : std::string(",") + n;
  if (anchors != "akLeft,akTop") code += name + "IWCL.Anchors=" + JSStringLiteral(anchors) + ";";
  if (GetAlign() != vcl::alNone) code += name + "IWCL.Align=" + JSStringLiteral(rtl::GetEnumName(
                                                      RtlEnumTypeInfo(static_cast<vcl::TAlign*>(nullptr)),
                                                      GetAlign())) + ";";
  page->AddToIWCLInitProc(code);
}

TIWHTMLTagPtr TIWBaseControl::RenderAsync(TIWCompContext& context) {
  auto tag = TIWHTMLTag::CreateTag("control");
  tag->AddStringParam("id", get_HTMLName());
  tag->AddStringParam("type", GetAsyncType());
  RenderAsyncCommonProperties(context, *tag, AsyncCommonPropertiesDue());
  return tag;
}

void TIWBaseControl::RenderAsyncCommonProperties(TIWCompContext& context, TIWHTMLTag& xml,
                                                 TIWAsyncCommonProperties props) {
  auto px = [](int v) { return std::to_string(v) + "px"; };
  if (props.Contains(acpVisible)) xml.AddTag("visibility")->AddText(GetVisible() ? "visible" : "hidden");
  if (props.Contains(acpEnabled)) {
    TIWHTMLTag* p = xml.AddTag("prop");
    p->AddStringParam("name", "disabled");
    p->AddStringParam("value", GetEnabled() ? "false" : "true");
  }
  if (props.Contains(acpLeft) && GetStyleRenderOptions()->GetRenderPosition())
    AddAsyncStyle(xml, "left", px(GetHTMLLeft()));
  if (props.Contains(acpTop) && GetStyleRenderOptions()->GetRenderPosition())
    AddAsyncStyle(xml, "top", px(GetHTMLTop()));
  if (props.Contains(acpWidth) && GetStyleRenderOptions()->GetRenderSize()) AddAsyncStyle(xml, "width", px(GetHTMLWidth()));
  if (props.Contains(acpHeight) && GetStyleRenderOptions()->GetRenderSize())
    AddAsyncStyle(xml, "height", px(GetHTMLHeight()));
  if (props.Contains(acpZIndex) && FZIndex != 0) AddAsyncStyle(xml, "z-index", std::to_string(FZIndex));
  if (props.Contains(acpHint)) {
    TIWHTMLTag* a = xml.AddTag("attr");
    a->AddStringParam("name", "title");
    if (GetShowHint() && !GetHint().empty()) a->AddStringParam("value", GetHint());
    else a->AddStringParam("remove", "1");
  }
  if (props.Contains(acpCss)) {
    // An empty class text means "leave the class alone" (controls that
    // manage their classes in the browser answer empty during callbacks).
    std::string css = RenderCSSClass(context);
    if (!css.empty()) xml.AddTag("css")->AddText(css);
  }
  if (const TIWFont* font = PeekIWFont(); font && props.Contains(acpFont) && GetStyleRenderOptions()->GetRenderFont())
    AddAsyncStyles(xml, font->FontToStringStyle());
  if (props.Contains(acpCursor) && FCursor != c_Default) AddAsyncStyle(xml, "cursor", IWCursorToCSS(FCursor));
}

void TIWBaseControl::RenderAsyncComponent(TIWCompContext& context) {
  TIWHTMLTagPtr tag = RenderAsync(context);
  // An update that changes nothing of the element is not sent.
  if (!tag || tag->ContentCount() == 0) return;
  TIWApplication* session = context.GetWebApplication();
  if (!session) session = GetWebApplication();
  if (session) session->GetCallBackResponse().AddControlUpdate(std::move(tag));
}

void TIWBaseControl::Dispose() {}

void TIWBaseControl::BeforeDestruction() {
  // Disposal must not stop the destruction.
  try {
    Dispose();
  } catch (...) {
  }
  // The lists may belong to a form that is not the control's owner and
  // hears nothing of its end.
  LeaveTabOrderList();
  inherited::BeforeDestruction();
}

// ---------------------------------------------------------------------------
// TIWCustomControl
// ---------------------------------------------------------------------------

TIWCustomControl::TIWCustomControl(rtl::TComponent* owner) : TIWBaseControl(owner) {}

const char* TIWCustomControl::AsyncEventAttribute(TIWAsyncEventKind kind) {
  static const char* const kAttr[] = {"onchange",    "onclick",     "ondblclick",  "onfocus",    "onblur",
                                      "onkeydown",   "onkeypress",  "onkeyup",     "onmousedown", "onmousemove",
                                      "onmouseover", "onmouseout",  "onmouseup",   "onselect"};
  return kAttr[kind];
}

std::string TIWCustomControl::AsyncEventMethod(TIWAsyncEventKind kind) {
  static const char* const kName[] = {"Change",    "Click",     "DoubleClick", "Enter",    "Exit",
                                      "KeyDown",   "KeyPress",  "KeyUp",       "MouseDown", "MouseMove",
                                      "MouseOver", "MouseOut",  "MouseUp",     "Select"};
  return std::string("DoOnAsync") + kName[kind];
}

void TIWCustomControl::Submit(const std::string& param) {
  FSubmitParam = param;
  if (FOnSubmit) FOnSubmit(this);
}

std::function<void(const std::string&)> TIWCustomControl::getSubmitProc() {
  return [this](const std::string& p) { Submit(p); };
}

void TIWCustomControl::DoAsyncEvent(TIWAsyncEventKind kind, rtl::TStringList* params) {
  if (FAsyncEvents[kind]) FAsyncEvents[kind](this, params);
}

void TIWCustomControl::RenderAsyncEvents(TIWCompContext& context, TIWHTMLTag& tag) {
  TIWApplication* session = context.GetWebApplication();
  std::string name = get_HTMLName();
  for (int k = aeChange; k < IWAsyncEventCount; ++k) {
    auto kind = static_cast<TIWAsyncEventKind>(k);
    if (!FAsyncEvents[kind]) continue;
    std::string callback = name + "." + AsyncEventMethod(kind);
    if (session && !IsDesigning()) {
      // One identity per control and event, so re-rendering re-binds the
      // same entry instead of replacing its handler every time.
      static const char kCodes[IWAsyncEventCount] = {};
      TIWCallbackProc proc([this, kind](rtl::TStringList* p) { DoAsyncEvent(kind, p); },
                           rtl::TMethod{&kCodes[k], this});
      session->RegisterCallBack(callback, proc);
    }
    std::string code;
    if (FSubmitOnAsyncEvent) code += "AddChangedControl(" + JSStringLiteral(AsyncInputName()) + ");";
    bool queue = kind != aeMouseMove && kind != aeMouseOver && kind != aeMouseOut;
    code += IWAjaxEventCall(callback, "", queue, true);
    std::string attr = AsyncEventAttribute(kind);
    tag.AddStringParam(attr, tag.GetParam(attr) + code);
  }
}

void TIWCustomControl::Dispose() {
  inherited::Dispose();
  TIWApplication* session = gGetWebApplicationThreadVar();
  if (!session || IsDesigning()) return;
  for (int k = aeChange; k < IWAsyncEventCount; ++k)
    if (FAsyncEvents[k])
      session->UnregisterCallBack(get_HTMLName() + "." + AsyncEventMethod(static_cast<TIWAsyncEventKind>(k)));
}

TIWHTMLTagPtr TIWCustomControl::RenderMarkupLanguageTag(TIWCompContext& context) {
  TIWHTMLTagPtr tag = inherited::RenderMarkupLanguageTag(context);
  if (tag && !tag->GetTagName().empty()) RenderAsyncEvents(context, *tag);
  return tag;
}

// ---------------------------------------------------------------------------
// TIWBaseHTML40Component
// ---------------------------------------------------------------------------

TIWBaseHTML40Component::TIWBaseHTML40Component(rtl::TComponent* owner) : rtl::TComponent(owner) {}

void TIWBaseHTML40Component::AfterConstruction() {
  inherited::AfterConstruction();
  InitControl();
}

std::string TIWBaseHTML40Component::get_HTMLName() {
  std::string name = IWUpperName(GetName());
  for (rtl::TComponent* o = GetOwner(); o; o = o->GetOwner()) {
    if (o->Is<TIWFrame>()) return static_cast<TIWFrame*>(o)->ContainerPrefix() + "_" + name;
    if (o->Is<TIWForm>()) break;
  }
  return name;
}

TIWHTMLTagPtr TIWBaseHTML40Component::RenderHTML(TIWCompContext&) { return nullptr; }

TIWHTMLTagPtr TIWBaseHTML40Component::RenderMarkupLanguageTag(TIWCompContext& context) {
  context.SetHTMLName(get_HTMLName());
  FDoRefreshControl = false;
  return RenderHTML(context);
}

void TIWBaseHTML40Component::Dispose() {}

void TIWBaseHTML40Component::BeforeDestruction() {
  try {
    Dispose();
  } catch (...) {
  }
  inherited::BeforeDestruction();
}

TIWApplication* TIWBaseHTML40Component::GetWebApplication() const { return gGetWebApplicationThreadVar(); }

}  // namespace iw
