#include "geomutil/operationid.h"

#include <algorithm>
#include <atomic>

namespace kvr::zolt::plugin::geometry {
namespace {

std::atomic<OperationId> currentOperation = OperationId::None;

} // namespace

GeomOperationIdentifierManager::GeomOperationIdentifierManager(OperationId operation)
    : m_previous(currentOperation.exchange(operation))
{}

GeomOperationIdentifierManager::~GeomOperationIdentifierManager()
{
    currentOperation = m_previous;
}

OperationId GeomOperationIdentifierManager::getOperationIdentifier()
{
    return currentOperation;
}

bool GeomOperationIdentifierManager::isOneOf(std::initializer_list<int> identifiers)
{
    return std::ranges::count(identifiers, static_cast<int>(getOperationIdentifier())) > 0;
}

bool GeomOperationIdentifierManager::isUndo()
{
    const OperationId operation = currentOperation;
    return OperationId::None < operation && operation < OperationId::FirstRedo;
}

bool GeomOperationIdentifierManager::isRedo()
{
    const OperationId operation = currentOperation;
    return OperationId::FirstRedo <= operation && operation < OperationId::FirstDo;
}

bool GeomOperationIdentifierManager::isReparenting()
{
    const OperationId operation = currentOperation;
    return operation == OperationId::Reparent || operation == OperationId::ReparentUndo ||
           operation == OperationId::ReparentRedo;
}

bool GeomOperationIdentifierManager::isEOMUnsupportTracking()
{
    return isUndo() || isRedo();
}

} // namespace kvr::zolt::plugin::geometry
