// Thickness data that the application keeps for pairs of faces. It has to follow the faces through every change,
// undo and redo. The host supplies the implementation.
#pragma once

#include "geomutil/forward.h"

#include <cstdint>
#include <map>
#include <vector>

namespace kvr::zolt::plugin::geometry {

struct ThincknessFacePairData
{
    int faceId = 0; // 0 in a change list: no face carries the data
    int oppositeFaceId = 0;
    double thickness = 0.0;

    bool operator==(const ThincknessFacePairData&) const = default;
};

using ThincknessFacePairDataList = std::vector<ThincknessFacePairData>;

enum class ThincknessFacePairDataType : int
{
    AfterUndo = 0,
    AfterRedo = 1,
};

class FacePairManager
{
public:
    // Throws when no host has installed one.
    static FacePairManager& instance();
    static void install(FacePairManager* manager);

    // Asks whether face-pair groups may go with a deletion, and turns `result` into a failure when they may not.
    // `groupsAffected` is true when the caller knows that some will go, false when the running change is to be
    // examined.
    virtual void checkWhetherDeleteFacePairGroup(QEFResult_22_3& result, bool groupsAffected) = 0;

    virtual void ignoreFacePairChange(bool ignore) = 0;

    // Whether the geometry is a face with thickness data; if so its id is appended and its data entered.
    virtual bool getRefThicknessFacesInRegion(const QEFSmartPointer<EOM::IEOMGeometryInterface>& geometry,
                                              QEFSequence<int>& faceIds,
                                              std::map<int, ThincknessFacePairData>& thickness) = 0;

    // Each applies one change and appends the state before it and the state after it to the two lists.
    virtual void removeFacePair(int faceId, const ThincknessFacePairData& data, ThincknessFacePairDataList& before,
                                ThincknessFacePairDataList& after) = 0;
    virtual void mergeFacePair(int faceId, const ThincknessFacePairData& data, int newFaceId,
                               ThincknessFacePairDataList& before, ThincknessFacePairDataList& after) = 0;

    // Keeps the changes of an undo step, and plays them backwards or forwards.
    virtual void packageThicknessData(std::int64_t step, const ThincknessFacePairDataList& before,
                                      const ThincknessFacePairDataList& after) = 0;
    virtual void updateThicknessData(std::int64_t step, ThincknessFacePairDataType type) = 0;

protected:
    ~FacePairManager() = default;
};

} // namespace kvr::zolt::plugin::geometry
