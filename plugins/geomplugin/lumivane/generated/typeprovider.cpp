#include "lumivane/generated/typeprovider.h"

#include "eom/geometry.h"
#include "eom/model.h"
#include "eom/structure.h"
#include "gsc/entity.h"
#include "lumivane/generated/bases.h"

#include <unordered_map>

namespace kvr::zolt::plugin::geometry::generated {
namespace {

// The table is written as runs of equal codes. Scripts address it by position, so neither order nor counts may change.
class TypeCodeTable
{
public:
    TypeCodeTable()
    {
        addAnsweredInterfaces();
        addObjectModelTypes();
        addFrameworkTypes();
        addOwnTypes();
    }

    const QEFSequence<QEFTypeCode_22_3>& codes() const { return m_codes; }

private:
    void addAnsweredInterfaces()
    {
        each<EOM::IEOMExtensionInterface, EOM::IEOMExtensionFactoryInterface, EOM::IEOMObjectOperationInterface,
             EOM::IEOMObjectOperationNotifyInterface>();
        each<QEFIAggregationInterface, QEFIEventListenerInterface, Scripting::QEFITypeProviderInterface>();
        run(getTC_QEF_QEFIService_22_3(), 1);
        each<appfw::IClonableInterface, appfw::ICloneManagerInterface, appfw::ICutableInterface,
             appfw::IEntityInterface, appfw::IEntityIteratorInterface, appfw::IEntityListInterface,
             appfw::IEntityManagerExtInterface, appfw::IHAEntInterface, appfw::IInterfaceProviderInterface,
             appfw::IMeasurableAngleInterface, appfw::IMeasurableDistanceInterface, appfw::IMeasurableRadiusInterface,
             appfw::IPFWSupportInterface, appfw::IRecordableInterface, appfw::IRemovableInterface,
             appfw::IScriptSymbolsInterface, appfw::IShowHideInterface, appfw::ITransformManagerInterface,
             appfw::ITransformSnapSupportInterface, appfw::ITransformableInterface, appfw::IURCommandInterface,
             appfw::IURRemoveCallbackInterface, appfw::IUserAttributesInterface>();
        each<ddm::I3DItemInterface, ddm::I3DItemExInterface, ddm::I3DItemSubIndexInterface,
             ddm::I3DQueryContiguousEntityInterface, ddm::IContiguousPickContextMenuControlerInterface,
             ddm::IContiguousPickingInterface>();
        addManagerInterfaces(1);
        each<QEFIGeomDisplayTessHelperInterface, QEFIGeometryDisplayBodyInterface, QEFIGeometryDisplayEntityInterface,
             QEFIGeometryDisplayModelInterface, QEFIGeometryDisplayServiceInterface, QEFIGeometryIdHandlerInterface,
             QEFIGeometryMeshEdgeInterface, QEFIGeometryMeshFaceInterface, QEFIGeometryMeshVertexInterface,
             QEFIObjectIdManagerInterface>();
    }

    void addManagerInterfaces(int faceManagerCount)
    {
        each<QEFIDisplayAcornBodyManagerInterface, QEFIDisplayBodyManagerInterface, QEFIDisplayDatumManagerInterface,
             QEFIDisplayDatumRootManagerInterface, QEFIDisplayEdgeManagerInterface>();
        run<QEFIDisplayFaceManagerInterface>(faceManagerCount);
        each<QEFIDisplayFacetGeneralBodyManagerInterface, QEFIDisplayFacetSheetBodyManagerInterface,
             QEFIDisplayFacetSolidBodyManagerInterface, QEFIDisplayFacetWireBodyManagerInterface,
             QEFIDisplayGeneralBodyManagerInterface, QEFIDisplayMarkerAxisOn2DEntityManagerInterface,
             QEFIDisplayMarkerGroupManagerInterface, QEFIDisplayMarkerManagerInterface,
             QEFIDisplayMarkerOn1DEntityCenterManagerInterface, QEFIDisplayMarkerOn1DEntityManagerInterface,
             QEFIDisplayMarkerOn2DEntityCenterManagerInterface, QEFIDisplayMarkerOn2DEntityCentroidManagerInterface,
             QEFIDisplayMarkerOnAxisCenterManagerInterface, QEFIDisplayMarkerOnAxisEndManagerInterface,
             QEFIDisplayRegionManagerInterface, QEFIDisplaySeedPointManagerInterface,
             QEFIDisplaySeedPointRootManagerInterface, QEFIDisplaySheetBodyManagerInterface,
             QEFIDisplaySketchManagerInterface, QEFIDisplaySketchRootManagerInterface,
             QEFIDisplayTieEdgeGroupManagerInterface, QEFIDisplayTieEdgeManagerInterface,
             QEFIDisplayVertexManagerInterface, QEFIDisplayVirtualRegionManagerInterface,
             QEFIDisplayWireBodyManagerInterface>();
    }

    void addObjectModelTypes()
    {
        unnamed({3});
        run<EOM::IEOMGeomBodyInterface>(2);
        unnamed({1});
        run<EOM::IEOMGeometryInterface>(35);
        run<EOM::IEOMInstanceInterface>(2);
        unnamed({2});
        run<EOM::IEOMModelInterface>(1);
        run<EOM::IEOMObjectInterface>(3);
        unnamed({5});
        run<EOM::IEOMPartInterface>(1);
        unnamed({1, 1});
        run(codeOf(Marshalling<EntityReference>::typeId), 626);
        unnamed({14, 4, 3, 30});
        run<CAEData::IEntityReferenceConstListInterface>(63);
        run<CAEData::IGeometryInterface>(17);
        run<CAEData::IPersistentObjectInterface>(7);
    }

    void addFrameworkTypes()
    {
        run(getTC_QEF_QEFAnySequence_22_3(), 7);
        unnamed({49, 39});
        run(getTC_QEF_QEFIService_22_3(), 22);
        run(getTC_QEF_QEFReal64Sequence_22_3(), 33);
        run(getTC_QEF_QEFStringSequence_22_3(), 16);
        run(getTC_QEF_QEFUInt32Sequence_22_3(), 57);
        run(getTC_QEF_QEFUInt64Sequence_22_3(), 4);
        run(getTC_QEF_QEFUStringSequence_22_3(), 7);
        run(getTC_QEF_QEFUUID_22_3(), 4);
        unnamed({32, 32, 2, 16});
        run<appfw::IEntRefInterface>(21);
        unnamed({2, 17});
        run<appfw::IEntityInterface>(16);
        run<appfw::IEntityIteratorInterface>(1);
        run<appfw::IEntityListInterface>(2);
        unnamed({32, 1, 8, 4, 4, 12, 2, 2, 25, 12, 12});
        run(codeOf(Marshalling<EntityReference>::typeId), 67);
        unnamed({12, 12, 12, 24, 29, 1, 1});
        run<gsc::QEFIVTKEntityInterface>(1);
        unnamed({1, 1, 1, 2, 2, 2, 2, 2});
    }

    void addOwnTypes()
    {
        addManagerInterfaces(2); // one for each getter of the service
        each<QEFIGeometryDisplayEntityInterface, QEFIGeometryDisplayModelInterface, QEFIGeometryMeshEdgeInterface>();
        run<QEFIGeometryMeshFaceInterface>(5);
        unnamed({4});
        run<QEFIGeometryMeshTopoInterface>(4);
        unnamed({7, 1});
        run<QEFIGeometryMeshVertexInterface>(1);
        unnamed({1, 16, 4});
    }

    void run(const QEFTypeCode_22_3& code, int count)
    {
        std::vector<QEFTypeCode_22_3>& codes = m_codes.edit();
        codes.insert(codes.end(), count, code);
    }

    template <class Interface>
    void run(int count)
    {
        run(codeOf(Interface::identity.id), count);
    }

    template <class... Interfaces>
    void each()
    {
        (run<Interfaces>(1), ...);
    }

    // One run for each of several types that the component knows by id alone. Their ids are placeholders.
    void unnamed(std::initializer_list<int> counts)
    {
        for (const int count : counts)
            run(codeOf({QEFUUID::fromName(componentName).first, ++m_unnamedTypes}), count);
    }

    QEFTypeCode_22_3 codeOf(const QEFUUID& id)
    {
        QEFTypeCode_22_3& slot = m_slots[id];
        if (slot.empty())
            getCachedTypeCodeInit_22_3(id.first, id.second, slot);
        return slot;
    }

    QEFSequence<QEFTypeCode_22_3> m_codes;
    std::unordered_map<QEFUUID, QEFTypeCode_22_3> m_slots;
    std::uint64_t m_unnamedTypes = 0;
};

} // namespace

void TypeProvider::getTypeCodes(QEFSequence<QEFTypeCode_22_3>& typeCodes)
{
    static const QEFSequence<QEFTypeCode_22_3> table = TypeCodeTable().codes();
    typeCodes = table;
}

} // namespace kvr::zolt::plugin::geometry::generated
