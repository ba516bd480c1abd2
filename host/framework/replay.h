// Replays a recorded call as a script would, to find the entity that it was recorded for.
#pragma once

#include "appfw/entitymanager.h"

#include <span>

namespace kvr::zolt::host {

// A call on a manager goes through the script symbols. A call on the root manager looks its full name up under
// `roots`. Empty when the call is unknown, lacks an argument or finds nothing.
appfw::EntityPtr replay(const appfw::RecordableCall& call, appfw::IScriptSymbolsInterface& symbols,
                        std::span<const appfw::EntityPtr> roots = {});

} // namespace kvr::zolt::host
