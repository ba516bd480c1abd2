// The fixture of the display model's tests: a host, and short ways into its object model.
#pragma once

#include "eom/structure.h"
#include "lumivane/interfaces/idmanager.h"
#include "lumivane/model/geomdisplaymodel.h"
#include "tests/support/hosttest.h"

namespace kvr::zolt::test {

class ModelTest : public HostTest
{
protected:
    using ObjectPtr = QEFSmartPointer<EOM::IEOMObjectInterface>;

    template <class Interface>
    QEFSmartPointer<Interface> create(const UnicodeString& typeName, const ObjectPtr& parent,
                                      const UnicodeString& name = {})
    {
        const auto factory = strictCast<EOM::IEOMObjectFactoryInterface>(app.objectModel().eom());
        return strictCast<Interface>(factory->createObject(typeName, name, parent));
    }

    QEFSmartPointer<EOM::IEOMPartInterface> partObject(int partId) { return model()->getApplicationEntity(partId); }
    QEFSmartPointer<EOM::IEOMGeomBodyInterface> bodyObject(int bodyId)
    {
        return quietCast<EOM::IEOMGeomBodyInterface>(model()->getDisplayEntityByVTKId(bodyId));
    }

    // Empty when the model has none for the id, and cannot make one.
    QEFSmartPointer<EOM::IEOMGeometryInterface> geometryObject(int vtkId)
    {
        QEFSmartPointer<EOM::IEOMGeometryInterface> geometry;
        strictCast<QEFIObjectIdManagerInterface>(model())->getEntityByReference({.privateId = vtkId}, geometry);
        return geometry;
    }

    bool isRegistered(int vtkId) { return static_cast<bool>(model()->getDisplayEntityByVTKId(vtkId)); }

    // Every display object holds its model, so one that is left behind shows in the model's count.
    bool closingFreesTheModel()
    {
        const DisplayModelPtr closed = model();
        forgetEvents();
        app.close();
        return dynamic_cast<GeomDisplayModel&>(*closed).compareReferenceCount(1) == 0;
    }
};

} // namespace kvr::zolt::test
