// Fuzz target of the readers of a request's fields: the target's path and
// query, the cookie header, a URL-encoded form body, the percent decoding
// under them, the field look-ups, and the callback's parameter list built
// from the query and form fields.
// Oracle: decoding undoes encoding; fields written back URL-encoded read
// back the same; every field is found by its name as the first of its name;
// the callback's parameters are the fields as "name=value", in order, less
// the request token.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/classes/StringList.h"
#include "platform/web/IWHTTPRequest.h"
#include "platform/web/IWPageDispatcher.h"
#include "platform/web/IWRequestToken.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "request fields fuzz oracle: %s\n--- text:\n%s\n", what, text.c_str());
  std::abort();
}

std::string Encode(const iw::THttpFields& AFields) {
  std::string s;
  for (const auto& [n, v] : AFields.Items()) s += (s.empty() ? "" : "&") + iw::HTTPEncode(n) + "=" + iw::HTTPEncode(v);
  return s;
}

void CheckFields(const iw::THttpFields& AFields, const std::string& AText) {
  // Written back and read again: the same fields, empty names aside (an
  // empty pair is skipped on reading, "=v" is not).
  iw::THttpFields again;
  again.AddUrlEncoded(Encode(AFields));
  if (again.Items() != AFields.Items()) Fail("fields written back read differently", AText);
  for (int i = 0; i < AFields.Count(); ++i) {
    const int first = AFields.IndexOfName(AFields.Names(i));
    if (first < 0 || first > i) Fail("a field is not found by its name", AText);
    if (AFields.Values(AFields.Names(i)) != AFields.ValueFromIndex(first)) Fail("a value is not its name's", AText);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string target = in.ConsumeRandomLengthString(1024);
  const std::string cookies = in.ConsumeRandomLengthString(1024);
  const std::string form = in.ConsumeRemainingBytesAsString();

  // Percent coding alone.
  for (const std::string* t : {&target, &cookies, &form}) {
    if (iw::HTTPDecode(iw::HTTPEncode(*t)) != *t) Fail("decoding does not undo encoding", *t);
    if (iw::HTTPDecode(iw::HTTPEncode(*t), false) != *t) Fail("decoding (plus kept) does not undo encoding", *t);
  }

  iw::THttpRequest request;
  request.SetMethod("POST");
  request.SetTarget(target);
  request.AddHeader("Cookie", cookies);
  request.AddHeader("Content-Type", "application/x-www-form-urlencoded");
  request.GetContentFields().AddUrlEncoded(form);
  if (request.GetPath().empty()) Fail("an empty path", target);
  CheckFields(request.GetQueryFields(), target);
  CheckFields(request.GetContentFields(), form);
  for (const auto& [n, v] : request.GetCookieFields().Items())
    if (request.GetCookieFields().IndexOfName(n) < 0) Fail("a cookie is not found by its name", cookies);

  rtl::TStringList params;
  iw::BuildCallbackParams(request, params);
  std::vector<std::string> expected;
  for (const iw::THttpFields* f : {&request.GetQueryFields(), &request.GetContentFields()})
    for (const auto& [n, v] : f->Items())
      if (n != iw::IW_TOKEN_FIELD) expected.push_back(n + "=" + v);
  if (params.ToStringArray() != expected) Fail("the callback's parameters differ from the fields", target + "\n" + form);
  // The parameter readers of the handlers: by name, the first of its name.
  for (int i = 0; i < params.GetCount(); ++i) params.GetValues(params.GetNames(i));
  return 0;
}
