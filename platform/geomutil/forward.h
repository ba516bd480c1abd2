// What the utilities' headers only point to.
#pragma once

#include "eom/entityreference.h"

namespace QEF::EOM {
class IEOMGeometryInterface;
class IEOMGeomTieConnectorRepInterface;
class IEOMGeomTieInterface;
class IEOMInstanceInterface;
class IEOMObjectFactoryInterface;
class IEOMObjectInterface;
} // namespace QEF::EOM

namespace QEF::PersistenceFW::CAEData {
class IEntityReferenceListInterface;
class IPFWInterface;
} // namespace QEF::PersistenceFW::CAEData

namespace kvr::zolt::appfw {
class IEntityInterface;
class IEntityListInterface;
class IFrameworkAccessInterface;
class IRootManagerInterface;
class IScriptNameManagerInterface;
} // namespace kvr::zolt::appfw

namespace kvr::zolt::ddm {
class QEFIDisplayLayerAdapterInterface;
}

namespace kvr::zolt::gsc {
class GSCIModifyToolInterface;
class GSCIQueryToolInterface;
class QEFIGSCSessionInterface;
class QEFIVTKSketch2DInterface;
} // namespace kvr::zolt::gsc

namespace kvr::zolt::plugin::geometry {
class QEFIGeometryDisplayModelInterface;
class QEFIGeomSessionInterface;
} // namespace kvr::zolt::plugin::geometry
