/*
 * Answers what became of an entity, or where it came from, using one set of events held in two
 * sort orders. A geometry is first reduced to its VTK id, then the cache for the wanted direction
 * is filled if need be, and a binary search cuts out the matching run. The result points into that
 * cache.
 */
#include "lumivane/model/blackboard.h"

#include <algorithm>
#include <tuple>

namespace kvr::zolt::plugin::geometry {
namespace {

using gsc::GSCBBEvent;

bool bbEventFirstIdThenSecondIdThenSeq(const GSCBBEvent& a, const GSCBBEvent& b)
{
    return std::tie(a.firstId, a.secondId, a.changeKind) < std::tie(b.firstId, b.secondId, b.changeKind);
}

bool bbEventSecondIdThenFirstIdThenSeq(const GSCBBEvent& a, const GSCBBEvent& b)
{
    return std::tie(a.secondId, a.firstId, a.changeKind) < std::tie(b.secondId, b.firstId, b.changeKind);
}

} // namespace

QEFResult_22_3 BlackBoard::ensureBBEventCache(Lookup lookup)
{
    // An empty cache stands for one not yet fetched, so a failed fetch is tried again at the next
    // lookup.
    if (!cacheFor(lookup).empty())
        return {};

    QEFSequence<GSCBBEvent> events;
    if (QEFResult_22_3 fetched = m_source(events); !fetched.isOk())
        return fetched;
    std::ranges::sort(events.edit(), lookup == Lookup::ByFirstId ? bbEventFirstIdThenSecondIdThenSeq
                                                                 : bbEventSecondIdThenFirstIdThenSeq);
    cacheFor(lookup) = std::move(events);
    return {};
}

QEFResult_22_3 BlackBoard::collectBBEventsForEntity(int vtkId, Lookup lookup, Events& events)
{
    // Reset first, so a caller that carries on after a failure sees no events.
    events = {};
    if (QEFResult_22_3 cached = ensureBBEventCache(lookup); !cached.isOk())
        return cached;
    const auto key = lookup == Lookup::ByFirstId ? &GSCBBEvent::firstId : &GSCBBEvent::secondId;
    // With 7 to 7, 7 to 12 and 9 to 20 sorted by first id, a search for 7 gives the first two.
    events = std::ranges::equal_range(cacheFor(lookup), vtkId, {}, key);
    return {};
}

QEFResult_22_3 BlackBoard::collectBBEventsForGeometry(const QEFSmartPointer<CAEData::IGeometryInterface>& geometry,
                                                      Lookup lookup, int& vtkId, Events& events)
{
    events = {};
    vtkId = vtkIdOf(geometry);
    return vtkId == 0 ? QEFResult_22_3() : collectBBEventsForEntity(vtkId, lookup, events);
}

int vtkIdOf(const QEFSmartPointer<CAEData::IGeometryInterface>& geometry)
{
    GeometryIdRecord record;
    return geometry && geometry->getGeometryId(record).isOk() ? record.vtkId : 0;
}

} // namespace kvr::zolt::plugin::geometry
