#include "lumivane/generated/componentinfo.h"

namespace kvr::zolt::plugin::geometry::generated {
namespace {

// Loaders compare these values, so they are fixed rather than taken from the build.
constexpr std::pair<std::string_view, std::string_view> componentInfo[] = {
    {"VersionNumbers", ",,22,3"},
    {"BuildDate", "11/08/2018"},
    {"BuildTime", "13:53:49"},
    {"KernelMajorVersion", "22"},
    {"KernelMinorVersion", "3"},
    {"Platform", "win32"},
    {"Name", componentName},
    {"MajorVersion", ""},
    {"MinorVersion", ""},
    {"BuildNumber", "Time:25695233"},
    {"?",
     "BuildDate,BuildTime,KernelMajorVersion,KernelMinorVersion,Platform,Name,MajorVersion,MinorVersion,BuildNumber"},
};

} // namespace

// For tools that search the library file; the component itself never reads it.
extern const std::string componentMarker =
    "<QEFComponentInfo> KVR Name=kvr.zolt.plugin.geometry.Lumivane, Platform=win32, KernelVersion=22.3, "
    "BuildDate=11/08/2018, BuildTime=13:53:49, BuildNumber=Time:25695233, <service name=Lumivane/> </QEFComponentInfo>";

std::string getComponentInfo(std::string_view key)
{
    for (const auto& [known, value] : componentInfo) {
        if (known == key)
            return std::string(value);
    }
    return {};
}

std::string typeNameOfClass(std::string_view className)
{
    return std::string(componentName).append(":").append(className);
}

QEFResult_22_3 ServiceInfo::getInfo(const std::string& key, std::string& value)
{
    value = getComponentInfo(key);
    return {};
}

QEFResult_22_3 ServiceInfo::getMajorVersion(std::string& value)
{
    return getInfo("MajorVersion", value);
}

QEFResult_22_3 ServiceInfo::getMinorVersion(std::string& value)
{
    return getInfo("MinorVersion", value);
}

QEFResult_22_3 ServiceInfo::getBuildNumber(std::string& value)
{
    return getInfo("BuildNumber", value);
}

QEFResult_22_3 ServiceInfo::getKernelMajorVersion(std::string& value)
{
    return getInfo("KernelMajorVersion", value);
}

QEFResult_22_3 ServiceInfo::getKernelMinorVersion(std::string& value)
{
    return getInfo("KernelMinorVersion", value);
}

QEFResult_22_3 ServiceInfo::getBuildDate(std::string& value)
{
    return getInfo("BuildDate", value);
}

QEFResult_22_3 ServiceInfo::getBuildTime(std::string& value)
{
    return getInfo("BuildTime", value);
}

QEFResult_22_3 ServiceInfo::getPlatform(std::string& value)
{
    return getInfo("Platform", value);
}

QEFResult_22_3 ServiceInfo::getName(std::string& value)
{
    return getInfo("Name", value);
}

} // namespace kvr::zolt::plugin::geometry::generated
