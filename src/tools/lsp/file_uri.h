// file: URIs, as editors name documents, and the paths they stand for.
#ifndef SC_TOOLS_LSP_FILE_URI_H_
#define SC_TOOLS_LSP_FILE_URI_H_

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sc::lsp {

// The path of a "file://" URI with an absolute path, or nullopt.
std::optional<std::filesystem::path> path_from_uri(std::string_view uri);

// "file://" and the absolute path, percent-encoded where a URI needs it.
std::string uri_from_path(const std::filesystem::path& path);

}  // namespace sc::lsp

#endif  // SC_TOOLS_LSP_FILE_URI_H_
