// The one translation unit of each deliverable library of its own: it lets a
// library build while its layers have no code yet, and it leaves the
// library's name in the binary for `strings`/`what`.
namespace {
[[maybe_unused]] __attribute__((used)) const char kLibraryName[] = "@(#)" ZQ_LIBRARY_NAME;
}  // namespace
