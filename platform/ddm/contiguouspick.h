// Contiguous picking: spreading a pick over the faces, edges or vertices that continue it.
#pragma once

#include "appfw/entity.h"

namespace kvr::zolt::ddm {

class IContiguousPickingInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IContiguousPickingInterface, QEFIServiceInterface, "kvr.zolt.ddm.IContiguousPicking",
                  0x405e3d7ba1b23854, 0x895c01aa51e5c83c)
    // Adds one reference object for each item reached, carrying the ids of its sub-items.
    virtual QEFResult_22_3 pickContiguous(const QEFSmartPointer<appfw::IEntRefInterface>& pick,
                                          const QEFSmartPointer<appfw::IEntRefListInterface>& picked) = 0;
};

struct ContiguousNeighbourRecord
{
    int faceId = 0;
    QEFSequence<int> sharedIds; // edges ascending, then vertices ascending
};

struct ContiguousEntityRecord
{
    int faceId = 0;
    QEFSequence<int> boundaryIds; // edges, then vertices
    QEFSequence<ContiguousNeighbourRecord> neighbours;
};

class I3DQueryContiguousEntityInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(I3DQueryContiguousEntityInterface, QEFIServiceInterface, "kvr.zolt.ddm.I3DQueryContiguousEntity",
                  0xbf22f81525c7390a, 0x978c06a30cc978aa)
    // For each face, the faces outside `faceIds` that touch it.
    virtual QEFResult_22_3 queryContiguousEntities(const QEFSequence<int>& faceIds,
                                                   QEFSequence<ContiguousEntityRecord>& records) = 0;
};

// The context-menu entry that starts a contiguous pick from the picked entities.
class IContiguousPickContextMenuControlerInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IContiguousPickContextMenuControlerInterface, QEFIServiceInterface,
                  "kvr.zolt.ddm.IContiguousPickContextMenuControler", 0xa76090f51e3d380a, 0xba0389e2fb5c102d)
    using ReferenceListPtr = QEFSmartPointer<CAEData::IEntityReferenceListInterface>;

    virtual bool isContiguousPickAvailable(const ReferenceListPtr& picked) = 0;
    virtual UnicodeString getContiguousPickLabel(const ReferenceListPtr& picked) = 0;
    virtual UnicodeString getContiguousPickTooltip(const ReferenceListPtr& picked) = 0;
};

} // namespace kvr::zolt::ddm
