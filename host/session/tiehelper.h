// The object-model side of the core's ties. A tie's connector is owned by an interaction of the model, which acts in
// one instance.
#pragma once

#include "geomutil/tiehelper.h"

#include <unordered_set>
#include <vector>

namespace kvr::zolt::host {

class Application;

// Holds a reference to the application, which must outlive it. The constructor installs the helper
// and the destructor installs null in its place.
class TieHelper final : public plugin::geometry::GeomTieHelper
{
public:
    explicit TieHelper(Application& application);
    ~TieHelper();

    bool canUpdateTie() override;
    void resetUpdatedGeomTies() override;
    double getDefaultSearchDistance() override;
    bool findTieAdapterByTieId(int tieId, Connector& connector) override;
    bool findTieAdapterByPersistId(const std::string& persistentId, QEFSequence<Connector>& connectors) override;
    // Fills a null `connector` with a new one that has its own interaction; an existing one is
    // kept as it is. `excludedIds` has no effect.
    void updateTieAdapterPair(int tieId, const UnicodeString& name, Connector& connector, Object& commonParent,
                              const QEFSequence<int>& excludedIds) override;
    // Differs from the next only in asking the object model first for each body's part, where the
    // next asks the core alone.
    Object getCommonParent(const Connector& connector, bool& broken, bool& spansParts) override;
    Object getCommonParentAccGSCPart(const Connector& connector, bool& broken, bool& spansParts) override;
    void updateGeomTieInstance(const Connector& connector) override;
    // Leaves `tie` null when there is no object to find and no persistent id to make one under.
    void updateVertexAssoGeomTie(int associationId, QEFSmartPointer<EOM::IEOMGeomTieInterface>& tie) override;
    QEFSmartPointer<EOM::IEOMGeomTieInterface> getGeomTie(const std::string& persistentId) override;
    void getIEOMGeometryAndPartInstance(int vtkId, QEFSmartPointer<EOM::IEOMGeometryInterface>& geometry,
                                        QEFSmartPointer<EOM::IEOMInstanceInterface>& instance,
                                        const QEFSequence<int>& excludedIds) override;
    QEFSmartPointer<EOM::IEOMInstanceInterface>
    getPartInstance(const QEFSmartPointer<EOM::IEOMGeometryInterface>& geometry) override;

private:
    enum class PartsFrom
    {
        Core,
        // Falls back on the core's part for a body that has no object.
        ObjectModel
    };

    // Gives one entry for each tied body, so a part can repeat.
    std::vector<Object> tiedParts(const Connector& connector, PartsFrom source);
    // Leaves `spansParts` unwritten when the tie is broken, so callers set it beforehand.
    Object commonParentOf(const Connector& connector, PartsFrom source, bool& broken, bool& spansParts);
    void updateAssociations(int tieId);

    Application& m_application;
    // The ties whose associations were refreshed since the last reset.
    std::unordered_set<int> m_updatedTies;
};

} // namespace kvr::zolt::host
