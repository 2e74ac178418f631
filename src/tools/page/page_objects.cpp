#include "tools/page/page_objects.h"

#include <string>

#include "model/cell_geometry.h"
#include "model/kinds/object_kind.h"

namespace sc {

nlohmann::json page_object(const DecodedObject& o) {
  nlohmann::json fields = nlohmann::json::object();
  for (const ObjectField& f : o.fields) fields[std::string(f.name)] = f.value;
  return {{"kind", kind_word(o.code)},
          {"km", static_cast<double>(o.metre) / 1000.0},
          {"cell", o.cell},
          {"label", o.label},
          {"fields", fields}};
}

}  // namespace sc
