// Bodies as wholes: their kind, and the two arrays that the facets of their faces index.
#pragma once

#include "host/geometry/journal.h"

namespace kvr::zolt::host::brep {

using Facets = QEFSequence<gsc::GSCFacetStruct>;

// The kind that follows from what the body is made of.
Type kindOf(const Store& store, const Entity& body, bool faceted);

// The vertices of an edge or the sub-vertices of a sub-edge: start, then end; a closed edge has one.
Ids endsOf(const Store& store, const Entity& edge);

// The edges of a region that also bound another.
Ids sharedEdgesOf(const Store& store, const Entity& region);

gsc::GSCBodyDisplayRecord displayRecordOf(const Store& store, const Entity& body);

// Where points and normals came to lie when they were added to a body's.
struct MeshOffset
{
    std::uint32_t points = 0;
    std::uint32_t normals = 0;

    Facets shifted(Facets facets) const;
};

// The mesh is in model coordinates, and so is the body after.
MeshOffset appendMesh(Journal& journal, int bodyId, const BodyData& mesh);

// Makes a face look the other way.
void turnOver(Journal& journal, int faceId);

// After a body has lost or gained entities: deletes it when it is empty, drops the points and normals that no face
// uses any more, and gives it the kind that it now has.
void settle(Journal& journal, int bodyId);

// Deletes an entity, what hangs on it, and what has no other parent left.
void eraseWithDependents(Journal& journal, int id);

} // namespace kvr::zolt::host::brep
