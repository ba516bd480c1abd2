// A rigid motion, applied to the data of entities: exact shapes, tessellation and positions alike.
#pragma once

#include "host/geometry/store.h"

namespace kvr::zolt::host::brep {

// Throws GeometryError for a matrix that scales, shears or mirrors.
const gsc::GSCMatrix& requireRigid(const gsc::GSCMatrix& matrix);

class Motion
{
public:
    explicit Motion(const gsc::GSCMatrix& matrix);

    // Data that holds no geometry comes back as it is.
    Data operator()(Data data) const;

private:
    gsc::GSCMatrix m_matrix;
    kernel::Motion m_moveShape;
};

} // namespace kvr::zolt::host::brep
