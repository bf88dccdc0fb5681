// Queries of the showcase's pages: a page keeps the queries it binds its
// controls to and frees them with itself.
#pragma once

#include <memory>
#include <string>

#include "demo/DemoPages.h"
#include "platform/db/SQLiteDataSet.h"

namespace zq::demo {

/// Frees a component that has no owner.
struct TFreeObject {
  void operator()(rtl::TObject* AObject) const {
    if (AObject) AObject->Free();
  }
};

/// A query a page owns.
using TDemoQuery = std::unique_ptr<db::TSQLiteQuery, TFreeObject>;

/// A query on `ASql` over `AConnection` (the sample database, read only, when
/// null), opened unless `AOpen` is false.
inline TDemoQuery DemoQuery(std::shared_ptr<db::TSQLiteConnection> AConnection, const std::string& ASql,
                            bool AOpen = true) {
  TDemoQuery q(rtl::Create<db::TSQLiteQuery>(static_cast<rtl::TComponent*>(nullptr)));
  q->SetConnection(AConnection ? std::move(AConnection) : db::TSQLiteConnection::Open(SampleDatabasePath(), true));
  q->SetSQL(ASql);
  if (AOpen) q->Open();
  return q;
}

}  // namespace zq::demo
