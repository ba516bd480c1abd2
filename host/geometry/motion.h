// A rigid motion, applied to the data of entities: exact shapes, tessellation and positions alike.
#pragma once

#include "host/geometry/store.h"

#include <map>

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
    Placing moved(const Placing& placing) const;

    gsc::GSCMatrix m_matrix;
    kernel::Motion m_moveShape;
    // What each placing that this motion has met became, so that the entities of one placement keep sharing one. The
    // placing met is held too, so that no other takes its address while the motion lasts.
    mutable std::map<const void*, std::pair<Placing, Placing>> m_placings;
};

} // namespace kvr::zolt::host::brep
