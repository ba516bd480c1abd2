// A folder of datums. The model has two: one for the datums that are fed to it in lists, one for those added singly.
// Neither has a name.
#pragma once

#include "geomutil/entitytypes.h"
#include "lumivane/common/displayfolder.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayDatumRoot final : public ModelOwnedFolder<generated::GeomDisplayDatumRootBase>
{
public:
    using ModelOwnedFolder::ModelOwnedFolder;

    int getTypeId() override { return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::DatumRoot); }
    std::string getTypeTag() override { return "DATUMROOT"; }
    Result removeEntity(int vtkId) override;
};

} // namespace kvr::zolt::plugin::geometry
