#include "host/objectmodel/history.h"

#include "host/objectmodel/node.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace kvr::zolt::host::objectmodel {

void History::beginStep(StepNumber number)
{
    endStep();
    for (Step& step : m_superseded | std::views::values)
        emptyBin(step);
    m_superseded.clear();

    for (auto undone = m_steps.lower_bound(number); undone != m_steps.end();)
        m_superseded.insert(m_steps.extract(undone++));
    m_recording = &m_steps[number];
}

void History::abandonStep(StepNumber number)
{
    endStep();
    if (auto step = m_steps.extract(number))
        emptyBin(step.mapped());
    m_steps.merge(m_superseded);
}

void History::moveToTrashBin(StepNumber number, const EOM::IEOMObjectSequence& objects)
{
    for (const auto& object : objects) {
        Node* node = nodeOf(object);
        if (!node || node->isTrashed())
            continue;
        node->setTrashed(true);
        m_steps[number].bin.push_back(object);
    }
}

void History::returnToActive(StepNumber number, Direction direction)
{
    endStep();
    const auto found = m_steps.find(number);
    if (found == m_steps.end())
        return;
    Step& step = found->second;

    for (const auto& object : std::exchange(step.bin, {}))
        nodeOf(object)->setTrashed(false);

    const auto run = [](const Exchange& exchange) { exchange(); };
    // Some commands redo without coming here, so a step may be asked for the state that it is in already.
    const bool undo = direction == Direction::Undo;
    if (std::exchange(step.undone, undo) != undo) {
        if (undo)
            std::ranges::for_each(step.changes | std::views::reverse, run);
        else
            std::ranges::for_each(step.changes, run);
    }
    if (undo)
        moveToTrashBin(number, step.created);
}

void History::clear()
{
    endStep();
    m_steps.clear();
    m_superseded.clear();
}

void History::emptyBin(Step& step)
{
    for (const auto& object : std::exchange(step.bin, {}))
        nodeOf(object)->discard();
}

} // namespace kvr::zolt::host::objectmodel
