// The language server as an editor meets it: a separate process spoken to
// in JSON-RPC over pipes. Every wait has a deadline, so a server that hangs
// fails here rather than stopping the suite.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "support/build_paths.h"
#include "support/lsp_client.h"
#include "support/temp_dir.h"

namespace sc {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kParseError = -32700;
constexpr int kMethodNotFound = -32601;
constexpr const char* kLine = "VALDORA_linea.txt";
constexpr const char* kTrain = "VALDORA_7301-.txt";

std::string uri_of(const fs::path& file) { return "file://" + file.string(); }

Json document(const fs::path& file) { return {{"uri", uri_of(file)}}; }

Json open_params(const fs::path& file, const std::string& text, int version = 1) {
  return {
      {"textDocument",
       {{"uri", uri_of(file)}, {"languageId", "plaintext"}, {"version", version}, {"text", text}}}};
}

Json change_params(const fs::path& file, const std::string& text, int version) {
  return {{"textDocument", {{"uri", uri_of(file)}, {"version", version}}},
          {"contentChanges", Json::array({{{"text", text}}})}};
}

Json at(const fs::path& file, int line, int character) {
  return {{"textDocument", document(file)}, {"position", lsp_position(line, character)}};
}

// Every file's diagnostics published since the last call, the latest of
// each. The server answers in order: once a request sent now is answered,
// everything an earlier message caused has arrived.
std::map<std::string, Json> published(LspClient& client) {
  // Definition waits for the checks of every edit before it.
  client.request("textDocument/definition", at(fs::path("/nothing"), 0, 0));
  std::map<std::string, Json> found;
  for (const Json& message : client.take_notifications()) {
    if (message.value("method", "") == "textDocument/publishDiagnostics") {
      found[message["params"]["uri"]] = message["params"]["diagnostics"];
    }
  }
  return found;
}

// The diagnostics published for `file` since the last call; null if none.
Json diagnostics_for(LspClient& client, const fs::path& file) {
  std::map<std::string, Json> found = published(client);
  auto it = found.find(uri_of(file));
  return it == found.end() ? Json() : it->second;
}

const Json* with_code(const Json& diagnostics, const std::string& code) {
  for (const Json& d : diagnostics) {
    if (d.value("code", "") == code) return &d;
  }
  return nullptr;
}

// A client that expands completion snippets.
const Json kSnippetClient = {
    {"textDocument", {{"completion", {{"completionItem", {{"snippetSupport", true}}}}}}}};

// The example route copied into a fresh directory.
class ServerTest : public ::testing::Test {
 protected:
  ServerTest() {
    fs::path examples = fs::path(sc::source_dir()) / "examples";
    fs::copy_file(examples / kLine, dir_.path() / kLine);
    fs::copy_file(examples / kTrain, dir_.path() / kTrain);
  }
  fs::path line() const { return dir_.path() / kLine; }
  fs::path train() const { return dir_.path() / kTrain; }
  std::string text_of(const char* name) const { return dir_.read(name); }

  // Asks the server something after an upset: it must still answer.
  void expect_alive(LspClient& client) {
    std::optional<Json> reply =
        client.request("textDocument/documentSymbol", {{"textDocument", document(line())}});
    ASSERT_TRUE(reply) << "the server stopped answering";
    EXPECT_TRUE((*reply)["result"].is_array());
  }

  TempDir dir_;
};

TEST_F(ServerTest, StartsAndEndsAsTheProtocolSays) {
  LspClient client;
  Json result = client.initialize();
  const Json& caps = result["capabilities"];
  EXPECT_EQ(caps["textDocumentSync"]["change"], 1);
  for (const char* provider :
       {"hoverProvider", "documentSymbolProvider", "foldingRangeProvider", "definitionProvider"}) {
    EXPECT_EQ(caps[provider], true) << provider;
  }
  EXPECT_TRUE(caps.contains("completionProvider"));
  EXPECT_TRUE(caps.contains("signatureHelpProvider"));
  std::optional<Json> down = client.request("shutdown", nullptr);
  ASSERT_TRUE(down);
  EXPECT_TRUE((*down)["result"].is_null());
  client.notify("exit", nullptr);
  EXPECT_EQ(client.finish(), 0);

  // Without shutdown, exit ends the server with status 1; so does the end of
  // its input.
  LspClient abrupt;
  abrupt.initialize();
  abrupt.notify("exit", nullptr);
  EXPECT_EQ(abrupt.finish(), 1);
  LspClient cut;
  cut.initialize();
  EXPECT_EQ(cut.finish(), 1);
}

TEST_F(ServerTest, MalformedMessagesAreAnsweredAndPassedOver) {
  LspClient client;
  std::optional<Json> early = client.request("textDocument/hover", at(line(), 0, 0));
  ASSERT_TRUE(early);
  EXPECT_EQ((*early)["error"]["code"], -32002) << "a request before initialize";
  client.initialize();
  struct Case {
    const char* what;
    std::string bytes;
  };
  // After each, the input is passed over up to the next Content-Length.
  const Case cases[] = {
      {"a header without a length", "Content-Type: x\r\n\r\n"},
      {"a length that is no number", "Content-Length: twelve\r\n\r\n"},
      {"a body that is not JSON", lsp_frame("{\"jsonrpc\": \"2.0\", \"id\": 1, ")},
      {"bytes that are not UTF-8", lsp_frame("\"\xff\xfe\"")},
  };
  for (const Case& c : cases) {
    client.send_raw(c.bytes);
    std::optional<Json> reply = client.next_message();
    ASSERT_TRUE(reply) << c.what;
    EXPECT_EQ((*reply)["error"]["code"], kParseError) << c.what;
    EXPECT_TRUE((*reply)["id"].is_null()) << c.what;
  }
  // Requests of the wrong shape are refused one by one.
  for (const Json& params : {Json("text"), Json{{"textDocument", document(line())}},
                             Json{{"textDocument", 3}, {"position", "x"}}}) {
    client.send(
        {{"jsonrpc", "2.0"}, {"id", 99}, {"method", "textDocument/hover"}, {"params", params}});
    std::optional<Json> reply = client.next_message();
    ASSERT_TRUE(reply) << params;
    EXPECT_TRUE(reply->contains("error") || (*reply)["result"].is_null()) << *reply;
  }
  std::optional<Json> no_position =
      client.request("textDocument/hover", {{"textDocument", document(line())}});
  ASSERT_TRUE(no_position);
  EXPECT_EQ((*no_position)["error"]["code"], -32602);
  // An id nested a million deep is refused without being echoed.
  std::string deep_id = std::string(1000000, '[') + std::string(1000000, ']');
  client.send_raw(
      lsp_frame("{\"jsonrpc\":\"2.0\",\"id\":" + deep_id + ",\"method\":\"shutdown\"}"));
  std::optional<Json> deep = client.next_message();
  ASSERT_TRUE(deep) << "no answer to a deeply nested id";
  EXPECT_EQ((*deep)["error"]["code"], -32600);
  EXPECT_TRUE((*deep)["id"].is_null());
  // A notification of the wrong shape gets no answer, and breaks nothing.
  client.notify("textDocument/didChange", {{"contentChanges", 7}});
  client.notify("textDocument/didOpen", {{"textDocument", {{"uri", 5}}}});
  expect_alive(client);
}

TEST_F(ServerTest, UnknownMethodsAreRefusedOrIgnored) {
  LspClient client;
  client.initialize();
  std::optional<Json> reply = client.request("workspace/teleport", Json::object());
  ASSERT_TRUE(reply);
  EXPECT_EQ((*reply)["error"]["code"], kMethodNotFound);
  // An unknown notification is dropped without a word: the next message is
  // the answer to the next request.
  client.notify("$/somethingElse", {{"x", 1}});
  client.send({{"jsonrpc", "2.0"}, {"id", 500}, {"method", "shutdown"}});
  std::optional<Json> next = client.next_message();
  ASSERT_TRUE(next);
  EXPECT_EQ((*next)["id"], 500);
}

TEST_F(ServerTest, AnEditIsDiagnosedOnItsLineWithItsNoteAndLink) {
  LspClient client;
  client.initialize();
  std::string text = text_of(kTrain);
  client.notify("textDocument/didOpen", open_params(train(), text));
  Json clean = diagnostics_for(client, train());
  ASSERT_TRUE(clean.is_array());
  EXPECT_TRUE(clean.empty()) << clean;

  // A signal where a speed board stands (line 33 of the line file), typed
  // before the last line, unsaved.
  size_t end = text.rfind("[fine]");
  std::string edited =
      text.substr(0, end) + "segnale,  1000, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0\r\n" + text.substr(end);
  int edited_line = static_cast<int>(std::count(text.begin(), text.begin() + end, '\n'));
  client.notify("textDocument/didChange", change_params(train(), edited, 2));
  Json diagnostics = diagnostics_for(client, train());
  const Json* occupied = with_code(diagnostics, "E16");
  ASSERT_NE(occupied, nullptr) << diagnostics;
  EXPECT_EQ((*occupied)["severity"], 1);
  EXPECT_EQ((*occupied)["range"]["start"], lsp_position(edited_line, 10));
  EXPECT_EQ((*occupied)["range"]["end"], lsp_position(edited_line, 14));
  EXPECT_NE((*occupied)["message"].get<std::string>().find("occupied cell"), std::string::npos);
  std::string href = (*occupied)["codeDescription"]["href"];
  EXPECT_TRUE(href.ends_with("docs/authoring.md#55-segnale-signal")) << href;
  const Json& note = (*occupied)["relatedInformation"].at(0);
  EXPECT_EQ(note["location"]["uri"], uri_of(line()));
  EXPECT_EQ(note["location"]["range"]["start"], lsp_position(31, 17));

  // Go to definition on the error leads to the board that took the cell.
  std::optional<Json> definition =
      client.request("textDocument/definition", at(train(), edited_line, 11));
  ASSERT_TRUE(definition);
  EXPECT_EQ((*definition)["result"].at(0)["uri"], uri_of(line()));
  EXPECT_EQ((*definition)["result"].at(0)["range"]["start"], lsp_position(31, 17));
  std::optional<Json> elsewhere = client.request("textDocument/definition", at(train(), 2, 0));
  EXPECT_TRUE((*elsewhere)["result"].is_null());
  // Nothing was written: the server only checks.
  EXPECT_EQ(dir_.entries(), (std::vector<std::string>{kTrain, kLine}));
}

TEST_F(ServerTest, TheLineFileIsCheckedWithTheTrainFileBesideIt) {
  LspClient client;
  client.initialize();
  std::string text = text_of(kLine);
  size_t at_gradient = text.find("pendenza, 1500");
  std::string misspelt = text.substr(0, at_gradient) + "pendnza" + text.substr(at_gradient + 8);
  client.notify("textDocument/didOpen", open_params(line(), misspelt));
  std::map<std::string, Json> found = published(client);
  const Json* unknown = with_code(found[uri_of(line())], "-Wunknown-record");
  ASSERT_NE(unknown, nullptr) << found[uri_of(line())];
  EXPECT_EQ((*unknown)["severity"], 2);
  EXPECT_EQ((*unknown)["range"]["start"], lsp_position(19, 0));
  EXPECT_EQ((*unknown)["range"]["end"], lsp_position(19, 7));
  EXPECT_NE((*unknown)["message"].get<std::string>().find("did you mean \"pendenza\""),
            std::string::npos);
  // The train file, read from disk, is clean and told so.
  ASSERT_TRUE(found.contains(uri_of(train())));
  EXPECT_EQ(found[uri_of(train())], Json::array());

  // A second train file beside it is checked with the line file too.
  std::string second = text_of(kTrain);
  second.insert(second.rfind("[fine]"), "segnale,  7300, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0\r\n");
  dir_.write("VALDORA_2-.txt", second);
  client.notify("textDocument/didSave", {{"textDocument", document(line())}});
  found = published(client);
  EXPECT_EQ(found[uri_of(train())], Json::array());
  EXPECT_NE(with_code(found[uri_of(dir_.path() / "VALDORA_2-.txt")], "E16"), nullptr);
  EXPECT_NE(with_code(found[uri_of(line())], "-Wunknown-record"), nullptr);
}

TEST_F(ServerTest, OtherFilesAndVanishedFilesBreakNothing) {
  LspClient client;
  client.initialize();
  fs::path notes = dir_.path() / "notes.md";
  client.notify("textDocument/didOpen", open_params(notes, "# not a source\n"));
  client.notify("textDocument/didOpen", open_params(dir_.path() / "x.txt", "segnale, 1\n"));
  std::optional<Json> hover = client.request("textDocument/hover", at(notes, 0, 2));
  ASSERT_TRUE(hover) << "no answer after a file that is no source";
  EXPECT_TRUE((*hover)["result"].is_null());
  EXPECT_TRUE(published(client).empty()) << "no diagnostics for files that are no source";
  std::optional<Json> symbols =
      client.request("textDocument/documentSymbol", {{"textDocument", document(notes)}});
  EXPECT_EQ((*symbols)["result"], Json::array());

  // The line file vanishes while the train file is open: the save is told
  // that it is missing.
  client.notify("textDocument/didOpen", open_params(train(), text_of(kTrain)));
  EXPECT_EQ(diagnostics_for(client, train()), Json::array());
  fs::remove(line());
  client.notify("textDocument/didSave", {{"textDocument", document(train())}});
  Json missing = diagnostics_for(client, line());
  ASSERT_EQ(missing.size(), 1u) << missing;
  EXPECT_EQ(missing[0]["severity"], 1);
  // The open train file itself vanishes from disk: the editor's text still
  // answers; a file neither open nor on disk answers empty.
  fs::remove(train());
  client.notify("textDocument/didClose", {{"textDocument", document(train())}});
  std::optional<Json> gone =
      client.request("textDocument/foldingRange", {{"textDocument", document(train())}});
  ASSERT_TRUE(gone);
  EXPECT_EQ((*gone)["result"], Json::array());
  client.notify("textDocument/didChange", change_params(dir_.path() / "never_linea.txt", "x", 2));
  expect_alive(client);
}

TEST_F(ServerTest, AccentedTextAndCrLfMapToTheEditorsPositions) {
  LspClient client;
  client.initialize();
  // The editor holds the file as Unicode: "É" is one Windows-1252 byte and
  // one UTF-16 unit; "𝄞" has no Windows-1252 form, stays four UTF-8 bytes
  // (warned about) and is two UTF-16 units. The station on line 18 is
  // renamed; a signal on an occupied cell is added on the line after it.
  std::string text = text_of(kTrain);
  size_t name = text.find("BORGO PIEVE");
  std::string edited = text.substr(0, name) + "CITT\xc3\x89 \xf0\x9d\x84\x9e\r\n" +
                       "segnale,  1000, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0" + text.substr(name + 11);
  client.notify("textDocument/didOpen", open_params(train(), edited));
  Json diagnostics = diagnostics_for(client, train());
  const Json* utf8 = nullptr;
  for (const Json& d : diagnostics) {
    if (d["severity"] == 2 && d["range"]["start"]["line"] == 17) utf8 = &d;
  }
  ASSERT_NE(utf8, nullptr) << diagnostics;
  // The warning points at the UTF-8 character: after 67 one-unit characters
  // and "CITTÉ " (6 units); it is 2 units wide.
  EXPECT_EQ((*utf8)["range"]["start"]["character"], 73);
  EXPECT_EQ((*utf8)["range"]["end"]["character"], 75);
  const Json* occupied = with_code(diagnostics, "E16");
  ASSERT_NE(occupied, nullptr) << diagnostics;
  EXPECT_EQ((*occupied)["range"]["start"], lsp_position(18, 10));
}

// Hover, signature help and completion read the loader's record table.
TEST_F(ServerTest, HelpOnEachFieldComesFromTheRecordTable) {
  LspClient client;
  client.initialize(kSnippetClient);
  std::string train_text = text_of(kTrain);
  client.notify("textDocument/didOpen", open_params(train(), train_text));
  std::string line_text = text_of(kLine);
  size_t gradient = line_text.find("pendenza, 3000, 12");
  line_text.replace(gradient, 18, "pendenza, 3000, 200");
  client.notify("textDocument/didOpen", open_params(line(), line_text));
  auto hover_text = [&](const fs::path& file, int line, int character) {
    std::optional<Json> reply = client.request("textDocument/hover", at(file, line, character));
    EXPECT_TRUE(reply);
    const Json& result = (*reply)["result"];
    return result.is_null() ? std::string() : result["contents"]["value"].get<std::string>();
  };
  struct Case {
    const char* what;
    bool line_file;
    int line;
    int character;
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {"a keyword",
       false,
       22,
       3,
       {"**segnale**: signal record", "`tempo`", "`position` (m, from 350)"}},
      {"a position",
       false,
       22,
       10,
       {"`position` (m, from 350) of the signal", "km 1.300, in cell 26",
        "the object goes to cell 27", "stored: signal cell position / 50 + 1"}},
      {"a value", false, 18, 28, {"`value 2`", "0 to 255", "stored: uint8 station value2"}},
      {"a station's name", false, 18, 72, {"`name`", "the station's name"}},
      {"an out-of-range value",
       true,
       20,
       17,
       {"`gradient` (per mille, -100 to 155)", "200 is outside the documented range",
        "stored as 44"}},
      {"a general key", true, 1, 2, {"route length record", "`length` (m, 0 to 1000000)"}},
      {"a heading", false, 21, 3, {"**[segnali]**: a section heading"}},
  };
  for (const Case& c : cases) {
    std::string text = hover_text(c.line_file ? line() : train(), c.line, c.character);
    for (const std::string& part : c.says) {
      EXPECT_NE(text.find(part), std::string::npos) << c.what << ": " << text;
    }
  }

  std::optional<Json> signature = client.request("textDocument/signatureHelp", at(train(), 22, 17));
  ASSERT_TRUE(signature);
  const Json& help = (*signature)["result"];
  EXPECT_EQ(help["activeParameter"], 2);
  std::string label = help["signatures"][0]["label"];
  EXPECT_TRUE(label.starts_with("segnale, position, sx, s1, s2, s3, rapp, dx")) << label;
  Json s1 = help["signatures"][0]["parameters"][2]["label"];
  EXPECT_EQ(label.substr(s1[0].get<size_t>(), s1[1].get<size_t>() - s1[0].get<size_t>()), "s1");

  // On the line after the last signal: the records of [segnali], as a snippet
  // (the client below says it takes them).
  std::string added = train_text;
  added.insert(added.rfind("[fine]"), "\r\n");
  client.notify("textDocument/didChange", change_params(train(), added, 2));
  std::optional<Json> completion = client.request("textDocument/completion", at(train(), 30, 0));
  ASSERT_TRUE(completion);
  const Json& items = (*completion)["result"];
  std::map<std::string, Json> by_label;
  for (const Json& item : items) by_label[item["label"]] = item;
  ASSERT_TRUE(by_label.contains("segnale")) << items;
  EXPECT_FALSE(by_label.contains("stazione")) << "a record of another section";
  EXPECT_EQ(by_label["segnale"]["insertTextFormat"], 2);
  EXPECT_TRUE(by_label["segnale"]["insertText"].get<std::string>().starts_with(
      "segnale, ${1:position}, ${2:sx}, "));
  EXPECT_TRUE(by_label.contains("[stazioni]"));
  EXPECT_FALSE(by_label.contains("pendenza")) << "a line record in a train file";
  // In the line file's general section, only the general keys.
  std::optional<Json> general = client.request("textDocument/completion", at(line(), 1, 0));
  std::set<std::string> labels;
  for (const Json& item : (*general)["result"]) labels.insert(item["label"]);
  EXPECT_TRUE(labels.contains("lunghezza percorso"));
  EXPECT_TRUE(labels.contains("ripetizione segnali 9 codici"));
  EXPECT_FALSE(labels.contains("pendenza"));
  // Past the keyword, nothing to complete.
  std::optional<Json> value = client.request("textDocument/completion", at(train(), 22, 12));
  EXPECT_EQ((*value)["result"], Json::array());
}

TEST_F(ServerTest, OutlineListsSectionsAndRecordsByKilometre) {
  LspClient client;
  client.initialize();
  client.notify("textDocument/didOpen", open_params(train(), text_of(kTrain)));
  std::optional<Json> reply =
      client.request("textDocument/documentSymbol", {{"textDocument", document(train())}});
  ASSERT_TRUE(reply);
  const Json& symbols = (*reply)["result"];
  std::vector<std::string> sections;
  for (const Json& s : symbols) sections.push_back(s["name"]);
  EXPECT_EQ(sections,
            (std::vector<std::string>{"[generale]", "[aderenze]", "[vel_limite]", "[stazioni]",
                                      "[rallentamenti]", "[segnali]", "[fine]"}));
  const Json& stations = symbols[3]["children"];
  ASSERT_EQ(stations.size(), 3u);
  EXPECT_EQ(stations[1]["name"], "km 10.000 stazione");
  EXPECT_EQ(stations[1]["detail"], "BORGO PIEVE");
  EXPECT_EQ(stations[1]["range"]["start"]["line"], 17);
  EXPECT_EQ(symbols[4]["children"][0]["name"], "km 14.000 rallentamento");
  EXPECT_EQ(symbols[5]["children"].size(), 8u);
  EXPECT_TRUE(symbols[2]["children"].empty()) << "line speeds are not listed";

  std::optional<Json> folds =
      client.request("textDocument/foldingRange", {{"textDocument", document(train())}});
  ASSERT_TRUE(folds);
  Json first = (*folds)["result"].at(0);
  EXPECT_EQ(first["startLine"], 0);
  EXPECT_EQ(first["endLine"], 4);
  EXPECT_EQ((*folds)["result"].size(), 6u) << "[fine] holds nothing to fold";
}

}  // namespace
}  // namespace sc

namespace sc {
namespace {

// The run analysis's findings come as information, never as problems.
TEST_F(ServerTest, ATimetableFindingIsInformationOnTheArrivingStation) {
  LspClient client;
  client.initialize();
  // 8 km at 100 km/h in one minute.
  std::string text =
      "[generale]\r\nvelocita, 0, 100\r\n"
      "stazione, 1000, 12, 600, 1,0,0,4,1,0,2,1,1,1, 8,0,0, UNO\r\n"
      "stazione, 9000, 12, 600, 1,0,0,4,1,0,2,1,1,1, 8,1,0, DUE\r\n[fine]\r\n";
  client.notify("textDocument/didOpen", open_params(train(), text));
  Json found = diagnostics_for(client, train());
  const Json* finding = with_code(found, "-Wtimetable-impossible");
  ASSERT_NE(finding, nullptr) << found;
  EXPECT_EQ((*finding)["severity"], 3);
  EXPECT_EQ((*finding)["range"]["start"]["line"], 3);
}

// A client that declares no snippet support gets plain text it can insert.
TEST_F(ServerTest, CompletionWithoutSnippetsInsertsPlainText) {
  LspClient client;
  client.initialize();
  std::string text = text_of(kTrain);
  text.insert(text.rfind("[fine]"), "\r\n");
  client.notify("textDocument/didOpen", open_params(train(), text));
  std::optional<Json> completion = client.request("textDocument/completion", at(train(), 30, 0));
  ASSERT_TRUE(completion);
  bool signal = false;
  for (const Json& item : (*completion)["result"]) {
    if (!item.contains("insertText")) continue;
    std::string insert = item["insertText"];
    EXPECT_EQ(insert.find("${"), std::string::npos) << insert;
    EXPECT_EQ(item["insertTextFormat"], 1) << item;
    signal = signal || insert == "segnale, ";
  }
  EXPECT_TRUE(signal) << (*completion)["result"];
}

// A board moved onto a signal's cell in the line file breaks the closed
// train file: the error stands there, and also in the edited line file.
TEST_F(ServerTest, ACollisionAnEditCausesInTheOtherFileStandsInTheEditedOne) {
  LspClient client;
  client.initialize();
  std::string text = text_of(kLine);
  size_t board = text.find("indicatori_vmax, 1000,");
  text.replace(board, 22, "indicatori_vmax, 1300,");
  client.notify("textDocument/didOpen", open_params(line(), text));
  std::map<std::string, Json> found = published(client);
  ASSERT_NE(with_code(found[uri_of(train())], "E16"), nullptr) << found[uri_of(train())];
  const Json* mirror = with_code(found[uri_of(line())], "E16");
  ASSERT_NE(mirror, nullptr) << found[uri_of(line())];
  EXPECT_EQ((*mirror)["severity"], 2);
  EXPECT_EQ((*mirror)["range"]["start"], lsp_position(31, 17));
  std::string message = (*mirror)["message"];
  EXPECT_NE(message.find("signal on an occupied cell"), std::string::npos) << message;
  EXPECT_NE(message.find(std::string(kTrain) + ", line 23"), std::string::npos) << message;
  const Json& related = (*mirror)["relatedInformation"].at(0);
  EXPECT_EQ(related["location"]["uri"], uri_of(train()));
  EXPECT_EQ(related["location"]["range"]["start"]["line"], 22);
}

TEST_F(ServerTest, InlayHintsGiveKilometreCellAndPostOfEveryPosition) {
  LspClient client;
  client.initialize();
  client.notify("textDocument/didOpen", open_params(line(), text_of(kLine)));
  client.notify("textDocument/didOpen", open_params(train(), text_of(kTrain)));
  Json range = {{"start", lsp_position(0, 0)}, {"end", lsp_position(60, 0)}};
  auto hints_of = [&](const fs::path& file) {
    std::optional<Json> reply = client.request(
        "textDocument/inlayHint", {{"textDocument", document(file)}, {"range", range}});
    EXPECT_TRUE(reply);
    std::map<int, std::vector<std::string>> by_line;
    for (const Json& hint : (*reply)["result"])
      by_line[hint["position"]["line"]].push_back(hint["label"]);
    return by_line;
  };
  std::map<int, std::vector<std::string>> line_hints = hints_of(line());
  // The board at 1000 m; the post falls from km 20+000 at the start.
  EXPECT_EQ(line_hints[31], std::vector<std::string>{"km 1.000, cell 20, post 19+000"});
  // A mountain span: its start and its end.
  EXPECT_EQ(line_hints[28], (std::vector<std::string>{"km 5.200, cell 104, post 14+800",
                                                      "km 5.800, cell 116, post 14+200"}));
  EXPECT_FALSE(line_hints.contains(1)) << "the route length is no position";
  // In the train file, with the line file's posts: a station, a signal.
  std::map<int, std::vector<std::string>> train_hints = hints_of(train());
  EXPECT_EQ(train_hints[17], std::vector<std::string>{"km 10.000, cell 200, post 10+000"});
  EXPECT_EQ(train_hints[22], std::vector<std::string>{"km 1.300, cell 26, post 18+700"});
}

// Every fix a diagnostic offers, as the editor applies it; and a warning
// silenced from the editor as -Wno-NAME would.
TEST_F(ServerTest, QuickFixesMendWhatTheDiagnosticsReport) {
  LspClient client;
  client.initialize();
  std::string train_text = text_of(kTrain);
  for (auto [from, to] : {std::pair<std::string, std::string>{"sabbia, 150", "sabia, 150"},
                          {"99, 7, 56, 0, BORGO PIEVE", "99, 07:56:00, BORGO PIEVE"}}) {
    train_text.replace(train_text.find(from), from.size(), to);
  }
  client.notify("textDocument/didOpen", open_params(train(), train_text));
  Json diagnostics = diagnostics_for(client, train());
  auto actions_at = [&](int line, int character) {
    Json range = {{"start", lsp_position(line, character)}, {"end", lsp_position(line, character)}};
    std::optional<Json> reply =
        client.request("textDocument/codeAction", {{"textDocument", document(train())},
                                                   {"range", range},
                                                   {"context", {{"diagnostics", diagnostics}}}});
    EXPECT_TRUE(reply);
    return reply ? (*reply)["result"] : Json::array();
  };
  struct Want {
    int line, character;
    std::string title;
    Json range;  // of the edit
    std::string new_text;
  };
  const Want wants[] = {
      {3,
       0,
       "write \"sabbia\"",
       {{"start", lsp_position(3, 0)}, {"end", lsp_position(3, 5)}},
       "sabbia"},
      {17,
       58,
       "write the time as three items: 7, 56, 0",
       {{"start", lsp_position(17, 57)}, {"end", lsp_position(17, 65)}},
       "7, 56, 0"},
  };
  for (const Want& want : wants) {
    Json actions = actions_at(want.line, want.character);
    const Json* fix = nullptr;
    for (const Json& action : actions) {
      if (action["title"] == want.title) fix = &action;
    }
    ASSERT_NE(fix, nullptr) << want.title << ": " << actions;
    EXPECT_EQ((*fix)["kind"], "quickfix");
    const Json& edit = (*fix)["edit"]["changes"][uri_of(train())].at(0);
    EXPECT_EQ(edit["range"], want.range) << want.title;
    EXPECT_EQ(edit["newText"], want.new_text) << want.title;
  }
  // The warning's other action silences it for the session.
  const Json* silence = nullptr;
  Json actions = actions_at(3, 0);
  for (const Json& action : actions) {
    if (action.contains("command")) silence = &action;
  }
  ASSERT_NE(silence, nullptr) << actions;
  const Json& command = (*silence)["command"];
  EXPECT_EQ(command["arguments"], Json::array({"unknown-record"}));
  client.request("workspace/executeCommand",
                 {{"command", command["command"]}, {"arguments", command["arguments"]}});
  Json after = diagnostics_for(client, train());
  EXPECT_EQ(with_code(after, "-Wunknown-record"), nullptr) << after;
  EXPECT_NE(with_code(after, "E25"), nullptr) << after;
}

// A letter Windows-1252 lacks stays UTF-8 in the check; the warning quotes
// it and the characters it becomes once, as `check` prints them.
TEST_F(ServerTest, AUtf8WarningReadsAsCheckWritesIt) {
  LspClient client;
  client.initialize();
  std::string text = text_of(kTrain);
  text.replace(text.find("BORGO PIEVE"), 11, "BORGO \xCE\xA9");
  client.notify("textDocument/didOpen", open_params(train(), text));
  const Json* utf8 = nullptr;
  Json diagnostics = diagnostics_for(client, train());
  utf8 = with_code(diagnostics, "-Wutf8");
  ASSERT_NE(utf8, nullptr) << diagnostics;
  EXPECT_EQ((*utf8)["message"],
            "the text holds the UTF-8 sequence \"\xCE\xA9\"; sources are Windows-1252, one byte "
            "per character, so it is stored as the 2 characters \"\xC3\x8E\xC2\xA9\"; "
            "Windows-1252 has no such character, so no source can hold it");
}

TEST_F(ServerTest, ALineFileAloneIsToldWhichTrainFileToWrite) {
  TempDir alone;
  alone.write(kLine, text_of(kLine));
  LspClient client;
  client.initialize();
  fs::path file = alone.path() / kLine;
  client.notify("textDocument/didOpen", open_params(file, text_of(kLine)));
  Json diagnostics = diagnostics_for(client, file);
  ASSERT_EQ(diagnostics.size(), 1u) << diagnostics;
  EXPECT_EQ(diagnostics[0]["severity"], 3);
  std::string message = diagnostics[0]["message"];
  EXPECT_NE(message.find("VALDORA_<scenario code>-.txt"), std::string::npos) << message;
  EXPECT_NE(message.find("VALDORA_1234-.txt"), std::string::npos) << message;
  EXPECT_EQ(message.find("CODE"), std::string::npos) << message;
}

}  // namespace
}  // namespace sc
