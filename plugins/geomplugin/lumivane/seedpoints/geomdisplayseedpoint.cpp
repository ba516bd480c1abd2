// A seed point as an entity: its name, its owner and the call that finds it again.
#include "lumivane/seedpoints/geomdisplayseedpoint.h"

#include "geomutil/errors.h"
#include "geomutil/geomsession.h"
#include "gsc/connections.h"
#include "lumivane/common/coreaccess.h"
#include "lumivane/common/eomaccess.h"
#include "lumivane/common/sessiontools.h"
#include "lumivane/service/lumivane.h"

namespace kvr::zolt::plugin::geometry {
namespace {

// The tie that the hard point lies on, else its target. Empty when that cannot be found.
EntityReference targetReferenceOf(gsc::QEFIVTKHardPointInterface& hardPoint, QEFIGeomSessionInterface& session,
                                  QEFIGeometryDisplayModelInterface& model)
{
    // A tie id above 0 settles the case by itself: with id 12 only findTieEdge(12) is asked, and
    // if it finds no edge the answer is an empty reference, not the target. Only an id of 0 or
    // less leads on to the target.
    int tieId = 0;
    hardPoint.GetSourceBodyVTKID(tieId);
    if (tieId > 0) {
        appfw::EntityPtr tieEdge;
        model.findTieEdge(tieId, tieEdge);
        return tieEdge ? tieEdge->getEntityReference() : EntityReference();
    }

    int targetId = 0;
    hardPoint.GetTargetVTKID(targetId);
    EntityReference target;
    session.getEntityReferenceById(targetId, target);
    return target;
}

} // namespace

QEFResult_22_3 GeomDisplaySeedPoint::initialize()
{
    // getDisplayProfiles refuses any other entity type, so this has to be set before the item is
    // drawn.
    m_vtkEntityType = gsc::VTKEntityType::HardPoint;
    m_updateState = ddm::UpdateState::New;
    try {
        // A name that the object already has is kept; only an empty one is replaced by the
        // localized type name. Without an aggregator object the step is skipped and the result is
        // still a success.
        if (const auto object = aggregatorAs<EOM::IEOMObjectInterface>(); object && object->getName().isEmpty())
            object->setName(Lumivane::localizedTypeNameByIndex(LocalizedName::SeedPoint));
    } catch (const QEFUserException_22& exception) {
        return geomError(GEOM_ERR_EOM_OBJECT_FAILED, exception.what());
    }
    return {};
}

UnicodeString GeomDisplaySeedPoint::getEOMObjectName()
{
    const auto object = aggregatorAs<EOM::IEOMObjectInterface>();
    return object ? object->getName() : UnicodeString();
}

PersistentObjectPtr GeomDisplaySeedPoint::getReferenceOwner()
{
    // Without a display model partId is 0, so the next line uses the model only when there is one.
    const int partId = m_displayModel ? topologyParentOf(getQueryTool(), m_sourceBodyId, gsc::VTKEntityType::Part) : 0;
    return partId > 0 ? persistentObjectOf(m_displayModel->getApplicationEntity(partId)) : nullptr;
}

appfw::RecordableCall GeomDisplaySeedPoint::getRecordReference()
{
    if (m_vtkId <= 0 || !m_displayModel)
        return {};
    const GeomSessionPtr session = geomSessionOf(m_displayModel);
    const auto hardPoint =
        session ? quietCast<gsc::QEFIVTKHardPointInterface>(session->getVTKEntity(m_vtkId)) : nullptr;
    gsc::GSCPointStruct position;
    if (!hardPoint || !hardPoint->GetProjectPosition(position).isOk())
        return {};

    // GeomDisplaySeedPointManager::getSeedPointBy3DPoint answers this call: the argument names are
    // those of its parameters, and it rejects a position that does not have exactly three numbers.
    return makeManagerCall(getTypeTag(), "getSeedPointBy3DPoint",
                           {{"targetEntityRef", QEFAny_22_3(targetReferenceOf(*hardPoint, *session, *m_displayModel))},
                            {"projectPosition", QEFAny_22_3(QEFSequence<double>{position.x, position.y, position.z})}});
}

} // namespace kvr::zolt::plugin::geometry
