// The objects of the cells as the page carries them: each with its kind, its
// kilometre and cell, the short label its row shows and its values by name,
// so that the page's script reads named fields and never the decoded words
// or the cells' raw slots.
#ifndef SC_TOOLS_PAGE_PAGE_OBJECTS_H_
#define SC_TOOLS_PAGE_PAGE_OBJECTS_H_

#include <cstddef>

#include <nlohmann/json.hpp>

#include "model/kinds/object_kind.h"

namespace sc {

// {"kind", "km", "cell", "label", "fields": {name: value}}; the header cell
// gives its two header values.
nlohmann::json page_object(const DecodedObject& object);

}  // namespace sc

#endif  // SC_TOOLS_PAGE_PAGE_OBJECTS_H_
