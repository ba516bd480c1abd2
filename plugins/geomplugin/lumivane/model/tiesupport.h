// Small steps that the model's two files on ties share. The "tie object" of a tie edge is the common parent of the tied
// bodies as it was when the tie edge was registered; the tie edges of one tie object form a group.
#pragma once

#include "geomutil/operationid.h"
#include "geomutil/tiehelper.h"
#include "lumivane/model/modelsupport.h"
#include "lumivane/ties/geomdisplaytieedge.h"

namespace kvr::zolt::plugin::geometry {

// Who is asked which part a tied body is in. The two differ while bodies are changing part.
enum class PartsFrom
{
    ObjectModel,
    Core
};

// `broken` becomes true when a side of the tie is gone.
inline GeomTieHelper::Object commonParentOf(const TieConnectorPtr& connector, PartsFrom source, bool& broken)
{
    GeomTieHelper& helper = GeomTieHelper::instance();
    bool spansParts = true;
    return orEmpty([&] {
        return source == PartsFrom::Core ? helper.getCommonParentAccGSCPart(connector, broken, spansParts)
                                         : helper.getCommonParent(connector, broken, spansParts);
    });
}

inline GeomTieHelper::Object commonParentOf(const TieConnectorPtr& connector, PartsFrom source)
{
    bool broken = false;
    return commonParentOf(connector, source, broken);
}

// Empty for anything but a tie edge.
inline GeomTieHelper::Object tieObjectOf(const appfw::EntityPtr& entity)
{
    const auto* tieEdge = objectAs<GeomDisplayTieEdge>(entity);
    return tieEdge ? tieEdge->getEOMObject() : nullptr;
}

inline bool isUndoOrRedo()
{
    return GeomOperationIdentifierManager::isUndo() || GeomOperationIdentifierManager::isRedo();
}

} // namespace kvr::zolt::plugin::geometry
