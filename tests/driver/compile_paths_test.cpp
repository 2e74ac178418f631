// The compile from source texts to the fix-ups, on the paths where a loader
// error either stops the run or lets it go on with whatever the model holds.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "driver/compile.h"
#include "driver/shown_error.h"
#include "loader/source_files.h"
#include "model/expand_plan.h"
#include "support/load_fixture.h"

namespace sc {
namespace {

struct Compiled {
  CompilerState state;
  CompileRun run;
  std::string stop;  // the shown message, or "" when the fix-ups were reached
  std::vector<RecordedError> errors;
  bool line_left = false;
  bool train_left = false;
};

Compiled compile(std::optional<std::string> line, std::optional<std::string> train) {
  Compiled out;
  out.state.route_name = "R";
  out.state.scenario_code = "S";
  std::vector<RecordedError>* errors = &out.errors;
  out.run.on_error = [errors](const RecordedError& e) { errors->push_back(e); };
  MemorySourceFiles sources(std::move(line), std::move(train));
  try {
    compile_scenario(out.state, out.run, /*with_plan=*/true, sources);
  } catch (const RunStopped& e) {
    out.stop = e.what();
  }
  out.run.on_error = nullptr;
  out.line_left = sources.exists(SourceKind::kLine);
  out.train_left = sources.exists(SourceKind::kTrain);
  return out;
}

const std::string kTrain = crlf({"[generale]", "velocita, 0, 50", "aderenza, 0, 100"});

TEST(CompilePaths, StopOrGoOnAndWhatIsLeftOnDisk) {
  struct Case {
    const char* what;
    std::optional<std::string> line;
    std::string train;
    const char* stop;
    int code;
    std::optional<int> position;
    bool line_left;
    bool train_left;
  };
  const std::string length = "lunghezza percorso, 10000";
  const Case cases[] = {
      {"clean", crlf({"[generale]", length, "[x]"}), kTrain, "", 0, {}, false, false},
      {"no line source", std::nullopt, kTrain, " Errore n. 101", 101, {}, false, true},
      {"no general section", "", kTrain, " Errore n. 102", 102, {}, false, true},
      {"no route length",
       crlf({"[generale]", "sfondo uno, 5", "[x]"}),
       kTrain,
       " Errore n. 104",
       104,
       {},
       false,
       true},
      {"error before the route length",
       crlf({"[generale]", "ripetizione segnali 4, 120, 0", length}),
       kTrain,
       " Errore n. 3",
       3,
       {},
       false,
       true},
      {"failure before the route length",
       crlf({"[generale]", "sfondo uno, x", length}),
       kTrain,
       " Errore n. 25",
       25,
       {},
       false,
       false},
      {"error after the route length",
       crlf({"[generale]", length, "ripetizione segnali 4, 120, 0"}),
       kTrain,
       "",
       3,
       {},
       false,
       true},
      {"error in the record section",
       crlf({"[generale]", length, "[x]", "indicatori_vmax, 1000, 70, 0, 0, 0, 0, 0, 0, 0",
             "cartello_indicatore, 1000, X"}),
       kTrain, "", 6, 1000, false, true},
      {"line error 15, then a signal", crlf({"[generale]", length, "[x]", "pendenza, 99999, 5"}),
       crlf({"[generale]", "abbattimento, 1000, 60", "segnale, 2000, 1, 3, 4, 0, 0, 0, 0, 0, 0, 0",
             "velocita, 0, 50"}),
       "", 15, 2000, false, false},
      {"header cell taken",
       crlf({"[generale]", length, "[x]"}),
       crlf({"[generale]", "segnale, 0, 1, 3, 4, 0, 0, 0, 0, 0, 0, 0"}),
       " Errore n. 1250",
       0,
       {},
       false,
       false},
      {"check-code slot taken",
       crlf({"[generale]", length, "[x]"}),
       crlf({"[generale]", "rallentamento, 0, 0, 100, 0, 0, 7"}),
       " Errore n. 1251",
       0,
       {},
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Compiled r = compile(c.line, c.train);
    EXPECT_EQ(r.stop, c.stop);
    EXPECT_EQ(r.run.error_code, c.code);
    if (c.position) {
      EXPECT_EQ(r.run.error_position, *c.position);
    }
    EXPECT_EQ(r.line_left, c.line_left);
    EXPECT_EQ(r.train_left, c.train_left);
    // The last error reported is the final error state.
    if (c.code == 0) {
      EXPECT_TRUE(r.errors.empty());
    } else {
      ASSERT_FALSE(r.errors.empty());
      EXPECT_EQ(r.errors.back().code, c.code);
      EXPECT_EQ(r.errors.back().position, c.position);
    }
    // A run that goes on always reaches the fix-ups.
    if (r.stop.empty()) {
      EXPECT_EQ(r.state.cells[1].value_a, 5121);
    }
  }
}

TEST(CompilePaths, ALineErrorAfterSizingLeavesTheModelAsFarAsItWasFilled) {
  // Left in the general section: no plan start, no gradient tail, no train file.
  Compiled general = compile(crlf({"[generale]", "lunghezza percorso, 10000",
                                   "ripetizione segnali 4, 120, 0", "[x]", "pendenza, 0, 5"}),
                             kTrain);
  EXPECT_EQ(general.state.plan.head_tag(1, kAxisY), PlanTag::kEmpty);
  EXPECT_EQ(general.state.cells[0].gradient_code, 0);
  EXPECT_EQ(general.state.cells[0].line_speed, 0);

  // Left in the record section: the plan start is there, the tails are not.
  Compiled records =
      compile(crlf({"[generale]", "lunghezza percorso, 10000", "[x]", "pendenza, 0, 5",
                    "cartello_indicatore, 1000, X", "cartello_indicatore, 1000, Y"}),
              kTrain);
  EXPECT_EQ(records.run.error_code, 6);
  EXPECT_EQ(records.state.plan.head_tag(1, kAxisY), PlanTag::kInt16);
  EXPECT_EQ(expand_plan(records.state.plan).tag(2, kAxisY), PlanTag::kEmpty);
  EXPECT_EQ(records.state.cells[0].gradient_code, 0);
  EXPECT_EQ(records.state.stations[80].name, "X");
  EXPECT_EQ(records.state.stations[79].name, "");
}

TEST(CompilePaths, ASignalAfterALineError15IsPlacedAndEndsTheTrainFile) {
  Compiled r =
      compile(crlf({"[generale]", "lunghezza percorso, 10000", "[x]", "pendenza, 99999, 5"}),
              crlf({"[generale]", "abbattimento, 1000, 60",
                    "segnale, 2000, 1, 3, 4, 0, 0, 0, 0, 0, 0, 0", "velocita, 0, 50"}));
  ASSERT_EQ(r.errors.size(), 2u);
  EXPECT_EQ(r.errors[0].position, 99999);
  EXPECT_EQ(r.errors[1].position, 2000);
  EXPECT_EQ(r.state.cells[20].kind, kSpeedPoint);
  EXPECT_EQ(r.state.cells[41].kind, kSignal);
  // The train file was left without its end processing: no speed, no adhesion.
  EXPECT_EQ(r.state.cells[0].line_speed, 0);
  EXPECT_EQ(r.state.cells[0].adhesion_code, 0);
  // The line file's own end processing did run: the gradient tail is there.
  EXPECT_EQ(r.state.cells[0].gradient_code, 100);
  EXPECT_EQ(r.state.cells[r.state.cell_upper - 3].gradient_code, 100);
}

}  // namespace
}  // namespace sc
