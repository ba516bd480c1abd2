// What the object model keeps for each undo step: the objects that the step put into the trash bin, and the changes it
// made to regions, connectors and owners. Steps are numbered by their place on the application's undo stack.
#pragma once

#include "eom/object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace kvr::zolt::host::objectmodel {

class History
{
public:
    using StepNumber = std::int64_t;

    enum class Direction
    {
        Undo,
        Redo,
    };

    // A step runs for the first time: changes are recorded until `endStep`. The undone steps from this number on
    // can no longer be redone.
    void beginStep(StepNumber number);
    void endStep() { m_recording = nullptr; }

    // For a step that was rolled back, after `returnToActive` and whatever that had to trash: deletes what its bin
    // holds, and makes the undone steps redoable again.
    void abandonStep(StepNumber number);

    // Objects that lie in a bin already stay where they are.
    void moveToTrashBin(StepNumber number, const EOM::IEOMObjectSequence& objects);

    // Revives what the step's bin holds, and takes its recorded changes back or makes them again.
    void returnToActive(StepNumber number, Direction direction);

    // Called by objects as they change. An exchange swaps the state before a change with the state after it.
    using Exchange = std::function<void()>;
    bool isRecording() const { return m_recording != nullptr; }
    void recordChange(Exchange exchange) { m_recording->changes.push_back(std::move(exchange)); }
    void recordCreation(const QEFSmartPointer<EOM::IEOMObjectInterface>& object)
    {
        m_recording->created.append(object);
    }

    // Forgets everything, deleting nothing.
    void clear();

private:
    struct Step
    {
        std::vector<QEFSmartPointer<EOM::IEOMObjectInterface>> bin;
        std::vector<Exchange> changes;
        EOM::IEOMObjectSequence created;
        bool undone = false;
    };
    using Steps = std::map<StepNumber, Step>;

    static void emptyBin(Step& step);

    Steps m_steps;
    Steps m_superseded; // kept until it is certain that the step which replaced them stands
    Step* m_recording = nullptr;
};

} // namespace kvr::zolt::host::objectmodel
