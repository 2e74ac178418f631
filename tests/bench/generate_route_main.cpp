// generate_route LENGTH SEED DIR: writes a generated route's two sources into
// DIR as GENERATA_linea.txt and GENERATA_1-.txt, ready for
// `scenario-compiler compile`.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "plain_write.h"
#include "support/route_generator.h"

namespace {

template <typename T>
bool parse(const char* text, T& value) {
  const char* end = text + std::strlen(text);
  auto [p, ec] = std::from_chars(text, end, value);
  return ec == std::errc() && p == end;
}

bool write_text(const std::string& path, const std::string& text) {
  if (sc::write_plain_file(path.c_str(), text.data(), text.size())) return true;
  std::perror(path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  int32_t length = 0;
  uint32_t seed = 0;
  if (argc != 4 || !parse(argv[1], length) || !parse(argv[2], seed) || length < 0 ||
      length > 1000000) {
    std::fprintf(stderr, "usage: generate_route LENGTH SEED DIR  (LENGTH 0 to 1000000 m)\n");
    return 2;
  }
  sc::GeneratedRoute route = sc::generate_route(length, seed);
  std::string dir = argv[3];
  bool ok = write_text(dir + "/GENERATA_linea.txt", route.line) &&
            write_text(dir + "/GENERATA_1-.txt", route.train);
  return ok ? 0 : 1;
}
