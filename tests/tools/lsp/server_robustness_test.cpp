// The language server against a client that is hostile or broken: messages
// nested as deep as the size limit allows, framing that lies about lengths,
// and bursts of edits. It answers each with an error or a single check, and
// goes on answering.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/build_paths.h"
#include "support/lsp_client.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;

std::string uri_of(const fs::path& file) { return "file://" + file.string(); }

std::string request_body(int id, const std::string& method) {
  return Json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", Json::object()}}
      .dump();
}

// Every message up to the response to `id`, that response last; empty when
// it never came.
std::vector<Json> messages_until(LspClient& client, int id) {
  std::vector<Json> seen;
  while (std::optional<Json> message = client.next_message()) {
    seen.push_back(*message);
    if (message->value("id", Json()) == id && !message->contains("method")) return seen;
  }
  return {};
}

bool answered(LspClient& client, int id) {
  client.send_raw(lsp_frame(request_body(id, "workspace/teleport")));
  std::vector<Json> seen = messages_until(client, id);
  return !seen.empty() && seen.back()["error"]["code"] == kMethodNotFound;
}

TEST(ServerRobustness, NestingIsRefusedBeforeItIsBuiltAtAnyDepth) {
  struct Case {
    size_t depth;
    int code;  // the answer's error code
  };
  // 10,000 levels overflowed the stack of a sanitized build; a million is
  // as deep as 2 MB allows.
  const Case cases[] = {{100, kMethodNotFound},
                        {129, kInvalidRequest},
                        {10000, kInvalidRequest},
                        {1000000, kInvalidRequest}};
  for (bool initialized : {false, true}) {
    LspClient client;
    if (initialized) client.initialize();
    int id = 10;
    for (const Case& c : cases) {
      std::string nested = std::string(c.depth, '[') + std::string(c.depth, ']');
      // The id comes after the nesting: it is still found and echoed.
      client.send_raw(
          lsp_frame("{\"jsonrpc\":\"2.0\",\"method\":\"workspace/teleport\",\"params\":" + nested +
                    ",\"id\":" + std::to_string(++id) + "}"));
      std::vector<Json> seen = messages_until(client, id);
      ASSERT_FALSE(seen.empty()) << "no answer at depth " << c.depth;
      int expected = initialized || c.code == kInvalidRequest ? c.code : -32002;
      EXPECT_EQ(seen.back()["error"]["code"], expected) << "depth " << c.depth;
    }
    // A notification nests deep too: refused with no id, and the server lives.
    std::string nested = std::string(200000, '{');
    client.send_raw(lsp_frame("{\"jsonrpc\":\"2.0\",\"method\":\"x\",\"params\":" + nested));
    std::optional<Json> refused = client.next_message();
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["error"]["code"], kInvalidRequest);
    EXPECT_TRUE((*refused)["id"].is_null());
    if (initialized) {
      EXPECT_TRUE(answered(client, 99));
    }
    EXPECT_TRUE(client.running());
  }
}

TEST(ServerRobustness, FramingThatLiesIsPassedOverUpToTheNextHeader) {
  std::string whole = request_body(7, "shutdown");
  struct Case {
    const char* what;
    std::string bytes;  // sent just before a good request
    bool error;         // answered with a parse error
    bool logged;        // bytes outside any message are logged
  };
  const Case cases[] = {
      {"a length past the next header", "Content-Length: 400\r\n\r\n{\"jsonrpc\":", true, false},
      {"a length short of the body", "Content-Length: 10\r\n\r\n" + whole, true, true},
      {"a negative length", "Content-Length: -5\r\n\r\n" + whole, true, true},
      {"a length past any count", "Content-Length: 99999999999999999999999\r\n\r\n" + whole, true,
       true},
      {"a header without a length", "Content-Type: text\r\n\r\n" + whole, true, true},
      {"the rest of a body on the header's line", "\"}]}", false, true},
      {"a header line that never ends", "X-Note: " + std::string(20000, 'a'), true, true},
      {"a body that is not JSON, then a lower-case header",
       "Content-Length: 3\r\n\r\n{{{content-length: 2\r\n\r\n{}", true, false},
  };
  LspClient client;
  client.initialize();
  int id = 100;
  for (const Case& c : cases) {
    client.send_raw(c.bytes + lsp_frame(request_body(++id, "workspace/teleport")));
    std::vector<Json> seen = messages_until(client, id);
    ASSERT_FALSE(seen.empty()) << c.what << ": the request after it was never answered";
    EXPECT_EQ(seen.back()["error"]["code"], kMethodNotFound) << c.what;
    bool error = false;
    bool logged = false;
    for (const Json& m : seen) {
      if (m.contains("error") && m["id"].is_null()) {
        error = true;
        EXPECT_EQ(m["error"]["code"], kParseError) << c.what;
      }
      if (m.value("method", "") == "window/logMessage") {
        logged = true;
        EXPECT_NE(m["params"]["message"].get<std::string>().find("bytes"), std::string::npos);
      }
    }
    EXPECT_EQ(error, c.error) << c.what;
    EXPECT_EQ(logged, c.logged) << c.what;
  }
  EXPECT_TRUE(answered(client, 500));
}

TEST(ServerRobustness, ABurstOfEditsIsCheckedOnceAfterTheLast) {
  TempDir dir;
  fs::path line = dir.path() / "VALDORA_linea.txt";
  fs::path train = dir.path() / "VALDORA_7301-.txt";
  fs::path examples = fs::path(sc::source_dir()) / "examples";
  fs::copy_file(examples / line.filename(), line);
  fs::copy_file(examples / train.filename(), train);
  std::string text = dir.read(train.filename().string());

  LspClient client;
  client.initialize();
  client.notify(
      "textDocument/didOpen",
      {{"textDocument",
        {{"uri", uri_of(train)}, {"languageId", "plaintext"}, {"version", 1}, {"text", text}}}});
  // Checked once the input is quiet, without a request to ask for it.
  std::optional<Json> first = client.wait_notification("textDocument/publishDiagnostics");
  ASSERT_TRUE(first) << "an opened file was never checked";
  auto settle = [&] {
    // Whatever the edits before caused has come once this is answered.
    return client.request("textDocument/definition", {{"textDocument", {{"uri", uri_of(train)}}},
                                                      {"position", lsp_position(0, 0)}});
  };
  ASSERT_TRUE(settle());
  client.take_notifications();

  // Thirty edits sent at once, as fast typing gives them; the last breaks
  // the file's end.
  constexpr int kEdits = 30;
  std::string burst;
  for (int version = 2; version <= kEdits + 1; ++version) {
    std::string edited = text;
    edited.insert(edited.rfind("[fine]"), version == kEdits + 1 ? "rubbish\r\n" : "\r\n");
    burst += lsp_frame(Json{{"jsonrpc", "2.0"},
                            {"method", "textDocument/didChange"},
                            {"params",
                             {{"textDocument", {{"uri", uri_of(train)}, {"version", version}}},
                              {"contentChanges", Json::array({{{"text", edited}}})}}}}
                           .dump());
  }
  client.send_raw(burst);
  std::optional<Json> settled = client.wait_notification("textDocument/publishDiagnostics");
  ASSERT_TRUE(settled);
  ASSERT_TRUE(settle());
  std::vector<Json> all = {*settled};
  for (const Json& m : client.take_notifications()) all.push_back(m);
  int train_sets = 0;
  int line_sets = 0;
  for (const Json& m : all) {
    if (m.value("method", "") != "textDocument/publishDiagnostics") continue;
    if (m["params"]["uri"] == uri_of(train)) {
      ++train_sets;
      EXPECT_EQ(m["params"]["version"], kEdits + 1);
    }
    if (m["params"]["uri"] == uri_of(line)) ++line_sets;
  }
  EXPECT_EQ(train_sets, 1);
  EXPECT_EQ(line_sets, 1);
}

Json open_params(const fs::path& file, const std::string& text) {
  return {{"textDocument",
           {{"uri", uri_of(file)}, {"languageId", "plaintext"}, {"version", 1}, {"text", text}}}};
}

// The messages of the diagnostics published for `file` until a request
// sent now is answered (definition waits for every check before it).
std::vector<std::string> published_messages(LspClient& client, const fs::path& file,
                                            bool* any = nullptr) {
  client.request("textDocument/definition",
                 {{"textDocument", {{"uri", "file:///none"}}}, {"position", lsp_position(0, 0)}});
  std::vector<std::string> messages;
  if (any != nullptr) *any = false;
  for (const Json& m : client.take_notifications()) {
    if (m.value("method", "") != "textDocument/publishDiagnostics") continue;
    if (m["params"]["uri"] != uri_of(file)) continue;
    if (any != nullptr) *any = true;
    messages.clear();
    for (const Json& d : m["params"]["diagnostics"]) messages.push_back(d["message"]);
  }
  return messages;
}

TEST(ServerRobustness, FilesThatCannotBeReadOrAreGoneAreToldApart) {
  TempDir dir;
  fs::path examples = fs::path(sc::source_dir()) / "examples";
  fs::path line = dir.path() / "VALDORA_linea.txt";
  fs::path train = dir.path() / "VALDORA_7301-.txt";
  fs::path other = dir.path() / "VALDORA_7302-.txt";
  fs::copy_file(examples / train.filename(), train);
  std::string train_text = dir.read(train.filename().string());
  LspClient client;
  client.initialize();

  // The line file is a directory, then a pipe: the check says so, not only
  // that the line file is missing.
  fs::create_directory(line);
  client.notify("textDocument/didOpen", open_params(train, train_text));
  std::vector<std::string> told = published_messages(client, line);
  bool named = false;
  for (const std::string& m : told) named |= m.find("is not a regular file") != std::string::npos;
  EXPECT_TRUE(named) << Json(told);
  fs::remove(line);
  ASSERT_EQ(mkfifo(line.c_str(), 0600), 0);
  client.notify("textDocument/didSave", {{"textDocument", {{"uri", uri_of(train)}}}});
  told = published_messages(client, line);
  named = false;
  for (const std::string& m : told) named |= m.find("is not a regular file") != std::string::npos;
  EXPECT_TRUE(named) << Json(told);
  fs::remove(line);

  // A second train file with a warning of its own; once deleted, what the
  // editor showed for it is cleared.
  fs::copy_file(examples / line.filename(), line);
  {
    std::string broken = train_text;
    broken.insert(broken.rfind("[fine]"), "rubbish\r\n");
    dir.write(other.filename().string(), broken);
  }
  client.notify("textDocument/didSave", {{"textDocument", {{"uri", uri_of(train)}}}});
  EXPECT_FALSE(published_messages(client, other).empty());
  fs::remove(other);
  client.notify("workspace/didChangeWatchedFiles",
                {{"changes", Json::array({{{"uri", uri_of(other)}, {"type", 3}}})}});
  bool any = false;
  EXPECT_TRUE(published_messages(client, other, &any).empty());
  EXPECT_TRUE(any) << "the deleted file's diagnostics were not cleared";

  // Hover on the most negative position there is.
  std::string edited = train_text;
  size_t at = edited.find("segnale, ");
  ASSERT_NE(at, std::string::npos);
  size_t value = at + 9;
  edited.replace(value, edited.find(',', value) - value, "-9223372036854775808");
  client.notify("textDocument/didChange",
                {{"textDocument", {{"uri", uri_of(train)}, {"version", 2}}},
                 {"contentChanges", Json::array({{{"text", edited}}})}});
  int line_number = static_cast<int>(std::count(edited.begin(), edited.begin() + at, '\n'));
  std::optional<Json> hover =
      client.request("textDocument/hover", {{"textDocument", {{"uri", uri_of(train)}}},
                                            {"position", lsp_position(line_number, 12)}});
  ASSERT_TRUE(hover);
  std::string shown = (*hover)["result"]["contents"]["value"];
  // No route position has 19 digits (the loader refuses the item), so the
  // hover names the field and gives no kilometre, rather than a wrapped one.
  EXPECT_NE(shown.find("`position`"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("km "), std::string::npos) << shown;
}

// A warning on each of 1,500 lines: the first thousand are shown, and a last
// diagnostic counts the rest.
TEST(ServerRobustness, AFileFullOfWarningsShowsAThousandAndCountsTheRest) {
  TempDir dir;
  fs::path examples = fs::path(sc::source_dir()) / "examples";
  fs::path line = dir.path() / "VALDORA_linea.txt";
  fs::path train = dir.path() / "VALDORA_7301-.txt";
  fs::copy_file(examples / line.filename(), line);
  fs::copy_file(examples / train.filename(), train);
  std::string text = dir.read(train.filename().string());
  std::string rubbish;
  for (int i = 0; i < 1500; ++i) rubbish += "parola" + std::to_string(i) + ", 1\r\n";
  text.insert(text.rfind("[fine]"), rubbish);
  LspClient client;
  client.initialize();
  client.notify("textDocument/didOpen", open_params(train, text));
  std::vector<std::string> shown = published_messages(client, train);
  ASSERT_EQ(shown.size(), 1001u);
  EXPECT_NE(shown[999].find("parola999"), std::string::npos) << shown[999];
  EXPECT_EQ(shown.back(), "and 500 more diagnostics in this file, not shown (the first 1000 are)");
}

}  // namespace
}  // namespace sc
