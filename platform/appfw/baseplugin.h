// The base plug-in: parts and instances as entities of the application's tree, and the model that finds them.
#pragma once

#include "appfw/entity.h"
#include "qef/qef.h"

#include <string>

namespace kvr::zolt::plugin::baseplugin {

class IInstanceInterface : public appfw::IEntityInterface
{
    QEF_INTERFACE(IInstanceInterface, appfw::IEntityInterface, "kvr.zolt.plugin.baseplugin.IInstance")

    // The part or assembly that the instance places.
    virtual QEFResult_22_3 getMaster(QEFSmartPointer<appfw::IEntityInterface>& master) = 0;
    // What `setProperty` stored under the name; fails when there is nothing.
    virtual QEFResult_22_3 getAttribute(const std::string& name, QEFAny_22_3& value) = 0;
};

class IPartInterface : public appfw::IEntityInterface
{
    QEF_INTERFACE(IPartInterface, appfw::IEntityInterface, "kvr.zolt.plugin.baseplugin.IPart")

    virtual QEFResult_22_3 getVTKId(int& vtkId, std::string& persistentId) = 0;
    virtual QEFResult_22_3 getInstances(QEFSequence<QEFSmartPointer<IInstanceInterface>>& instances) = 0;
};

class IModelInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IModelInterface, QEFIServiceInterface, "kvr.zolt.plugin.baseplugin.IModel")

    // The part that is bound to the persistent id; fails when there is none.
    virtual QEFResult_22_3 getEntityByPersistentId(const std::string& persistentId,
                                                   QEFSmartPointer<appfw::IEntityInterface>& entity) = 0;
};

class IModelManagerInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IModelManagerInterface, QEFIServiceInterface, "kvr.zolt.plugin.baseplugin.IModelManager")

    // Empty while no model is open.
    virtual QEFSmartPointer<IModelInterface> getModel() = 0;
};

class IGetManagersInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IGetManagersInterface, QEFIServiceInterface, "kvr.zolt.plugin.baseplugin.IGetManagers")

    virtual QEFSmartPointer<IModelManagerInterface> getModelManager() = 0;
};

} // namespace kvr::zolt::plugin::baseplugin
