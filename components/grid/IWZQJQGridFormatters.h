// How a grid column shows its cell values: the formatter enumeration and one
// format-option class per formatter. The predefined formatters of jqGrid are
// written as their name with their options as "formatoptions"; the image,
// server link, link with a click handler, static image, cell control and
// developer function formatters are JavaScript functions the column writes
// itself (the formatter scripts below). Image, server link and cell control
// take their cell content from the server once the rows are there: they are
// the get-data formatters.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/framework/common/IWZQClasses.h"
#include "core/framework/common/IWZQJQCommon.h"
#include "core/framework/common/IWZQJQCommonConvert.h"
#include "core/framework/common/IWZQJQControl.h"
#include "core/framework/jqui/IWZQJQControlPopup.h"
#include "core/framework/options/IWZQJQFunc.h"
#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"
#include "platform/vcl/Controls.h"

namespace vcl {
class TCustomImageList;
}

namespace zq {

class TIWZQJQGridCol;
class TIWZQJQGridColModel;
class TIWZQJQGridNavEditFormOptions;
class TIWZQJQGridNavDelFormOptions;
class TIWZQJQImagePreviewOptions;
class TIWZQPictureEx;
class TIWZQStyle;
class TIWZQJScript;
class TIWZQResponseMemberList;
class TZQWidgetOps;

/// The formatters. The image ordinal is spelled with "fc".
RTL_ENUM(TIWZQJQGridColFormatter, gcfNone, gcfInteger, gcfNumber, gcfCurrency, gcfDate, gcfTime, gcfDateTime,
         gcfEMail, gcfLink, gcfShowLink, gcfCheckBox, gcfSelect, gcfActions, gfcImage, gcfLinkClick,
         gcfStaticImage, gcfControl, gcfFunction)
/// When a get-data column asks the server for its cells: as each row is
/// drawn, or for the whole page once it is loaded.
RTL_ENUM(TIWZQJQGridColGetDataMethod, zqdmPerRow, zqdmLoadCompleted)

/// The formatters' texts by ordinal (the last five are never written: the
/// column writes a function instead).
const TZQStringArray& IWZQJQGridColFormatterNames();

/// Base of the format options; the owner is the column.
class TIWZQJQGridColFormatOptions : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridColFormatOptions, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  /// The owning column (null outside one).
  TIWZQJQGridCol* GetCol() const;
  /// `ACss`; when empty and the current request comes from Internet
  /// Explorer, the image border fix class.
  static std::string GetHTMLImageCssClass(const std::string& ACss);
};
using TIWZQJQGridColFormatOptionsClass = const rtl::TClassInfo*;

/// The format-option class of a formatter.
TIWZQJQGridColFormatOptionsClass ZQGridFormatOptionsClass(TIWZQJQGridColFormatter AFormatter);

// ---------------------------------------------------------------------------
// Numbers
// ---------------------------------------------------------------------------

#define ZQ_GRID_FMT_INTEGER(X)                                                          \
  X(gfoiThousandsSeparator, ThousandsSeparator, String, Auto, "thousandsSeparator", ZQDef(" ")) \
  X(gfoiDefaultValue, DefaultValue, String, Auto, "defaultValue", ZQDef("0"))
ZQ_OPTION_ENUM(TIWZQJQGridColFormatOptionsIntegerMember, ZQ_GRID_FMT_INTEGER)

class TIWZQJQGridColFormatOptionsInteger : public TIWZQJQGridColFormatOptions {
  RTL_DECLARE_CLASS(TIWZQJQGridColFormatOptionsInteger, TIWZQJQGridColFormatOptions)
 public:
  using TIWZQJQGridColFormatOptions::TIWZQJQGridColFormatOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_FMT_INTEGER)
};

#define ZQ_GRID_FMT_NUMBER(X)                                                           \
  X(gfonDecimalSeparator, DecimalSeparator, String, Auto, "decimalSeparator", ZQDef(".")) \
  X(gfonDecimalPlaces, DecimalPlaces, Integer, Auto, "decimalPlaces", ZQDef(2))
ZQ_OPTION_ENUM_FROM(TIWZQJQGridColFormatOptionsNumberMember, 2, ZQ_GRID_FMT_NUMBER)

class TIWZQJQGridColFormatOptionsNumber : public TIWZQJQGridColFormatOptionsInteger {
  RTL_DECLARE_CLASS(TIWZQJQGridColFormatOptionsNumber, TIWZQJQGridColFormatOptionsInteger)
 public:
  using TIWZQJQGridColFormatOptionsInteger::TIWZQJQGridColFormatOptionsInteger;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_FMT_NUMBER)
};

#define ZQ_GRID_FMT_CURRENCY(X)                            \
  X(gfocPrefix, Prefix, String, Auto, "prefix", ZQDef("")) \
  X(gfocSuffix, Suffix, String, Auto, "suffix", ZQDef(""))
ZQ_OPTION_ENUM_FROM(TIWZQJQGridColFormatOptionsCurrencyMember, 4, ZQ_GRID_FMT_CURRENCY)

class TIWZQJQGridColFormatOptionsCurrency : public TIWZQJQGridColFormatOptionsNumber {
  RTL_DECLARE_CLASS(TIWZQJQGridColFormatOptionsCurrency, TIWZQJQGridColFormatOptionsNumber)
 public:
  using TIWZQJQGridColFormatOptionsNumber::TIWZQJQGridColFormatOptionsNumber;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_FMT_CURRENCY)
};

// ---------------------------------------------------------------------------
// Dates and times
// ---------------------------------------------------------------------------

#define ZQ_GRID_FMT_DATE(X)                                        \
  X(gfodSrcFormat, SrcFormat, String, Auto, "srcformat", ZQDef("")) \
  X(gfodNewFormat, NewFormat, String, Auto, "newformat", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQGridColFormatOptionsDateMember, ZQ_GRID_FMT_DATE)

/// The source format times and dates with times start with (a value, so
/// written).
extern const char* const ZQGridTimeSrcFormat;

/// jqGrid's date formatter: PHP-style source and display formats. The
/// display format can also be read and written in the server's own date
/// notation (`NewFormatDelphi`).
class TIWZQJQGridColFormatOptionsDate : public TIWZQJQGridColFormatOptions {
  RTL_DECLARE_CLASS(TIWZQJQGridColFormatOptionsDate, TIWZQJQGridColFormatOptions)
 public:
  using TIWZQJQGridColFormatOptions::TIWZQJQGridColFormatOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_FMT_DATE)
  /// "newformat" in the server's notation ("" while it is empty); the
  /// conversions' errors propagate.
  std::string GetNewFormatDelphi();
  /// "" clears "newformat".
  void SetNewFormatDelphi(const std::string& AValue);

 protected:
  using TConvert = std::string (*)(const std::string&);
  /// The conversions of the class's kind of format (dates here).
  virtual TConvert ToServerFormat();
  virtual TConvert ToBrowserFormat();
};

/// Times: the time conversions.
class TIWZQJQGridColFormatOptionsTime : public TIWZQJQGridColFormatOptionsDate {
  RTL_DECLARE_CLASS(TIWZQJQGridColFormatOptionsTime, TIWZQJQGridColFormatOptionsDate)
 public:
  using TIWZQJQGridColFormatOptionsDate::TIWZQJQGridColFormatOptionsDate;
  void AfterConstruction() override;

 protected:
  TConvert ToServerFormat() override { return PHPToDelphiTimeFmt; }
  TConvert ToBrowserFormat() override { return DelphiToPHPTimeFmt; }
};

/// Dates with times: the date-time conversions.
class TIWZQJQGridColFormatOptionsDateTime : public TIWZQJQGridColFormatOptionsDate {
  RTL_DECLARE_CLASS(TIWZQJQGridColFormatOptionsDateTime, TIWZQJQGridColFormatOptionsDate)
 public:
  using TIWZQJQGridColFormatOptionsDate::TIWZQJQGridColFormatOptionsDate;
  void AfterConstruction() override;

 protected:
  TConvert ToServerFormat() override { return PHPToDelphiDateTimeFmt; }
  TConvert ToBrowserFormat() override { return DelphiToPHPDateTimeFmt; }
};

// ---------------------------------------------------------------------------
// E-mail, select, links
// ---------------------------------------------------------------------------

class TIWZQJQGridColFormatOptionsEmail : public TIWZQJQGridColFormatOptions {
  RTL_DECLARE_CLASS(TIWZQJQGridColFormatOptionsEmail, TIWZQJQGridColFormatOptions)
 public:
  using TIWZQJQGridColFormatOptions::TIWZQJQGridColFormatOptions;
};

class TIWZQJQGridColFormatOptionsSelect : public TIWZQJQGridColFormatOptions {
  RTL_DECLARE_CLASS(TIWZQJQGridColFormatOptionsSelect, TIWZQJQGridColFormatOptions)
 public:
  using TIWZQJQGridColFormatOptions::TIWZQJQGridColFormatOptions;
};

#define ZQ_GRID_FMT_LINK(X) X(gfolTarget, Target, String, Auto, "target", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQGridColFormatOptionsLinkMember, ZQ_GRID_FMT_LINK)

class TIWZQJQGridColFormatOptionsLink : public TIWZQJQGridColFormatOptions {
  RTL_DECLARE_CLASS(TIWZQJQGridColFormatOptionsLink, TIWZQJQGridColFormatOptions)
 public:
  using TIWZQJQGridColFormatOptions::TIWZQJQGridColFormatOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_FMT_LINK)
};

// ---------------------------------------------------------------------------
// Get-data formatters
// ---------------------------------------------------------------------------

#define ZQ_GRID_FMT_GETDATA(X)                                                                      \
  X(gfogSendCellValue, SendCellValue, Boolean, Auto, "SendCellValue",                               \
    ZQDef(true).ServerOnly().Unchangeable())                                                        \
  X(gfogLoadType, LoadType, Enum(TIWZQJQGridColGetDataMethod), Auto, "LoadType",                    \
    ZQDef(zqdmLoadCompleted).Names({"Row", "Load"}).ServerOnly().Unchangeable())
ZQ_OPTION_ENUM(TIWZQJQGridColFormatGetDataMember, ZQ_GRID_FMT_GETDATA)

/// Base of the formatters whose cells the server fills: whether the cell
/// value goes with the request, and when the request is made.
class TIWZQJQGridColFormatGetData : public TIWZQJQGridColFormatOptions {
  RTL_DECLARE_CLASS(TIWZQJQGridColFormatGetData, TIWZQJQGridColFormatOptions)
 public:
  using TIWZQJQGridColFormatOptions::TIWZQJQGridColFormatOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_FMT_GETDATA)
};

#define ZQ_GRID_FMT_SHOWLINK(X)                                          \
  X(gfoslBaseLinkUrl, BaseLinkUrl, String, Auto, "baseLinkUrl", ZQDef("")) \
  X(gfoslShowAction, ShowAction, String, Auto, "showAction", ZQDef(""))    \
  X(gfoslTarget, Target, String, Auto, "target", ZQDef(""))                \
  X(gfoslAddParam, AddParam, String, Auto, "addParam", ZQDef(""))          \
  X(gfoslIdName, IdName, String, Auto, "idName", ZQDef(""))
ZQ_OPTION_ENUM_FROM(TIWZQJQGridColFormatOptionsShowLinkMember, 2, ZQ_GRID_FMT_SHOWLINK)

/// jqGrid's "showlink"; without a base URL and with the column's OnGetLink
/// the server gives each cell its address (the server link).
class TIWZQJQGridColFormatOptionsShowLink : public TIWZQJQGridColFormatGetData {
  RTL_DECLARE_CLASS(TIWZQJQGridColFormatOptionsShowLink, TIWZQJQGridColFormatGetData)
 public:
  using TIWZQJQGridColFormatGetData::TIWZQJQGridColFormatGetData;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_FMT_SHOWLINK)
};

// ---------------------------------------------------------------------------
// Check box
// ---------------------------------------------------------------------------

#define ZQ_GRID_FMT_CHECKBOX(X)                                                                       \
  X(gfocbDisabled, Disabled, Boolean, Auto, "disabled", ZQDef(true))                                  \
  X(gfocbShowInHeader, ShowInHeader, Boolean, Auto, "ShowInHeader", ZQDef(false).ServerOnly())        \
  X(gfocbHeaderChecked, HeaderChecked, Boolean, Setter, "HeaderChecked", ZQDef(false).ServerOnly())   \
  X(gfocbOnHeaderCheckClick, OnHeaderCheckClick, Func(TIWZQJSonFunc), Auto, "OnHeaderCheckClick",     \
    ZQDef().Args("checked").FixedScript(&TIWZQJQGridColFormatOptionsCheckBox::HeaderClickFixed).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQGridColFormatOptionsCheckBoxMember, ZQ_GRID_FMT_CHECKBOX)

/// jqGrid's "checkbox", with an optional check box in the column header
/// whose click reaches `OnHeaderCheckClick` (the browser sends "checked").
class TIWZQJQGridColFormatOptionsCheckBox : public TIWZQJQGridColFormatOptions {
  RTL_DECLARE_CLASS(TIWZQJQGridColFormatOptionsCheckBox, TIWZQJQGridColFormatOptions)
 public:
  using TIWZQJQGridColFormatOptions::TIWZQJQGridColFormatOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_FMT_CHECKBOX)
  /// Stores the value; during a callback the change (also to the same
  /// value) is queued as a setter of the column, which sets the header
  /// check box.
  void SetHeaderChecked(bool AValue);
  /// The row's hook: the header box's state and the click kept from the
  /// header cell, in front of the developer's script (while the header shows
  /// the box).
  static std::string HeaderClickFixed(TIWZQJSon* AOptions, bool& ABefore);
};

// ---------------------------------------------------------------------------
// Actions
// ---------------------------------------------------------------------------

#define ZQ_GRID_FMT_ACTIONS(X)                                                                    \
  X(gfoaKeys, Keys, Boolean, Auto, "keys", ZQDef(false))                                          \
  X(gfoaEditButton, EditButton, Boolean, Auto, "editbutton", ZQDef(true))                         \
  X(gfoaDelButton, DelButton, Boolean, Auto, "delbutton", ZQDef(true))                            \
  X(gfoaEditFormButton, EditFormButton, Boolean, Auto, "editformbutton", ZQDef(false))            \
  X(gfoaOnEdit, OnEdit, Func(TIWZQJSonFunc), Auto, "onEdit", ZQDef().Args("rowid"))               \
  X(gfoaOnSuccess, OnSuccess, Func(TIWZQJSonFunc), Auto, "onSuccess", ZQDef().Args("res"))        \
  X(gfoaOnAfterSave, OnAfterSave, Func(TIWZQJSonFunc), Auto, "afterSave", ZQDef().Args("rowid"))  \
  X(gfoaOnError, OnError, Func(TIWZQJSonFunc), Auto, "onError", ZQDef().Args("rowid,res,status")) \
  X(gfoaOnAfterRestore, OnAfterRestore, Func(TIWZQJSonFunc), Auto, "afterRestore",                \
    ZQDef().Args("rowid"))                                                                        \
  X(gfoaExtraParam, ExtraParam, DynObjList, Auto, "extraparam", ZQDef())                          \
  X(gfoaUrl, Url, String, Auto, "url", ZQDef(""))
ZQ_OPTION_ENUM(TIWZQJQGridColFormatOptionsActionsMember, ZQ_GRID_FMT_ACTIONS)

/// jqGrid's "actions": edit and delete buttons in each row.
class TIWZQJQGridColFormatOptionsActions : public TIWZQJQGridColFormatOptions {
  RTL_DECLARE_CLASS(TIWZQJQGridColFormatOptionsActions, TIWZQJQGridColFormatOptions)
 public:
  /// The two form members after the table's.
  enum : int { gfoaEditOptions = gfoaUrl + 1, gfoaDelOptions };
  using TIWZQJQGridColFormatOptions::TIWZQJQGridColFormatOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_FMT_ACTIONS)
  /// The edit form of the edit-form button ("editOptions").
  TIWZQJQGridNavEditFormOptions* GetEditOptions();
  void SetEditOptions(TIWZQJQGridNavEditFormOptions* AValue);
  /// The delete question of the delete button ("delOptions").
  TIWZQJQGridNavDelFormOptions* GetDelOptions();
  void SetDelOptions(TIWZQJQGridNavDelFormOptions* AValue);
};

// ---------------------------------------------------------------------------
// Pictures
// ---------------------------------------------------------------------------

/// The members the image and the static image share (at their own
/// positions: after the get-data members for the image, from 0 for the
/// static image).
#define ZQ_GRID_FMT_PICTURE(X)                                                                     \
  X(gfopHeight, Height, Integer, Auto, "Height", ZQDef(0).ServerOnly().Unchangeable())                 \
  X(gfopClick, OnClick, Func(TIWZQJSonFunc), Auto, "click",                                            \
    ZQDef().Args("").FixedScript(&TZQGridPictureParts::ClickFixedScript).ServerOnly())                 \
  X(gfopSelectRow, SelectRow, Boolean, Auto, "selectRow", ZQDef(false).ServerOnly())                   \
  X(gfopImageCssClass, ImageCssClass, String, Auto, "ImageCssClass", ZQDef("").ServerOnly())           \
  X(gfopMouseOver, OnMouseOver, Func(TIWZQJSonFunc), Auto, "mouseover",                                \
    ZQDef().Args("").FixedScript(&TZQGridPictureParts::PointerFixedScript).ServerOnly())               \
  X(gfopMouseOut, OnMouseOut, Func(TIWZQJSonFunc), Auto, "mouseout",                                   \
    ZQDef().Args("").FixedScript(&TZQGridPictureParts::PointerFixedScript).ServerOnly())

/// What the image and the static image format options hold beside their
/// members: the preview, the style of the picture, its alignment and the
/// address of the link around it.
class TZQGridPictureParts {
 public:
  explicit TZQGridPictureParts(TIWZQJQGridColFormatOptions* AOptions, const char* APreviewSuffix);
  ~TZQGridPictureParts();
  TZQGridPictureParts(const TZQGridPictureParts&) = delete;
  TZQGridPictureParts& operator=(const TZQGridPictureParts&) = delete;

  /// Created on first read, started on the column's "<name><suffix>" class.
  TIWZQJQImagePreviewOptions* GetPreviewOptions();
  void SetPreviewOptions(TIWZQJQImagePreviewOptions* AValue);
  bool HasPreviewOptions() const { return FPreview != nullptr; }
  TIWZQJQImagePreviewOptions* PeekPreviewOptions() const { return FPreview; }
  /// Whether the preview exists and is enabled.
  bool GetPreviewEnabled() const;
  /// The preview's class on the pictures: column name + suffix.
  std::string GetPreviewClass() const;
  /// The column was renamed: the preview follows the new class.
  void ColumnRenamed();
  TIWZQStyle* GetImageStyle();
  void SetImageStyle(TIWZQStyle* AValue);
  bool HasImageStyle() const { return FStyle != nullptr; }
  /// The style's raw text ("" without a style).
  std::string GetRawStyle() const;
  vcl::TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(vcl::TAlignment AValue) { FAlignment = AValue; }
  const std::string& GetHRef() const { return FHRef; }
  void SetHRef(const std::string& AValue) { FHRef = AValue; }
  bool IsHRefStored() const;
  /// The rows' hooks of the picture format options (the image's and the
  /// static image's): the fixed start of the click and mouse functions, the
  /// row and the cell value of the cell, the row selected first for a click
  /// when the options ask.
  static std::string ClickFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  static std::string PointerFixedScript(TIWZQJSon* AOptions, bool& ABefore);
  void Assign(const TZQGridPictureParts& ASource);

 private:
  TIWZQJQGridColFormatOptions* FOptions;
  const char* FSuffix;
  TIWZQJQImagePreviewOptions* FPreview = nullptr;
  std::unique_ptr<TIWZQStyle> FStyle;
  vcl::TAlignment FAlignment = vcl::taLeftJustify;
  std::string FHRef;
};

/// "javascript:void(0)": the address of a clickable picture or link.
extern const char* const ZQGridVoidHRef;

/// The image formatter: a picture per cell, chosen by the server (the
/// column's OnGetImage, the provider or the image list).
class TIWZQJQGridColFormatOptionsImage : public TIWZQJQGridColFormatGetData {
  RTL_DECLARE_CLASS(TIWZQJQGridColFormatOptionsImage, TIWZQJQGridColFormatGetData)
 public:
  ZQ_OPTION_ENUM_FROM(TMember, 2, ZQ_GRID_FMT_PICTURE)
  TIWZQJQGridColFormatOptionsImage(rtl::TPersistent* AOwner, const std::string& APropName);
  ~TIWZQJQGridColFormatOptionsImage() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_FMT_PICTURE)
  TZQGridPictureParts& GetParts() { return FParts; }
  /// The image list (self-clearing: freeing the list clears it).
  vcl::TCustomImageList* GetImages() const;
  void SetImages(vcl::TCustomImageList* AValue);
  void Assign(rtl::TPersistent* Source) override;

 private:
  TZQGridPictureParts FParts;
  TIWZQComponentRef FImages;
};

/// The static image formatter: one picture for every cell.
class TIWZQJQGridColFormatOptionsStaticImage : public TIWZQJQGridColFormatOptions {
  RTL_DECLARE_CLASS(TIWZQJQGridColFormatOptionsStaticImage, TIWZQJQGridColFormatOptions)
 public:
  ZQ_OPTION_ENUM(TMember, ZQ_GRID_FMT_PICTURE)
  TIWZQJQGridColFormatOptionsStaticImage(rtl::TPersistent* AOwner, const std::string& APropName);
  ~TIWZQJQGridColFormatOptionsStaticImage() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_FMT_PICTURE)
  TZQGridPictureParts& GetParts() { return FParts; }
  /// Created on first read, rendered as "StaticImage".
  TIWZQPictureEx* GetPicture();
  void SetPicture(TIWZQPictureEx* AValue);
  bool HasPicture() const { return FPicture != nullptr; }
  /// The picture's image list.
  vcl::TCustomImageList* GetImages() const;
  void SetImages(vcl::TCustomImageList* AValue);
  void Assign(rtl::TPersistent* Source) override;

 private:
  TZQGridPictureParts FParts;
  std::unique_ptr<TIWZQPictureEx> FPicture;
};

// ---------------------------------------------------------------------------
// Link with a click handler
// ---------------------------------------------------------------------------

#define ZQ_GRID_FMT_LINKCLICK(X)                                                     \
  X(gfolcSelectRow, SelectRow, Boolean, Auto, "selectRow", ZQDef(false).ServerOnly()) \
  X(gfolcClick, OnClick, Func(TIWZQJSonFunc), Auto, "click",                          \
    ZQDef().Args("rowid,cellvalue").FixedScript(&TIWZQJQGridColFormatOptionsLinkClick::ClickFixed).ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQGridColFormatOptionsLinkClickMember, ZQ_GRID_FMT_LINKCLICK)

/// A link in each cell whose click runs `OnClick` with the row id and the
/// cell value.
class TIWZQJQGridColFormatOptionsLinkClick : public TIWZQJQGridColFormatOptions {
  RTL_DECLARE_CLASS(TIWZQJQGridColFormatOptionsLinkClick, TIWZQJQGridColFormatOptions)
 public:
  using TIWZQJQGridColFormatOptions::TIWZQJQGridColFormatOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_FMT_LINKCLICK)
  const std::string& GetHRef() const { return FHRef; }
  void SetHRef(const std::string& AValue) { FHRef = AValue; }
  bool IsHRefStored() const;
  /// The row's hook: the row and the cell value of the cell (the row
  /// selected first when asked) in front of the developer's script.
  static std::string ClickFixed(TIWZQJSon* AOptions, bool& ABefore);
  void Assign(rtl::TPersistent* Source) override;

 private:
  std::string FHRef{ZQGridVoidHRef};
};

// ---------------------------------------------------------------------------
// Cell controls
// ---------------------------------------------------------------------------

/// The cell controls of a control column, one per row, sorted by their
/// component names; the list owns them. A cell control freed elsewhere (by
/// its owner) leaves the list.
class TIWZQJQGridColControls : public TZQSortedObjectList {
 public:
  TIWZQJQGridColControls();
  ~TIWZQJQGridColControls() override;
  /// Adds a cell control (watched for its freeing); its position.
  int AddControl(vcl::TControl* AControl);
  vcl::TControl* GetItem(int AIndex) const;
  vcl::TControl* GetItemByName(const std::string& AName);

  // --- cells of a column filled row by row, one per row id ---------------------------
  /// The cell that serves the row id (null when none does); it counts as
  /// served now.
  vcl::TControl* FindRowCell(const std::string& ARowId);
  /// The cell served longest ago (null without any).
  vcl::TControl* OldestRowCell() const;
  /// The cell (one of the list's) serves the row id from now on, under the
  /// row number of its name.
  void SetRowCell(vcl::TControl* ACell, const std::string& ARowId, int ARow);
  /// The row number of a cell's name (-1 for a cell that serves no row id).
  int RowOfCell(vcl::TControl* ACell) const;
  /// The row id a cell (one of the list's) serves ("" for none): the row an
  /// event of a control in the cell is about.
  std::string RowIdOfCell(vcl::TControl* ACell) const;
  /// The lowest row number no cell of the list is named with.
  int FreeRowNumber() const;

 protected:
  rtl::Variant KeyOf(rtl::TObject* AObject) override;

 private:
  class TWatch;
  struct TRowCell {
    std::string RowId;
    int Row = 0;
    unsigned long long Served = 0;
  };
  std::unique_ptr<TWatch> FWatch;
  std::map<rtl::TObject*, TRowCell> FRowCells;
  unsigned long long FServeCount = 0;
};

#define ZQ_GRID_FMT_CONTROL(X)                                                                        \
  X(gfoctPosition, Position, Enum(TIWZQJQPositionOptionsPos), Auto, "Position",                       \
    ZQDef(jqpoCenterCenter).Names(ZQPositionArray()).ServerOnly())                  \
  X(gfoctCreateCellsOnRender, CreateCellsOnRender, Boolean, Auto, "CreateCellsOnRender",              \
    ZQDef(false).ServerOnly())
ZQ_OPTION_ENUM_FROM(TIWZQJQGridColFormatOptionsControlMember, 2, ZQ_GRID_FMT_CONTROL)

/// A copy of a template control in each cell.
class TIWZQJQGridColFormatOptionsControl : public TIWZQJQGridColFormatGetData {
  RTL_DECLARE_CLASS(TIWZQJQGridColFormatOptionsControl, TIWZQJQGridColFormatGetData)
 public:
  using TIWZQJQGridColFormatGetData::TIWZQJQGridColFormatGetData;
  ~TIWZQJQGridColFormatOptionsControl() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_FMT_CONTROL)
  /// The template (self-clearing: freeing it clears the reference).
  vcl::TControl* GetControlTemplate() const;
  /// Takes null, a web control or a web region, else raises EIWZQJQGrid
  /// and keeps the old template. A new template frees the cell controls.
  void SetControlTemplate(vcl::TControl* AValue);
  vcl::TAlign GetControlAlign() const { return FControlAlign; }
  void SetControlAlign(vcl::TAlign AValue) { FControlAlign = AValue; }
  /// The cell controls, made on first read.
  TIWZQJQGridColControls* GetControls();
  bool HasControls() const { return FControls != nullptr; }
  void FreeControls() { FControls.reset(); }
  void Assign(rtl::TPersistent* Source) override;

 private:
  TIWZQComponentRef FTemplate;
  vcl::TAlign FControlAlign = vcl::alNone;
  std::unique_ptr<TIWZQJQGridColControls> FControls;
};

// ---------------------------------------------------------------------------
// Developer function
// ---------------------------------------------------------------------------

#define ZQ_GRID_FMT_FUNCTION(X)                          \
  X(gfofFn, Fn, Func(TIWZQJSonFunc), Auto, "fn",         \
    ZQDef().Args("cellvalue,options,rowObject").ServerOnly())
ZQ_OPTION_ENUM(TIWZQJQGridColFormatOptionsFunctionMember, ZQ_GRID_FMT_FUNCTION)

/// The developer's own formatter function.
class TIWZQJQGridColFormatOptionsFunction : public TIWZQJQGridColFormatOptions {
  RTL_DECLARE_CLASS(TIWZQJQGridColFormatOptionsFunction, TIWZQJQGridColFormatOptions)
 public:
  using TIWZQJQGridColFormatOptions::TIWZQJQGridColFormatOptions;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_FMT_FUNCTION)
};

// ---------------------------------------------------------------------------
// The formatter scripts
// ---------------------------------------------------------------------------

/// What the formatter scripts name of the column and its grid.
struct TZQGridFormatterEnv {
  std::string ColName;      ///< the column's "name"
  std::string GridJQuery;   ///< the grid's jQuery expression ($("#G_JQ"))
  std::string IWCLName;     ///< the grid's IWCL name
  std::string RowCallback;  ///< the per-row column-data callback ("G.DoGetColDataAfterRow")
  std::string BlankUrl;     ///< the transparent picture
  bool Design = false;      ///< the grid is in design mode
  bool ImageSource = false; ///< OnGetImage (or OnGetImageEx) is assigned, or the grid has a provider
  bool LinkEvent = false;   ///< the column's OnGetLink is assigned
  /// Called when the scripts need the JSON script on the page.
  std::function<void()> NeedsJSON;
};

/// The formatter function of a column whose formatter writes one (image,
/// server link, link with click, static image, control, function), as raw
/// script; "" when the formatter writes none. `AHandled` tells whether the
/// formatter is one of those (else the predefined name is written).
std::string ZQGridFormatterFunction(TIWZQJQGridColFormatter AFormatter, TIWZQJQGridColFormatOptions* AOptions,
                                    const TZQGridFormatterEnv& AEnv, bool& AHandled);
/// The fixed part of the column's "unformat" ("" for none).
std::string ZQGridUnformatScript(TIWZQJQGridColFormatter AFormatter, TIWZQJQGridColFormatOptions* AOptions,
                                 const TZQGridFormatterEnv& AEnv);
/// The setter of a column's header check box when its "HeaderChecked" is
/// among the changed members (which it then leaves), else nothing.
void ZQGridWriteHeaderCheck(TZQWidgetOps& AOps, TIWZQJQGridCol* ACol, TIWZQResponseMemberList* AMembers);
/// Whether a column is a static image with a picture source and an enabled
/// preview.
bool ZQGridIsStaticImageColWithPreview(TIWZQJQGridCol* ACol);
/// The indexes of those columns of a column list, ascending.
std::vector<int> ZQGridStaticImageColsWithPreview(TIWZQJQGridColModel* AModel);
/// The image preview plugin's file when a picture column of the list has an
/// enabled preview, else "".
std::string ZQGridPreviewScriptFile(TIWZQJQGridColModel* AModel);
/// The preview starts of those columns, one line each (the grid's
/// "gridComplete" runs them once the rows are drawn).
std::vector<std::string> ZQGridStaticImagePreviewScripts(TIWZQJQGridColModel* AModel);
/// The column was renamed: the previews of its pictures follow the name.
void ZQGridFormatColumnRenamed(TIWZQJQGridCol* ACol);
/// The environment of a column's formatter scripts, from its grid.
TZQGridFormatterEnv ZQGridFormatterEnvOf(TIWZQJQGridCol* ACol);

}  // namespace zq
