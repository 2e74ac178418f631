/*
 * Runs load_sources on in-memory source texts with route "R" and scenario "S", collecting every
 * error and warning the run reports into the returned LoadResult, and builds CR LF source texts
 * for it.
 */
#include "support/load_fixture.h"

#include "loader/load_sources.h"

namespace sc {

LoadResult load_texts(std::optional<std::string> line, std::optional<std::string> train,
                      int32_t plan_enabled) {
  LoadResult result;
  result.state.route_name = "R";
  result.state.scenario_code = "S";
  result.run.with_plan = plan_enabled != 0;
  // The callbacks capture the addresses of this result's vectors; they are cleared before
  // returning, as those addresses need not stay valid for the returned object.
  std::vector<RecordedError>* errors = &result.errors;
  result.run.on_error = [errors](const RecordedError& e) { errors->push_back(e); };
  std::vector<Warning>* warnings = &result.warnings;
  result.run.on_warning = [warnings](const Warning& w) { warnings->push_back(w); };
  MemorySourceFiles sources(std::move(line), std::move(train));
  load_sources(result.state, result.run, sources);
  // Read after loading, so a test can see whether either source was still there once the load
  // finished.
  result.line_left = sources.exists(SourceKind::kLine);
  result.train_left = sources.exists(SourceKind::kTrain);
  result.run.on_error = nullptr;
  result.run.on_warning = nullptr;
  return result;
}

std::string crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

std::string line_source(int32_t length, const std::vector<std::string>& records) {
  // line_source(10000, {"pendenza, 0, 5"}) gives [generale], lunghezza percorso, 10000, [curve],
  // the record and [fine], each line ended by CR LF.
  return crlf({"[generale]", "lunghezza percorso, " + std::to_string(length), "[curve]"}) +
         crlf(records) + crlf({"[fine]"});
}

std::string train_source(const std::vector<std::string>& records) {
  return crlf({"[generale]"}) + crlf(records) + crlf({"[fine]"});
}

LoadResult load_train_after_adhesion(const std::vector<std::string>& records, int32_t length,
                                     const std::vector<std::string>& line_records) {
  // The adhesion record goes ahead of the caller's records; the last argument 0 turns the plan
  // off.
  std::vector<std::string> all = {"aderenza, 0, 100"};
  all.insert(all.end(), records.begin(), records.end());
  return load_texts(line_source(length, line_records), train_source(all), 0);
}

}  // namespace sc
