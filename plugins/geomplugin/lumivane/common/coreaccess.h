// The geometry core of the active session, as display objects reach it. Each getter answers an empty pointer when the
// core is not there. Fetch a tool once for an operation, not once for each entity.
#pragma once

#include "gsc/modifytool.h"
#include "gsc/querytool.h"
#include "gsc/session.h"
#include "gsc/topology.h"

#include <string>

namespace kvr::zolt::plugin::geometry {

using CoreEntityPtr = QEFSmartPointer<gsc::QEFIVTKEntityInterface>;
using QueryToolPtr = QEFSmartPointer<gsc::GSCIQueryToolInterface>;

QEFSmartPointer<gsc::QEFIGSCSessionInterface> getCoreSession();
QueryToolPtr getQueryTool();
QEFSmartPointer<gsc::GSCIModifyToolInterface> getModifyTool();

// For operations that need all three.
struct CoreTools
{
    QEFSmartPointer<gsc::QEFIGSCSessionInterface> session = getCoreSession();
    QueryToolPtr queryTool = getQueryTool();
    QEFSmartPointer<gsc::GSCIModifyToolInterface> modifyTool = getModifyTool();

    bool isComplete() const { return session && queryTool && modifyTool; }
};

// Empty for an unknown id and for an entity without the interface.
template <class Interface = gsc::QEFIVTKEntityInterface>
QEFSmartPointer<Interface> getGSCEntity(int vtkId, const QueryToolPtr& queryTool = getQueryTool())
{
    CoreEntityPtr entity;
    if (queryTool)
        queryTool->GetEntityByID(vtkId, entity);
    return quietCast<Interface>(entity);
}

// Unknown when it cannot be read.
gsc::VTKEntityType coreKindOf(gsc::QEFIVTKEntityInterface& entity);

// The nearest entity of a kind above the id; 0 when there is none.
int topologyParentOf(const QueryToolPtr& queryTool, int vtkId, gsc::VTKEntityType kind);

// The part that a body is in, and the edge or face that a sub-edge lies on; 0 when the core does not tell.
int partIdOf(gsc::QEFIVTKTopologyEntityInterface& body);
int hostIdOf(gsc::QEFIVTKSubEdgeInterface& subEdge);

// Empty when it cannot be read. `kind` is written whenever the entity exists.
std::string getTopologyPersistentId(int vtkId, gsc::VTKEntityType& kind);

} // namespace kvr::zolt::plugin::geometry
