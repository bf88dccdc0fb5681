// What the mobile radio button group and check box group share: a fieldset
// of inputs that jQuery Mobile's checkboxradio enhances (optionally a control
// group with a legend), the look written as data attributes, the change
// bindings on every input of the group, the enabled state of the whole group
// sent as one keyed answer, and the refresh of every input.
#pragma once

#include <string>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/options/IWZQJQWidget.h"
#include "core/framework/options/IWZQJQWidgetOps.h"
#include "mobile/pages/IWZQJQMCommon.h"

namespace zq {

#define ZQ_JQM_CHOICE_BUTTONS_OPTIONS(X)                                                        \
  X(jqmcboMiniSize, MiniSize, Boolean, Auto, "mini", ZQDef(false))                               \
  X(jqmcboTheme, Theme, String, Auto, "theme", ZQDef(""))                                        \
  X(jqmcboCaption, Caption, String, Auto, "Caption", ZQDef("").Owner())                          \
  X(jqmcboGroupOrientation, GroupOrientation, Enum(TIWZQJQMDataType), Auto, "type",              \
    ZQDef(jqmdtNone).Names({"", "horizontal", "vertical"}).Owner())
ZQ_OPTION_ENUM(TIWZQJQMChoiceButtonsOptionsMember, ZQ_JQM_CHOICE_BUTTONS_OPTIONS)

/// The look of a group: mini and theme on every input, the caption as the
/// legend, the orientation of the control group; the events of its inputs.
class TIWZQJQMChoiceButtonsOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQMChoiceButtonsOptions, TIWZQJSon)

 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_JQM_CHOICE_BUTTONS_OPTIONS)
  bool GetFieldContainer() const { return FFieldContainer; }
  void SetFieldContainer(bool AValue) { FFieldContainer = AValue; }
  /// The events of the group's inputs (the subclass's class).
  virtual TIWZQJQMEvents* GetGroupEvents() = 0;

 private:
  bool FFieldContainer = false;
};

class TIWZQJQMCustomChoiceButtons;

/// An item of a group: its caption (the label) and its value.
class TIWZQJQMChoiceButton : public TZQCollectionItem {
  RTL_DECLARE_CLASS(TIWZQJQMChoiceButton, TZQCollectionItem)

 public:
  explicit TIWZQJQMChoiceButton(rtl::TCollection* ACollection) : TZQCollectionItem(ACollection) {}
  /// A new value: the automatic id, "_" and the item's index.
  void AfterConstruction() override;
  void Assign(rtl::TPersistent* Source) override;
  std::string GetDisplayName() const override;
  /// The group (null outside one).
  TIWZQJQMCustomChoiceButtons* GetGroup() const;
  /// The group's HTML name, "_" and the index: the input's id.
  std::string GetUniqueName() const;

  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& AValue) { FCaption = AValue; }
  const std::string& GetValue() const { return FValue; }
  void SetValue(const std::string& AValue) { FValue = AValue; }

 private:
  std::string FCaption;
  std::string FValue;
};

/// The items of a group ("Items" in its events' paths).
class TIWZQJQMChoiceButtonsList
    : public TZQCollection,
      public TZQCollectionFuncAdapter<TIWZQJQMChoiceButtonsList, TIWZQJQMCustomChoiceButtons> {
  RTL_DECLARE_CLASS(TIWZQJQMChoiceButtonsList, TZQCollection)

 public:
  explicit TIWZQJQMChoiceButtonsList(const rtl::TClassInfo* AItemClass = TIWZQJQMChoiceButton::StaticClass(),
                                     TIWZQJQMCustomChoiceButtons* AOwner = nullptr);
  rtl::TPersistent* GetOwner() const override;
  TIWZQJQMCustomChoiceButtons* FuncAdapterControl() const { return FOwner; }
  std::string GetPropName() override { return "Items"; }

 private:
  TIWZQJQMCustomChoiceButtons* FOwner;
};

/// The group control: subclasses name their options, their input type and
/// write their items.
class TIWZQJQMCustomChoiceButtons : public TIWZQJQMContainer, public IIWZQWidgetWriter {
  RTL_DECLARE_CLASS(TIWZQJQMCustomChoiceButtons, TIWZQJQMContainer)

 public:
  explicit TIWZQJQMCustomChoiceButtons(rtl::TComponent* AOwner);

  std::string GetJQHTMLName() override { return GetHTMLName() + "_JQM"; }
  iw::TIWHTMLTagPtr RenderHTML(iw::TIWCompContext& AContext) override;
  iw::TIWHTMLTagPtr GetHtmlTag(iw::TIWCompContext& AContext) override;
  std::string GetRenderScript() override { return inherited::GetRenderScript() + WidgetRenderScript(this); }
  /// The first render binds the group's events on every input, then (after
  /// a blank line) writes the items' start-up lines. The options are
  /// markup: a callback's changes go out through the items' actions; the
  /// group's enabled state as every input enabled or disabled.
  void WriteWidgetScript(TIWZQJScript* AScript, TIWZQResponseMemberList* AChanged) override;
  /// In a callback every input of the group follows (the change set).
  void SetEnabled(bool AValue) override;
  /// The region's set and Enabled: the group's inputs carry it.
  iw::TIWAsyncCommonProperties GetAsyncCommonPropertiesToRemove() override {
    return TIWZQJQMContainer::GetAsyncCommonPropertiesToRemove() + iw::TIWAsyncCommonProperties{iw::acpEnabled};
  }

  /// "<selector>.checkboxradio("enable");"
  static std::string jsEnable(const std::string& ASelector);
  /// "<selector>.checkboxradio("disable");"
  static std::string jsDisable(const std::string& ASelector);
  /// Every input of the group: "$("#<HTMLName> :input").checkboxradio("refresh");"
  std::string jsRefresh();
  void Refresh() { AddJavaScriptToResponse(jsRefresh(), true, true); }
  /// "<HTMLName>_<index>": name or id of an item's input.
  std::string ItemUniqueName(int AIndex) { return GetHTMLName() + "_" + std::to_string(AIndex); }
  /// Whether a change goes to the browser now.
  bool Sending() { return GetGenerateAjaxResponse(nullptr); }

 protected:
  virtual TIWZQJQMChoiceButtonsOptions* ChoiceOptions() = 0;
  /// "radio" or "checkbox".
  virtual const char* InputType() const = 0;
  virtual int ItemCount() const = 0;
  /// Adds item `AIndex`'s input and label to the fieldset.
  virtual void RenderItem(iw::TIWHTMLTag* AFieldset, int AIndex) = 0;
  /// Start-up lines after the bindings (hidden items).
  virtual void WriteItemLines(TZQWidgetOps& /*AOps*/) {}
  /// Every input of the group: the inputs carry the items' names, the group
  /// is every input inside the control's element.
  TZQPart Inputs();
  /// The input of an item with the attributes every group writes.
  iw::TIWHTMLTag* AddItemInput(iw::TIWHTMLTag* AFieldset, int AIndex, const std::string& AName,
                               const std::string& AValue, bool AChecked, bool ADisabled);

 private:
  /// The group's own rows changed since the last answer: its enabled state.
  TZQChangeSet FChanges;
};

}  // namespace zq
