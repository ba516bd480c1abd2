// The product structure of the geometry service core: assemblies, parts and the instances that place them.
#pragma once

#include "gsc/entity.h"

namespace kvr::zolt::gsc {

class QEFIVTKInstanceInterface : public QEFIVTKTopologyEntityInterface
{
    QEF_INTERFACE(QEFIVTKInstanceInterface, QEFIVTKTopologyEntityInterface, "kvr.zolt.gsc.QEFIVTKInstance")
    // The part or assembly that is placed.
    virtual QEFResult_22_3 GetMasterEntityId(int& masterId) = 0;
    virtual QEFResult_22_3 SetMasterID(int masterId) = 0;
    virtual QEFResult_22_3 GetName(UnicodeString& name) = 0;
    virtual QEFResult_22_3 SetName(const UnicodeString& name) = 0;
};

using GSCInstanceList = QEFSequence<QEFSmartPointer<QEFIVTKInstanceInterface>>;

// Its children are its bodies.
class QEFIVTKPartInterface : public QEFIVTKTopologyEntityInterface
{
    QEF_INTERFACE(QEFIVTKPartInterface, QEFIVTKTopologyEntityInterface, "kvr.zolt.gsc.QEFIVTKPart")
    // The instances that place this part.
    virtual QEFResult_22_3 GetInstances(GSCInstanceList& instances) = 0;
    virtual QEFResult_22_3 AddInstanceID(int instanceId) = 0;
    virtual QEFResult_22_3 GetName(UnicodeString& name) = 0;
    virtual QEFResult_22_3 SetName(const UnicodeString& name) = 0;
};

// Its children are parts, assemblies and instances.
class QEFIVTKAssemblyModelInterface : public QEFIVTKTopologyEntityInterface
{
    QEF_INTERFACE(QEFIVTKAssemblyModelInterface, QEFIVTKTopologyEntityInterface, "kvr.zolt.gsc.QEFIVTKAssemblyModel")
    // The instances that place this assembly.
    virtual QEFResult_22_3 GetInstances(GSCInstanceList& instances) = 0;
    virtual QEFResult_22_3 AddInstanceID(int instanceId) = 0;
    virtual QEFResult_22_3 GetName(UnicodeString& name) = 0;
    virtual QEFResult_22_3 SetName(const UnicodeString& name) = 0;
};

} // namespace kvr::zolt::gsc
