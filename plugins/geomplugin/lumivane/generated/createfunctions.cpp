// The one source file that sees every class.
#include "lumivane/bodies/geomdisplayacornbodymanager.h"
#include "lumivane/bodies/geomdisplaybody.h"
#include "lumivane/bodies/geomdisplaybodymanager.h"
#include "lumivane/bodies/geomdisplayfacetgeneralbodymanager.h"
#include "lumivane/bodies/geomdisplayfacetsheetbodymanager.h"
#include "lumivane/bodies/geomdisplayfacetsolidbodymanager.h"
#include "lumivane/bodies/geomdisplayfacetwirebodymanager.h"
#include "lumivane/bodies/geomdisplaygeneralbodymanager.h"
#include "lumivane/bodies/geomdisplaysheetbodymanager.h"
#include "lumivane/bodies/geomdisplaywirebodymanager.h"
#include "lumivane/datums/geomdisplaydatum.h"
#include "lumivane/datums/geomdisplaydatummanager.h"
#include "lumivane/datums/geomdisplaydatumroot.h"
#include "lumivane/datums/geomdisplaydatumrootmanager.h"
#include "lumivane/edges/geomdisplayedge.h"
#include "lumivane/edges/geomdisplayedgemanager.h"
#include "lumivane/edges/geomedgegeneralmanager.h"
#include "lumivane/edges/geomedgelaminarmanager.h"
#include "lumivane/edges/geomedgenormalmanager.h"
#include "lumivane/edges/geomedgesharedmanager.h"
#include "lumivane/edges/geomedgesketchmanager.h"
#include "lumivane/edges/geomedgesuppressmanager.h"
#include "lumivane/edges/geomedgeunknownmanager.h"
#include "lumivane/edges/geomedgewireframemanager.h"
#include "lumivane/edges/geomsubedgemanager.h"
#include "lumivane/faces/geomdisplayface.h"
#include "lumivane/faces/geomdisplayfacemanager.h"
#include "lumivane/faces/geomdisplaynormalfacemanager.h"
#include "lumivane/faces/geomdisplaysharedfacemanager.h"
#include "lumivane/markers/geomdisplaymarker.h"
#include "lumivane/markers/geomdisplaymarkeraxison2dentitymanager.h"
#include "lumivane/markers/geomdisplaymarkergroup.h"
#include "lumivane/markers/geomdisplaymarkergroupmanager.h"
#include "lumivane/markers/geomdisplaymarkermanager.h"
#include "lumivane/markers/geomdisplaymarkeron1dentitycentermanager.h"
#include "lumivane/markers/geomdisplaymarkeron1dentitymanager.h"
#include "lumivane/markers/geomdisplaymarkeron2dentitycentermanager.h"
#include "lumivane/markers/geomdisplaymarkeron2dentitycentroidmanager.h"
#include "lumivane/markers/geomdisplaymarkeronaxiscentermanager.h"
#include "lumivane/markers/geomdisplaymarkeronaxisendmanager.h"
#include "lumivane/meshtopology/geometrymeshedge.h"
#include "lumivane/meshtopology/geometrymeshface.h"
#include "lumivane/meshtopology/geometrymeshvertex.h"
#include "lumivane/model/geomdisplaymodel.h"
#include "lumivane/regions/geomdisplayregion.h"
#include "lumivane/regions/geomdisplayregionmanager.h"
#include "lumivane/regions/geomdisplayvirtualregion.h"
#include "lumivane/regions/geomdisplayvirtualregionmanager.h"
#include "lumivane/seedpoints/geomdisplayseedpoint.h"
#include "lumivane/seedpoints/geomdisplayseedpointmanager.h"
#include "lumivane/seedpoints/geomdisplayseedpointroot.h"
#include "lumivane/seedpoints/geomdisplayseedpointrootmanager.h"
#include "lumivane/sketches/geomdisplaysketch.h"
#include "lumivane/sketches/geomdisplaysketchmanager.h"
#include "lumivane/sketches/geomdisplaysketchroot.h"
#include "lumivane/sketches/geomdisplaysketchrootmanager.h"
#include "lumivane/ties/geomdisplaytieedge.h"
#include "lumivane/ties/geomdisplaytieedgegroup.h"
#include "lumivane/ties/geomdisplaytieedgegroupmanager.h"
#include "lumivane/ties/geomdisplaytieedgemanager.h"
#include "lumivane/vertices/geomdisplayvertex.h"
#include "lumivane/vertices/geomdisplayvertexmanager.h"
#include "lumivane/vertices/geomvertexsketchmanager.h"
#include "lumivane/vertices/geomvertexsuppressmanager.h"

namespace kvr::zolt::plugin::geometry::generated {
namespace {

template <class Class>
auto creator(QEFIFactoryAccess* factoryAccess)
{
    return [factoryAccess](auto&&... arguments) -> QEFIService {
        return (new Class(factoryAccess, std::forward<decltype(arguments)>(arguments)...))->getServiceAccess();
    };
}

} // namespace

#define LUMIVANE_CLASS(Class, parameters, arguments)                                                                   \
    QEFIService LumivaneCommon::create##Class parameters                                                               \
    {                                                                                                                  \
        return creator<Class>(getFactoryAccess()) arguments;                                                           \
    }
#include "lumivane/generated/classes.def"

} // namespace kvr::zolt::plugin::geometry::generated
