/*
 * Decides a face's type id, its removability, its recorded reference and how it is deleted. The
 * type id and the removal check consult the active geometry session on every call, and nothing is
 * cached in the object. Measuring and deletion are instead described by static data, built on
 * first use and then shared by all faces.
 */
#include "lumivane/faces/geomdisplayface.h"

#include "geomutil/geomsession.h"
#include "geomutil/utility.h"

namespace kvr::zolt::plugin::geometry {

namespace {

constexpr char sourceFile[] = "geomdisplayface.cpp";

TopologyClass& faceClass()
{
    static TopologyClass faces{"FACEGROUP", gsc::VTKEntityType::Face, appfw::SnapType::Plane,
                               DistanceMeasurer({.sourceFile = sourceFile, .markerLine = 264, .entityLine = 277})};
    return faces;
}

} // namespace

GeomDisplayFace::GeomDisplayFace(QEFIFactoryAccess* factoryAccess, const DisplayModelPtr& model, int vtkId)
    : TopologyObject(factoryAccess, model, vtkId, faceClass())
{}

int GeomDisplayFace::getTypeId()
{
    bool shared = false;
    // Without a session the face is not even looked up, and shared stays false, which gives the
    // plain type.
    if (const auto face = Utility::activeGeomSession() ? getVTKFace() : nullptr)
        face->IsShared(shared);
    return GeomUtilGetRegisteredTypeId(shared ? GeomPluginEntityType::FaceShared : GeomPluginEntityType::Face);
}

bool GeomDisplayFace::isRemovable(bool& needsConfirmation)
{
    needsConfirmation = false;
    const auto helper = quietCast<QEFIGeomSessionHelperInterface>(Utility::activeGeomSession());
    // A blocking helper ends the check before the base is asked, so needsConfirmation stays false.
    // A session without the helper interface blocks nothing.
    return !(helper && helper->isRemovalBlocked()) && TopologyObject::isRemovable(needsConfirmation);
}

// Plain faces too are recorded under this tag, and users' scripts have it.
appfw::RecordableCall GeomDisplayFace::getRecordReference()
{
    return makeGetByLabelingCommand("FACESHARED", m_vtkId);
}

QEFResult_22_3 GeomDisplayFace::deleteEntity(appfw::CommandPtr& command)
{
    static const SelfDeletion deletion{
        .parentTags = {"GENERALBODY", "SHEETBODY"},
        .refusal = "Error: Unable to delete a face of a Solid Body", // whatever the body's kind
        .deleteCall = "spGSCModifyTool->GSCDeleteTopology(deletedFaceIdList)",
        .sourceFile = sourceFile,
        .refusalLine = 61,
        .clearLine = 70,
        .deleteLine = 79,
    };
    return deleteSelf(deletion, m_vtkId, command);
}

} // namespace kvr::zolt::plugin::geometry
