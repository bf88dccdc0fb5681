// The repository items "IWZQ Mobile Page" and "IWZQ Ajax Mobile Page": each
// makes, without asking anything, a unit and a form laid out as one jQuery
// Mobile page (header, content, footer) from text templates compiled into
// the plug-in, and hands them to the IDE, which names and opens them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ide/ToolsAPI.h"
#include "platform/vcl/Graphics.h"

namespace zqdcl {

/// The text of the compiled-in template resource `AName` (RCDATA): its
/// bytes as 8-bit text, cut to the resource's size; "" for an unknown name.
std::string ZQGetResSource(std::string_view AName);
/// The text of a resource read as a zero-ended string, but never past its
/// size: it stops at the first zero byte or at the end, whichever is first;
/// "" for an unknown name.
std::string ZQGetResourceText(std::string_view AName, std::string_view AType = "RCDATA");

/// A source file the IDE asks a creator for.
class TIWZQJQMSourceFile {
 public:
  virtual ~TIWZQJQMSourceFile() = default;
  /// The template filled with the file's identifiers.
  virtual std::string GetSource() = 0;
  /// -1: a new file without a date.
  int GetAge() const { return -1; }
};

class TIWZQJQMFrameUnitSourceFile : public TIWZQJQMSourceFile {
 public:
  TIWZQJQMFrameUnitSourceFile(std::string AModuleIdent, std::string AFormIdent, std::string AAncestorIdent)
      : FModuleIdent(std::move(AModuleIdent)), FFormIdent(std::move(AFormIdent)),
        FAncestorIdent(std::move(AAncestorIdent)) {}
  std::string GetSource() override;

 private:
  std::string FModuleIdent, FFormIdent, FAncestorIdent;
};

class TIWZQJQMFrameDFMSourceFile : public TIWZQJQMSourceFile {
 public:
  explicit TIWZQJQMFrameDFMSourceFile(std::string AFormIdent) : FFormIdent(std::move(AFormIdent)) {}
  std::string GetSource() override;

 private:
  std::string FFormIdent;
};

/// The page unit: the ancestor identifier is kept but the class always
/// descends from TIWAppForm.
class TIWZQJQMPageUnitSourceFile : public TIWZQJQMSourceFile {
 public:
  TIWZQJQMPageUnitSourceFile(std::string AModuleIdent, std::string AFormIdent, std::string AAncestorIdent)
      : FModuleIdent(std::move(AModuleIdent)), FFormIdent(std::move(AFormIdent)),
        FAncestorIdent(std::move(AAncestorIdent)) {}
  std::string GetSource() override;

 private:
  std::string FModuleIdent, FFormIdent, FAncestorIdent;
};

class TIWZQJQMPageDFMSourceFile : public TIWZQJQMSourceFile {
 public:
  explicit TIWZQJQMPageDFMSourceFile(std::string AFormIdent) : FFormIdent(std::move(AFormIdent)) {}
  std::string GetSource() override;

 private:
  std::string FFormIdent;
};

/// Hands the IDE the texts of a new module; the IDE picks the identifiers.
class TIWZQJQMCreator : public ide::IOTAModuleCreator {
 public:
  std::string GetCreatorType() override { return "Form"; }
  bool GetExisting() const { return false; }
  std::string GetFileSystem() const { return {}; }
  /// The active project of the IDE's project group; null without a group.
  const ide::TIDEProject* GetOwner() const;
  bool GetUnnamed() const { return true; }
  std::string GetImplFileName() override { return {}; }
  std::string GetIntfFileName() const { return {}; }
  std::string GetFormName() override { return {}; }
  bool GetMainForm() const { return false; }
  bool GetShowForm() const { return true; }
  bool GetShowSource() const { return true; }
  /// None: the unit has no separate interface file.
  std::unique_ptr<TIWZQJQMSourceFile> NewIntfSource() const { return nullptr; }

  virtual std::unique_ptr<TIWZQJQMSourceFile> NewFormSourceFile(const std::string& AFormIdent,
                                                                const std::string& AAncestorIdent) = 0;
  virtual std::unique_ptr<TIWZQJQMSourceFile> NewImplSourceFile(const std::string& AModuleIdent,
                                                                const std::string& AFormIdent,
                                                                const std::string& AAncestorIdent) = 0;
  /// The texts of the two files above, as the IDE takes them.
  std::string NewFormFile(const std::string& AFormIdent, const std::string& AAncestorIdent) override;
  std::string NewImplSource(const std::string& AModuleIdent, const std::string& AFormIdent,
                            const std::string& AAncestorIdent) override;
  void FormCreated() override {}
};

class TIWZQJQMFrameCreator : public TIWZQJQMCreator {
 public:
  std::string GetAncestorName() override { return "IWZQJQMAjaxPageFrame"; }
  std::unique_ptr<TIWZQJQMSourceFile> NewFormSourceFile(const std::string& AFormIdent,
                                                        const std::string& AAncestorIdent) override;
  std::unique_ptr<TIWZQJQMSourceFile> NewImplSourceFile(const std::string& AModuleIdent,
                                                        const std::string& AFormIdent,
                                                        const std::string& AAncestorIdent) override;
};

class TIWZQJQMPageCreator : public TIWZQJQMCreator {
 public:
  std::string GetAncestorName() override { return "IWAppForm"; }
  std::unique_ptr<TIWZQJQMSourceFile> NewFormSourceFile(const std::string& AFormIdent,
                                                        const std::string& AAncestorIdent) override;
  std::unique_ptr<TIWZQJQMSourceFile> NewImplSourceFile(const std::string& AModuleIdent,
                                                        const std::string& AFormIdent,
                                                        const std::string& AAncestorIdent) override;
};

/// A repository item of the plug-in, in the gallery category "Vornik".
class TIWZQJQMWizard : public ide::IOTAWizard, public ide::IOTARepositoryWizard {
 public:
  virtual std::unique_ptr<TIWZQJQMCreator> NewCreator() = 0;
  /// A new creator goes to the IDE's module services, which ask it for the
  /// texts and open them. Without the IDE's services nothing happens.
  void Execute() override;
  std::string GetState() const { return {}; }
  std::string GetAuthor() override { return "Tarvolen, S.A."; }
  std::string GetPage() override { return "Vornik"; }
  std::string GetDesigner() override { return "dfm"; }
  std::string GetPersonality() override { return "Delphi.Personality"; }
  /// The category "vornik.files", added as "Vornik" when the gallery has
  /// none yet; null without the IDE's services.
  const ide::TGalleryCategory* GetGalleryCategory() override;
  /// The repository glyph, the compiled-in icon GlyphName() names (loaded
  /// once); null in this class.
  const vcl::TIcon* GetGlyph() override;

 protected:
  virtual std::string GlyphName() { return {}; }

 private:
  std::unique_ptr<vcl::TIcon> FGlyph;
};

class TIWZQJQMFrameWizard : public TIWZQJQMWizard {
 public:
  std::unique_ptr<TIWZQJQMCreator> NewCreator() override { return std::make_unique<TIWZQJQMFrameCreator>(); }
  std::string GetIDString() override { return "Vornik.IWZQJQMFrameWizard"; }
  std::string GetName() override { return "IWZQ Ajax Mobile Page"; }
  std::string GetComment() override { return "Creating a mobile web page to load via ajax"; }

 protected:
  std::string GlyphName() override { return "TIWZQJQMAjaxPage"; }
};

class TIWZQJQMPageWizard : public TIWZQJQMWizard {
 public:
  std::unique_ptr<TIWZQJQMCreator> NewCreator() override { return std::make_unique<TIWZQJQMPageCreator>(); }
  std::string GetIDString() override { return "Vornik.IWZQJQMPageWizard"; }
  std::string GetName() override { return "IWZQ Mobile Page"; }
  std::string GetComment() override { return "Creating a simple mobile web page."; }

 protected:
  std::string GlyphName() override { return "TIWZQJQMPage"; }
};

/// Registers the AJAX page wizard, then the page wizard.
void RegisterMobileWizards();

}  // namespace zqdcl
