// The script that selects ties, or whole groups of them, by their place in the model tree:
//
//     _target = [
//               {"path" : model.getName() + "/Part/Ties", "name" : "Tie"},
//             ]
//     entities = zolt.attribute.getMeshDependentTies(target = _target)
#pragma once

#include "appfw/entref.h"

namespace kvr::zolt::plugin::geometry {

enum class TieSelection
{
    Ties,  // each entry has the path of the group and the name of the tie
    Groups // each entry has a path alone
};

// Replaces `script`, and answers the variable that holds the selection.
UnicodeString writeTieSelection(TieSelection selection, const QEFSmartPointer<appfw::IEntRefInterface>& container,
                                UnicodeString& script);

} // namespace kvr::zolt::plugin::geometry
