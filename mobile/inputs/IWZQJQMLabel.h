// The mobile label: a text on a mobile page as a plain label; as a link that
// dials, texts, mails or opens a location in a public map page; or, with its
// as-button options applied, a link button to a popup, dialog, page or
// address. It binds the touch and click events to the text and sets its text
// during a callback (as text, never as markup).
#pragma once

#include <memory>
#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "mobile/pages/IWZQJQMButton.h"
#include "mobile/pages/IWZQJQMCommon.h"

namespace zq {

RTL_ENUM(TIWZQJQMLabelType, jqmlStandard, jqmlPhoneNumber, jqmlSMS, jqmlEMail, jqmlGoogleMap)
RTL_ENUM(TIWZQJQMLabelGoogleMapType, jqmlgmMap, jqmlgmSatellite, jqmlgmHybrid, jqmlgmTerrain, jqmlgmGoogleEarth)
RTL_ENUM(TIWZQJQMLabelGoogleMapOptionsTarget, gmotNone, gmotBlank, gmotSelf, gmotParent, gmotTop)

/// The address of the public map page a map link opens (it reads q, z and t).
extern const char* const ZQJQMDefaultMapTemplate;

/// The button look of a label: applied, it is a link button; its caption
/// wraps it in a label; its link goes to a control, page or address.
class TIWZQJQMAsButtonOptions : public TIWZQJQMButtonOptions {
  RTL_DECLARE_CLASS(TIWZQJQMAsButtonOptions, TIWZQJQMButtonOptions)

 public:
  using TIWZQJQMButtonOptions::TIWZQJQMButtonOptions;
  ~TIWZQJQMAsButtonOptions() override;
  bool GetApply() const { return FApply; }
  void SetApply(bool AValue) { FApply = AValue; }
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue) { FCaption = AValue; }
  TIWZQJQMLinkingOptions* GetJQMLinkingOptions();
  void SetJQMLinkingOptions(TIWZQJQMLinkingOptions* AValue) { GetJQMLinkingOptions()->Assign(AValue); }
  TIWZQJQMLinkingOptions* LinkingIfAny() const { return FLinking.get(); }

 private:
  bool FApply = false;
  std::string FCaption;
  std::unique_ptr<TIWZQJQMLinkingOptions> FLinking;
};

/// One "name=value" pair the map link carries.
class TIWZQJQMLabelGoogleMapParamItem : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQMLabelGoogleMapParamItem, TZQCollectionItem)

 public:
  explicit TIWZQJQMLabelGoogleMapParamItem(rtl::TCollection* ACollection) : TZQCollectionItem(ACollection) {}
  void Assign(rtl::TPersistent* Source) override;
  const std::string& GetName() const { return FName; }
  void SetName(const std::string& AValue) { FName = AValue; }
  const std::string& GetValue() const { return FValue; }
  void SetValue(const std::string& AValue) { FValue = AValue; }

 private:
  std::string FName;
  std::string FValue;
};

class TIWZQJQMLabelGoogleMapParamList : public TZQCollection {
  RTL_DECLARE_CLASS(TIWZQJQMLabelGoogleMapParamList, TZQCollection)

 public:
  explicit TIWZQJQMLabelGoogleMapParamList(rtl::TPersistent* AOwner = nullptr)
      : TZQCollection(TIWZQJQMLabelGoogleMapParamItem::StaticClass()), FOwner(AOwner) {}
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  TIWZQJQMLabelGoogleMapParamItem* Add() {
    return static_cast<TIWZQJQMLabelGoogleMapParamItem*>(rtl::TCollection::Add());
  }
  TIWZQJQMLabelGoogleMapParamItem* GetItem(int AIndex) const {
    return static_cast<TIWZQJQMLabelGoogleMapParamItem*>(rtl::TCollection::GetItem(AIndex));
  }

 private:
  rtl::TPersistent* FOwner;
};

/// Where a map link goes: a location or coordinates with a note, zoom and
/// map type, extra parameters and the window it opens in.
class TIWZQJQMLabelGoogleMapOptions : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQMLabelGoogleMapOptions, rtl::TPersistent)

 public:
  explicit TIWZQJQMLabelGoogleMapOptions(rtl::TPersistent* AOwner = nullptr);
  ~TIWZQJQMLabelGoogleMapOptions() override;
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  void Assign(rtl::TPersistent* Source) override;

  int GetZoomLevel() const { return FZoomLevel; }
  void SetZoomLevel(int AValue) { FZoomLevel = AValue; }
  TIWZQJQMLabelGoogleMapType GetMapType() const { return FMapType; }
  void SetMapType(TIWZQJQMLabelGoogleMapType AValue) { FMapType = AValue; }
  const std::string& GetLatitude() const { return FLatitude; }
  void SetLatitude(const std::string& AValue) { FLatitude = AValue; }
  const std::string& GetLongitude() const { return FLongitude; }
  void SetLongitude(const std::string& AValue) { FLongitude = AValue; }
  const std::string& GetPointMsg() const { return FPointMsg; }
  void SetPointMsg(const std::string& AValue) { FPointMsg = AValue; }
  const std::string& GetTemplate() const { return FTemplate; }
  /// The descriptive pattern stores the default address.
  void SetTemplate(const std::string& AValue);
  const std::string& GetLocation() const { return FLocation; }
  void SetLocation(const std::string& AValue) { FLocation = AValue; }
  TIWZQJQMLabelGoogleMapParamList* GetParameters() { return &FParameters; }
  void SetParameters(TIWZQJQMLabelGoogleMapParamList* AValue) { FParameters.Assign(AValue); }
  TIWZQJQMLabelGoogleMapOptionsTarget GetTarget() const { return FTarget; }
  void SetTarget(TIWZQJQMLabelGoogleMapOptionsTarget AValue) { FTarget = AValue; }
  /// "" for none, else "_blank" ...
  std::string TargetText() const;
  /// The template, "?" and the parameters, q, z and t; every value
  /// percent-encoded (blanks as "+").
  std::string GetGoogleMapLink();

 private:
  rtl::TPersistent* FOwner;
  int FZoomLevel = 1;
  TIWZQJQMLabelGoogleMapType FMapType = jqmlgmMap;
  std::string FLatitude;
  std::string FLongitude;
  std::string FPointMsg;
  std::string FTemplate;
  std::string FLocation;
  TIWZQJQMLabelGoogleMapParamList FParameters;
  TIWZQJQMLabelGoogleMapOptionsTarget FTarget = gmotNone;
};

/// What the label links to: its type, the value behind the prefix and the
/// map options.
class TIWZQJQMLabelOptions : public rtl::TPersistent {
  RTL_DECLARE_CLASS(TIWZQJQMLabelOptions, rtl::TPersistent)

 public:
  explicit TIWZQJQMLabelOptions(rtl::TPersistent* AOwner = nullptr) : FOwner(AOwner), FMap(this) {}
  rtl::TPersistent* GetOwner() const override { return FOwner; }
  void Assign(rtl::TPersistent* Source) override;
  TIWZQJQMLabelGoogleMapOptions* GetGoogleMapOptions() { return &FMap; }
  void SetGoogleMapOptions(TIWZQJQMLabelGoogleMapOptions* AValue) { FMap.Assign(AValue); }
  TIWZQJQMLabelType GetLabelType() const { return FLabelType; }
  void SetLabelType(TIWZQJQMLabelType AValue) { FLabelType = AValue; }
  const std::string& GetValue() const { return FValue; }
  void SetValue(const std::string& AValue) { FValue = AValue; }
  /// "tel:", "sms:", "mailto:" or "".
  std::string GetPrefixHRef() const;

 private:
  rtl::TPersistent* FOwner;
  TIWZQJQMLabelGoogleMapOptions FMap;
  TIWZQJQMLabelType FLabelType = jqmlStandard;
  std::string FValue;
};

/// The touch and click events of a label.
class TIWZQJQMLabelEvents : public TIWZQJQMEvents {
  RTL_DECLARE_CLASS(TIWZQJQMLabelEvents, TIWZQJQMEvents)

 public:
  using TIWZQJQMEvents::TIWZQJQMEvents;
};

/// The label's behaviour; TIWZQJQMLabel publishes it.
class TIWZQJQMCustomLabel : public TIWZQJSContainer, public IIWJQMLinkingOptions, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQMCustomLabel, TIWZQJSContainer)

 public:
  explicit TIWZQJQMCustomLabel(rtl::TComponent* AOwner);
  ~TIWZQJQMCustomLabel() override;

  const std::string& GetText() const { return FText; }
  /// In a callback the browser shows the text (as text), changed or not.
  void SetText(const std::string& AValue);
  /// "$("#<JQ HTML name>").text(<text literal>);"
  std::string jsSetText();
  const std::string& GetAdditionStyle() const { return FAdditionStyle; }
  void SetAdditionStyle(const std::string& AValue);
  const std::string& GetLink() const { return FLink; }
  void SetLink(const std::string& AValue);
  TIWZQJQMAsButtonOptions* GetLabelAsButtonOptions() { return FAsButton.Get(this, "LabelAsButtonOptions"); }
  void SetLabelAsButtonOptions(TIWZQJQMAsButtonOptions* AValue) { GetLabelAsButtonOptions()->Assign(AValue); }
  bool HasLabelAsButtonOptions() const { return FAsButton.Has(); }
  TIWZQJQMLabelOptions* GetLabelOptions();
  void SetLabelOptions(TIWZQJQMLabelOptions* AValue) { GetLabelOptions()->Assign(AValue); }
  TIWZQJQMLabelEvents* GetEvents() { return FEvents.Get(this, "Events"); }
  void SetEvents(TIWZQJQMLabelEvents* AValue) { GetEvents()->Assign(AValue); }
  bool GetAutoHeight() const { return FAutoHeight; }
  void SetAutoHeight(bool AValue) { FAutoHeight = AValue; }

  std::string GetJQHTMLName() override { return GetHTMLName() + "_JQM"; }
  bool GetMobile() override { return true; }
  bool GetHTML5() override { return false; }
  bool RenderAsyncSize() override { return !FAutoHeight; }
  /// jQuery Mobile draws the borders, as for the mobile containers.
  bool RenderAsyncBorders() override { return false; }
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  std::string RenderStyle(iw::TIWCompContext& AContext) override;
  /// Nothing when none of the properties a callback sends changed (the
  /// script containers of the widgets answer the same).
  iw::TIWHTMLTagPtr RenderAsync(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  std::string GetRenderScript() override { return ZQJQMWidgetReadyScript(this); }
  /// The first render binds the events (a label as button: the button's
  /// handlers in place of its own); a callback writes the button's changed
  /// options.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;

  // IIWJQMLinkingOptions
  std::string GetElementID() override { return GetJQHTMLName(); }
  TIWZQJQMLinkingOptions* GetControlJQMLinkingOptions() override;

 protected:
  void Notification(rtl::TComponent* AComponent, rtl::TOperation AOperation) override;

 private:
  std::string FText;
  std::string FAdditionStyle;
  std::string FLink;
  TZQOptionSlot<TIWZQJQMAsButtonOptions> FAsButton;
  vcl::TAlign FSavedAlign = vcl::alTop;
  std::unique_ptr<TIWZQJQMLabelOptions> FLabelOptions;
  TZQOptionSlot<TIWZQJQMLabelEvents> FEvents;
  bool FAutoHeight = true;
  /// The text to show in the callback answer.
  TZQChangeSet FChanges;
};

/// The published label.
class TIWZQJQMLabel : public TIWZQJQMCustomLabel {
  RTL_DECLARE_CLASS(TIWZQJQMLabel, TIWZQJQMCustomLabel)

 public:
  using TIWZQJQMCustomLabel::TIWZQJQMCustomLabel;
};

}  // namespace zq
