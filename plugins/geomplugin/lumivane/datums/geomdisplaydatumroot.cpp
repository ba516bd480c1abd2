#include "lumivane/datums/geomdisplaydatumroot.h"

#include "lumivane/common/names.h"
#include "lumivane/service/lumivane.h"

namespace kvr::zolt::plugin::geometry {

// A datum's name follows from its id, which spares the search through all the children.
QEFResult_22_3 GeomDisplayDatumRoot::removeEntity(int vtkId)
{
    const UnicodeString name = numberedName(LocalizedName::Datum, vtkId);
    const auto datum = quietCast<QEFIGeometryDisplayEntityInterface>(findChildByName(name));
    if (!datum || !datum->removeEntity(vtkId).isOk())
        return ModelOwnedFolder::removeEntity(vtkId);
    eraseChild(name);
    return {};
}

} // namespace kvr::zolt::plugin::geometry
