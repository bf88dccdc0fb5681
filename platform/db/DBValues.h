// Value helpers shared by the data set and its SQLite source: the text form
// dates take in the database, and the filter's view of a stored value.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/FieldTypes.h"
#include "platform/db/FilterExpression.h"
#include "platform/rtl/Variants.h"

namespace db {

/// ISO text of a date-time as SQLite's date functions read it: "YYYY-MM-DD"
/// for ftDate, "HH:MM:SS" for ftTime, both for the others; milliseconds
/// only when present (".mmm").
std::string IsoDateTimeText(rtl::TDateTime value, TFieldType type);

/// Reads an ISO date, time or date-time; false for other text.
bool ParseIsoDateTime(std::string_view text, rtl::TDateTime& value);

/// The filter's view of a stored (canonical) field value.
TFilterValue FilterValueOf(const rtl::Variant& stored, TFieldType type);

}  // namespace db
