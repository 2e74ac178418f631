// A small, strict JSON reader for tests that check what the program prints.
#ifndef SC_TESTS_SUPPORT_JSON_VALUE_H_
#define SC_TESTS_SUPPORT_JSON_VALUE_H_

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

struct JsonValue {
  enum class Type { kNull, kBool, kNumber, kString, kArray, kObject };
  Type type = Type::kNull;
  bool boolean = false;
  double number = 0;
  std::string text;  // UTF-8
  std::vector<JsonValue> items;
  std::map<std::string, JsonValue> fields;

  bool is_null() const { return type == Type::kNull; }
  // The field, or a null value when there is none.
  const JsonValue& operator[](const std::string& key) const;
};

// The one value `text` holds, or nullopt when it is not exactly one JSON value.
std::optional<JsonValue> parse_json(std::string_view text);

}  // namespace sc

#endif  // SC_TESTS_SUPPORT_JSON_VALUE_H_
