// What the component tells about itself, to its loader and through every one of its objects.
#pragma once

#include "lumivane/interfaces/component.h"

namespace kvr::zolt::plugin::geometry::generated {

// Empty for an unknown key.
std::string getComponentInfo(std::string_view key);
std::string typeNameOfClass(std::string_view className);

class ServiceInfo : public QEFIServiceInfoInterface
{
public:
    QEFResult_22_3 getInfo(const std::string& key, std::string& value) final;
    QEFResult_22_3 getMajorVersion(std::string& value) final;
    QEFResult_22_3 getMinorVersion(std::string& value) final;
    QEFResult_22_3 getBuildNumber(std::string& value) final;
    QEFResult_22_3 getKernelMajorVersion(std::string& value) final;
    QEFResult_22_3 getKernelMinorVersion(std::string& value) final;
    QEFResult_22_3 getBuildDate(std::string& value) final;
    QEFResult_22_3 getBuildTime(std::string& value) final;
    QEFResult_22_3 getPlatform(std::string& value) final;
    QEFResult_22_3 getName(std::string& value) final;

protected:
    ~ServiceInfo() = default;
};

} // namespace kvr::zolt::plugin::geometry::generated
