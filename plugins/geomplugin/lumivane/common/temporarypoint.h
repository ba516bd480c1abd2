// A point in the geometry core for the time of a scope: the core measures between its own entities only.
#pragma once

#include "lumivane/common/coreaccess.h"

#include <utility>

namespace kvr::zolt::plugin::geometry {

class TemporaryPoint
{
public:
    // The tools must be complete, and outlive the point.
    TemporaryPoint(const CoreTools& core, const gsc::GSCPointStruct& location)
        : m_session(*core.session), m_result(core.modifyTool->CreateVTKPoint(location, m_vtkId))
    {
        if (m_result.isOk() && m_vtkId <= 0)
            m_result = QEFResult_22_3::notImplemented();
    }
    TemporaryPoint(const TemporaryPoint&) = delete;
    TemporaryPoint& operator=(const TemporaryPoint&) = delete;
    ~TemporaryPoint() { destroy(); }

    // Before the scope ends, where the order in which points go matters.
    void destroy()
    {
        if (*this && !std::exchange(m_destroyed, true))
            m_session.DestroyVTKEntity(m_vtkId);
    }

    explicit operator bool() const { return m_result.isOk(); }
    const QEFResult_22_3& result() const { return m_result; }
    int id() const { return m_vtkId; }

private:
    gsc::QEFIGSCSessionInterface& m_session;
    int m_vtkId = 0;
    QEFResult_22_3 m_result;
    bool m_destroyed = false;
};

} // namespace kvr::zolt::plugin::geometry
