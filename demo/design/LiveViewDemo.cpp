// The live view's demo plug-in for the design host: it gives the standard
// controls of the web framework their plain pictures, regions their region
// picture and the jQuery button its live page, and offers a form to put
// them on. The scripts that use it
// (liveview.zqd) load it first.
#include "components/basic/IWZQJQButton.h"
#include "core/design/IWZQJQChromium.h"
#include "core/design/IWZQJQPaintHandlerDsn.h"
#include "core/design/IWZQPaintHandlerDsn.h"
#include "platform/ide/DesignEditors.h"
#include "platform/ide/DesignIntf.h"
#include "platform/ide/Packages.h"
#include "platform/vcl/Controls.h"
#include "platform/web/IWContainer.h"
#include "platform/web/IWControls.h"

namespace {

/// The demo's form: a window that writes the components it owns.
class TLiveViewForm : public vcl::TWinControl {
  RTL_DECLARE_CLASS(TLiveViewForm, vcl::TWinControl)
 public:
  using vcl::TWinControl::TWinControl;
  void GetChildren(const rtl::TGetChildProc& AProc, rtl::TComponent* ARoot) override {
    vcl::GetOwnedChildren(*this, AProc, ARoot);
  }
};
RTL_DEFINE_CLASS(TLiveViewForm, "LiveViewDemo") {}

// The framework's lists are not published; the demo's controls publish them
// so that a form file can fill them. A form file sets properties before the
// lists are filled, so the chosen item is applied once the form is read.
template <class TBase>
class TLiveViewList : public TBase {
 public:
  using TBase::TBase;
  void SetItemList(rtl::TStringList* AValue) { this->GetItems()->Assign(AValue); }
  int GetSelected() const { return FSelected; }
  void SetSelected(int AValue) {
    FSelected = AValue;
    this->SetItemIndex(AValue);
  }

 protected:
  void Loaded() override {
    TBase::Loaded();
    this->SetItemIndex(FSelected);
  }

 private:
  int FSelected = -1;
};

class TLiveViewComboBox : public TLiveViewList<iw::TIWComboBox> {
  RTL_DECLARE_CLASS(TLiveViewComboBox, iw::TIWComboBox)
 public:
  using TLiveViewList<iw::TIWComboBox>::TLiveViewList;
};
RTL_DEFINE_CLASS(TLiveViewComboBox, "LiveViewDemo") {
  c.Prop("Items", &TLiveViewComboBox::GetItems, &TLiveViewComboBox::SetItemList);
  c.Prop("Selected", &TLiveViewComboBox::GetSelected, &TLiveViewComboBox::SetSelected).Default(-1);
}

class TLiveViewRadioGroup : public TLiveViewList<iw::TIWRadioGroup> {
  RTL_DECLARE_CLASS(TLiveViewRadioGroup, iw::TIWRadioGroup)
 public:
  using TLiveViewList<iw::TIWRadioGroup>::TLiveViewList;
};
RTL_DEFINE_CLASS(TLiveViewRadioGroup, "LiveViewDemo") {
  c.Prop("Items", &TLiveViewRadioGroup::GetItems, &TLiveViewRadioGroup::SetItemList);
  c.Prop("Selected", &TLiveViewRadioGroup::GetSelected, &TLiveViewRadioGroup::SetSelected).Default(-1);
  c.Prop("Layout", &TLiveViewRadioGroup::GetLayout, &TLiveViewRadioGroup::SetLayout).Default(iw::glVertical);
}

/// The memo's lines are a copy of its text: the demo keeps its own list
/// and hands it over once the form is read.
class TLiveViewMemo : public iw::TIWMemo {
  RTL_DECLARE_CLASS(TLiveViewMemo, iw::TIWMemo)
 public:
  using iw::TIWMemo::TIWMemo;
  rtl::TStringList* GetLineList() { return &FLineList; }
  void SetLineList(rtl::TStringList* AValue) {
    FLineList.Assign(AValue);
    SetLines(&FLineList);
  }

 protected:
  void Loaded() override {
    iw::TIWMemo::Loaded();
    SetLines(&FLineList);
  }

 private:
  rtl::TStringList FLineList;
};
RTL_DEFINE_CLASS(TLiveViewMemo, "LiveViewDemo") {
  c.Prop("Lines", &TLiveViewMemo::GetLineList, &TLiveViewMemo::SetLineList);
}

class TLiveViewCheckBox : public iw::TIWCheckBox {
  RTL_DECLARE_CLASS(TLiveViewCheckBox, iw::TIWCheckBox)
 public:
  using iw::TIWCheckBox::TIWCheckBox;
};
RTL_DEFINE_CLASS(TLiveViewCheckBox, "LiveViewDemo") {
  c.Prop("Caption", &TLiveViewCheckBox::GetCaption, &TLiveViewCheckBox::SetCaption);
}

/// The painter of each class name, as a design package's map gives them.
const std::pair<const char*, const rtl::TClassInfo*> kPainters[] = {
    {"TIWComboBox", zq::TIWZQPaintHandlerComboBox::StaticClass()},
    {"TIWLabel", zq::TIWZQPaintHandlerLabel::StaticClass()},
    {"TIWCheckBox", zq::TIWZQPaintHandlerCheckBox::StaticClass()},
    {"TIWRadioGroup", zq::TIWZQPaintHandlerRadioGroup::StaticClass()},
    {"TIWMemo", zq::TIWZQPaintHandlerMemo::StaticClass()},
    {"TIWRegion", zq::TIWZQPaintHandlerRegion::StaticClass()},
    {"TIWZQJQButton", zq::TIWZQJQPaintHandlerDsn::StaticClass()},
};

}  // namespace

extern "C" {
void zq_package_initialize() {
  zq::IWZQJQChromiumRegister();
  for (const auto& [name, painter] : kPainters) ide::IWRegisterPaintHandler(name, painter);
}
void zq_package_register() {
  ide::RegisterClass(TLiveViewForm::StaticClass());
  ide::RegisterComponents("Live view demo",
                          {TLiveViewComboBox::StaticClass(), iw::TIWLabel::StaticClass(),
                           TLiveViewCheckBox::StaticClass(), TLiveViewRadioGroup::StaticClass(),
                           TLiveViewMemo::StaticClass(), iw::TIWRegion::StaticClass(),
                           zq::TIWZQJQButton::StaticClass()});
}
void zq_package_finalize() {
  for (const auto& [name, painter] : kPainters) ide::IWUnRegisterPaintHandler(name);
}
}
