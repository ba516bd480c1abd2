#include "geomutil/colorgroup.h"

#include "eom/referencelist.h"
#include "geomutil/serviceutility.h"

namespace kvr::zolt::plugin::geometry {

bool ColorGroup::ColorGroupIterator::next(int& color,
                                          QEFSmartPointer<CAEData::IEntityReferenceListInterface>& references)
{
    if (m_position == m_end)
        return false;
    const auto factory =
        quietCast<CAEData::IEntityReferenceListFactoryInterface>(GeomServiceUtility::getEntityRefListSvc());
    references = factory ? factory->createList() : nullptr;
    if (!references)
        return false;

    color = m_position->first;
    for (const EntityReference& reference : m_position->second)
        references->addEntityReference(reference);
    ++m_position;
    return true;
}

} // namespace kvr::zolt::plugin::geometry
