// The utilities whose state or implementation the host puts in place.
#include "geomutil/facepairmanager.h"
#include "geomutil/facetbodyhelper.h"
#include "geomutil/options.h"
#include "geomutil/tiehelper.h"
#include "geomutil/undoredostack.h"

#include <stdexcept>

namespace kvr::zolt::plugin::geometry {
namespace {

GeomUndoRedoStack::Store* undoStore = nullptr;
FacePairManager* facePairManager = nullptr;
GeomFacetBodyHelper* facetBodyHelper = nullptr;
GeomTieHelper* tieHelper = nullptr;

template <typename Utility>
Utility& installed(Utility* utility, const char* name)
{
    if (!utility)
        throw std::logic_error(std::string("The host has installed no ") + name);
    return *utility;
}

} // namespace

GeomPluginState& GeomPluginState::current()
{
    static GeomPluginState state;
    return state;
}

QEFResult_22_3 GeomUndoRedoStack::moveToTrashBin(const Objects& objects, const Objects& relatedObjects)
{
    return undoStore ? undoStore->moveToTrashBin(objects, relatedObjects) : QEFResult_22_3::notImplemented();
}

QEFResult_22_3 GeomUndoRedoStack::returnToActive()
{
    return undoStore ? undoStore->returnToActive() : QEFResult_22_3::notImplemented();
}

std::int64_t GeomUndoRedoStack::getUndoStackSize()
{
    return undoStore ? undoStore->getUndoStackSize() : 0;
}

void GeomUndoRedoStack::install(Store* store)
{
    undoStore = store;
}

FacePairManager& FacePairManager::instance()
{
    return installed(facePairManager, "FacePairManager");
}

void FacePairManager::install(FacePairManager* manager)
{
    facePairManager = manager;
}

GeomFacetBodyHelper& GeomFacetBodyHelper::instance()
{
    return installed(facetBodyHelper, "GeomFacetBodyHelper");
}

void GeomFacetBodyHelper::install(GeomFacetBodyHelper* helper)
{
    facetBodyHelper = helper;
}

GeomTieHelper& GeomTieHelper::instance()
{
    return installed(tieHelper, "GeomTieHelper");
}

void GeomTieHelper::install(GeomTieHelper* helper)
{
    tieHelper = helper;
}

} // namespace kvr::zolt::plugin::geometry
