// A stand-in for the IDE's help registration utility that records how it was
// started: one line per argument, its own path first.
#include <csignal>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (const char* record = std::getenv("ZQ_STUB_RECORD")) {
    if (std::FILE* f = std::fopen(record, "w")) {
      for (int i = 0; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
      std::fclose(f);
    }
  }
  if (const char* say = std::getenv("ZQ_STUB_SAY")) std::fputs(say, stdout);
  std::fflush(stdout);
  if (const char* sig = std::getenv("ZQ_STUB_SIGNAL")) std::raise(std::atoi(sig));
  const char* code = std::getenv("ZQ_STUB_EXIT");
  return code ? std::atoi(code) : 0;
}
