#include "tools/lsp/source_help.h"

#include <nlohmann/json.hpp>

namespace sc::lsp {

// Not yet answered: these wait for the loader's record table.
nlohmann::json hover(const SourceText&, bool, Position) { return nullptr; }
nlohmann::json completion(const SourceText&, bool, Position) { return nlohmann::json::array(); }
nlohmann::json signature_help(const SourceText&, bool, Position) { return nullptr; }

}  // namespace sc::lsp
