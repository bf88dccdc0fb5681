// The grid's readers: where the browser finds the rows, the page counts, the
// cells and the row ids in the data replies (jqGrid "jsonReader" and
// "xmlReader", each with the reader of its sub-grid rows).
//
// The defaults of both readers are the plugin's own, and they describe the
// replies of the grid's providers: a "rows" root holding "page", "total" and
// "records", one "row" per row with its id in the attribute "id", one "cell"
// per column and the footer values under "userdata". An unchanged reader
// writes nothing. A developer who changes a member answers the requests in
// the form the changed reader describes (own provider events).
#pragma once

#include <string>

#include "core/framework/options/IWZQJQJSon.h"
#include "core/framework/options/IWZQJQOptionTable.h"

namespace zq {

/// The members of TIWZQJQSubGridReader.
#define ZQ_SUBGRID_READER(X)                                            \
  X(sgrRoot, Root, String, Auto, "root", ZQDef("rows"))                 \
  X(sgrRepeatItems, RepeatItems, Boolean, Auto, "repeatitems", ZQDef(true)) \
  X(sgrCell, Cell, String, Auto, "cell", ZQDef("cell"))
ZQ_OPTION_ENUM(TIWZQJQSubGridReaderMember, ZQ_SUBGRID_READER)

/// Where the browser finds the rows of a sub-grid reply.
class TIWZQJQSubGridReader : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQSubGridReader, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SUBGRID_READER)
};

/// The sub-grid reader of JSON replies.
class TIWZQJQSubGridJsonReader : public TIWZQJQSubGridReader {
  RTL_DECLARE_CLASS(TIWZQJQSubGridJsonReader, TIWZQJQSubGridReader)
 public:
  using TIWZQJQSubGridReader::TIWZQJQSubGridReader;
};

/// The members TIWZQJQSubGridXmlReader adds.
#define ZQ_SUBGRID_XML_READER(X) X(sgxrRow, Row, String, Auto, "row", ZQDef("row"))
ZQ_OPTION_ENUM_FROM(TIWZQJQSubGridXmlReaderMember, sgrCell + 1, ZQ_SUBGRID_XML_READER)

/// The sub-grid reader of XML replies: names the row element too.
class TIWZQJQSubGridXmlReader : public TIWZQJQSubGridReader {
  RTL_DECLARE_CLASS(TIWZQJQSubGridXmlReader, TIWZQJQSubGridReader)
 public:
  using TIWZQJQSubGridReader::TIWZQJQSubGridReader;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_SUBGRID_XML_READER)
};

/// The members of TIWZQJQGridReader. The defaults of "page", "total" and
/// "records" and the class of "subgrid" are each reader's own; those four are
/// published by the two readers.
#define ZQ_GRID_READER(X)                                                                  \
  X(grRow, Row, String, Auto, "row", ZQDef("row"))                                         \
  X(grRoot, Root, String, Auto, "root", ZQDef("rows"))                                     \
  X(grPage, Page, String, Custom, "page", ZQDef(DefaultPage()))                            \
  X(grTotal, Total, String, Custom, "total", ZQDef(DefaultTotal()))                        \
  X(grSubGrid, SubGrid, Obj(TIWZQJQSubGridReader), Custom, "subgrid", ZQDef().Dynamic())   \
  X(grCell, Cell, String, Auto, "cell", ZQDef("cell"))                                     \
  X(grRecords, Records, String, Custom, "records", ZQDef(DefaultRecords()))                \
  X(grId, Id, String, Auto, "id", ZQDef("[id]"))                                           \
  X(grUserData, UserData, String, Auto, "userdata", ZQDef("userdata"))                     \
  X(grRepeatItems, RepeatItems, Boolean, Auto, "repeatitems", ZQDef(true))
ZQ_OPTION_ENUM(TIWZQJQGridReaderMember, ZQ_GRID_READER)

/// Base of the two readers (the row and page members of jqGrid's readers).
class TIWZQJQGridReader : public TIWZQJSon {
  RTL_DECLARE_CLASS(TIWZQJQGridReader, TIWZQJSon)
 public:
  using TIWZQJSon::TIWZQJSon;
  void AfterConstruction() override;
  void AddMembers() override;
  ZQ_OPTION_ACCESSORS(ZQ_GRID_READER)
  void SetPage(const std::string& AValue) { SetStringValue(grPage, AValue); }
  void SetTotal(const std::string& AValue) { SetStringValue(grTotal, AValue); }
  void SetRecords(const std::string& AValue) { SetStringValue(grRecords, AValue); }
  void SetSubGrid(TIWZQJQSubGridReader* AValue) { SetObjValue(grSubGrid, AValue); }
  /// The class of the sub-grid reader.
  virtual const rtl::TClassInfo* GetSubGridReaderClass() const { return TIWZQJQSubGridReader::StaticClass(); }

 protected:
  virtual std::string DefaultPage() const { return {}; }
  virtual std::string DefaultTotal() const { return {}; }
  virtual std::string DefaultRecords() const { return {}; }
};

/// jqGrid's "jsonReader".
class TIWZQJQGridJsonReader : public TIWZQJQGridReader {
  RTL_DECLARE_CLASS(TIWZQJQGridJsonReader, TIWZQJQGridReader)
 public:
  using TIWZQJQGridReader::TIWZQJQGridReader;
  const rtl::TClassInfo* GetSubGridReaderClass() const override { return TIWZQJQSubGridJsonReader::StaticClass(); }
  TIWZQJQSubGridJsonReader* GetSubGrid() {
    return rtl::As<TIWZQJQSubGridJsonReader>(TIWZQJQGridReader::GetSubGrid());
  }

 protected:
  std::string DefaultPage() const override { return "page"; }
  std::string DefaultTotal() const override { return "total"; }
  std::string DefaultRecords() const override { return "records"; }
};

/// jqGrid's "xmlReader".
class TIWZQJQGridXmlReader : public TIWZQJQGridReader {
  RTL_DECLARE_CLASS(TIWZQJQGridXmlReader, TIWZQJQGridReader)
 public:
  using TIWZQJQGridReader::TIWZQJQGridReader;
  const rtl::TClassInfo* GetSubGridReaderClass() const override { return TIWZQJQSubGridXmlReader::StaticClass(); }
  TIWZQJQSubGridXmlReader* GetSubGrid() {
    return rtl::As<TIWZQJQSubGridXmlReader>(TIWZQJQGridReader::GetSubGrid());
  }

 protected:
  std::string DefaultPage() const override { return "rows>page"; }
  std::string DefaultTotal() const override { return "rows>total"; }
  std::string DefaultRecords() const override { return "rows>records"; }
};

}  // namespace zq
