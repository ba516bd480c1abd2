// The folder "Ties" of one part or instance: it holds the tie edges of which that is the common parent, under their
// names. The model makes it with its first tie, whose id it shares, and drops it with its last.
#pragma once

#include "geomutil/entitytypes.h"
#include "lumivane/common/displayfolder.h"

namespace kvr::zolt::plugin::geometry {

class GeomDisplayTieEdgeGroup final : public DisplayFolder<generated::GeomDisplayTieEdgeGroupBase>
{
public:
    using DisplayFolder::DisplayFolder;

    int getTypeId() override { return GeomUtilGetRegisteredTypeId(GeomPluginEntityType::TieEdgeGroup); }
    std::string getTypeTag() override { return "TIEEDGEGROUP"; }
    UnicodeString getName() override;
    EntityReference getEntityReference() override;
    Result expandToEntityRefList(QEFSmartPointer<appfw::IEntRefInterface>& container) override;
    UnicodeString getScriptReference(UnicodeString& script) override { return script.remove(); }
    Result getProperties(const std::string& name, QEFAny_22_3& value) override;
    bool isCutAllowed(bool& needsConfirmation) override
    {
        needsConfirmation = false;
        return false;
    }
    bool isRemovable(bool&) override { return true; }

    // A part stands for its first instance, from the moment that it has one.
    Result setParent(const EntityPtr& parent) override;
    Result removeChild(const EntityPtr& child) override;
    // Takes the group off the list of the parent that it was given.
    void leaveParent();
    void clear() override;

private:
    void settleParent();

    EntityPtr m_requestedParent;
};

} // namespace kvr::zolt::plugin::geometry
