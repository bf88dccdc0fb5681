/*
 * Renders three kinds of text label and keeps their text in step with data fields and with the
 * page already in the browser. The plain label builds on the framework's label and answers a
 * callback with a control tag from RenderAsync; the extended and marquee labels build on the
 * container and send script statements instead. Their text setters mark a change set, which
 * WriteWidgetScript empties: on a first render the marks are dropped, in a callback they become
 * statements. Option objects are created on first use and reach the plugins as literals. Field
 * values arrive through the data link's notifications and FieldTest.
 */
#include "components/basic/IWZQJQLabel.h"

#include "components/rich/IWZQJQFancyBox.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonCallBack.h"
#include "core/framework/common/IWZQJQCommonConvert.h"
#include "core/framework/common/IWZQJQCommonRequest.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/common/IWZQJQStyle.h"
#include "core/framework/controls/IWZQJQDataLink.h"
#include "core/framework/jqui/IWZQJQControlEvents.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWColor.h"
#include "platform/web/IWForm.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

namespace {

/// Width and height of a label by its alignment: the full length along the
/// side it is aligned to, its own size otherwise.
void SetSizeByAlign(iw::TCssDeclarationList& AStyle, vcl::TAlign AAlign, int AWidth, int AHeight) {
  // A 200 by 21 label aligned to the top gets width 100% and height 21px, one aligned to the left
  // 200px and 100%, a client-aligned one 100% both ways, and an unaligned one 200px and 21px.
  const bool fullWidth = AAlign == vcl::alTop || AAlign == vcl::alBottom || AAlign == vcl::alClient;
  const bool fullHeight = AAlign == vcl::alLeft || AAlign == vcl::alRight || AAlign == vcl::alClient;
  AStyle.Set("width", fullWidth ? "100%" : std::to_string(AWidth) + "px");
  AStyle.Set("height", fullHeight ? "100%" : std::to_string(AHeight) + "px");
}

/// The literal of an option object with the container's writer settings.
std::string Literal(TIWZQJSContainer* AControl, TIWZQJSon* AOptions) {
  // Missing options, or options that yield no object, become "{}", so the plugin call still gets a
  // valid argument.
  ISuperObject json = AOptions ? AOptions->GetJSon() : ISuperObject();
  return json ? json->AsJSon(AControl->JSonIdent(), AControl->JSonEscape(), AControl->JSonNameQuote())
              : std::string("{}");
}

/// `<element>.text("<text>");`: the text goes in as a string literal and
/// shows as text, never as markup.
std::string SetTextScript(const std::string& AHTMLName, const std::string& AText) {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(TZQPart::Id(AHTMLName)).Method("text", {TZQValue::Str(AText)}); });
}

}  // namespace

// ===========================================================================
// TIWZQJQCustomLabel
// ===========================================================================

RTL_DEFINE_CLASS(TIWLabelStyleRenderOptions, "IWZQJQLabel") { ZQRedeclareFontlessSwitches(c); }

RTL_DEFINE_CLASS(TIWZQJQCustomLabel, "IWZQJQLabel") {}

RTL_DEFINE_CLASS(TIWZQJQLabel, "IWZQJQLabel") {
  using T = TIWZQJQLabel;
  c.Prop("DataLink", &T::GetDataLink, &T::SetDataLink).Stored(&T::HasDataLink);
  c.Redeclare("Enabled").Default(true);
  // Compares with the class the constructor sets, so a label nobody restyled does not write its
  // Css to the form file.
  c.Redeclare("Css").Stored([](T* l) { return l->GetCss() != IWZQJQNoBorderCss; });
  c.Redeclare("Color").Default(vcl::clNone);
  c.Prop("AdditionStyle", &T::GetAdditionStyle, &T::SetAdditionStyle).Stored(&T::HasAdditionStyle);
  c.Prop("HotKey", &T::GetHotKey, &T::SetHotKey).Default(char(0));
}

// Color and Css set here have to agree with the defaults registered for the published label. A
// value equal to its default is left out of the form file, and loading then relies on the
// constructor to supply it.
TIWZQJQCustomLabel::TIWZQJQCustomLabel(rtl::TComponent* AOwner) : iw::TIWLabel(AOwner) {
  GetStyleRenderOptions()->SetRenderFont(false);
  SetColor(vcl::clNone);
  SetCss(IWZQJQNoBorderCss);
}

TIWZQJQCustomLabel::~TIWZQJQCustomLabel() {
  FAdditionStyle.reset();
  // Emptied first: the link's last notifications find no link.
  FDataLink.reset();
}

TIWZQFieldDataLink* TIWZQJQCustomLabel::GetDataLink() {
  if (!FDataLink) FDataLink = std::make_unique<TIWZQFieldDataLink>(this);
  return FDataLink.get();
}

void TIWZQJQCustomLabel::SetDataLink(TIWZQFieldDataLink* AValue) { GetDataLink()->Assign(AValue); }

TIWZQStyle* TIWZQJQCustomLabel::GetAdditionStyle() {
  if (!FAdditionStyle) FAdditionStyle = std::make_unique<TIWZQStyle>();
  return FAdditionStyle.get();
}

void TIWZQJQCustomLabel::SetAdditionStyle(TIWZQStyle* AValue) { GetAdditionStyle()->Assign(AValue); }

iw::TIWHTMLTagPtr TIWZQJQCustomLabel::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = iw::TIWLabel::RenderHTML(AContext);
  if (!tag) return tag;
  // RenderStyle removes text-align from the style it returns, so this is where a full render
  // writes it. Left alignment adds nothing.
  if (GetAlignment() == vcl::taRightJustify)
    ZQMergeStyle(tag.get(), "text-align:right;");
  else if (GetAlignment() == vcl::taCenter)
    ZQMergeStyle(tag.get(), "text-align:center;");
  // Zero stands for no hot key; another character becomes a one-character string, so 'S' gives the
  // access key "S".
  if (FHotKey != 0) tag->AddStringParam("AccessKey", std::string(1, FHotKey));
  return tag;
}

std::string TIWZQJQCustomLabel::RenderCSSClass(iw::TIWCompContext& AContext) {
  if (GetEnabled()) return iw::TIWLabel::RenderCSSClass(AContext);
  // A disabled label bypasses the base class and builds its list from Css and the disabled class.
  // Blank Css trims to nothing, leaving the disabled class alone.
  std::string classes = rtl::Trim(GetCss());
  ZQAddCssClass(IWZQJQDisabledCss, classes);
  return classes;
}

std::string TIWZQJQCustomLabel::RenderStyle(iw::TIWCompContext& AContext) {
  iw::TCssDeclarationList style(iw::TIWLabel::RenderStyle(AContext));
  // The alignment goes on the tag (RenderHTML), once.
  style.Remove("text-align");
  if (GetColor() != vcl::clNone) style.Set("background-color", iw::IWColorToRGBString(GetColor()));
  // With AutoSize on, the size stays as the framework's style gave it; otherwise the alignment
  // decides which sides become 100%.
  if (!GetAutoSize()) SetSizeByAlign(style, GetAlign(), GetWidth(), GetHeight());
  // Merged after the color and the size are in the list, so the developer's declarations meet the
  // computed ones and not the other way round.
  if (FAdditionStyle) style.Merge(FAdditionStyle->Declarations());
  return style.Text();
}

// The callback's counterpart of RenderStyle. The alignment is included here because RenderAsync
// does not pass through RenderHTML, which adds it on a full render. Without an aligned side no
// size is written.
std::string TIWZQJQCustomLabel::GetAsyncStyle() const {
  std::string style;
  if (GetAlignment() == vcl::taRightJustify)
    style += "text-align: right; ";
  else if (GetAlignment() == vcl::taCenter)
    style += "text-align: center; ";
  if (GetColor() != vcl::clNone) style += "background-color: " + iw::IWColorToRGBString(GetColor()) + "; ";
  switch (GetAlign()) {
    case vcl::alTop:
    case vcl::alBottom:
      // A label 21 high gets "width:100%;height:21px;" here.
      style += "width:100%;" + rtl::Format("height:%dpx;", {GetHeight()});
      break;
    case vcl::alLeft:
    case vcl::alRight:
      // This text ends without a semicolon, so the size has to stay the last part of the style: a
      // declaration appended after the switch would run into the height.
      style += rtl::Format("width:%dpx;", {GetWidth()}) + "height:100%";
      break;
    case vcl::alClient:
      style += "width:100%;height:100%;";
      break;
    default:
      break;
  }
  return style;
}

iw::TIWHTMLTagPtr TIWZQJQCustomLabel::RenderAsync(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = iw::TIWHTMLTag::CreateTag("control");
  tag->AddStringParam("id", get_HTMLName());
  tag->AddStringParam("type", GetAsyncType());
  tag->AddTag("innerHTML")->AddText(CaptionHTML());
  // An aligned label takes its size from the style below, not from the framework.
  if (GetAlign() != vcl::alNone && GetAlign() != vcl::alCustom) GetStyleRenderOptions()->SetRenderSize(false);
  iw::AddAsyncStyles(*tag, GetAsyncStyle());
  RenderAsyncCommonProperties(AContext, *tag, iw::AllAsyncCommonProperties());
  // The class list (with the disabled class when not enabled) replaces the
  // element's whole class; without any class the attribute goes, taking a
  // disabled class the browser still shows with it.
  if (RenderCSSClass(AContext).empty()) {
    iw::TIWHTMLTag* cls = tag->AddTag("attr");
    cls->AddStringParam("name", "class");
    cls->AddStringParam("remove", "1");
  }
  return tag;
}

void TIWZQJQCustomLabel::TextChanged() {
  iw::TIWLabel::TextChanged();
  if (!GetEnabled() && ZQIsCallBackProcessing()) SetEnabled(false);
}

// Without a data set the label keeps its caption and state, unlike the extended label, which
// clears its text.
void TIWZQJQCustomLabel::DataLinkActiveChange() {
  if (!FDataLink) return;
  db::TDataSource* source = FDataLink->GetDataSource();
  db::TDataSet* data = source ? source->GetDataSet() : nullptr;
  if (!data) return;
  // At run time the label is enabled while the data set is open and disabled while it is closed.
  // In the designer Enabled belongs to the developer and is left alone.
  if (!IsDesigning()) SetEnabled(data->GetActive());
  FieldTest();
}

void TIWZQJQCustomLabel::DataLinkDataChange() {
  // While the data set has its controls disabled, as in a loop over many records, the caption is
  // not refreshed.
  if (!FDataLink || !FDataLink->GetControlsEnabled()) return;
  FieldTest();
}

void TIWZQJQCustomLabel::FieldTest() {
  // No link, no field and a null field value all end in an empty caption, so the text of an
  // earlier record does not stay on screen.
  db::TField* field = FDataLink ? FDataLink->GetField() : nullptr;
  if (field && !field->IsNull())
    DataLinkUpdateControl();
  else
    SetCaption("");
}

void TIWZQJQCustomLabel::DataLinkUpdateControl() {
  if (!FDataLink) return;
  // An assigned handler replaces the default caption entirely; it has to set the caption itself.
  if (FDataLink->GetOnUpdateControl().Assigned()) {
    FDataLink->GetOnUpdateControl()(this);
    return;
  }
  db::TField* field = FDataLink->GetField();
  if (!field) return;
  // A field that can be modified shows its edit text, a read-only one its display text, which
  // carries the field's formatting.
  SetCaption(FDataLink->GetCanModify() ? field->GetEditText() : field->GetDisplayText());
}

void TIWZQJQCustomLabel::SetFocus() {
  // A label without an owning form ignores the call.
  if (iw::TIWForm* form = OwnerForm()) form->SetActiveControl(this);
}

void TIWZQJQCustomLabel::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  iw::TIWLabel::Notification(AComponent, AOperation);
  // The link holds a data source it does not own, so it hears of each removal. Testing the field
  // avoids creating a link merely to tell it.
  if (AOperation == rtl::opRemove && FDataLink) FDataLink->CheckRemove(AComponent);
}

// ===========================================================================
// The extended label's option classes
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQLabelExDragOptions, "IWZQJQLabel") {}
RTL_DEFINE_CLASS(TIWZQJQLabelExDropOptions, "IWZQJQLabel") {}
RTL_DEFINE_CLASS(TIWZQJQLabelExResizeOptions, "IWZQJQLabel") {}

// Drag, drop and resize take their target from ZQOuterElementName, whereas the FancyBox and the
// loaded content work on the element named by GetJQHTMLName, which holds the text.
std::string TIWZQJQLabelExDragOptions::GetJQHTMLName() { return ZQOuterElementName(this); }
std::string TIWZQJQLabelExDropOptions::GetJQHTMLName() { return ZQOuterElementName(this); }
std::string TIWZQJQLabelExResizeOptions::GetJQHTMLName() { return ZQOuterElementName(this); }

void TIWZQJQLabelExResizeOptions::SetDisabled(bool AValue) {
  TIWZQJQResizeOptions::SetDisabled(AValue);
  if (auto* label = OwnerOf<TIWZQJQCustomLabelEx>()) label->SetZQScrollStyle(zqsbsBothVisible);
}

RTL_DEFINE_CLASS(TIWZQJQLabelExLoadSourceAjaxOptions, "IWZQJQLabel") {}

void TIWZQJQLabelExLoadSourceAjaxOptions::AddMembers() {
  // The inherited members come first: the hooks below are bound to the success and error members
  // of the Ajax options.
  TIWZQJQAjaxOptions::AddMembers();
  ZQBindRowHook(this, amSuccess, &SuccessFixed);
  ZQBindRowHook(this, amError, &ErrorFixed);
}

namespace {
/// The label whose content the request inserts: null when the data is only
/// the developer's.
TIWZQJQCustomLabelEx* InsertingLabel(TIWZQJSon* AOptions) {
  auto* label = AOptions->OwnerOf<TIWZQJQCustomLabelEx>();
  // The two hooks treat null as nothing to add, so turning AutoInsertData off leaves the answer to
  // the developer's own handlers.
  return label && label->GetLoadSourceOptions()->GetAutoInsertData() ? label : nullptr;
}
}  // namespace

// The fetched markup is the developer's own address's answer: it goes in as HTML.
std::string TIWZQJQLabelExLoadSourceAjaxOptions::SuccessFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  TIWZQJQCustomLabelEx* label = InsertingLabel(AOptions);
  if (!label) return {};
  const TZQPart self = TZQPart::Id(label->GetJQHTMLName());
  // The generated test skips an empty answer. The markup is appended to what the label already
  // shows, so repeated loads pile up unless ReLoad empties the element first. The word data is
  // written as code and has to be the name of the handler's parameter.
  return "if (data) { " +
         TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(self).Method("append", {TZQValue::Code("data")}); }) +
         " }";
}

std::string TIWZQJQLabelExLoadSourceAjaxOptions::ErrorFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  TIWZQJQCustomLabelEx* label = InsertingLabel(AOptions);
  if (!label) return {};
  const TZQPart self = TZQPart::Id(label->GetJQHTMLName());
  // An error replaces the label's content, where a successful answer is added to it. As with data
  // above, errorThrown is a parameter name of the handler and not a string.
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { ops.At(self).Method("html", {TZQValue::Code("errorThrown")}); });
}

RTL_DEFINE_CLASS(TIWZQJQLabelExLoadSourceOptions, "IWZQJQLabel") {
  using T = TIWZQJQLabelExLoadSourceOptions;
  c.Prop("Enable", &T::GetEnable, &T::SetEnable).Default(false);
  c.Prop("AutoInsertData", &T::GetAutoInsertData, &T::SetAutoInsertData).Default(true);
  c.Prop("AjaxOptions", &T::GetAjaxOptions, &T::SetAjaxOptions);
}

TIWZQJQLabelExLoadSourceOptions::~TIWZQJQLabelExLoadSourceOptions() { FAjaxOptions.Free(); }

rtl::TPersistent* TIWZQJQLabelExLoadSourceOptions::GetOwner() const { return FOwner; }

void TIWZQJQLabelExLoadSourceOptions::Assign(rtl::TPersistent* Source) {
  auto* src = dynamic_cast<TIWZQJQLabelExLoadSourceOptions*>(Source);
  if (!src) {
    rtl::TPersistent::Assign(Source);
    return;
  }
  FEnable = src->FEnable;
  FAutoInsertData = src->FAutoInsertData;
  // A source that never had Ajax options leaves this object's own as they are, and no empty object
  // is created on either side.
  if (src->FAjaxOptions.Has()) GetAjaxOptions()->Assign(src->FAjaxOptions.Peek());
}

std::string TIWZQJQLabelExLoadSourceOptions::jsJavaScript() {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { WriteRequest(ops); });
}

// The one place that builds the request, shared by the first render, jsJavaScript and ReLoad. It
// calls ajax on the jQuery object itself, not on an element; the label comes in through the
// success and error hooks.
void TIWZQJQLabelExLoadSourceOptions::WriteRequest(TZQWidgetOps& AOps) {
  ISuperObject json = GetAjaxOptions()->GetJSon();
  const std::string options = json ? json->AsJSon(zq::JSonIdent(), true, false) : std::string("{}");
  AOps.At(TZQPart::Expr(ZQJQuery)).Method("ajax", {TZQValue::Code(options)});
}

void TIWZQJQLabelExLoadSourceOptions::ReLoad(bool AClearContent) {
  // A load source that is switched off, or has no label, sends nothing.
  if (!FEnable || !FOwner) return;
  const std::string script = TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    // Emptying goes into the same script, ahead of the request, so the answer is appended to an
    // empty element.
    if (AClearContent) ops.At(TZQPart::Id(FOwner->GetJQHTMLName())).Method("empty");
    WriteRequest(ops);
  });
  FOwner->AddJavaScriptToResponse(script, false, true);
}

// ===========================================================================
// TIWZQJQCustomLabelEx
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomLabelEx, "IWZQJQLabel") {}

RTL_DEFINE_CLASS(TIWZQJQLabelEx, "IWZQJQLabel") {
  using T = TIWZQJQLabelEx;
  c.Prop("DataLink", &T::GetDataLink, &T::SetDataLink).Stored(&T::GetHasDataLink);
  c.Redeclare("LoadHidden").Default(true);
  c.Prop("FancyBoxOptions", &T::GetFancyBoxOptions, &T::SetFancyBoxOptions).Stored(&T::HasFancyBoxOptions);
  c.Prop("Text", &T::GetText, &T::SetText).Default(std::string());
  c.Prop("JQReadMoreOptions", &T::GetJQReadMoreOptions, &T::SetJQReadMoreOptions).Stored(&T::HasJQReadMoreOptions);
  c.Prop("Link", &T::GetLink, &T::SetLink).Default(std::string());
  c.Prop("JQEvents", &T::GetJQEvents, &T::SetJQEvents);
  c.Prop("TextEx", &T::GetTextEx, &T::SetTextEx).Stored(&T::HasTextEx);
  // This default and the one for the vertical alignment have to match the values the fields start
  // with; otherwise an untouched label would load differently from how it was saved.
  c.Prop("TextHorzAlign", &T::GetTextHorzAlign, &T::SetTextHorzAlign).Default(jqlethaLeft);
  c.Prop("TextVertAlign", &T::GetTextVertAlign, &T::SetTextVertAlign).Default(jqletvaCenter);
  c.Prop("AutoSize", [](T* l) { return l->GetAutoSize(); }, [](T* l, bool v) { l->SetAutoSize(v); }).Default(false);
  c.Prop("ForControl", &T::GetForControl, &T::SetForControl);
  c.Prop("HotKey", &T::GetHotKey, &T::SetHotKey).Default(char(0));
  c.Prop("NoWrap", &T::GetNoWrap, &T::SetNoWrap).Default(false);
  c.Prop("ContainerCss", &T::GetContainerCss, &T::SetContainerCss).Stored([](T* l) {
    return l->GetContainerCss() != IWZQJQNoBorderCss;
  });
  c.Prop("JQDragOptions", &T::GetJQDragOptions, &T::SetJQDragOptions);
  c.Prop("JQDropOptions", &T::GetJQDropOptions, &T::SetJQDropOptions);
  c.Prop("JQResizeOptions", &T::GetJQResizeOptions, &T::SetJQResizeOptions);
  c.Prop("LoadSourceOptions", &T::GetLoadSourceOptions, &T::SetLoadSourceOptions).Stored(&T::HasLoadSourceOptions);
}

TIWZQJQCustomLabelEx::TIWZQJQCustomLabelEx(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  // Keeps the position and gives a new label a size of 100 by 21.
  SetBounds(GetLeft(), GetTop(), 100, 21);
  SetClip(false);
  SetLoadHidden(true);
  // The same value the Stored test of ContainerCss compares with, so an untouched label does not
  // write it.
  FContainerCss = IWZQJQNoBorderCss;
}

TIWZQJQCustomLabelEx::~TIWZQJQCustomLabelEx() {
  FFancyBoxOptions.Free();
  FReadMoreOptions.Free();
  FLoadSourceOptions.reset();
  FTextEx.reset();
  FOldAdditionalStyle.reset();
}

TIWZQJQFancyBoxOptions* TIWZQJQCustomLabelEx::GetFancyBoxOptions() {
  return FFancyBoxOptions.Get(this, "FancyBoxOptions");
}

void TIWZQJQCustomLabelEx::SetFancyBoxOptions(TIWZQJQFancyBoxOptions* AValue) { GetFancyBoxOptions()->Assign(AValue); }

// Answers without creating the options. Rendering, styling, scripting and linking all ask here, so
// the hidden anchor, the script that uses it and the plugin files appear together or not at all.
bool TIWZQJQCustomLabelEx::FancyBoxEnabled() const { return FFancyBoxOptions.Has() && FFancyBoxOptions.Peek()->GetEnable(); }

void TIWZQJQCustomLabelEx::SetText(const std::string& AValue) {
  if (AValue != FText) {
    FText = AValue;
    DesignTimeRefresh();
  }
  // Outside the comparison on purpose of the flow: in a callback an equal text is sent again,
  // which puts it back if script in the browser has since changed the element.
  if (GetGenerateAjaxResponse(nullptr)) TextSent(trText);
}

void TIWZQJQCustomLabelEx::TextSent(TTextRow ARow) {
  // Records which of the two texts changed, not its value; WriteTextChanges reads the value when
  // the answer is written.
  FTextChanges.Mark(nullptr, ARow);
  ZQQueueChanges(this, this);
}

void TIWZQJQCustomLabelEx::SetLink(const std::string& AValue) {
  if (AValue == FLink) return;
  FLink = AValue;
  DesignTimeRefresh();
}

TZQStringList* TIWZQJQCustomLabelEx::GetTextEx() {
  if (!FTextEx) {
    FTextEx = std::make_unique<TZQStringList>();
    // The developer edits the list directly, without passing a setter of the label, so its change
    // event is what brings the label to react.
    FTextEx->SetOnChange(rtl::TNotifyEvent(this, &TIWZQJQCustomLabelEx::TextExChanged));
  }
  return FTextEx.get();
}

// Reads without creating the list, unlike GetTextEx.
std::string TIWZQJQCustomLabelEx::TextExText() const { return FTextEx ? FTextEx->GetText() : std::string(); }

void TIWZQJQCustomLabelEx::TextExChanged(rtl::TObject*) {
  // Lines arriving from the form file are not edits: they neither refresh the designer nor queue a
  // statement.
  if (IsLoading()) return;
  if (IsDesigning()) {
    DesignTimeRefresh();
    return;
  }
  if (GetGenerateAjaxResponse(nullptr)) TextSent(trTextEx);
}

void TIWZQJQCustomLabelEx::SetTextHorzAlign(TIWZQJQLabelExTextHorzAlign AValue) {
  if (AValue == FTextHorzAlign) return;
  FTextHorzAlign = AValue;
  DesignTimeRefresh();
}

void TIWZQJQCustomLabelEx::SetTextVertAlign(TIWZQJQLabelExTextVertAlign AValue) {
  if (AValue == FTextVertAlign) return;
  FTextVertAlign = AValue;
  DesignTimeRefresh();
}

void TIWZQJQCustomLabelEx::SetForControl(vcl::TControl* AValue) {
  if (AValue == FForControl) return;
  // The old control is released before the new one is registered. Notification depends on that
  // registration to clear the pointer when the control is destroyed first. Null is accepted on
  // either side.
  if (FForControl) FForControl->RemoveFreeNotification(this);
  FForControl = AValue;
  if (FForControl) FForControl->FreeNotification(this);
}

TIWZQJQLabelExLoadSourceOptions* TIWZQJQCustomLabelEx::GetLoadSourceOptions() {
  if (!FLoadSourceOptions) FLoadSourceOptions = std::make_unique<TIWZQJQLabelExLoadSourceOptions>(this);
  return FLoadSourceOptions.get();
}

void TIWZQJQCustomLabelEx::SetAlign(vcl::TAlign AValue) {
  TIWZQJQContainer::SetAlign(AValue);
  // A client-aligned label fills its parent and gives up absolute placement; any other alignment
  // turns it back on.
  GetStyleRenderOptions()->SetRenderAbsolute(AValue != vcl::alClient);
}

// ---------------------------------------------------------------------------
// Render
// ---------------------------------------------------------------------------

iw::TIWHTMLTagPtr TIWZQJQCustomLabelEx::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  if (!tag || !FancyBoxEnabled()) return tag;
  ZQAddLinkFile(AContext, ZQCssUrlBase,
                ZQJavascriptDebug() ? "_fancybox/jquery.fancybox-1.3.4.css" : "_fancybox/jquery.fancybox-1.3.4.min.css",
                IsDesigning());
  // A hidden link for the FancyBox plugin to work on. Its ID has to match the one
  // WriteWidgetScript builds: for an inner element named "L1" both say "L1_FancyBox_A".
  iw::TIWHTMLTag* anchor = tag->AddTag("a");
  anchor->AddStringParam("ID", GetJQHTMLName() + "_FancyBox_A");
  anchor->AddStringParam("style", "display:none;");
  return tag;
}

std::string TIWZQJQCustomLabelEx::RenderCSSClass(iw::TIWCompContext&) {
  // The outer element wears ContainerCss; Css is the inner element's.
  if (ZQIsCallBack()) return {};
  std::string result = FContainerCss;
  if (GetVisible() && GetLoadHidden()) ZQAddCssClass("zqloading", result);
  return result;
}

std::string TIWZQJQCustomLabelEx::RenderStyle(iw::TIWCompContext& AContext) {
  iw::TCssDeclarationList style(TIWZQJQContainer::RenderStyle(AContext));
  if (!ZQGetParentNoFormTag(this)) {
    const bool renderSize = GetStyleRenderOptions()->GetRenderSize();
    // Three cases: with AutoSize the measured size and no padding, without it the aligned size and
    // scroll bars as needed, and when ZQGetParentNoFormTag holds neither, leaving the container's
    // style. RenderSize can hold back the size in the first two.
    if (GetAutoSize()) {
      if (renderSize) {
        style.Set("width", std::to_string(GetHTMLWidth()) + "px");
        style.Set("height", std::to_string(GetHTMLHeight()) + "px");
      }
      style.Set("padding", "0");
    } else {
      if (renderSize) SetSizeByAlign(style, GetAlign(), GetWidth(), GetHeight());
      style.Set("overflow", "auto");
      // Pairs with the table-cell display of InnerStyle: vertical-align places a block's content
      // only when the block is a table cell, and the cell needs a table around it.
      if (AlignmentChanged()) style.Set("display", "table");
    }
  }
  if (IsStyleStored()) style.Merge(GetStyle()->Declarations());
  return style.Text();
}

iw::TCssDeclarationList TIWZQJQCustomLabelEx::InnerStyle(iw::TIWHTMLTag* ATag) {
  // Starts from the style already on the tag, so GetHtmlTag has to call RenderStyleToTag before
  // this.
  iw::TCssDeclarationList style(ATag->GetParam("style"));
  style.Set("display", "block");
  style.Set("white-space", "normal");
  if (GetStyleRenderOptions()->GetRenderSize()) {
    style.Set("width", "100%");
    style.Set("height", "100%");
  }
  style.Set("top", "0");
  style.Set("left", "0");
  // Replaces the "normal" set above.
  if (FNoWrap) style.Set("white-space", "nowrap");
  // A label that opens a FancyBox or follows a link shows the hand, but only while the developer
  // left the cursor at its default; a chosen cursor is kept.
  const bool pointer = GetCursor() == iw::c_Default && (FancyBoxEnabled() || !FLink.empty());
  style.Set("cursor", pointer ? std::string("pointer") : ZQCursorToString(GetCursor(), true));
  // Replaces the block display set above. Left and top write nothing, so centered text at the
  // bottom gets text-align center and vertical-align bottom, while left and center gives
  // vertical-align middle alone.
  if (AlignmentChanged()) {
    style.Set("display", "table-cell");
    // The designer gets pixels in place of the percentages above.
    if (IsDesigning()) {
      style.Set("width", std::to_string(GetWidth()) + "px");
      style.Set("height", std::to_string(GetHeight()) + "px");
    }
    if (FTextHorzAlign != jqlethaLeft) style.Set("text-align", FTextHorzAlign == jqlethaCenter ? "center" : "right");
    if (FTextVertAlign != jqletvaTop) style.Set("vertical-align", FTextVertAlign == jqletvaCenter ? "middle" : "bottom");
  }
  if (IsStyleStored()) style.Merge(GetStyle()->Declarations());
  return style;
}

iw::TIWHTMLTagPtr TIWZQJQCustomLabelEx::GetHtmlTag(iw::TIWCompContext&) {
  iw::TIWHTMLTagPtr result = iw::TIWHTMLTag::CreateTag("");
  iw::TIWHTMLTag* el = nullptr;
  // A link turns the inner element into an anchor, which has no "for" attribute, so ForControl
  // takes effect only while Link is empty.
  if (!FLink.empty()) {
    el = result->AddTag("a");
    el->AddStringParam("href", FLink);
  } else {
    el = result->AddTag("label");
    if (FForControl) el->AddStringParam("for", ZQGetCtrlHTMLName(FForControl));
  }
  // Has to come before InnerStyle, which reads the style left on the tag and extends it; the
  // result is then written back as the tag's style.
  RenderStyleToTag(el);
  if (FHotKey != 0) el->AddStringParam("AccessKey", std::string(1, FHotKey));
  el->AddStringParam("ID", GetJQHTMLName());
  const iw::TCssDeclarationList style = InnerStyle(el);
  if (!style.Empty()) el->AddStringParam("style", style.Text());
  if (!GetCss().empty()) el->AddStringParam("class", GetCss());
  // The lines of TextEx take the place of Text whenever HasTextEx holds.
  el->AddText(HasTextEx() ? TextExText() : FText);
  return result;
}

iw::TIWHTMLTagPtr TIWZQJQCustomLabelEx::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (!tag) return tag;
  tag->AddStringParam("class", FContainerCss);
  // A label of the initial size gives "width:100px;height:21px;". The table display follows the
  // same test as in RenderStyle, so the alignment shows in the designer too.
  std::string style = rtl::Format("width:%dpx;height:%dpx;", {GetWidth(), GetHeight()});
  if (AlignmentChanged()) style += "display:table;";
  tag->AddStringParam("style", style);
  if (IsStyleStored()) ZQMergeStyle(tag.get(), GetStyle()->GetRawStyle());
  return tag;
}

void TIWZQJQCustomLabelEx::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  if (IsDesigning()) return;
  TZQWidgetOps ops(AScript);
  // A callback sends the text changes alone: the plugins started by the first render are not
  // started again.
  if (AChanged) return WriteTextChanges(ops);
  // The page shows the text as it is now.
  FTextChanges.Clear();
  // Peek reads the options without creating them. The expander works on the outer element, the
  // FancyBox below on the inner one and its hidden anchor.
  if (FReadMoreOptions.Has() && FReadMoreOptions.Peek()->GetEnable())
    ops.At(TZQPart::Id(GetHTMLName())).Method("expander", {TZQValue::Code(Literal(this, FReadMoreOptions.Peek()))});
  if (FancyBoxEnabled()) {
    const std::string anchor = GetJQHTMLName() + "_FancyBox_A";
    // Starts the plugin only if its file is loaded and it is not running yet, so several labels on
    // one page start it once. The element is prepared next, and the anchor is bound last.
    ops.Raw("if((typeof $.fancybox != \"undefined\") && (!$.fancybox.initialized())) $.fancybox.init();");
    ops.Splice(TZQScriptWriter("prepareFancySlimElem(").Str(GetJQHTMLName(), '\'').Code(",").Str(anchor, '\'').Code(");").Take());
    ops.At(TZQPart::Select("a#" + anchor)).Method("fancybox", {TZQValue::Code(Literal(this, FFancyBoxOptions.Peek()))});
  }
  if (FLoadSourceOptions && FLoadSourceOptions->GetEnable()) FLoadSourceOptions->WriteRequest(ops);
}

void TIWZQJQCustomLabelEx::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  // Linked whether or not the read-more options are enabled, while the FancyBox files depend on
  // FancyBoxEnabled.
  AList->Add(IWZQJSReadMore());
  if (!FancyBoxEnabled()) return;
  AList->Add("FancyBox/" + IWZQJQJSFancyBox());
  AList->Add("FancyBox/jquery.easing-1.3.pack.js");
  AList->Add("FancyBox/jquery.mousewheel-3.0.4.pack.js");
}

void TIWZQJQCustomLabelEx::WriteTextChanges(TZQWidgetOps& AOps) {
  // Take empties the set, so a change is sent once. The texts are read now: after SetText("a") and
  // SetText("b") in one callback the statement carries "b". As each statement sets the whole text
  // of the same element, the last one is what shows.
  const std::vector<TZQChangeSet::TMark> marks = FTextChanges.Take();
  // One text, each change's statement after the other as they have always gone out.
  std::string text;
  for (const TZQChangeSet::TMark& m : marks)
    text += SetTextScript(GetJQHTMLName(), m.Row == trText ? FText : TextExText());
  if (!text.empty()) AOps.Splice(std::move(text));
}

// ---------------------------------------------------------------------------
// Data link, form files, notifications
// ---------------------------------------------------------------------------

void TIWZQJQCustomLabelEx::DataLinkActiveChange() {
  TIWZQJQContainer::DataLinkActiveChange();
  // GetHasDataLink is asked before GetDataLink, so a label without a link does not get one here;
  // the cast allows for a link of another kind.
  auto* link = GetHasDataLink() ? dynamic_cast<TIWZQFieldDataLink*>(GetDataLink()) : nullptr;
  db::TDataSource* source = link ? link->GetDataSource() : nullptr;
  db::TDataSet* data = source ? source->GetDataSet() : nullptr;
  if (!data) {
    // Losing the data set clears the text and leaves Enabled as it was.
    SetText("");
    return;
  }
  if (!IsDesigning()) SetEnabled(data->GetActive());
  FieldTest();
}

void TIWZQJQCustomLabelEx::DataLinkDataChange() {
  TIWZQJQContainer::DataLinkDataChange();
  auto* link = GetHasDataLink() ? dynamic_cast<TIWZQFieldDataLink*>(GetDataLink()) : nullptr;
  // As in the plain label, nothing is refreshed while the data set has its controls disabled.
  if (link && link->GetControlsEnabled()) FieldTest();
}

void TIWZQJQCustomLabelEx::FieldTest() {
  // Shows the same text as the plain label would, but by way of SetText, so a record change during
  // a callback is queued for the browser too.
  auto* link = GetHasDataLink() ? dynamic_cast<TIWZQFieldDataLink*>(GetDataLink()) : nullptr;
  db::TField* field = link ? link->GetField() : nullptr;
  if (!field || field->IsNull())
    SetText("");
  else
    SetText(link->GetCanModify() ? field->GetEditText() : field->GetDisplayText());
}

void TIWZQJQCustomLabelEx::DefineProperties(rtl::TFiler* AFiler) {
  TIWZQJQContainer::DefineProperties(AFiler);
  // Older form files hold the extra style under this name: read, merged
  // into Style when loaded, never written.
  AFiler->DefineProperty(
      "AdditionStyle.Strings",
      [this](rtl::TReader* r) {
        // Kept apart until Loaded, so the merge does not depend on the order in which the form
        // file lists its properties.
        FOldAdditionalStyle = std::make_unique<TIWZQStyle>();
        r->ReadListBegin();
        while (!r->EndOfList()) FOldAdditionalStyle->Add(r->ReadString());
        r->ReadListEnd();
      },
      nullptr, false);
}

void TIWZQJQCustomLabelEx::Loaded() {
  TIWZQJQContainer::Loaded();
  if (!FOldAdditionalStyle) return;
  // Merged after the container has finished loading; dropping the list afterwards keeps a second
  // call from merging it again.
  GetStyle()->Merge(FOldAdditionalStyle.get(), false);
  FOldAdditionalStyle.reset();
}

void TIWZQJQCustomLabelEx::Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) {
  TIWZQJQContainer::Notification(AComponent, AOperation);
  // Told from the component's destructor: only its identity is usable here.
  if (AOperation == rtl::opRemove && !IsDestroying() && AComponent &&
      AComponent == static_cast<rtl::TComponent*>(FForControl))
    FForControl = nullptr;
}

// ===========================================================================
// The marquee label
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQMarqueeOptions, "IWZQJQLabel") { ZQ_OPTION_PUBLISH(c, ZQ_MARQUEE_OPTIONS); }

void TIWZQJQMarqueeOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  // The published properties and the script members expand from the same ZQ_MARQUEE_OPTIONS list,
  // so an option is added there and nowhere else.
  ZQ_OPTION_MEMBERS(ZQ_MARQUEE_OPTIONS);
}

void TIWZQJQMarqueeOptions::GetMemberSetterScriptParts(TIWZQResponseMemberList* AMembers, TIWZQJScript* AScript) {
  // Changed options are handed to the owning label, whose WriteWidgetScript restarts the plugin.
  ZQOwnerWritesChanges<TIWZQJQCustomLabelMarquee>(this, AMembers, AScript);
}

RTL_DEFINE_CLASS(TIWZQJQCustomLabelMarquee, "IWZQJQLabel") {}

RTL_DEFINE_CLASS(TIWZQJQLabelMarquee, "IWZQJQLabel") {
  using T = TIWZQJQLabelMarquee;
  c.Prop("Text", &T::GetText, &T::SetText).Default(std::string());
  c.Prop("MarqueeOptions", &T::GetMarqueeOptions, &T::SetMarqueeOptions).Stored(&T::HasMarqueeOptions);
  c.Redeclare("Css").Stored([](T* l) { return l->GetCss() != IWZQJQNoBorderCss; });
}

TIWZQJQCustomLabelMarquee::TIWZQJQCustomLabelMarquee(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  SetBounds(GetLeft(), GetTop(), 121, 21);
  // The same class the Stored test of the published marquee compares with.
  SetCss(IWZQJQNoBorderCss);
}

TIWZQJQCustomLabelMarquee::~TIWZQJQCustomLabelMarquee() { FMarqueeOptions.Free(); }

void TIWZQJQCustomLabelMarquee::SetText(const std::string& AValue) {
  if (AValue != FText) {
    FText = AValue;
    DesignTimeRefresh();
  }
  // Marked even when the text is unchanged, so assigning it again in a callback restarts the
  // marquee. Row 0 stands for the one text this label has.
  ZQMarkChange(this, this, FTextChanges, 0);
}

std::string TIWZQJQCustomLabelMarquee::jsReInit() {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { WriteInit(ops); });
}

// Passes the complete options each time, as a restarted plugin remembers none. GetMarqueeOptions
// creates them if needed, so an untouched label starts with their initial values.
void TIWZQJQCustomLabelMarquee::WriteInit(TZQWidgetOps& AOps) {
  AOps.At(TZQPart::Id(GetJQHTMLName())).Method("marquee", {TZQValue::Code(Literal(this, GetMarqueeOptions()))});
}

std::string TIWZQJQCustomLabelMarquee::jsMethod(const char* AMethod) {
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) { WriteMethod(ops, AMethod); });
}

// The name goes out as a string literal, so "pause" calls marquee("pause") on the label's element.
void TIWZQJQCustomLabelMarquee::WriteMethod(TZQWidgetOps& AOps, const char* AMethod) {
  AOps.At(TZQPart::Id(GetJQHTMLName())).Method("marquee", {TZQValue::Str(AMethod)});
}

void TIWZQJQCustomLabelMarquee::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TZQWidgetOps ops(AScript);
  if (!AChanged) {
    // RenderHTML has put the current text on the page, so marks made before it have nothing left
    // to send.
    FTextChanges.Clear();
    return WriteInit(ops);
  }
  // Handled ahead of the options: the restart below carries the current options as well, so
  // returning afterwards avoids a second restart when text and options change in one callback.
  if (!FTextChanges.Take().empty()) {
    // The plugin rewrote the element's content: it goes, the text is put in,
    // the plugin starts again on it with all its options, in one text.
    ops.Splice(ZQLinesText(TZQBreaks::AfterEach, [&](TZQWidgetOps& text) {
      WriteMethod(text, "destroy");
      text.Splice(SetTextScript(GetJQHTMLName(), FText));
      WriteInit(text);
    }));
    return;
  }
  // The list is present but empty when no option changed, and restarting then would make the
  // marquee jump for nothing.
  if (AChanged->GetCount() == 0) return;
  // The plugin takes its options at its start only: it starts again with all of them.
  WriteMethod(ops, "destroy");
  WriteInit(ops);
}

std::string TIWZQJQCustomLabelMarquee::jsDestroyPlugin() { return jsMethod("destroy"); }
std::string TIWZQJQCustomLabelMarquee::jsPause() { return jsMethod("pause"); }
std::string TIWZQJQCustomLabelMarquee::jsResume() { return jsMethod("resume"); }
std::string TIWZQJQCustomLabelMarquee::jsToggle() { return jsMethod("toggle"); }

iw::TIWHTMLTagPtr TIWZQJQCustomLabelMarquee::RenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::RenderHTML(AContext);
  // The text goes straight into the container's tag. An empty text adds no node, and the plugin is
  // still started on the empty element.
  if (tag && !FText.empty()) tag->AddText(FText);
  return tag;
}

iw::TIWHTMLTagPtr TIWZQJQCustomLabelMarquee::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (!tag) return tag;
  // The designer shows the text standing still at the label's size, as no script is written here.
  tag->AddStringParam("style", rtl::Format("width:%dpx;height:%dpx;", {GetWidth(), GetHeight()}));
  if (!FText.empty()) tag->AddText(FText);
  return tag;
}

void TIWZQJQCustomLabelMarquee::GetScriptLinks(rtl::TStrings* AList) {
  TIWZQJQContainer::GetScriptLinks(AList);
  AList->Add(ZQJavascriptDebug() ? "jq-marquee/jquery.marquee.js" : "jq-marquee/jquery.marquee.min.js");
}

}  // namespace zq
