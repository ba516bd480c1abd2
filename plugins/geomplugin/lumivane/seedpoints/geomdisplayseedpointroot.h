// The one folder of a model's seed points. They are filed under the names of their connectors, which they do not answer
// as their own, so the folder knows them by id. Every lookup that the model's registries miss comes here.
#pragma once

#include "geomutil/entitytypes.h"
#include "lumivane/common/displayfolder.h"

#include <unordered_map>

namespace kvr::zolt::plugin::geometry {

class GeomDisplaySeedPointRoot final : public DisplayFolder<generated::GeomDisplaySeedPointRootBase>
{
public:
    using DisplayFolder::DisplayFolder;

    Result initialize() override;
    int getTypeId() override { return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::SeedPointRoot); }
    std::string getTypeTag() override { return "SEEDPOINTROOT"; }

    // A seed point that is filed already moves to the new name.
    Result addChild(const EntityPtr& child, const UnicodeString& name) override;
    Result removeChild(const EntityPtr& child) override;
    bool contains(const EntityPtr& entity) override { return entryOf(entity) != m_children.end(); }
    DisplayEntityPtr findDisplayEntity(int vtkId) override;

private:
    Children::iterator entryOf(int vtkId);
    Children::iterator entryOf(const EntityPtr& child);

    std::unordered_map<int, UnicodeString> m_nameById; // a hint: the child under that name has the last word
};

} // namespace kvr::zolt::plugin::geometry
