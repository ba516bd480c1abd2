// How the managers of faces, edges and vertices get from a reference to a new display object, and from a question to
// the core to a reference. A lookup that fails reports nothing and answers empty.
#pragma once

#include "lumivane/common/sessiontools.h"
#include "lumivane/generated/lumivanecommon.h"

#include <functional>
#include <optional>

namespace kvr::zolt::plugin::geometry {

struct TopologyLookup
{
    // Of the reference only the private id counts, and the owner where there is no `parentIdOf`.
    appfw::EntityPtr makeEntity(QEFILumivaneServiceAccess& manager, const CommonServicePtr& commonService,
                                const EntityReference& reference) const;

    QEFIService (QEFILumivaneServiceAccess::*create)(const DisplayModelPtr& model, int vtkId);
    // 0 for none. Without this function the session is not asked at all: the reference's owner gives the model.
    int (*parentIdOf)(QEFIGeomSessionInterface& session, gsc::QEFIVTKEntityInterface& entity) = nullptr;
    // Otherwise an object is handed out even though it has no parent or did not initialise.
    bool needsParent = false;
    bool needsQueryTool = false;
    // Whether the manager holds on to its last answer.
    bool keepsAnswer = false;

    static const TopologyLookup Face;
    static const TopologyLookup Edge, EdgeOfKind, SubEdge, SuppressedEdge, SketchEdge;
    static const TopologyLookup Vertex, SuppressedVertex, SketchVertex;
};

using CoreSearch = std::function<QEFResult_22_3(gsc::GSCIQueryToolInterface& queryTool, int& foundId)>;

std::optional<EntityReference> findReferenceInCore(const CommonServicePtr& commonService, const CoreSearch& search);
std::optional<EntityReference> findReferenceInActiveSketch(const CommonServicePtr& commonService,
                                                           gsc::VTKEntityType kind, const QEFSequence<double>& points);

} // namespace kvr::zolt::plugin::geometry
