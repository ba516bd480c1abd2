// The folder under which the model shows a sketch.
#pragma once

#include "geomutil/entitytypes.h"
#include "lumivane/common/displayfolder.h"
#include "lumivane/common/names.h"
#include "lumivane/service/lumivane.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplaySketchRoot final : public ModelOwnedFolder<generated::GeomDisplaySketchRootBase>
{
public:
    using ModelOwnedFolder::ModelOwnedFolder;

    int getTypeId() override { return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::SketchRoot); }
    std::string getTypeTag() override { return "SKETCHROOT"; }
    Result initialize() override
    {
        m_name = numberedName(LocalizedName::SketchRoot, m_vtkId);
        return ModelOwnedFolder::initialize();
    }
    // Unlike the datum folders, this one leaves the caller's container alone when none can be made.
    Result expandToEntityRefList(QEFSmartPointer<appfw::IEntRefInterface>& container) override
    {
        expandWithoutContainer(container, WhenNoContainerIsMade::KeepTheOld);
        return {};
    }
};

} // namespace kvr::zolt::plugin::geometry
