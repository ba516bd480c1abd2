// The fixture of the tests of the body display object.
#pragma once

#include "lumivane/bodies/geomdisplaybody.h"
#include "lumivane/common/coreaccess.h"
#include "tests/support/hosttest.h"

namespace kvr::zolt::test {

// Gives the tests of a display body both sides of an id: body() finds the display object in the
// model, coreBody() the entity in the core.
class BodyTest : public HostTest
{
protected:
    // Throws for an id without a body.
    GeomDisplayBody& body(int vtkId)
    {
        // The cast gives null for an unknown id as well as for an entity of another kind. The
        // reference returned does not keep the object alive, so it must not outlive its
        // registration.
        auto* found = dynamic_cast<GeomDisplayBody*>(model()->getDisplayEntityByVTKId(vtkId).get());
        if (!found)
            throw std::runtime_error("No body " + std::to_string(vtkId));
        return *found;
    }

    static auto coreBody(int vtkId) { return getGSCEntity<gsc::QEFIVTKBodyInterface>(vtkId); }

    // The result code of the query is dropped. An empty optional is what tells the caller that no
    // value of type T came back.
    template <class T>
    std::optional<T> property(int vtkId, const std::string& name)
    {
        QEFAny_22_3 value;
        body(vtkId).getProperties(name, value);
        return value.get<T>();
    }

    // Keeps the order in which the body lists its children, so that lists taken before and after a
    // change can be compared directly.
    std::vector<std::string> childNames(int vtkId)
    {
        std::vector<std::string> names;
        for (const auto& child : body(vtkId).getEntities())
            names.push_back(toUtf8(child->getName()));
        return names;
    }
};

} // namespace kvr::zolt::test
