// The thickness data of face pairs, with the changes that each undo step made to it.
#pragma once

#include "geomutil/facepairmanager.h"

namespace kvr::zolt::host {

class GeometryCore;

class FacePairs final : public plugin::geometry::FacePairManager
{
public:
    using Data = plugin::geometry::ThincknessFacePairData;
    using DataList = plugin::geometry::ThincknessFacePairDataList;

    explicit FacePairs(GeometryCore& core);
    ~FacePairs();

    // Gives a face its thickness, and makes the two faces a face-pair group of the core.
    void add(int faceId, int oppositeFaceId, double thickness);
    const std::map<int, Data>& thicknessByFace() const { return m_thickness; }
    // What the user answers when asked whether face pairs may be deleted; at first, yes.
    void allowDeletion(bool allowed) { m_deletionAllowed = allowed; }
    // A step runs for the first time and supersedes the undone ones, unless it is then abandoned.
    void beginStep(std::int64_t step);
    void abandonStep(std::int64_t step);
    void clear();

    void checkWhetherDeleteFacePairGroup(QEFResult_22_3& result, bool groupsAffected) override;
    void ignoreFacePairChange(bool ignore) override;
    bool getRefThicknessFacesInRegion(const QEFSmartPointer<EOM::IEOMGeometryInterface>& geometry,
                                      QEFSequence<int>& faceIds, std::map<int, Data>& thickness) override;
    void removeFacePair(int faceId, const Data& data, DataList& before, DataList& after) override;
    void mergeFacePair(int faceId, const Data& data, int newFaceId, DataList& before, DataList& after) override;
    void packageThicknessData(std::int64_t step, const DataList& before, const DataList& after) override;
    void updateThicknessData(std::int64_t step, plugin::geometry::ThincknessFacePairDataType type) override;

private:
    struct Package
    {
        DataList before;
        DataList after;
    };

    bool hasLostFace() const;
    void replace(const DataList& old, const DataList& replacement);

    GeometryCore& m_core;
    std::map<int, Data> m_thickness;
    std::map<std::int64_t, Package> m_packages;
    std::map<std::int64_t, Package> m_superseded;
    bool m_deletionAllowed = true;
};

} // namespace kvr::zolt::host
