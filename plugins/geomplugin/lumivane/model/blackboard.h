// The core's black-board events of one operation, which tell what each entity became. They are fetched on first need
// and kept sorted by either id, so that a lookup is a binary search.
#pragma once

#include "eom/persistence.h"
#include "gsc/types.h"

#include <array>
#include <functional>
#include <span>

namespace kvr::zolt::plugin::geometry {

class BlackBoard
{
public:
    // Good until the black board is cleared.
    using Events = std::span<const gsc::GSCBBEvent>;
    // Fails when the core has no events at all.
    using Source = std::function<QEFResult_22_3(QEFSequence<gsc::GSCBBEvent>&)>;

    enum class Lookup
    {
        BySecondId = 0, // where did the entity come from?
        ByFirstId = 1   // what became of it?
    };

    explicit BlackBoard(Source source) : m_source(std::move(source)) {}

    void clear() { m_caches = {}; }

    // The events are ordered by the other id, then by their kind of change.
    QEFResult_22_3 collectBBEventsForEntity(int vtkId, Lookup lookup, Events& events);
    // A geometry without an id has no events, and `vtkId` is 0.
    QEFResult_22_3 collectBBEventsForGeometry(const QEFSmartPointer<CAEData::IGeometryInterface>& geometry,
                                              Lookup lookup, int& vtkId, Events& events);

private:
    QEFResult_22_3 ensureBBEventCache(Lookup lookup);
    QEFSequence<gsc::GSCBBEvent>& cacheFor(Lookup lookup) { return m_caches[static_cast<std::size_t>(lookup)]; }

    Source m_source;
    std::array<QEFSequence<gsc::GSCBBEvent>, 2> m_caches;
};

// 0 for an empty pointer and when the id cannot be read.
int vtkIdOf(const QEFSmartPointer<CAEData::IGeometryInterface>& geometry);

} // namespace kvr::zolt::plugin::geometry
