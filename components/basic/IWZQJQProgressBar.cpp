/*
 * Draws a jQuery UI progress bar and adds two things of its own inside it, a background picture
 * and a caption. The options object stores the settings; its setters report caption changes to the
 * bar, which marks them and queues itself. WriteWidgetScript then turns everything into script: a
 * new widget gets picture and caption after its creation, an existing one gets the marked caption
 * changes. The marks hold no values, so a setter must store its value before it marks.
 */
#include "components/basic/IWZQJQProgressBar.h"

#include "core/framework/options/IWZQJQWidgetOps.h"

#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQResponse.h"
#include "core/framework/options/IWZQPicture.h"
#include "platform/rtl/NetEncoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/web/IWRenderContext.h"

namespace zq {

// Takes the floor of the quotient first and then decides on the rest, in whole numbers only. 1 of
// 8 gives n = 100, q = 12 and rest 4; twice the rest equals 8 and 12 is even, so it stays 12. 3 of
// 8 gives q = 37 with the same rest, and 37 is odd, so it becomes 38. The 64-bit parameters leave
// room for the product of any 32-bit value and 100.
int ZQProgressPercent(std::int64_t AValue, std::int64_t AMax) {
  if (AMax <= 0) return 0;
  const std::int64_t n = AValue * 100;
  std::int64_t q = n / AMax;
  // C++ division cuts toward zero, so a negative quotient with a rest is moved down by one to keep
  // the rest below positive. -1 of 8: n = -100, q goes from -12 to -13, the rest is 4, a half, and
  // the odd -13 goes up to -12.
  if (n % AMax != 0 && n < 0) --q;  // floor
  const std::int64_t twiceRest = 2 * (n - q * AMax);
  if (twiceRest > AMax || (twiceRest == AMax && q % 2 != 0)) ++q;
  return static_cast<int>(q);
}

// ===========================================================================
// TIWZQJQProgressBarOptionsAnimation
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQProgressBarOptionsAnimation, "IWZQJQProgressBar") {
  c.Prop("Enable", &TIWZQJQProgressBarOptionsAnimation::GetEnable, &TIWZQJQProgressBarOptionsAnimation::SetEnable)
      .Default(false);
  // The test asks HasPicture because the getter would create a picture just by being asked.
  c.Prop("Picture", &TIWZQJQProgressBarOptionsAnimation::GetPicture, &TIWZQJQProgressBarOptionsAnimation::SetPicture)
      .Stored([](TIWZQJQProgressBarOptionsAnimation* a) { return a->HasPicture(); });
}

TIWZQJQProgressBarOptionsAnimation::TIWZQJQProgressBarOptionsAnimation(TIWZQJQCustomProgressBar* AOwner)
    : FOwner(AOwner) {}

TIWZQJQProgressBarOptionsAnimation::~TIWZQJQProgressBarOptionsAnimation() = default;

rtl::TPersistent* TIWZQJQProgressBarOptionsAnimation::GetOwner() const { return FOwner; }

// Reads the source's picture field directly, so that copying never creates a picture in the
// source. A source of another class is left to the base.
void TIWZQJQProgressBarOptionsAnimation::Assign(rtl::TPersistent* Source) {
  if (auto* src = dynamic_cast<TIWZQJQProgressBarOptionsAnimation*>(Source)) {
    FEnable = src->FEnable;
    if (src->HasPicture()) GetPicture()->Assign(src->FPicture.get());
    return;
  }
  rtl::TPersistent::Assign(Source);
}

// The name is composed when the picture is created; without an owning bar it is just
// "_AnimProgressBar".
TIWZQPicture* TIWZQJQProgressBarOptionsAnimation::GetPicture() {
  if (!FPicture)
    FPicture = std::make_unique<TIWZQPicture>(FOwner, (FOwner ? FOwner->GetHTMLName() : std::string()) + "_AnimProgressBar");
  return FPicture.get();
}

// Null and the bar's own picture are ignored; anything else is copied, so the caller keeps its
// object.
void TIWZQJQProgressBarOptionsAnimation::SetPicture(TIWZQPicture* AValue) {
  if (AValue && AValue != FPicture.get()) GetPicture()->Assign(AValue);
}

void TIWZQJQProgressBarOptionsAnimation::ResetProps() {
  FEnable = false;
  if (FPicture) FPicture->ResetProps();
}

// ===========================================================================
// TIWZQJQProgressBarOptions
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQProgressBarOptions, "IWZQJQProgressBar") {
  ZQ_OPTION_PUBLISH(c, ZQ_PROGRESS_BAR_OPTIONS);
  // The animation is an object of its own and not a row of the option table, so publishing, Assign
  // and ResetProps each have to name it separately.
  c.Prop("Animation", &TIWZQJQProgressBarOptions::GetAnimation, &TIWZQJQProgressBarOptions::SetAnimation);
}

// With an owner that is not a bar the cast gives null, which the animation accepts as "no bar".
TIWZQJQProgressBarOptions::TIWZQJQProgressBarOptions(rtl::TPersistent* AOwner, const std::string& APropName)
    : TIWZQJQWidgetOptions(AOwner, APropName),
      FAnimation(std::make_unique<TIWZQJQProgressBarOptionsAnimation>(dynamic_cast<TIWZQJQCustomProgressBar*>(AOwner))) {}

TIWZQJQProgressBarOptions::~TIWZQJQProgressBarOptions() = default;

void TIWZQJQProgressBarOptions::AddMembers() {
  TIWZQJSon::AddMembers();
  // The enum comes from the same table, so that indexes such as pboMax meet the members registered
  // here.
  ZQ_OPTION_MEMBERS(ZQ_PROGRESS_BAR_OPTIONS);
}

TIWZQJQCustomProgressBar* TIWZQJQProgressBarOptions::ProgressBar() const {
  return RequireOwner<TIWZQJQCustomProgressBar>();
}

void TIWZQJQProgressBarOptions::ResetProps() {
  TIWZQJQWidgetOptions::ResetProps();
  FAnimation->ResetProps();
}

void TIWZQJQProgressBarOptions::Assign(rtl::TPersistent* Source) {
  TIWZQJQWidgetOptions::Assign(Source);
  if (auto* src = dynamic_cast<TIWZQJQProgressBarOptions*>(Source)) FAnimation->Assign(src->GetAnimation());
}

// The kind travels as its number, so the order of the enum is part of the agreement with the
// browser's DisplayPBValue.
std::string TIWZQJQProgressBarOptions::DisplayScript(TIWZQJQProgressBarCaptionType AType) {
  return TZQScriptWriter("DisplayPBValue(")
      .Code(ProgressBar()->GetIDJQuery())
      .Code(",")
      .Int(static_cast<int>(AType))
      .Code(");")
      .Take();
}

// Runs inside the widget's own event, so the bar is addressed as "this" and not by its id. The
// caption kind is written into the handler as a fixed number. The cast relies on this function
// being named only in this class's option table.
std::string TIWZQJQProgressBarOptions::ChangeFixed(TIWZQJSon* AOptions, bool& ABefore) {
  ABefore = true;
  const TIWZQJQProgressBarCaptionType caption = static_cast<TIWZQJQProgressBarOptions*>(AOptions)->GetCaptionType();
  if (caption == pbctNone) return {};
  return TZQScriptWriter("DisplayPBValue(")
      .Code(ZQJQuery)
      .Code("(this),")
      .Int(static_cast<int>(caption))
      .Code(");")
      .Take();
}

// Outside a callback, or with an owner that is not a bar, no mark is set; the stored option is
// enough, since the creation script reads it.
void TIWZQJQProgressBarOptions::CaptionChanged(TIWZQJQProgressBarCaptionChange AChange) {
  TIWZQJQCustomProgressBar* bar = OwnerOf<TIWZQJQCustomProgressBar>();
  if (bar && bar->GetGenerateAjaxResponse(nullptr)) bar->CaptionChanged(AChange);
}

// Without a caption there is no number to refresh, so the change is stored and not marked.
void TIWZQJQProgressBarOptions::SetIntValue(int AIndex, std::int32_t AValue) {
  SetIntegerValue(AIndex, AValue);
  if (GetCaptionType() != pbctNone) CaptionChanged(pbccNumber);
}

void TIWZQJQProgressBarOptions::SetValue(std::int32_t AValue) { SetIntValue(pboValue, AValue); }

void TIWZQJQProgressBarOptions::SetMax(std::int32_t AValue) { SetIntValue(pboMax, AValue); }

// Unlike the numbers, a change to pbctNone is marked too, because the browser has to hide the
// caption.
void TIWZQJQProgressBarOptions::SetCaptionType(TIWZQJQProgressBarCaptionType AValue) {
  SetEnumerValue(pboCaptionType, static_cast<rtl::Byte>(AValue));
  CaptionChanged(pbccType);
}

void TIWZQJQProgressBarOptions::SetCaptionColor(const std::string& AValue) {
  SetColorValue(pboCaptionColor, AValue);
  CaptionChanged(pbccColor);
}

// Reads the options at the time of writing, not of the change: a value set to 10 and then to 20 in
// one callback is shown once, from the last state.
std::string TIWZQJQProgressBarOptions::CaptionScript(TIWZQJQProgressBarCaptionChange AChange) {
  switch (AChange) {
    case pbccNumber:
      return GetCaptionType() == pbctNone ? std::string() : DisplayScript(GetCaptionType());
    case pbccType: {
      TIWZQJScript lines;
      lines.Add(TZQScriptWriter("var pbl = ")
                    .Code(TZQPart::Within(ProgressBar()->GetHTMLName(), ".progresslabel").Code())
                    .Code(";")
                    .Take());
      if (GetCaptionType() == pbctNone) {
        // Hidden, not removed: a later kind shows it again.
        lines.Add("pbl.css(\"display\",\"none\");");
      } else {
        lines.Add("pbl.css(\"display\",\"block\");");
        lines.Add(DisplayScript(GetCaptionType()));
      }
      // The text is joined with those of other changes, so the blank space at its ends is cut off.
      return rtl::Trim(lines.GetText());
    }
    case pbccColor: {
      // The colour goes in as a string literal: it never becomes code. The
      // caption sits in the value element, whose theme colour the bar's own
      // would not override: the caption gets it too.
      const std::string bar = ProgressBar()->GetIDJQuery();
      const std::string color = GetCaptionColor();
      return TZQScriptWriter(bar)
          .Code(".css(\"color\",")
          .Str(color)
          .Code(");")
          .Code(bar)
          .Code(".find(\".progresslabel\").css(\"color\",")
          .Str(color)
          .Code(");")
          .Take();
    }
  }
  return {};
}

// ===========================================================================
// TIWZQJQCustomProgressBar
// ===========================================================================

RTL_DEFINE_CLASS(TIWZQJQCustomProgressBar, "IWZQJQProgressBar") {}

RTL_DEFINE_CLASS(TIWZQJQProgressBar, "IWZQJQProgressBar") {
  c.Prop("Enabled", [](TIWZQJQProgressBar* b) { return b->GetEnabled(); },
         [](TIWZQJQProgressBar* b, bool v) { b->SetEnabled(v); })
      .Default(true);
  c.Prop("JQProgressBarOptions", &TIWZQJQProgressBar::GetJQProgressBarOptions,
         &TIWZQJQProgressBar::SetJQProgressBarOptions)
      .Stored(&TIWZQJQProgressBar::HasJQProgressBarOptions);
}

TIWZQJQCustomProgressBar::TIWZQJQCustomProgressBar(rtl::TComponent* AOwner) : TIWZQJQContainer(AOwner) {
  // Keeps the position and sets only the default size, 150 by 21.
  SetBounds(GetLeft(), GetTop(), 150, 21);
  SetClip(false);
}

TIWZQJQCustomProgressBar::~TIWZQJQCustomProgressBar() = default;

// A bar without options counts as enabled, and asking does not create them.
bool TIWZQJQCustomProgressBar::GetEnabled() const {
  return !HasJQProgressBarOptions() || !FJQProgressBarOptions.Peek()->GetDisabled();
}

// The early return also keeps a new bar from creating its options just to be told that it is
// enabled.
void TIWZQJQCustomProgressBar::SetEnabled(bool AValue) {
  if (AValue == GetEnabled()) return;
  GetJQProgressBarOptions()->SetDisabled(!AValue);
}

// The enabled state reaches the browser as the widget's "disabled" option, so the framework's
// common property for it is taken out.
iw::TIWAsyncCommonProperties TIWZQJQCustomProgressBar::GetAsyncCommonPropertiesToRemove() {
  return TIWZQJQContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
}

std::string TIWZQJQCustomProgressBar::jsSetValueJS(const std::string& AValue) {
  // The value is script (an expression the browser computes), after a blank.
  return TZQWidgetOps::Text([&](TZQWidgetOps& ops) {
    ops.At(TZQPart::Element(this)).Method("progressbar", {TZQValue::Str("value"), TZQValue::Code(" " + AValue)});
  });
}

// Goes through the options' setter, so a visible caption is marked along with the new maximum.
void TIWZQJQCustomProgressBar::SetMaxValue(int AValue) { GetJQProgressBarOptions()->SetMax(AValue); }

// A value of 1 with a maximum of 3 gives "33 %", with a blank before the sign. Only the first
// caption text is made here; later ones come from the browser's function.
std::string TIWZQJQCustomProgressBar::CaptionText() {
  TIWZQJQProgressBarOptions* o = GetJQProgressBarOptions();
  switch (o->GetCaptionType()) {
    case pbctPercentage:
      return std::to_string(ZQProgressPercent(o->GetValue(), o->GetMax())) + " %";
    case pbctValue:
      return std::to_string(o->GetValue());
    default:
      return {};
  }
}

// A null tag from the base is passed on untouched. The height is written as a style of the tag
// itself, before the control's own style is added.
iw::TIWHTMLTagPtr TIWZQJQCustomProgressBar::DoRenderHTML(iw::TIWCompContext& AContext) {
  iw::TIWHTMLTagPtr tag = TIWZQJQContainer::DoRenderHTML(AContext);
  if (!tag) return tag;
  tag->AddStringParam("style", "height:" + std::to_string(GetHeight()) + "px;");
  RenderStyleToTag(tag.get());
  // The widget makes the box a progress bar, which the developer's hint names.
  if (!GetHint().empty()) tag->AddStringParam("aria-label", GetHint());
  return tag;
}

iw::TIWHTMLTagPtr TIWZQJQCustomProgressBar::RenderDesignHTML(iw::TIWHTMLTag* AStyleSheets) {
  iw::TIWHTMLTagPtr tag = ZQBaseRenderDesignHTML(this, AStyleSheets);
  if (!tag) return tag;
  // The design view is drawn two pixels lower than the bar's height: 21 becomes "height:19px".
  tag->AddStringParam("style", "height:" + std::to_string(GetHeight() - 2) + "px;padding-top:0;margin-top:0px;");
  RenderStyleToTag(tag.get());
  return tag;
}

// Marks the kind of change, not its value, and queues the bar so that WriteWidgetScript is called
// to collect the marks.
void TIWZQJQCustomProgressBar::CaptionChanged(TIWZQJQProgressBarCaptionChange AChange) {
  FCaptionChanges.Mark(nullptr, AChange);
  ZQQueueChanges(this, this);
}

// AChanged selects the work: null asks for the whole widget, an empty list means that only caption
// marks are waiting, and a filled list names changed options. Picture and caption follow only when
// WriteOptionsOrCreate returns true.
void TIWZQJQCustomProgressBar::WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) {
  TIWZQJQProgressBarOptions* o = GetJQProgressBarOptions();
  TZQWidgetOps ops(AScript);
  if (AChanged && AChanged->GetCount() == 0) {
    // The change set alone: the caption's changes, each once with its last
    // value, in one text as they have always gone out.
    std::string text;
    for (const TZQChangeSet::TMark& m : FCaptionChanges.Take())
      text += o->CaptionScript(static_cast<TIWZQJQProgressBarCaptionChange>(m.Row));
    if (!text.empty()) ops.Splice(std::move(text));
    return;
  }
  // The whole script below starts from the current options, so older marks would only repeat it.
  if (!AChanged) FCaptionChanges.Clear();
  if (!WriteOptionsOrCreate(ops, TZQPart::Element(this), o, AChanged)) return;
  TIWZQJQProgressBarOptionsAnimation* anim = o->GetAnimation();
  const TIWZQJQProgressBarCaptionType caption = o->GetCaptionType();
  if (!anim->GetEnable() && caption == pbctNone) return;
  // The first child is the value element that the widget makes when it is created, which is why
  // this has to come after the creation. Both additions below use $pb.
  AScript->Add(TZQScriptWriter("var $pb = ").Code(TZQPart::Id(GetHTMLName()).Code()).Code(".children().first();").Take());
  if (anim->GetEnable()) {
    // HasPicture is asked first so that rendering creates no picture; a picture with an empty
    // source falls back to the style folder's file as well.
    std::string src = anim->HasPicture() ? anim->GetPicture()->GetSrc() : std::string();
    if (src.empty()) src = ZQGetLink(ZQCssUrlBase, "pbar-ani.gif", IsDesigning(), false);
    // The source is a CSS string inside url(), inside a string literal.
    AScript->Add(TZQScriptWriter("$pb.css({\"background-image\":")
                     .Str(rtl::CSSUrl(src))
                     .Code(",\"background-size\":\"auto 100%\"});")
                     .Take());
  }
  if (caption == pbctNone) return;
  AScript->Add(TZQScriptWriter("var $pl = ").Code(TZQPart::Of("\"<span></span>\"").Code()).Code(".addClass(").Str("progresslabel").Code(");").Take());
  // The caption goes in as text, not as HTML, and is filled before it is attached to the bar.
  AScript->Add(TZQScriptWriter("$pl.text(").Str(CaptionText()).Code(");").Take());
  ISuperObject style = SO("{}");
  // Without a colour the style object stays empty and the caption keeps the colour of the theme.
  if (const std::string color = o->GetCaptionColor(); !color.empty()) style->PutS("color", color);
  AScript->Add("$pl.css(" + style->AsJSon(JSonIdent(), true, true) + ").appendTo($pb);");
}

std::string TIWZQJQCustomProgressBar::GetDocumentationLink() { return "http://api.jqueryui.com/progressbar/"; }

std::string TIWZQJQCustomProgressBar::GetPluginDestroyJs() {
  return TIWZQJQContainer::GetPluginDestroyJs() + ZQJQWidgetCall(GetIDJQuery(), "progressbar", "destroy") + ";";
}

// The animation is outside the option table, so it is reset here by name.
void TIWZQJQCustomProgressBar::ResetJSonProps() {
  TIWZQJQContainer::ResetJSonProps();
  GetJQProgressBarOptions()->GetAnimation()->ResetProps();
}

}  // namespace zq
