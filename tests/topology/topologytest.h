// The fixture of the tests of faces, edges and vertices: a box from (0, 0, 0) to (10, 20, 30), not yet opened.
#pragma once

#include "appfw/measuring.h"
#include "appfw/transform.h"
#include "lumivane/generated/lumivanecommon.h"
#include "tests/support/hosttest.h"

namespace kvr::zolt::test {

using Type = GeomPluginEntityType;
using host::Point;
using host::ScopedFault;

class TopologyTest : public HostTest
{
protected:
    // -1 when there is no such entity.
    static int idOf(const appfw::EntityPtr& entity) { return entity ? entity->getEntityReference().privateId : -1; }
    // The tag of the type in the entity's own reference, which tells the kinds apart.
    static std::string kindOf(const appfw::EntityPtr& entity)
    {
        return entity ? GeomUtilGetTypeNameById(entity->getEntityReference().typeId) : "none";
    }
    std::string kindOf(int vtkId) { return kindOf(entity(vtkId)); }
    bool exists(int vtkId) const { return core.typeOf(vtkId) != gsc::VTKEntityType::Unknown; }

    // Makes objects as no manager would.
    QEFSmartPointer<QEFILumivaneServiceAccess> access() { return strictCast<QEFILumivaneServiceAccess>(service()); }

    const int box = make.box({}, {10, 20, 30});
    const int top = make.faceAt(box, {5, 5, 30});
    const int bottomEdge = make.edgeAt(box, {5, 0, 0});
    const int origin = make.vertexAt(box, {0, 0, 0});
};

} // namespace kvr::zolt::test
