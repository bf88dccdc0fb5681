/*
 * Turns a choice in the IDE's gallery into a new unit and form whose texts come from compiled-in
 * templates. A wizard's Execute makes a creator and passes it to the module services; the creator
 * answers for each text by building a short-lived source file object, which fills its template
 * with the identifiers it was given. The page and the frame kind share this path and differ in the
 * source file classes their creators return. RegisterMobileWizards hands both wizards to the IDE.
 */
#include "ide/mobile/IWZQJQMWizard.h"

#include <algorithm>

#include "ide/core/IWZQFrameWizard.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"

namespace zqdcl {

namespace {

/// The bytes of a compiled-in resource; empty for an unknown name.
std::string_view ResourceBytes(std::string_view AName, std::string_view AType) {
  // The name is looked up before the stream is opened, so an unknown resource ends here as an
  // empty view.
  if (!rtl::FindResource(AName, AType)) return {};
  rtl::TResourceStream s(AName, AType);
  return {reinterpret_cast<const char*>(s.Memory()), static_cast<std::size_t>(s.GetSize())};
}

}  // namespace

// Copies the full size, zero bytes included, where ZQGetResourceText stops at the first of them.
std::string ZQGetResSource(std::string_view AName) { return std::string(ResourceBytes(AName, "RCDATA")); }

// find gives npos, the largest size_t, when there is no zero byte, so min then picks the size. The
// four bytes "ab", zero, "c" give "ab" (2 against 4); a plain "abc" gives all 3.
std::string ZQGetResourceText(std::string_view AName, std::string_view AType) {
  const std::string_view bytes = ResourceBytes(AName, AType);
  // A resource need not hold a zero byte: the text ends at its size.
  return std::string(bytes.substr(0, std::min(bytes.size(), bytes.find('\0'))));
}

// The arguments are passed by position: module, form, ancestor. A change of their order has to be
// made in the template too.
std::string TIWZQJQMFrameUnitSourceFile::GetSource() {
  return rtl::Format(ZQGetResSource("IWZQJQM_AJAX_FRAME_UNIT_FILE"), {FModuleIdent, FFormIdent, FAncestorIdent});
}

// The form identifier fills both arguments: "Form3" arrives twice, so any prefix that sets the two
// uses apart has to stand in the template.
std::string TIWZQJQMFrameDFMSourceFile::GetSource() {
  return rtl::Format(ZQGetResSource("IWZQJQM_AJAX_FRAME_DFM_FILE"), {FFormIdent, FFormIdent});
}

// Two arguments go in here against the frame unit's three, so this template cannot ask for an
// ancestor.
std::string TIWZQJQMPageUnitSourceFile::GetSource() {
  return rtl::Format(ZQGetResSource("IWZQJQM_PAGE_UNIT_FILE"), {FModuleIdent, FFormIdent});
}

std::string TIWZQJQMPageDFMSourceFile::GetSource() {
  return rtl::Format(ZQGetResSource("IWZQJQM_PAGE_DFM_FILE"), {FFormIdent, FFormIdent});
}

// Also null when there are no IDE services. The tests run in this order because each call needs
// the one before it to have succeeded.
const ide::TIDEProject* TIWZQJQMCreator::GetOwner() const {
  ide::TIDEServices* services = ide::IDEServices();
  return services && services->HasProjectGroup() ? services->ActiveProject() : nullptr;
}

std::string TIWZQJQMCreator::NewFormFile(const std::string& AFormIdent, const std::string& AAncestorIdent) {
  return NewFormSourceFile(AFormIdent, AAncestorIdent)->GetSource();
}

// The source file object lives until the end of this statement, and its text is returned by value.
// It is used without a null test, so an override of NewImplSourceFile has to return an object.
std::string TIWZQJQMCreator::NewImplSource(const std::string& AModuleIdent, const std::string& AFormIdent,
                                           const std::string& AAncestorIdent) {
  return NewImplSourceFile(AModuleIdent, AFormIdent, AAncestorIdent)->GetSource();
}

std::unique_ptr<TIWZQJQMSourceFile> TIWZQJQMFrameCreator::NewFormSourceFile(const std::string& AFormIdent,
                                                                            const std::string& /*AAncestorIdent*/) {
  return std::make_unique<TIWZQJQMFrameDFMSourceFile>(AFormIdent);
}

std::unique_ptr<TIWZQJQMSourceFile> TIWZQJQMFrameCreator::NewImplSourceFile(const std::string& AModuleIdent,
                                                                            const std::string& AFormIdent,
                                                                            const std::string& AAncestorIdent) {
  return std::make_unique<TIWZQJQMFrameUnitSourceFile>(AModuleIdent, AFormIdent, AAncestorIdent);
}

std::unique_ptr<TIWZQJQMSourceFile> TIWZQJQMPageCreator::NewFormSourceFile(const std::string& AFormIdent,
                                                                           const std::string& /*AAncestorIdent*/) {
  return std::make_unique<TIWZQJQMPageDFMSourceFile>(AFormIdent);
}

std::unique_ptr<TIWZQJQMSourceFile> TIWZQJQMPageCreator::NewImplSourceFile(const std::string& AModuleIdent,
                                                                           const std::string& AFormIdent,
                                                                           const std::string& AAncestorIdent) {
  return std::make_unique<TIWZQJQMPageUnitSourceFile>(AModuleIdent, AFormIdent, AAncestorIdent);
}

// The creator belongs to this call and is destroyed when it returns, so each run starts with a new
// one.
void TIWZQJQMWizard::Execute() {
  ide::TIDEServices* services = ide::IDEServices();
  if (!services) return;
  std::unique_ptr<TIWZQJQMCreator> creator = NewCreator();
  services->CreateModule(*creator);
}

const ide::TGalleryCategory* TIWZQJQMWizard::GetGalleryCategory() { return ZQVornikGalleryCategory(); }

const vcl::TIcon* TIWZQJQMWizard::GetGlyph() {
  const std::string name = GlyphName();
  if (name.empty()) return nullptr;
  if (!FGlyph) {
    // The icon is stored after it has loaded: if loading throws, FGlyph stays null and the next
    // call tries again. The wizard keeps ownership of the icon it returns.
    auto icon = std::make_unique<vcl::TIcon>();
    icon->LoadFromResourceName(name);
    FGlyph = std::move(icon);
  }
  return FGlyph.get();
}

void RegisterMobileWizards() {
  ide::RegisterPackageWizard(std::make_unique<TIWZQJQMFrameWizard>());
  ide::RegisterPackageWizard(std::make_unique<TIWZQJQMPageWizard>());
}

}  // namespace zqdcl
