// The calls by which a replayed recording finds a display object again.
#pragma once

#include "appfw/entity.h"
#include "gsc/types.h"

#include <string>

namespace kvr::zolt::plugin::geometry {

// Through the root manager, by the entity's full name. Without an entity the call has no argument.
appfw::RecordableCall makeGetByFullNameCommand(const appfw::EntityPtr& entity);

// A call of the manager that is registered under the type tag.
appfw::RecordableCall makeManagerCall(const std::string& typeTag, const std::string& operation,
                                      appfw::NamedArguments arguments);

// Through that manager, by the core's labeling of the id. Empty when the core gives none.
appfw::RecordableCall makeGetByLabelingCommand(const std::string& typeTag, int vtkId,
                                               const std::string& operation = "getEntityByLabeling");

// Scripts have their own numbers for the kinds of sketch entity. A number that is no curve's means a line segment.
int scriptTypeOf(gsc::VTKEntityType sketchKind);
gsc::VTKEntityType sketchCurveKindOf(int scriptType);

} // namespace kvr::zolt::plugin::geometry
