/*
 * Registers the reader classes and builds their member lists from the option tables, inherited
 * members first. What differs between JSON and XML is left to the two concrete grid readers, which
 * supply it through virtual methods and publish it themselves.
 */
#include "components/grid/IWZQJQGridReaders.h"

namespace zq {

RTL_DEFINE_CLASS(TIWZQJQSubGridReader, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_SUBGRID_READER); }

void TIWZQJQSubGridReader::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_SUBGRID_READER);
}

RTL_DEFINE_CLASS(TIWZQJQSubGridJsonReader, "IWZQJQGrid") {}

RTL_DEFINE_CLASS(TIWZQJQSubGridXmlReader, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_SUBGRID_XML_READER); }

void TIWZQJQSubGridXmlReader::AddMembers() {
  TIWZQJQSubGridReader::AddMembers();
  // This table's numbering continues at sgrCell + 1, so the three inherited members have to be
  // added before it.
  ZQ_OPTION_MEMBERS(ZQ_SUBGRID_XML_READER);
}

RTL_DEFINE_CLASS(TIWZQJQGridReader, "IWZQJQGrid") { ZQ_OPTION_PUBLISH(c, ZQ_GRID_READER); }

void TIWZQJQGridReader::AddMembers() {
  TIWZQJSon::AddMembers();
  ZQ_OPTION_MEMBERS(ZQ_GRID_READER);
}

void TIWZQJQGridReader::AfterConstruction() {
  TIWZQJSon::AfterConstruction();
  // The sub-grid reader is of the reader's own kind.
  auto* member = static_cast<TZQJSonObjMember*>(GetClassData()->GetMember(grSubGrid));
  // The virtual call picks the class, which must match the cast in that reader's GetSubGrid.
  GetInstList()->AddObj(member)->SetObjClass(GetSubGridReaderClass());
}

namespace {
/// The members whose default each reader gives, published by the reader.
template <class TReader, class TSubGrid>
void PublishReaderMembers(rtl::TClassBuilder<TReader>& c) {
  // The default depends on the reader: "page" for JSON, "rows>page" for XML.
  PublishString(c, "Page", grPage);
  PublishString(c, "Total", grTotal);
  PublishObj<TSubGrid>(c, "SubGrid", grSubGrid);
  PublishString(c, "Records", grRecords);
}
}  // namespace

RTL_DEFINE_CLASS(TIWZQJQGridJsonReader, "IWZQJQGrid") {
  PublishReaderMembers<TIWZQJQGridJsonReader, TIWZQJQSubGridJsonReader>(c);
}

RTL_DEFINE_CLASS(TIWZQJQGridXmlReader, "IWZQJQGrid") {
  PublishReaderMembers<TIWZQJQGridXmlReader, TIWZQJQSubGridXmlReader>(c);
}

}  // namespace zq
