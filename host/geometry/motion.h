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

    // Data that holds no geometry comes back as it is. Throws GeometryError for data that would end up too far from
    // the origin to be drawn precisely.
    Data operator()(const Data& data) const;

private:
    Data moved(Data data) const;

    gsc::GSCMatrix m_matrix;
    kernel::Motion m_moveShape;
};

} // namespace kvr::zolt::host::brep
