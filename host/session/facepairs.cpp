/*
 * Keeps the thickness given to faces and lets undo and redo switch it between recorded states.
 * Removing or merging a pair changes the live map at once and fills a before and an after list.
 * Those lists are then packaged under a step number, and updateThicknessData later swaps one for
 * the other. beginStep sets aside the packages from the new step onwards, so that abandonStep can
 * put them back.
 */
#include "host/session/facepairs.h"

#include "eom/geometry.h"
#include "geomutil/errors.h"
#include "host/geometry/core.h"
#include "host/support/callmonitor.h"

#include <algorithm>
#include <ranges>

namespace kvr::zolt::host {

using namespace plugin::geometry;

FacePairs::FacePairs(GeometryCore& core) : m_core(core)
{
    install(this);
}

FacePairs::~FacePairs()
{
    install(nullptr);
}

void FacePairs::add(int faceId, int oppositeFaceId, double thickness)
{
    m_core.modeler().addFacePairGroup({faceId, oppositeFaceId});
    // The entry is keyed by the first face only, so adding that face again replaces its data, and
    // the opposite face gets no entry of its own.
    m_thickness[faceId] = {faceId, oppositeFaceId, thickness};
}

void FacePairs::beginStep(std::int64_t step)
{
    m_superseded.clear();
    // With packages 3, 4 and 5, beginStep(4) sets 4 and 5 aside and keeps 3. The iterator moves on
    // before the extraction, which invalidates only the node it takes.
    for (auto undone = m_packages.lower_bound(step); undone != m_packages.end();)
        m_superseded.insert(m_packages.extract(undone++));
}

void FacePairs::abandonStep(std::int64_t step)
{
    if (const auto package = m_packages.extract(step))
        replace(package.mapped().after, package.mapped().before);
    // The extraction above has freed this step's key. That matters because merge leaves behind a
    // node whose key is already taken.
    m_packages.merge(m_superseded);
}

void FacePairs::clear()
{
    m_thickness.clear();
    m_packages.clear();
    m_superseded.clear();
}

void FacePairs::checkWhetherDeleteFacePairGroup(QEFResult_22_3& result, bool groupsAffected)
{
    HOST_LOGGED(groupsAffected);
    // The result is written only on refusal. hasLostFace catches faces that the core no longer
    // knows even when no group was reported as affected.
    if (!m_deletionAllowed && (groupsAffected || hasLostFace()))
        result = geomError(GEOM_ERR_FACE_PAIR_DELETION_DECLINED);
}

bool FacePairs::hasLostFace() const
{
    const auto isGone = [this](int faceId) { return m_core.typeOf(faceId) == gsc::VTKEntityType::Unknown; };
    return std::ranges::any_of(m_thickness | std::views::keys, isGone);
}

void FacePairs::ignoreFacePairChange(bool ignore)
{
    HOST_LOGGED(ignore);
}

bool FacePairs::getRefThicknessFacesInRegion(const QEFSmartPointer<EOM::IEOMGeometryInterface>& geometry,
                                             QEFSequence<int>& faceIds, std::map<int, Data>& thickness)
{
    const auto found = geometry ? m_thickness.find(geometry->getTransientId()) : m_thickness.end();
    if (found == m_thickness.end())
        return false;
    // A face that is already in the caller's map is not appended twice, yet the answer is still
    // true.
    if (thickness.insert(*found).second)
        faceIds.append(found->first);
    return true;
}

void FacePairs::removeFacePair(int faceId, const Data& data, DataList& before, DataList& after)
{
    m_thickness.erase(faceId);
    before.push_back(data);
    // The empty entry means that nothing follows, and keeps both lists the same length; replace
    // passes over face id 0.
    after.emplace_back();
}

void FacePairs::mergeFacePair(int faceId, const Data& data, int newFaceId, DataList& before, DataList& after)
{
    m_thickness.erase(faceId);
    before.push_back(data);
    after.push_back(m_thickness[newFaceId] = {newFaceId, data.oppositeFaceId, data.thickness});
}

void FacePairs::packageThicknessData(std::int64_t step, const DataList& before, const DataList& after)
{
    HOST_LOGGED(step);
    m_packages[step] = {before, after};
}

void FacePairs::updateThicknessData(std::int64_t step, ThincknessFacePairDataType type)
{
    HOST_LOGGED(step, type);
    const auto found = m_packages.find(step);
    if (found == m_packages.end())
        return;
    const auto& [before, after] = found->second;
    if (type == ThincknessFacePairDataType::AfterUndo)
        replace(after, before);
    else
        replace(before, after);
}

void FacePairs::replace(const DataList& old, const DataList& replacement)
{
    // Old entries all go before new ones are written, since a face may be in both lists. After
    // face 7 merges into 9, undo erases 9 and restores 7.
    for (const Data& data : old)
        m_thickness.erase(data.faceId);
    for (const Data& data : replacement) {
        if (data.faceId != 0)
            m_thickness[data.faceId] = data;
    }
}

} // namespace kvr::zolt::host
