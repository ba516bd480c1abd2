// The geometry service core of the host: one model, its undo history, and the three interfaces that the product calls.
// The geometry session owns it and ends each operation here. One thread changes it; any number read it in between.
#pragma once

#include "gsc/modifytool.h"
#include "gsc/querytool.h"
#include "gsc/session.h"
#include "host/geometry/basics.h"
#include "host/geometry/changes.h"
#include "host/geometry/markers.h"
#include "host/geometry/modeler.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace kvr::zolt::host {

class GeometryCore
{
public:
    // Starts with the assembly model and an empty root assembly. The interfaces and entity objects that it hands out
    // may be released after the core is gone, but not called.
    GeometryCore();
    ~GeometryCore();

    // Back to the state of a new core; ids start again.
    void clear();

    const QEFSmartPointer<gsc::QEFIGSCSessionInterface>& session() const { return m_session; }
    const QEFSmartPointer<gsc::GSCIQueryToolInterface>& queryTool() const { return m_queryTool; }
    const QEFSmartPointer<gsc::GSCIModifyToolInterface>& modifyTool() const { return m_modifyTool; }
    Modeler& modeler() { return m_modeler; }
    const brep::Store& store() const { return *m_store; }
    brep::Journal& journal() { return *m_journal; }

    // Adds a STEP or BREP file below the root assembly and answers the new bodies. Every placed occurrence becomes a
    // part of its own. Throws GeometryError, having changed nothing, for a file that gives no geometry. What of the
    // file could not be read is told in the losses, one line for each kind.
    Ids importFile(const std::filesystem::path& file, std::vector<std::string>* losses = nullptr);

    // Operations. A mark that is still open when the next one opens was abandoned, and is rolled back.
    int openMark(gsc::OperationMarkKind kind);
    // Makes the open mark an undo step. Does nothing, and answers false, for any other mark.
    bool closeMark(int mark);
    bool isMarkOpen() const;
    // Takes back the open mark; or the latest closed one, unless that was confirmed or taken back already.
    void rollBack();
    // Puts the latest mark, once closed, beyond the reach of rollBack. So does the start of the next operation.
    void confirm();
    // All that changed since the last call, but for what was built outside a mark. Black-board events stay readable.
    GeometryChanges takeChanges();
    std::size_t undoStepCount() const;
    std::size_t redoStepCount() const;

    // Questions for the rest of the host, which no fault hook sees. An unknown id gives 0, Unknown or nothing.
    int assemblyModel() const { return m_assemblyModelId; }
    int rootAssembly() const { return m_rootAssemblyId; }
    QEFSmartPointer<gsc::QEFIVTKEntityInterface> entity(int id) const;
    gsc::VTKEntityType typeOf(int id) const;
    std::string nameOf(int id) const;
    std::string persistentIdOf(int id) const;
    int idOfPersistentId(const std::string& persistentId) const;
    // At any depth, suppressed entities left out. The type may also be Tie, HardPoint or SubEdge.
    Ids below(int id, gsc::VTKEntityType type) const;
    Ids above(int id, gsc::VTKEntityType type) const;
    int bodyOf(int id) const;
    int partOf(int id) const;
    // Every entity of a type, in the order of making. Looks at the whole model.
    Ids all(gsc::VTKEntityType type) const;
    // The vertex of the point-only body from which a hard point was projected, or 0.
    int acornVertexOf(int hardPointId) const;
    // Where an instance puts its master.
    gsc::GSCMatrix placementOf(int instanceId) const;
    // The exact area of the faces at or below the id.
    double areaOf(int id) const;
    std::vector<Marker> markers(int carrierId) const;
    std::optional<Marker> marker(int carrierId, MarkerKind kind, int subId) const;
    std::size_t temporaryCount() const;

private:
    std::unique_ptr<brep::Store> m_store;
    std::unique_ptr<brep::Journal> m_journal;
    Modeler m_modeler;
    int m_assemblyModelId = 0;
    int m_rootAssemblyId = 0;
    QEFSmartPointer<gsc::QEFIGSCSessionInterface> m_session;
    QEFSmartPointer<gsc::GSCIQueryToolInterface> m_queryTool;
    QEFSmartPointer<gsc::GSCIModifyToolInterface> m_modifyTool;
};

} // namespace kvr::zolt::host
