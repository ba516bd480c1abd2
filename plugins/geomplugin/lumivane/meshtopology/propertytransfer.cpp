/*
 * Carries a shell section property or material from elements of the source orphan mesh over to the
 * geometry of a face. The associations that refer to the property are read twice: first to learn
 * what the geometry body and its faces already have, then to move or trim those on the mesh.
 * Trimming also finds out whether the face's elements had the property, and only then is the face
 * associated with it at the end. Superseded associations are queued with the shared helper, and
 * the application's entities are told of new and replaced ones.
 */
#include "lumivane/meshtopology/propertytransfer.h"

#include "appfw/entity.h"
#include "eom/model.h"
#include "eom/structure.h"
#include "geomutil/facetbodyhelper.h"
#include "geomutil/serviceutility.h"
#include "lumivane/common/eomaccess.h"
#include "lumivane/meshtopology/conditiontransfer.h"

#include <unordered_map>

namespace kvr::zolt::plugin::geometry {
namespace {

using AssociationPtr = GeomFacetBodyHelper::AssociationPtr;
using ObjectPtr = QEFSmartPointer<EOM::IEOMObjectInterface>;
using EOM::AssociationKind;

constexpr int faceDimension = 2;

// Passes null along, so lookups can be chained: without a face there is no body, and without a
// body no part.
template <class Interface = EOM::IEOMObjectInterface>
QEFSmartPointer<Interface> parentOf(const ObjectPtr& object)
{
    return object ? quietCast<Interface>(object->getParent()) : nullptr;
}

// Null is the same as nothing, not even as another null.
bool areSame(const ObjectPtr& a, const ObjectPtr& b)
{
    return a && b && a->isSameObject(b);
}

// Each of `taken` takes away the first occurrence that is still there.
void removeFirstOccurrences(MeshIds& ids, const MeshIds& taken)
{
    std::unordered_map<std::uint64_t, int> pending;
    for (const std::uint64_t id : taken)
        ++pending[id];

    std::vector<std::uint64_t> rest;
    for (const std::uint64_t id : ids) {
        const auto found = pending.find(id);
        // With ids 5, 5, 6 and one 5 taken, the count for 5 is 1 at the first 5, which is dropped,
        // and 0 at the second, which stays: 5, 6 is left.
        if (found == pending.end() || found->second-- <= 0)
            rest.push_back(id);
    }
    ids = std::move(rest);
}

// Made for one face and one property and run once; the flags gathered on the way are never reset.
class PropertyTransfer
{
public:
    PropertyTransfer(int faceTopoId, const MeshIds& elementIds, ObjectPtr property, EOM::PropertyKind kind)
        : m_face(m_helper.getTopoIEOMGeometry(faceTopoId)),
          m_elementIds(elementIds),
          m_property(std::move(property)),
          m_kind(kind)
    {}

    void run()
    {
        // A part implies a face and a body, since each is looked up from the one before.
        if (!m_part || !m_meshBody || !quietCast<EOM::IEOMObjectFactoryInterface>(GeomServiceUtility::getEOM()))
            return;

        m_property->prepare();
        // Collected up front, because the steps below create associations for the same property.
        std::vector<AssociationPtr> associations;
        for (const ObjectPtr& referrer : m_property->getChildrenOfType(EOM::TypeName::Association)) {
            if (auto association = quietCast<EOM::IEOMAssociationInterface>(referrer))
                associations.push_back(std::move(association));
        }

        // This pass has to be complete before the next: a body association found last must still
        // keep moveToBody() from adding another.
        for (const AssociationPtr& association : associations) {
            if (!association->isDeleted())
                noteWhatTheBodyHas(association);
        }
        for (const AssociationPtr& association : associations) {
            // A material visits inactive associations too.
            if (m_kind == EOM::PropertyKind::Material || !association->isDeleted())
                takeOver(association);
        }
        if (m_faceHadProperty)
            associateFace();
    }

private:
    void noteWhatTheBodyHas(const AssociationPtr& association)
    {
        const AssociationKind kind = association->getAssociationKind();
        if (kind == AssociationKind::GeomBody) {
            m_bodyHasProperty |= areSame(association->getTarget(), m_body);
        } else if (kind == AssociationKind::Geometries) {
            const auto targets = association->getTargets();
            // The first target speaks for the whole list. If several lists qualify, the last one
            // found is used.
            if (!targets.empty() && areSame(m_body, parentOf(targets.front())))
                m_faceList = association;
        }
    }

    void takeOver(const AssociationPtr& association)
    {
        switch (association->getAssociationKind()) {
        case AssociationKind::MeshBody:
            // If the geometry body has the property already, the association of the mesh body
            // stays as it is.
            if (!m_bodyHasProperty && areSame(association->getTarget(), m_meshBody))
                moveToBody(association);
            break;
        case AssociationKind::Region:
            // Regions and mesh members are trimmed alike; they differ only in how the mesh body is
            // reached, by the region itself or as the target's parent.
            if (const auto region = quietCast<EOM::IEOMApplicationRegionInterface>(association->getTarget());
                region && areSame(region->getMeshBody(), m_meshBody))
                trim(association);
            break;
        case AssociationKind::MeshMember:
            if (areSame(parentOf(association->getTarget()), m_meshBody))
                trim(association);
            break;
        default:
            break;
        }
    }

    void moveToBody(const AssociationPtr& old)
    {
        const AssociationPtr association = createAssociation(old->getName());
        // Without a replacement the old association is kept.
        if (!association)
            return;
        // The target is the whole geometry body, not just this face.
        association->setBodyTarget(faceDimension, m_body, m_kind, m_property);
        tellEntity(association, "wrap");
        m_helper.addToRemoveObjects(old);
        tellEntity(old, "eraseEntity");
    }

    void trim(const AssociationPtr& association)
    {
        GeomFacetAssociationElements rest{m_meshBody, m_property, m_kind, association->getElementIds()};
        m_helper.getAssociationToRestElements(association, rest);
        // The face's first element decides for all of them.
        m_faceHadProperty |= !m_elementIds.empty() && rest.elementIds.contains(m_elementIds.front());

        removeFirstOccurrences(rest.elementIds, m_elementIds);
        m_helper.updateAssociationToRestElements(association, rest);
        // Kept for associateFace(), which gives this name to an association that it has to create.
        if (m_firstTrimmedName.isEmpty())
            m_firstTrimmedName = association->getName();
    }

    void associateFace()
    {
        // A list that already holds faces of this body is extended, and only if this face is not
        // in it; otherwise the face gets an association of its own.
        if (m_faceList) {
            if (std::ranges::none_of(m_faceList->getTargets(),
                                     [this](const ObjectPtr& target) { return areSame(m_face, target); }))
                m_faceList->addTargets({m_face});
        } else if (const AssociationPtr association = createAssociation(m_firstTrimmedName)) {
            association->setGeometryTargets({m_face}, m_kind, m_property);
            tellEntity(association, "wrap");
        }
    }

    // One that the application has no entity for is of no use.
    AssociationPtr createAssociation(const UnicodeString& name)
    {
        const AssociationPtr association = m_part->createAssociation(name);
        return queryInterface<appfw::IEntityInterface>(association) ? association : nullptr;
    }

    // The order of these members matters: the helper finds the face, the face gives the body, and
    // the body the part.
    GeomFacetBodyHelper& m_helper = GeomFacetBodyHelper::instance();
    const QEFSmartPointer<EOM::IEOMGeometryInterface> m_face;
    const QEFSmartPointer<EOM::IEOMGeomBodyInterface> m_body = parentOf<EOM::IEOMGeomBodyInterface>(m_face);
    const QEFSmartPointer<EOM::IEOMPartInterface> m_part = parentOf<EOM::IEOMPartInterface>(m_body);
    const QEFSmartPointer<EOM::IEOMMeshBodyInterface> m_meshBody = m_helper.getSourceOrphanMeshBody();
    const MeshIds m_elementIds;
    const ObjectPtr m_property;
    const EOM::PropertyKind m_kind;

    bool m_bodyHasProperty = false;
    AssociationPtr m_faceList; // of faces of this body
    // Set by trim() alone; moving an association to the body does not count.
    bool m_faceHadProperty = false;
    UnicodeString m_firstTrimmedName;
};

void onShellSectionProperty(int faceTopoId, const MeshIds& elementIds, EOM::IEOMShellSectionPropertyInterface& section)
{
    // A section that is out of use is passed over without any change.
    if (!section.isOutOfUse())
        PropertyTransfer(faceTopoId, elementIds, &section, EOM::PropertyKind::ShellSection).run();
}

void onMaterial(int faceTopoId, const MeshIds& elementIds, EOM::IEOMMaterialInterface& material)
{
    if (!material.isDeleted())
        PropertyTransfer(faceTopoId, elementIds, &material, EOM::PropertyKind::Material).run();
}

} // namespace

// A transfer that the object model refuses part way stops there.
void transferProperty(int faceTopoId, const MeshIds& elementIds, const MeshConditionPtr& property)
{
    // A condition that is neither a shell section nor a material is ignored.
    if (const auto section = quietCast<EOM::IEOMShellSectionPropertyInterface>(property))
        orEmpty([&] { onShellSectionProperty(faceTopoId, elementIds, *section); });
    else if (const auto material = quietCast<EOM::IEOMMaterialInterface>(property))
        orEmpty([&] { onMaterial(faceTopoId, elementIds, *material); });
}

} // namespace kvr::zolt::plugin::geometry
