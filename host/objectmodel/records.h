// The persistent records. Each is a view of one node with an identity of its own, and does not keep the node alive:
// references to a deleted object may linger anywhere.
#pragma once

#include "host/objectmodel/node.h"

namespace kvr::zolt::host::objectmodel {

RecordPtr makePlainRecord(Node& node);
RecordPtr makeModelRecord(Node& node);
RecordPtr makePartRecord(Node& node);
RecordPtr makeBodyRecord(Node& node);
RecordPtr makeGeometryRecord(Node& node);

// From now on every operation of the record fails.
void detachRecord(const RecordPtr& record);

// Null for anything but the record of a node that still exists.
Node* nodeOfRecord(const RecordPtr& record);

} // namespace kvr::zolt::host::objectmodel
