// The language server's diagnostics latency: the time from a change sent to
// the server to the diagnostics of the changed file received back, over
// many edits of a train file (each adds or takes away a blank at the end of
// one line, so every check does the whole work and finds the same result).
// Usage: lsp_latency DIR LINE_FILE TRAIN_FILE EDITS; prints the median,
// the 90th percentile and the worst, in milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/lsp_client.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string read_all(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Windows-1252 bytes as the editor would send them: in UTF-8.
std::string utf8_of(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // Close enough for timing: the high half read as Latin-1.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The text with a blank added at the end of its n-th line, or not.
std::string edited(const std::string& text, size_t n, bool blank) {
  if (!blank) return text;
  size_t at = 0;
  for (size_t i = 0; i <= n; ++i) {
    size_t next = text.find("\r\n", at);
    if (next == std::string::npos) return text + " ";
    if (i == n) return text.substr(0, next) + " " + text.substr(next);
    at = next + 2;
  }
  return text;
}

// A file: URI as editors spell it: the blanks of the built-in route's name
// percent-encoded.
std::string uri_of(const std::filesystem::path& file) {
  std::string uri = "file://";
  for (char c : file.string()) uri += c == ' ' ? std::string("%20") : std::string(1, c);
  return uri;
}

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  size_t i = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[i];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: lsp_latency DIR LINE_FILE TRAIN_FILE EDITS\n");
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::filesystem::path train = dir / argv[3];
  int edits = std::stoi(argv[4]);
  std::string uri = uri_of(train);
  std::string text = utf8_of(read_all(train));
  size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));

  sc::LspClient client(std::chrono::seconds(30));
  client.initialize();
  client.notify(
      "textDocument/didOpen",
      {{"textDocument",
        {{"uri", uri}, {"languageId", "scenario-train"}, {"version", 1}, {"text", text}}}});
  std::string line_uri = uri_of(dir / argv[2]);
  // Every change publishes both files' diagnostics; the time is taken when
  // the changed file's arrive.
  Clock::time_point train_done;
  auto wait_for_both = [&]() {
    bool train_seen = false;
    bool line_seen = false;
    while (!train_seen || !line_seen) {
      std::optional<nlohmann::json> published =
          client.wait_notification("textDocument/publishDiagnostics");
      if (!published) return false;
      if ((*published)["params"]["uri"] == uri) {
        train_done = Clock::now();
        train_seen = true;
      }
      if ((*published)["params"]["uri"] == line_uri) line_seen = true;
    }
    return true;
  };
  if (!wait_for_both()) {
    std::fprintf(stderr, "lsp_latency: no diagnostics after opening\n");
    return 1;
  }
  std::vector<double> ms;
  for (int i = 0; i < edits; ++i) {
    std::string changed = edited(text, static_cast<size_t>(i) % lines, i % 2 == 0);
    Clock::time_point start = Clock::now();
    client.notify("textDocument/didChange",
                  {{"textDocument", {{"uri", uri}, {"version", i + 2}}},
                   {"contentChanges", nlohmann::json::array({{{"text", changed}}})}});
    if (!wait_for_both()) {
      std::fprintf(stderr, "lsp_latency: no diagnostics after edit %d\n", i);
      return 1;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(train_done - start).count());
  }
  client.request("shutdown", nullptr);
  client.notify("exit", nullptr);
  client.finish();
  std::printf("%d edits: median %.2f ms, 90th percentile %.2f ms, worst %.2f ms\n", edits,
              percentile(ms, 0.5), percentile(ms, 0.9), percentile(ms, 1.0));
  return 0;
}
