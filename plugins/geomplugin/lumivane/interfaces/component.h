// The three functions that the library exports, and the name under which its service is published.
#pragma once

#include "qef/qef.h"

namespace kvr::zolt::plugin::geometry {

inline constexpr char componentName[] = "kvr.zolt.plugin.geometry.Lumivane";

} // namespace kvr::zolt::plugin::geometry

extern "C" {

// Publishes the component's factory, which makes the service when somebody first asks for it. Answers 0.
QEF_EXPORT int QEF_Comp_Init(const QEF::QEFSmartPointer<QEF::Framework::QEFIServicePublisherInterface>& publisher);
// The key "?" lists the keys; an unknown key gives an empty text.
QEF_EXPORT std::string QEF_Comp_Info(std::string key);
// The component publishes no service versions.
QEF_EXPORT void QEF_Get_ServiceVersionTable(QEF::QEFSequence<std::string>& table);
}
