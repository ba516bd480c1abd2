// Feature switches, options and passing states of the plug-in. The host writes them between operations, never
// during a parallel load.
#pragma once

#include <vector>

namespace kvr::zolt::plugin::geometry {

struct GeomPluginState
{
    static constexpr int currentDBVersion = 2;

    bool multiInstance = false;
    bool faceShowHide = false;
    bool createIGeometry = false;
    bool autoColor = true;
    bool vertexDisplay = true;

    bool fileOpening = false;
    int openedDBVersion = currentDBVersion;
    bool inFillerPreview = false;
    bool inGSCTracking = false;

    // The registered type ids that a pick may select; empty lets everything through.
    std::vector<int> selectFilter;

    static GeomPluginState& current();
};

class GeomMacro
{
public:
    static bool isEnableMultiInstance() { return GeomPluginState::current().multiInstance; }
    static bool isEnableFaceShowHide() { return GeomPluginState::current().faceShowHide; }
    static bool isEnableCreateIGeometry() { return GeomPluginState::current().createIGeometry; }
    static bool isFileOpening() { return GeomPluginState::current().fileOpening; }
    static int getOpenedDBVersion() { return GeomPluginState::current().openedDBVersion; }
};

class GeomOptionValuManager
{
public:
    static bool getAutoColorOption() { return GeomPluginState::current().autoColor; }
};

class GeomSpecialStatusManager
{
public:
    static bool isInFillerPreview() { return GeomPluginState::current().inFillerPreview; }
    static bool isInGSCTracking() { return GeomPluginState::current().inGSCTracking; }
};

} // namespace kvr::zolt::plugin::geometry
