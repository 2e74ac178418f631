// What a route view shows besides its profiles and its objects: mountain
// spans, and curves measured on the plan.
#ifndef SC_TOOLS_ROUTE_VIEW_OBJECTS_H_
#define SC_TOOLS_ROUTE_VIEW_OBJECTS_H_

#include <vector>

#include "model/compiler_state.h"
#include "tools/page/route_view.h"

namespace sc {

// Stretches of constant curvature on the plan, the joints between them left
// out. The heading grows through a right-hand curve.
std::vector<CurveView> measure_curves(const std::vector<PlanPoint>& plan);

// Runs of cells with one scenery code other than 0.
std::vector<SpanView> mountain_spans(const CellArray& cells);

// Fills the view's mountain spans and its curves (from its plan).
void add_route_objects(const CellArray& cells, RouteView& view);

}  // namespace sc

#endif  // SC_TOOLS_ROUTE_VIEW_OBJECTS_H_
