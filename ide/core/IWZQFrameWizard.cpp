/*
 * Two fixed tables drive a small dialog, and the rows picked there become the source text of a new
 * Delphi unit and its form. The dialog fills its choices from the tables while it is being built,
 * so a selected index is also a row number. After an OK the wizard copies the two rows out,
 * destroys the dialog and wraps the rows in a creator for the IDE's module services. The unit text
 * and the form text must agree on the class and on the region component.
 */
#include "ide/core/IWZQFrameWizard.h"

#include "platform/vcl/Graphics.h"

namespace zqdcl {

// A row's position is its item index in the dialog, and row 0 is the preselected one. The idents
// carry no leading T, because the generated text puts it in front: Frame becomes TFrame.
const std::array<TWizardFrameClassTypeRec, 2> WizardFrameClassTypesArr{{
    {"IWZQJQFrame", "IWZQFrame", "IWZQJQFrame"},
    {"Frame", "Forms", "Frame"},
}};

const std::array<TWizardFrameTypeRec, 3> WizardFrameTypes{{
    {"IWZQJQRegion", "IWZQJQRegion", "IWZQJQRegion"},
    {"IWZQJQDialog", "IWZQJQDialog", "IWZQJQDialog"},
    {"IWRegion", "IWRegion", "IWRegion"},
}};

RTL_DEFINE_CLASS(TZQWizardChoice, "IWZQFrameWizard") {
  c.Prop("Columns", &TZQWizardChoice::GetColumns, &TZQWizardChoice::SetColumns).Default(1);
  c.Prop("ItemIndex", &TZQWizardChoice::GetItemIndex, &TZQWizardChoice::SetItemIndex).Default(-1);
}
RTL_DEFINE_CLASS(TIWZQJQWizardForm, "IWZQFrameWizard") {}
RTL_DEFINE_CLASS(TFrame, "Forms") {}

// With two items the accepted values are -1, 0 and 1. The size is cast to int because an unsigned
// comparison would turn -1 into a huge number and reject it. A refused value leaves the old index
// in place.
void TZQWizardChoice::SetItemIndex(int AValue) {
  if (AValue < -1 || AValue >= static_cast<int>(Items.size())) throw rtl::EPropertyError("List index out of bounds");
  FItemIndex = AValue;
}

namespace {

template <class T>
T* Child(vcl::TWinControl* AParent, const std::string& AName, const std::string& ACaption) {
  T* c = rtl::Create<T>(AParent->GetOwner() ? AParent->GetOwner() : AParent);
  c->SetName(AName);
  c->SetCaption(ACaption);
  c->SetParent(AParent);
  return c;
}

}  // namespace

TIWZQJQWizardForm::TIWZQJQWizardForm(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
  SetName("IWZQJQWizardForm");
  SetCaption("Vornik - Frame Wizard");
  SetClientWidth(271);
  SetClientHeight(264);
  auto* banner = rtl::Create<vcl::TControl>(this);
  banner->SetName("ImgVornik");
  banner->SetParent(this);
  banner->SetBounds(0, 0, 271, 65);
  banner->SetAlign(vcl::alTop);
  rgFrameClassType = rtl::Create<TZQWizardChoice>(this);
  rgFrameClassType->SetName("rgFrameClassType");
  rgFrameClassType->SetCaption("Frame class type");
  rgFrameClassType->SetParent(this);
  rgFrameClassType->SetBounds(0, 65, 271, 75);
  rgFrameClassType->SetAlign(vcl::alTop);
  rgFrameClassType->SetColumns(2);
  rgFrameType = rtl::Create<TZQWizardChoice>(this);
  rgFrameType->SetName("rgFrameType");
  rgFrameType->SetCaption("Frame type");
  rgFrameType->SetParent(this);
  rgFrameType->SetBounds(0, 140, 271, 75);
  rgFrameType->SetAlign(vcl::alTop);
  rgFrameType->SetColumns(2);
  auto* bottom = rtl::Create<vcl::TWinControl>(this);
  bottom->SetName("GBBottom");
  bottom->SetParent(this);
  bottom->SetBounds(0, 219, 271, 45);
  bottom->SetAlign(vcl::alBottom);
  BtnCreate = rtl::Create<vcl::TControl>(this);
  BtnCreate->SetName("BtnCreate");
  BtnCreate->SetCaption("Create");
  BtnCreate->SetParent(bottom);
  BtnCreate->SetBounds(106, 10, 75, 25);
  BtnCreate->SetOnClick(rtl::TNotifyEvent(this, &TIWZQJQWizardForm::BtnCreateClick));
  BtnCancel = rtl::Create<vcl::TControl>(this);
  BtnCancel->SetName("BtnCancel");
  BtnCancel->SetCaption("Cancel");
  BtnCancel->SetParent(bottom);
  BtnCancel->SetBounds(187, 10, 75, 25);
  // Runs last because it fills the two choices, which have to exist by then.
  FormCreate(this);
}

void TIWZQJQWizardForm::FormCreate(rtl::TObject*) {
  LoadFrameClassTypes();
  LoadFrameTypes();
}

void TIWZQJQWizardForm::LoadFrameClassTypes() {
  for (const auto& row : WizardFrameClassTypesArr) rgFrameClassType->Items.push_back(row.FrameClassTypeCaption);
  // Selecting must follow the filling, since index 0 is out of bounds in an empty list. The loop
  // appends, so a second call would add items whose indexes have no row in the table.
  rgFrameClassType->SetItemIndex(0);
}

void TIWZQJQWizardForm::LoadFrameTypes() {
  for (const auto& row : WizardFrameTypes) rgFrameType->Items.push_back(row.FrameTypeCaption);
  rgFrameType->SetItemIndex(0);
}

void TIWZQJQWizardForm::TakeChoice() {
  // A choice cleared by the host falls back to the first row.
  FFrameClassType = WizardFrameClassTypesArr[static_cast<std::size_t>(std::max(0, rgFrameClassType->GetItemIndex()))];
  // No upper check is needed while the list holds one item per row: 2 gives IWRegion.
  FFrameType = WizardFrameTypes[static_cast<std::size_t>(std::max(0, rgFrameType->GetItemIndex()))];
}

void TIWZQJQWizardForm::BtnCreateClick(rtl::TObject*) {
  TakeChoice();
  SetModalResult(vcl::mrOk);
}

// With form ident Frame1, ancestor IWZQJQFrame and the second region row, the unit declares
// TFrame1 = class(TIWZQJQFrame) with the field IWFrameRegion: TIWZQJQDialog. The ancestor arrives
// as an argument but its unit comes from the stored row, so the two have to belong together.
std::string TIWZQJQFrameCreator::NewImplSource(const std::string& AModuleIdent, const std::string& AFormIdent,
                                               const std::string& AAncestorIdent) {
  const char* crlf = "\r\n";
  std::string s;
  auto line = [&](const std::string& l) { s += l + crlf; };
  line("unit " + AModuleIdent + ";");
  line("");
  line("interface");
  line("");
  line("uses");
  line("  SysUtils,Classes,Controls," + FFrameClassType.FrameClassTypeUnit +
       ",IWVCLBaseContainer,IWContainer,IWHTMLContainer,IWHTML40Container," + FFrameType.FrameTypeUnit + ";");
  line("");
  line("type");
  line("  T" + AFormIdent + " = class(T" + AAncestorIdent + ")");
  // Standing ahead of private, the field falls into the class's default section, where form
  // streaming finds it by name. Name and type must equal those NewFormFile writes.
  line("    IWFrameRegion: T" + FFrameType.AncestorIdent + ";");
  line("  private");
  line("    { Private declarations }");
  line("  public");
  line("    { Public declarations }");
  line("  end;");
  line("");
  line("implementation");
  line("");
  line("{$R *.dfm}");
  line("");
  line("end.");
  return s;
}

std::string TIWZQJQFrameCreator::NewFormFile(const std::string& AFormIdent, const std::string&) {
  const char* crlf = "\r\n";
  std::string s;
  auto line = [&](const std::string& l) { s += l + crlf; };
  line("object " + AFormIdent + ": T" + AFormIdent);
  line("  Left = 0");
  line("  Top = 0");
  line("  Width = 350");
  line("  Height = 200");
  line("  TabOrder = 0");
  line("  object IWFrameRegion: T" + FFrameType.AncestorIdent);
  line("    TabOrder = 0");
  line("    Align = alClient");
  line("  end");
  line("end");
  return s;
}

const ide::TGalleryCategory* ZQVornikGalleryCategory() {
  ide::TIDEServices* services = ide::IDEServices();
  if (!services) return nullptr;
  if (const ide::TGalleryCategory* c = services->FindCategory("vornik.files")) return c;
  return services->AddCategory("vornik.files", "Vornik");
}

const vcl::TIcon* TIWZQJQFrameWizard::GetGlyph() {
  if (!FGlyph) {
    // The member is set only after the resource has loaded, so a load that throws leaves it empty
    // and the next call tries again.
    auto icon = std::make_unique<vcl::TIcon>();
    icon->LoadFromResourceName("TIWZQJQFrame");
    FGlyph = std::move(icon);
  }
  return FGlyph.get();
}

void TIWZQJQFrameWizard::Execute() {
  {
    // Without an owner the dialog belongs to this pointer alone, and the inner block destroys it
    // before the module is created.
    std::unique_ptr<TIWZQJQWizardForm> dialog(rtl::Create<TIWZQJQWizardForm>(nullptr));
    if (dialog->ShowModal() != vcl::mrOk) return;
    // OK may come without the Create button's click: the choices count as shown.
    dialog->TakeChoice();
    FFrameClassType = dialog->GetFrameClassType();
    FFrameType = dialog->GetFrameType();
  }
  TIWZQJQFrameCreator creator(FFrameClassType, FFrameType);
  if (ide::TIDEServices* services = ide::IDEServices()) services->CreateModule(creator);
}

}  // namespace zqdcl
