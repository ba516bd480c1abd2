/*
 * Joins the store, the journal, the modeler and the three interface objects into one model.
 * Changes made through the modeler go by way of the journal, which also answers for marks, undo
 * counts and the list of changes. Questions read the store directly, and most look the id up first
 * so that an unknown one gets an empty answer. Imports build a tree of assemblies and parts below
 * the root assembly that clear sets up.
 */
#include "host/geometry/core.h"

#include "host/geometry/journal.h"
#include "host/geometry/measuring.h"
#include "host/geometry/tools.h"

#include <fmt/format.h>

namespace kvr::zolt::host {

using namespace brep;

namespace {

// Walks the tree depth first, so the body ids come in the order of the nodes. A node without
// bodies becomes an assembly, even when it has no children; one with bodies becomes a part, and
// the walk ends there.
void addImported(Modeler& modeler, int parentId, const kernel::ImportedNode& node, Ids& bodyIds)
{
    if (node.bodies.empty()) {
        const int assemblyId = modeler.addAssembly(parentId, node.name);
        for (const kernel::ImportedNode& child : node.children)
            addImported(modeler, assemblyId, child, bodyIds);
        return;
    }
    const int partId = modeler.addPart(parentId, node.name);
    for (const kernel::ImportedNode::Body& body : node.bodies) {
        bodyIds.push_back(modeler.addBody(partId, body));
        if (body.color)
            modeler.recolor(bodyIds.back(), *body.color);
    }
}

} // namespace

// Members are built in the order of their declaration: the journal needs the store, and the
// modeler needs the journal. The interface objects receive the core before clear has added the two
// assemblies, so clear has to come last.
GeometryCore::GeometryCore()
    : m_store(std::make_unique<Store>()),
      m_journal(std::make_unique<Journal>(*m_store)),
      m_modeler(*m_journal),
      m_session(makeCoreSession(*this)),
      m_queryTool(makeQueryTool(*this)),
      m_modifyTool(makeModifyTool(*this))
{
    clear();
}

GeometryCore::~GeometryCore() = default;

void GeometryCore::clear()
{
    // The journal is emptied first, and both assembly ids are then taken anew, since the old ones
    // no longer name anything. Parent 0 stands for no parent.
    m_journal->clear();
    m_assemblyModelId = m_modeler.addAssembly(0, "Model");
    m_rootAssemblyId = m_modeler.addAssembly(m_assemblyModelId, "Root Assembly");
}

Ids GeometryCore::importFile(const std::filesystem::path& file, std::vector<std::string>* losses)
try {
    // The file is read completely before the model is touched, so a failure to read leaves the
    // model as it was.
    kernel::ImportedFile read = kernel::readFile(file);
    // What the placements of a part share is kept while they are added, and then by them alone.
    struct Forgetting
    {
        Modeler& modeler;
        // A destructor runs on return and on a throw alike, so a failed import does not leave the
        // shared shapes behind.
        ~Forgetting() { modeler.forgetPartShapes(); }
    } const forgetting{m_modeler};
    Ids bodyIds;
    for (const kernel::ImportedNode& root : read.roots)
        addImported(m_modeler, m_rootAssemblyId, root, bodyIds);
    // Handed over once all bodies are added; after a throw the caller's list is unchanged.
    if (losses)
        *losses = std::move(read.losses);
    return bodyIds;
} catch (const GeometryError& error) {
    // Puts the file name in front of the reason. Exceptions of other types pass through as they
    // are.
    throw GeometryError(fmt::format("cannot open {}: {}", file.string(), error.what()));
}

int GeometryCore::openMark(gsc::OperationMarkKind kind)
{
    return m_journal->openMark(kind);
}

bool GeometryCore::closeMark(int mark)
{
    return m_journal->closeMark(mark);
}

bool GeometryCore::isMarkOpen() const
{
    return m_journal->isMarkOpen();
}

void GeometryCore::rollBack()
{
    m_journal->rollBack();
}

void GeometryCore::confirm()
{
    m_journal->confirm();
}

GeometryChanges GeometryCore::takeChanges()
{
    return m_journal->takeChanges();
}

std::size_t GeometryCore::undoStepCount() const
{
    return m_journal->undoStepCount();
}

std::size_t GeometryCore::redoStepCount() const
{
    return m_journal->redoStepCount();
}

QEFSmartPointer<gsc::QEFIVTKEntityInterface> GeometryCore::entity(int id) const
{
    const auto entity = m_store->find(id);
    return entity ? makeHandle(*m_journal, *entity) : nullptr;
}

Type GeometryCore::typeOf(int id) const
{
    const auto entity = m_store->find(id);
    return entity ? entity->type() : Type::Unknown;
}

std::string GeometryCore::nameOf(int id) const
{
    const auto entity = m_store->find(id);
    return entity ? m_store->nameOf(*entity) : std::string();
}

std::string GeometryCore::persistentIdOf(int id) const
{
    // The free function gets nothing but the number, so the lookup is what makes an unknown id
    // give an empty string. Without the qualifier the name would mean this method, which would
    // call itself.
    return m_store->find(id) ? brep::persistentIdOf(id) : std::string();
}

int GeometryCore::idOfPersistentId(const std::string& persistentId) const
{
    const auto entity = findByPersistentId(*m_store, persistentId);
    return entity ? entity->id : 0;
}

Ids GeometryCore::below(int id, Type type) const
{
    const auto entity = m_store->find(id);
    return entity ? m_store->below(*entity, type) : Ids();
}

Ids GeometryCore::above(int id, Type type) const
{
    const auto entity = m_store->find(id);
    return entity ? m_store->above(*entity, type) : Ids();
}

int GeometryCore::bodyOf(int id) const
{
    const auto entity = m_store->find(id);
    return entity ? m_store->firstAbove(*entity, Type::Body) : 0;
}

int GeometryCore::partOf(int id) const
{
    const auto entity = m_store->find(id);
    return entity ? m_store->firstAbove(*entity, Type::Part) : 0;
}

Ids GeometryCore::all(Type type) const
{
    return m_store->all(type);
}

int GeometryCore::acornVertexOf(int hardPointId) const
{
    if (typeOf(hardPointId) != Type::HardPoint)
        return 0;
    const brep::LinkIds parentIds = m_store->get(hardPointId).parents();
    // The vertex is looked for in second place among the parents, and the size is tested before
    // that place is read. A hard point with one parent, or with something other than a vertex
    // there, gives 0.
    return parentIds.size() > 1 && typeOf(parentIds[1]) == Type::Vertex ? parentIds[1] : 0;
}

gsc::GSCMatrix GeometryCore::placementOf(int instanceId) const
{
    // Anything that is no instance, unknown ids included, gets the identity, and only instances
    // reach the InstanceData below.
    if (!gsc::isInstance(typeOf(instanceId)))
        return gsc::identityMatrix;
    return *m_store->get(instanceId).as<InstanceData>().placement;
}

double GeometryCore::areaOf(int id) const
{
    double area = 0;
    // A face is measured itself; for anything else the faces below it are summed. An unknown id
    // has none and gives 0.
    for (const int faceId : typeOf(id) == Type::Face ? Ids{id} : below(id, Type::Face))
        area += kernel::massProperties(m_store->get(faceId).as<FaceData>().shape()).area;
    return area;
}

std::vector<Marker> GeometryCore::markers(int carrierId) const
{
    return markersOf(*m_store, carrierId);
}

std::optional<Marker> GeometryCore::marker(int carrierId, MarkerKind kind, int subId) const
{
    // The first marker that matches both kind and subId wins.
    for (const Marker& marker : markers(carrierId)) {
        if (marker.kind == kind && marker.subId == subId)
            return marker;
    }
    return std::nullopt;
}

std::size_t GeometryCore::temporaryCount() const
{
    // Both types are listed from the whole model just to be counted, so the cost grows with the
    // model.
    return all(Type::Point).size() + all(Type::Line).size();
}

} // namespace kvr::zolt::host
