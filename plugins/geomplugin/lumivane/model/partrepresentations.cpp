/*
 * Brings the representations of one instance's part to the part of another and activates them
 * there. Finite element representations are not copied: the target's own one of the same type and
 * name is looked up. Concentrated ones are created anew in the target and filled value by value.
 */
#include "lumivane/model/partrepresentations.h"

#include "appfw/entity.h"
#include "eom/model.h"
#include "geomutil/serviceutility.h"

namespace kvr::zolt::plugin::geometry {
namespace {

using ConcentratedRep = EOM::IEOMConcentratedPartRepInterface;

// An empty representation is passed over, so callers can hand in the outcome of a lookup or a copy
// unchecked.
void activate(EOM::IEOMPartInterface& part, const QEFSmartPointer<EOM::IEOMObjectInterface>& representation)
{
    if (!representation)
        return;
    part.setActiveRepresentation(representation);
    if (const auto entity = quietCast<appfw::IEntityInterface>(representation)) {
        appfw::CommandPtr command;
        entity->setProperty("EntityRefersh", {}, command); // the application spells it so
    }
}

QEFSmartPointer<ConcentratedRep> copyInto(EOM::IEOMPartInterface& part, ConcentratedRep& original,
                                          EOM::IEOMObjectFactoryInterface& factory)
{
    auto copy =
        quietCast<ConcentratedRep>(factory.createObject(EOM::TypeName::ConcentratedPartRep, original.getName(), &part));
    // If no copy could be made, the loop doesn't run and the empty pointer goes back to be ignored
    // by activate. Values not set in the original are left as the factory made them.
    for (int index = 0; copy && index < ConcentratedRep::valueCount; ++index) {
        if (original.isValueSet(index))
            copy->setValue(index, original.getValue(index));
    }
    return copy;
}

} // namespace

void copyPartRepresentations(EOM::IEOMInstanceInterface& source, EOM::IEOMInstanceInterface& target)
{
    const auto factory = quietCast<EOM::IEOMObjectFactoryInterface>(GeomServiceUtility::getEOM());
    const auto from = quietCast<EOM::IEOMPartInterface>(source.getMaster());
    const auto to = quietCast<EOM::IEOMPartInterface>(target.getMaster());
    if (!factory || !from || !to)
        return;

    // A representation with no counterpart in the target changes nothing there, since findChild's
    // empty answer ends in activate.
    for (const auto& object : from->getChildrenOfType(EOM::TypeName::FEPartRep)) {
        if (quietCast<EOM::IEOMFEPartRepInterface>(object))
            activate(*to, to->findChild(object->getTypeId(), object->getName()));
    }
    for (const auto& object : from->getChildrenOfType(EOM::TypeName::ConcentratedPartRep)) {
        if (const auto original = quietCast<ConcentratedRep>(object))
            activate(*to, copyInto(*to, *original, *factory));
    }
}

} // namespace kvr::zolt::plugin::geometry
