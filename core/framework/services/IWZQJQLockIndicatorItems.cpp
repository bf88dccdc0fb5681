/*
 * Builds the script that blocks and unblocks a page or one control, and holds the settings behind
 * it. An item gathers its plugin options as JSON, adds message markup made from its message and
 * image settings, wraps the result in a jQuery call and hands it to the owning lock indicator as
 * response script. Message, image and position settings are separate objects that find their way
 * back through their owners, so much of the code has to cope with an item that has no indicator.
 * Font, custom picture, position options and function list are created on first use, and for the
 * position options their mere existence changes the script. The collection at the end keeps
 * control bindings and the indicator's stored item positions in step when controls or items go
 * away.
 */
#include "core/framework/services/IWZQJQLockIndicatorItems.h"

#include <algorithm>

#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/services/IWZQJQCustomLockIndicator.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWBaseControl.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWHTMLTag.h"

namespace zq {

// Indexed by the enumeration value, so the order must follow TIWZQJQLockIndicatorImgColor:
// jqlisGreen is 2 and gives "green". The texts serve both as enumeration names and as folder names
// in GetImageSrc, so changing one here also changes the image link.
const std::array<const char*, 5> IWZQJQLockIndicatorStyleStr = {"black", "blue", "green", "pink", "red"};

// Indexed by TIWZQJQLockPositions, horizontal word first. The default jqlpCenterCenter is 4 and
// gives "center center".
const std::array<const char*, 9> IWZQJQLockPositionsStr = {"left top",      "left center",   "left bottom",
                                                           "center top",    "center center", "center bottom",
                                                           "right top",     "right center",  "right bottom"};

// Row order must match TIWZQJQLockIndicatorDefImages, because SetImage and GetImageSrc index by
// the enumeration value. Row 0 stands for jqlidiNone: its text serves as an enumeration name and
// is never turned into a link, and its zero size clears Width and Height.
const std::array<TIWZQJQLockIndicatorDefImgRec, 21> IWZQJQLockIndicatorDefImgList = {{
    {"No Image", 0, 0},           {"Loading1.gif", 220, 19},  {"Loading2.gif", 32, 32},   {"Loading3.gif", 66, 66},
    {"Loading4.gif", 100, 100},   {"Loading5.gif", 54, 55},   {"Loading6.gif", 128, 15},  {"Loading7.gif", 50, 50},
    {"Loading8.gif", 35, 35},     {"Loading9.gif", 28, 28},   {"Loading10.gif", 24, 24},  {"Loading11.gif", 140, 18},
    {"Loading12.gif", 65, 65},    {"Loading13.gif", 75, 75},  {"Loading14.gif", 50, 50},  {"Loading15.gif", 24, 24},
    {"Loading16.gif", 160, 20},   {"Loading17.gif", 100, 100}, {"Loading18.gif", 50, 50}, {"Loading19.gif", 80, 27},
    {"Loading20.gif", 75, 75},
}};

TZQStringArray ZQLockIndicatorStyleNames() {
  return TZQStringArray(IWZQJQLockIndicatorStyleStr.begin(), IWZQJQLockIndicatorStyleStr.end());
}

TZQStringArray ZQLockIndicatorImageNames() {
  TZQStringArray r;
  for (const auto& rec : IWZQJQLockIndicatorDefImgList) r.emplace_back(rec.ImageName);
  return r;
}

namespace {

ISuperObject JNull() { return ISuperObject(new TSuperObject(stNull)); }
ISuperObject JStr(const std::string& s) { return ISuperObject(new TSuperObject(s)); }

}  // namespace

// ---------------------------------------------------------------------------
// Class registrations
// ---------------------------------------------------------------------------

RTL_DEFINE_CLASS(TIWZQJQCustomLockIndicatorItem, "IWZQJQLockIndicatorItems") {}

// Font is published by hand because it is not a row of ZQ_LOCK_MESSAGE. It reaches the page
// through the style of the message span, not as an option.
RTL_DEFINE_CLASS(TIWZQJQLockIndicatorMsgSettings, "IWZQJQLockIndicatorItems") {
  c.Prop("Font", &TIWZQJQLockIndicatorMsgSettings::GetFont, &TIWZQJQLockIndicatorMsgSettings::SetFont);
  ZQ_OPTION_PUBLISH_IN(c, TIWZQJQLockIndicatorMsgSettings, ZQ_LOCK_MESSAGE);
}

RTL_DEFINE_CLASS(TIWZQJQLockIndicatorImageSettings, "IWZQJQLockIndicatorItems") {
  ZQ_OPTION_PUBLISH_IN(c, TIWZQJQLockIndicatorImageSettings, ZQ_LOCK_IMAGE);
  c.Prop("CustomImage", &TIWZQJQLockIndicatorImageSettings::GetCustomImage,
         &TIWZQJQLockIndicatorImageSettings::SetCustomImage).Attribute(zqpaServerOnly);
}

// The defaults given here repeat the initial field values in the class declaration; change both
// together.
RTL_DEFINE_CLASS(TIWZQJQLockPositionOptions, "IWZQJQLockIndicatorItems") {
  c.Prop("Position", &TIWZQJQLockPositionOptions::GetPosition, &TIWZQJQLockPositionOptions::SetPosition)
      .Default(jqlpCenterCenter);
  c.Prop("InElement", &TIWZQJQLockPositionOptions::GetInElement, &TIWZQJQLockPositionOptions::SetInElement)
      .Default(false);
  c.Prop("UseSettings", &TIWZQJQLockPositionOptions::GetUseSettings, &TIWZQJQLockPositionOptions::SetUseSettings)
      .Default(true);
}

RTL_DEFINE_CLASS(TIWZQJQLockIndicatorItem, "IWZQJQLockIndicatorItems") {
  c.Prop("Control", &TIWZQJQLockIndicatorItem::GetControl, &TIWZQJQLockIndicatorItem::SetControl).Attribute(zqpaServerOnly);
  // Stored when a name was set explicitly. A computed name depends on the item's position, so
  // keeping it would freeze a value that should follow the item when it moves.
  c.Prop("Name", &TIWZQJQLockIndicatorItem::GetName, &TIWZQJQLockIndicatorItem::SetName)
      .Stored(&TIWZQJQLockIndicatorItem::IsNameStored);
  c.Prop("PositionOptions", &TIWZQJQLockIndicatorItem::GetPositionOptions,
         &TIWZQJQLockIndicatorItem::SetPositionOptions).Attribute(zqpaServerOnly);
  ZQ_OPTION_PUBLISH_IN(c, TIWZQJQLockIndicatorItem, ZQ_LOCK_ITEM);
  // The form file always carries these two: a new item starts away from
  // their defaults.
  c.Redeclare("Css").Stored(true);
  c.Redeclare("OverlayCSS").Stored(true);
}

RTL_DEFINE_CLASS(TIWZQJQLockIndicators, "IWZQJQLockIndicatorItems") {}

// ---------------------------------------------------------------------------
// TIWZQJQLockIndicatorMsgSettings
// ---------------------------------------------------------------------------

TIWZQJQLockIndicatorMsgSettings::TIWZQJQLockIndicatorMsgSettings(rtl::TPersistent* AOwner,
                                                                 const std::string& APropName)
    : TIWZQJSon(AOwner, APropName) {}

TIWZQJQLockIndicatorMsgSettings::~TIWZQJQLockIndicatorMsgSettings() = default;

void TIWZQJQLockIndicatorMsgSettings::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_LOCK_MESSAGE);
}

iw::TIWFont* TIWZQJQLockIndicatorMsgSettings::GetFont() {
  if (!FFont) {
    FFont = std::make_unique<iw::TIWFont>();
    FFont->SetSize(14);
    FFont->SetName("Arial, Sans-Serif, Verdana");
  }
  return FFont.get();
}

// Copies into the object's own font, creating it first if needed; the caller keeps its font.
void TIWZQJQLockIndicatorMsgSettings::SetFont(iw::TIWFont* AValue) { GetFont()->Assign(AValue); }

// ---------------------------------------------------------------------------
// TIWZQJQLockIndicatorImageSettings
// ---------------------------------------------------------------------------

void TIWZQJQLockIndicatorImageSettings::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_LOCK_IMAGE);
}

// Overwrites any size set before, so a caller who wants another size must set Width and Height
// after Image. Choosing jqlidiLoading1 gives 220 by 19; jqlidiNone sets both to 0.
void TIWZQJQLockIndicatorImageSettings::SetImage(TIWZQJQLockIndicatorDefImages AValue) {
  SetEnumerValue(liImage, static_cast<rtl::Byte>(AValue));
  const auto& rec = IWZQJQLockIndicatorDefImgList.at(static_cast<std::size_t>(AValue));
  SetWidth(rec.Width);
  SetHeight(rec.Height);
}

// Owner, name and image list are taken from the indicator at the moment of creation. When no
// indicator is found, this object is the owner and the name is just "_CUSTOMIMG". Code that merely
// wants to look should call PeekCustomImage, which creates nothing.
TIWZQPictureEx* TIWZQJQLockIndicatorImageSettings::GetCustomImage() {
  if (!FCustomImage) {
    TIWZQJQCustomLockIndicator* li = GetLockIndicator();
    rtl::TPersistent* owner = li ? static_cast<rtl::TPersistent*>(li) : this;
    std::string name = (li ? li->GetHTMLName() : std::string()) + "_CUSTOMIMG";
    FCustomImage = std::make_unique<TIWZQPictureEx>(owner, name, false, "");
    if (li) FCustomImage->SetImages(li->GetImages());
    // Connected last, so that nothing done while setting up the picture can reach
    // CustomImageChanged and reset the built-in image.
    FCustomImage->SetOnChange(rtl::TNotifyEvent(this, &TIWZQJQLockIndicatorImageSettings::CustomImageChanged));
  }
  return FCustomImage.get();
}

void TIWZQJQLockIndicatorImageSettings::SetCustomImage(TIWZQPictureEx* AValue) { GetCustomImage()->Assign(AValue); }

// Acts at design time and leaves the settings alone at run time. SetImage(jqlidiNone) also zeroes
// Width and Height, so the new picture does not inherit the size of the animation it replaces.
void TIWZQJQLockIndicatorImageSettings::CustomImageChanged(rtl::TObject*) {
  TIWZQJQCustomLockIndicator* li = GetLockIndicator();
  if (li ? !li->IsDesigning() : !IsDesigning()) return;
  SetImage(jqlidiNone);
  SetTheme(jqlisBlack);
}

// Starts at the direct owner and climbs until an object of the indicator type turns up; null means
// the chain ended without one, and callers must handle that.
TIWZQJQCustomLockIndicator* TIWZQJQLockIndicatorImageSettings::GetLockIndicator() {
  for (rtl::TPersistent* o = GetOwner(); o; o = o->GetOwner())
    if (auto* li = dynamic_cast<TIWZQJQCustomLockIndicator*>(o)) return li;
  return nullptr;
}

// ---------------------------------------------------------------------------
// TIWZQJQLockPositionOptions
// ---------------------------------------------------------------------------

rtl::TPersistent* TIWZQJQLockPositionOptions::GetOwner() const { return FOwner; }

// InElement alone is not enough: without a control that has an HTML name the block is placed
// against the window. "window" is created with the extra true flag, as script rather than a quoted
// selector. Using one text for both "my" and "at" lines up equal points: jqlpRightTop puts the
// block's right top corner on the target's right top corner.
ISuperObject TIWZQJQLockPositionOptions::GetJSon() {
  ISuperObject json(new TSuperObject(stObject));
  std::string ctrl = FOwner ? FOwner->GetControlHTMLName() : std::string();
  if (FInElement && !ctrl.empty())
    json->AsObject()->PutO("of", JStr("#" + ctrl));
  else
    json->AsObject()->PutO("of", ISuperObject(new TSuperObject(std::string("window"), true)));
  std::string pos = IWZQJQLockPositionsStr.at(static_cast<std::size_t>(FPosition));
  json->AsObject()->PutO("my", JStr(pos));
  json->AsObject()->PutO("at", JStr(pos));
  return json;
}

// FOwner is left alone, since the copy still belongs to its own item. A source of another type
// goes to the base class.
void TIWZQJQLockPositionOptions::Assign(rtl::TPersistent* Source) {
  auto* src = dynamic_cast<TIWZQJQLockPositionOptions*>(Source);
  if (!src) return rtl::TPersistent::Assign(Source);
  FPosition = src->FPosition;
  FInElement = src->FInElement;
  FUseSettings = src->FUseSettings;
}

// ---------------------------------------------------------------------------
// TIWZQJQLockIndicatorFuncs
// ---------------------------------------------------------------------------

int TIWZQJQLockIndicatorFuncs::Add(TIWZQFunc* AFunc) {
  // The returned position holds until an earlier entry is removed, because Remove closes the gap.
  // The list does not own the functions.
  FItems.push_back(AFunc);
  return static_cast<int>(FItems.size()) - 1;
}

// Drops the first match; a function that is not in the list is ignored.
void TIWZQJQLockIndicatorFuncs::Remove(TIWZQFunc* AFunc) {
  auto it = std::find(FItems.begin(), FItems.end(), AFunc);
  if (it != FItems.end()) FItems.erase(it);
}

// ---------------------------------------------------------------------------
// TIWZQJQLockIndicatorItem
// ---------------------------------------------------------------------------

TIWZQJQLockIndicatorItem::TIWZQJQLockIndicatorItem(rtl::TCollection* Collection)
    : TIWZQJQCustomLockIndicatorItem(Collection) {}

TIWZQJQLockIndicatorItem::~TIWZQJQLockIndicatorItem() {
  // No event function may keep pointing at a gone item.
  if (FFuncs) {
    // Works on a copy, because SetIndicatorItem may lead back to DelFunc and shorten FFuncs during
    // the walk. For the same reason FFuncs is released after the loop and not before it.
    std::vector<TIWZQFunc*> funcs;
    for (int i = 0; i < FFuncs->GetCount(); ++i) funcs.push_back(FFuncs->GetItem(i));
    for (TIWZQFunc* f : funcs)
      if (f->GetIndicatorItem() == this) f->SetIndicatorItem(nullptr);
    FFuncs.reset();
  }
  FPositionOptions.reset();
}

// This is the declared default of Css, not what a new item holds: AfterConstruction replaces it
// with an empty object. The adjacent literals join into one JSON text.
const char* ZQLockIndicatorDefaultCss() {
  return R"({"padding":0,"margin":0,"width":"30%","top":"40%","left":"35%","textAlign":"center",)"
         R"("color":"#000","border":"3px solid #aaa","backgroundColor":"#fff","cursor":"wait"})";
}

const char* ZQLockIndicatorDefaultGrowlCss() {
  return R"({"width":"350px","top":"10px","left":"","right":"10px","border":"none","padding":"5px",)"
         R"("opacity":0.6,"cursor":"default","color":"#fff","backgroundColor":"#000",)"
         R"("-webkit-border-radius":"10px","-moz-border-radius":"10px","border-radius":"10px"})";
}

void TIWZQJQLockIndicatorItem::AddMembers() {
  TIWZQJQCustomLockIndicatorItem::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_LOCK_ITEM);
}

// The empty Css set here is also a signal: GetJQueryScript compares it with "{}" and then clears
// the plugin's own styles.
void TIWZQJQLockIndicatorItem::AfterConstruction() {
  TIWZQJQCustomLockIndicatorItem::AfterConstruction();
  // The start values differ from the defaults on purpose.
  SetJSonValue(liCss, "{}");
  SetJSonValue(liOverlayCSS, R"({"cursor":"wait"})");
}

// A computed name follows the current index: the third item of an indicator with HTML name "LOCK1"
// is "LOCK1_2", and it changes when items before it are inserted or removed. Without an indicator
// the same item is "_2".
std::string TIWZQJQLockIndicatorItem::GetName() const {
  if (!FName.empty()) return FName;
  auto* self = const_cast<TIWZQJQLockIndicatorItem*>(this);
  TIWZQJQCustomLockIndicator* li = self->GetIndicator();
  std::string owner = li ? li->GetHTMLName() : std::string();
  return owner + "_" + std::to_string(GetIndex());
}

std::string TIWZQJQLockIndicatorItem::GetDisplayName() const {
  std::string n = GetName();
  return n.empty() ? TIWZQJQCustomLockIndicatorItem::GetDisplayName() : n;
}

// Null when the item sits in no collection or in one of another type, so GetIndicator can return
// null too.
TIWZQJQLockIndicators* TIWZQJQLockIndicatorItem::GetListOwner() const {
  return dynamic_cast<TIWZQJQLockIndicators*>(GetCollection());
}

TIWZQJQCustomLockIndicator* TIWZQJQLockIndicatorItem::GetIndicator() const {
  TIWZQJQLockIndicators* list = GetListOwner();
  return list ? list->GetLockIndicator() : nullptr;
}

rtl::TComponent* TIWZQJQLockIndicatorItem::GetLockIndicator() { return GetIndicator(); }

bool TIWZQJQLockIndicatorItem::GetOwnedByServerController() {
  TIWZQJQCustomLockIndicator* li = GetIndicator();
  return li && li->GetOwnedByServerController();
}

// FControl is replaced before the list is searched, so this item no longer counts as a watcher of
// the old control. The free notification lets the indicator learn that a control is being
// destroyed.
void TIWZQJQLockIndicatorItem::SetControl(rtl::TComponent* AValue) {
  TIWZQJQCustomLockIndicator* li = GetIndicator();
  rtl::TComponent* old = FControl;
  FControl = AValue;
  if (old && old != AValue && li) {
    // Another item may still watch the same control.
    bool shared = false;
    if (TIWZQJQLockIndicators* list = GetListOwner())
      for (int i = 0; i < list->GetCount() && !shared; ++i) shared = list->GetItem(i)->GetControl() == old;
    // Dropped once no item refers to the old control; doing it earlier would leave another item
    // with a dangling pointer after the control is gone.
    if (!shared) li->RemoveFreeNotification(old);
  }
  // Overwrites InElement on every call, so a different choice must be made after setting the
  // control. It also creates the position options, which makes GetJQueryScript add its positioning
  // call.
  GetPositionOptions()->SetInElement(AValue != nullptr);
  if (AValue && li) li->FreeNotification(AValue);
}

std::string TIWZQJQLockIndicatorItem::GetControlHTMLName() const { return FControl ? ZQGetCtrlHTMLName(FControl) : ""; }

// Calling this is not neutral: once the options exist and UseSettings is true, lock scripts for
// non-mobile indicators include a position call. Use PeekPositionOptions to look without that
// effect.
TIWZQJQLockPositionOptions* TIWZQJQLockIndicatorItem::GetPositionOptions() {
  if (!FPositionOptions) FPositionOptions = std::make_unique<TIWZQJQLockPositionOptions>(this);
  return FPositionOptions.get();
}

void TIWZQJQLockIndicatorItem::SetPositionOptions(TIWZQJQLockPositionOptions* AValue) {
  GetPositionOptions()->Assign(AValue);
}

// Returning true reports that the hook has written the member itself; false leaves a non-empty
// title to the normal output. The cast relies on the hook being registered in the item's own
// table.
bool TIWZQJQLockIndicatorItem::TitleValue(TIWZQJSon* AOptions, const ISuperObject& AJson) {
  if (!static_cast<TIWZQJQLockIndicatorItem*>(AOptions)->GetTitle().empty()) return false;
  AJson->AsObject()->PutO("title", JNull());
  return true;
}

// The message text decides here, not its visibility. With an empty text the plugin gets null and
// shows no message box, even if an image is chosen. To show the image alone, keep some text and
// set Visible to false: GetMessageHTML then leaves out the span.
ISuperObject TIWZQJQLockIndicatorItem::AddMessage(ISuperObject AJson) {
  if (!AJson) AJson = ISuperObject(new TSuperObject(stObject));
  if (!GetMessageSettings()->GetMessage().empty())
    AJson->AsObject()->PutO("message", JStr(GetMessageHTML()));
  else
    AJson->AsObject()->PutO("message", JNull());
  return AJson;
}

ISuperObject TIWZQJQLockIndicatorItem::GetJSon() { return AddMessage(TIWZQJQCustomLockIndicatorItem::GetJSon()); }

// Both JSON paths end in AddMessage, so "message" is present whichever members the base class
// selects.
ISuperObject TIWZQJQLockIndicatorItem::GetJSonEx(bool AAllProps, bool AForceVal, TIWZQResponseMemberList* AMembers,
                                                 bool AOnlyCount) {
  return AddMessage(TIWZQJQCustomLockIndicatorItem::GetJSonEx(AAllProps, AForceVal, AMembers, AOnlyCount));
}

// A custom picture with a source wins over the built-in image. Otherwise theme and image form the
// path: jqlisBlue with jqlidiLoading3 gives "loading-animation/blue/Loading3.gif".
std::string TIWZQJQLockIndicatorItem::GetImageSrc() {
  TIWZQJQLockIndicatorImageSettings* img = GetImageSetting();
  // Read without making the picture: a shared indicator stays unchanged.
  std::string src = img->PeekCustomImage() ? img->PeekCustomImage()->GetSrc() : std::string();
  if (src.empty() && img->GetImage() != jqlidiNone) {
    std::string file = std::string("loading-animation/") +
                       IWZQJQLockIndicatorStyleStr.at(static_cast<std::size_t>(img->GetTheme())) + "/" +
                       IWZQJQLockIndicatorDefImgList.at(static_cast<std::size_t>(img->GetImage())).ImageName;
    src = ZQGetLink(ZQCssUrlBase, file, false, true, true, true);
  }
  return src;
}

// Element ids start with the control's HTML name, or with the indicator's when the whole page is
// blocked. The result is empty of both parts if there is no image source and the message is
// hidden.
std::string TIWZQJQLockIndicatorItem::GetMessageHTML() {
  std::string name = GetControlHTMLName();
  if (!FControl) {
    TIWZQJQCustomLockIndicator* li = GetIndicator();
    name = li ? li->GetJQHTMLName() : std::string();
  }
  TIWZQJQLockIndicatorImageSettings* img = GetImageSetting();
  TIWZQJQLockIndicatorMsgSettings* msg = GetMessageSettings();
  const TIWZQJQLockIndicatorImgAlign align = img->GetAlignment();
  const bool vertical = align == jqliiaTop || align == jqliiaBottom;

  iw::TIWHTMLTagPtr container = iw::TIWHTMLTag::CreateTag("");
  iw::TIWHTMLTagPtr image;
  std::string src = GetImageSrc();
  if (!src.empty()) {
    image = iw::TIWHTMLTag::CreateTag("img");
    image->AddStringParam("id", name + "_LOCKIMG");
    image->AddStringParam("src", src);
    // A size of 0 means "not set": the attribute is left out and the browser uses the picture's
    // own size.
    if (img->GetWidth() > 0) image->AddIntegerParam("width", img->GetWidth());
    if (img->GetHeight() > 0) image->AddIntegerParam("height", img->GetHeight());
    image->AddStringParam("class", vertical ? "zq-lock-image-align-vert" : "zq-lock-image-align-horiz");
  }
  iw::TIWHTMLTagPtr span;
  if (!msg->GetMessage().empty() && msg->GetVisible()) {
    span = iw::TIWHTMLTag::CreateTag("span");
    span->AddStringParam("id", name + "_LOCKMSG");
    span->AddStringParam("class", "zq-lock-indicator-msg");
    // Beside an image the text becomes a table cell to share its row; above, below or without an
    // image it is a centred block. This reads image, so it must come before the tags are moved
    // into the container.
    std::string style = (!image || vertical) ? "display:block; text-align: center;" : "display:table-cell;";
    span->AddStringParam("style", style + "vertical-align: middle;" + ZQFontToString(msg->GetFont()));
    // The message is text, never markup.
    span->AddText(msg->GetMessage());
  }
  // The alignment names the image's side, so for right and bottom the text has to come first in
  // the markup.
  const bool spanFirst = align == jqliiaRight || align == jqliiaBottom;
  if (spanFirst) {
    if (span) container->AddTag(std::move(span));
    if (image) container->AddTag(std::move(image));
  } else {
    if (image) container->AddTag(std::move(image));
    if (span) container->AddTag(std::move(span));
  }
  return ZQTagToString(container.get());
}

// An unlock sends just the options that matter when a block ends, and those only if stored; with
// neither the result is an empty object. A lock sends the full GetJSon output.
std::string TIWZQJQLockIndicatorItem::GetPropSettings(bool AUnload) {
  ISuperObject json;
  if (!AUnload) {
    json = GetJSon();
  } else {
    json = ISuperObject(new TSuperObject(stObject));
    // 18 is the zero-based row of FadeOut in ZQ_LOCK_ITEM, and 23 below is that of OnUnblock.
    // Adding, removing or moving a row above them means changing these numbers as well.
    if (IsIntegerStored(18)) json->AsObject()->PutO("fadeOut", ISuperObject(new TSuperObject(static_cast<rtl::Int64>(GetFadeOut()))));
    if (IsFuncStored(23)) {
      TIWZQJSonFunc* f = GetOnUnblock();
      std::string script = f ? f->GetScriptToExecute() : std::string();
      // The true flag writes the text as script, so that the plugin receives a function and not a
      // string.
      if (!script.empty()) json->AsObject()->PutO("onUnblock", ISuperObject(new TSuperObject(script, true)));
    }
  }
  return json->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote());
}

// The control decides both target and method. With a control named "EDIT1" the call is made on
// "#EDIT1" with .block or .unblock; without one it is made on the jQuery object itself with
// .blockUI or .unblockUI. An unlock returns early and needs neither the style reset nor the
// positioning.
std::string TIWZQJQLockIndicatorItem::GetJQueryScript(bool AUnload) {
  const std::string J = ZQJQuery;
  const std::string br = TIWZQJScript::LineBreak();
  const std::string ctrl = GetControlHTMLName();
  const bool hasControl = FControl != nullptr;
  const std::string target = hasControl ? rtl::Format("%s(\"#%s\")", {J, ctrl}) : J;
  std::string call = hasControl ? ".block" : ".blockUI";
  if (AUnload) {
    call = hasControl ? ".unblock" : ".unblockUI";
    return target + call + "(" + GetPropSettings(true) + ");" + br;
  }
  std::string s;
  // The plugin merges passed styles over its defaults, so an empty css would still show the
  // default box. The defaults themselves are cleared, before the block call that reads them, and
  // stay cleared for later blocks on the page.
  if (GetCss() == "{}")
    s += rtl::Format("%s.blockUI.defaults.css = {}; %s.blockUI.defaults.overlayCSS = {};", {J, J}) + br;
  TIWZQJQCustomLockIndicator* li = GetIndicator();
  // With a form as the indicator's owner, the options come from a page function called with this
  // item's index. Otherwise they are written into the call directly.
  if (li && dynamic_cast<iw::TIWForm*>(li->GetOwner())) {
    s += "var pluginOpts = " + li->GetCallPropSettingFunc(GetIndex()) + ";" + br;
    s += target + call + "(pluginOpts);" + br;
  } else {
    s += target + call + "(" + GetPropSettings(false) + ");" + br;
  }
  // Comes after the block call because the selector matches elements the plugin has just created:
  // .blockElement for a control, .blockPage for the page. Skipped for mobile, when UseSettings is
  // off, or when the position options were never created.
  if ((!li || !li->GetMobile()) && FPositionOptions && FPositionOptions->GetUseSettings()) {
    std::string sel = std::string(".blockUI") + (hasControl ? ".blockElement" : ".blockPage");
    s += rtl::Format("%s(\"%s\").position(%s);",
                     {J, sel, FPositionOptions->GetJSon()->AsJSon(JSonIdent(), JSonEscape(), JSonNameQuote())});
  }
  return s;
}

// Does nothing for an item without an indicator, since the indicator is what carries the script to
// the browser.
void TIWZQJQLockIndicatorItem::Lock() {
  if (TIWZQJQCustomLockIndicator* li = GetIndicator()) li->AddJavaScriptToResponse(GetJQueryScript(false), true, true);
}

// The target is worked out again from the current control, so changing Control between Lock and
// Unlock would unblock something other than what was blocked.
void TIWZQJQLockIndicatorItem::Unlock() {
  if (TIWZQJQCustomLockIndicator* li = GetIndicator()) li->AddJavaScriptToResponse(GetJQueryScript(true), true, true);
}

// Keeps a plain pointer, so a function must be taken out with DelFunc before it is destroyed. The
// destructor covers the opposite case, where the item goes first.
void TIWZQJQLockIndicatorItem::AddFunc(TIWZQFunc* AFunc) {
  if (!FFuncs) FFuncs = std::make_unique<TIWZQJQLockIndicatorFuncs>();
  FFuncs->Add(AFunc);
}

void TIWZQJQLockIndicatorItem::DelFunc(TIWZQFunc* AFunc) {
  if (FFuncs) FFuncs->Remove(AFunc);
}

// ---------------------------------------------------------------------------
// TIWZQJQLockIndicators
// ---------------------------------------------------------------------------

TIWZQJQLockIndicators::TIWZQJQLockIndicators(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJSonList(AOwner, APropName, TIWZQJQLockIndicatorItem::StaticClass()) {}

TIWZQJQCustomLockIndicator* TIWZQJQLockIndicators::GetLockIndicator() const {
  return dynamic_cast<TIWZQJQCustomLockIndicator*>(GetOwner());
}

// Compares with GetName, so computed names match too: "lock1_0" finds an unnamed first item of
// "LOCK1". With duplicate names the lowest index wins.
TIWZQJQLockIndicatorItem* TIWZQJQLockIndicators::ItemByName(const std::string& AName) const {
  for (int i = 0; i < GetCount(); ++i)
    if (rtl::SameText(GetItem(i)->GetName(), AName)) return GetItem(i);
  return nullptr;
}

// If items 0 and 2 share the control, clearing item 0 keeps the notification because item 2 still
// refers to it; clearing item 2 then removes it. InElement becomes false on both, which places
// their blocks against the window again.
void TIWZQJQLockIndicators::ControlDestroyed(rtl::TComponent* AComponent) {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItem(i)->GetControl() == AComponent) GetItem(i)->SetControl(nullptr);
}

// The indicator refers to its callback and submit items by position. When the item at such a
// position is extracted, the reference becomes -1, so it no longer names an item that has left the
// list. Other notifications need no work here.
void TIWZQJQLockIndicators::Notify(rtl::TCollectionItem* Item, rtl::TCollectionNotification Action) {
  TIWZQJSonList::Notify(Item, Action);
  if (Action != rtl::cnExtracting) return;
  TIWZQJQCustomLockIndicator* li = GetLockIndicator();
  if (!li || !Item) return;
  const int pos = Item->GetIndex();
  if (pos == li->GetAsyncIndicatorIndex()) li->SetAsyncIndicatorIndex(-1);
  if (pos == li->GetSubmitIndicatorIndex()) li->SetSubmitIndicatorIndex(-1);
}

}  // namespace zq
