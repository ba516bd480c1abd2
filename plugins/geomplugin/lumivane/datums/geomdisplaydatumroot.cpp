#include "lumivane/datums/geomdisplaydatumroot.h"

#include "lumivane/common/names.h"
#include "lumivane/service/lumivane.h"

namespace kvr::zolt::plugin::geometry {

QEFResult_22_3 GeomDisplayDatumRoot::addChild(const EntityPtr& child, const UnicodeString& name)
{
    if (const auto datum = quietCast<QEFIGeometryDisplayEntityInterface>(child))
        m_childIds.insert(datum->getVTKId());
    return ModelOwnedFolder::addChild(child, name);
}

// Every lookup that the model's registry misses comes here, as for each picked face, and must not visit all datums.
DisplayEntityPtr GeomDisplayDatumRoot::findDisplayEntity(int vtkId)
{
    return vtkId == m_vtkId || m_childIds.contains(vtkId) ? ModelOwnedFolder::findDisplayEntity(vtkId) : nullptr;
}

// A datum's name follows from its id, which spares the search through all the children.
QEFResult_22_3 GeomDisplayDatumRoot::removeEntity(int vtkId)
{
    const UnicodeString name = numberedName(LocalizedName::Datum, vtkId);
    const auto datum = quietCast<QEFIGeometryDisplayEntityInterface>(findChildByName(name));
    if (!datum || !datum->removeEntity(vtkId).isOk())
        return ModelOwnedFolder::removeEntity(vtkId);
    eraseChild(name);
    m_childIds.erase(vtkId);
    // As whenever a child goes by its id, a walk over the children ends.
    m_childCursor = m_children.end();
    return {};
}

} // namespace kvr::zolt::plugin::geometry
