// The records of a STEP file that Open CASCADE's reader could not read, or whose values its kernel cannot take. Where a
// parameter is missing, of another type than its entity needs or cut off by broken syntax, the reader flags the record
// as failed and keeps its entity with the fields that it never filled: numbers left as whatever the memory held,
// references left null. The transfer and the value checks would read them as they are, and the same file would be drawn
// otherwise from run to run. The value checks in stepvalues.cpp call this first, so that such a record is taken as
// missing before anything reads it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <Standard_Handle.hxx>

class Interface_Graph;
class Interface_InterfaceModel;
class Standard_Transient;
class XSControl_WorkSession;

namespace kvr::zolt::host::kernel {

// Leaves out of what the transfer sees, in place, each face of a shell that holds a damaged record of geometry or
// topology, and each item of a representation that still holds one, and tells each in `notes`. Throws GeometryError,
// naming the record, for a damaged record that the transfer would still reach otherwise: a placement of an occurrence,
// or a unit or an uncertainty of a context. Answers the numbers of the damaged records in the model, whose values
// nothing may read.
// Each parameter that the reader failed on and set all the same (a flag to true, a point's coordinate to 0, a
// placement's optional axis to absent) is no damage, and is told where the transfer reads it, as `followed` says.
// A record that the reader read is damaged all the same where `refusal` tells why its values cannot be taken, in one
// line that names it, which is told for it.
using Refusal = std::function<std::string(int number)>;
std::unordered_set<int> setDamagedAside(XSControl_WorkSession& session, const std::vector<bool>& followed,
                                        std::vector<std::string>& notes, const Refusal& refusal = {});

// The name of the product whose shape a representation is, as the tree shows it; empty where none is found.
std::string productOfShape(const Interface_Graph& graph, const Handle(Standard_Transient) & representation);

// Whether a record is one of the tessellated shapes of later versions of the standard: faces of triangles, and the
// shells, solids and representations made of them, which this reader does not know. Nothing of them is damaged.
bool isTessellation(const Interface_InterfaceModel& model, int number);

// "record #N cannot be read", and why where the reader failed on more than a name, for a record that it flagged; none
// for a unit that it flagged only for what the transfer does not read of it, such as its dimensions written derived.
std::optional<std::string> damageLine(const Interface_InterfaceModel& model, int number);

// The records that tie an occurrence to a relationship that places it, which the reader read without one of the two
// representations that it relates.
std::vector<int> damagedPlacings(XSControl_WorkSession& session);

// Once the transfer is done, tells each record that the reader could not read on the road by which an occurrence
// places its product (the occurrence, its shape, the relationship that places it and that relationship's placement),
// with the placement that needs it and whether the transfer left it out or drew it as far as it read it: of the file
// and of each of its part files, the first few by name and the rest in one line.
class DamagedPlacements
{
public:
    // Those of a file's session; `where` starts each line told by name, such as "in the part file a.stp, ".
    void tell(XSControl_WorkSession& session, const std::string& where, std::vector<std::string>& notes);
    // All that were not told by name, in one line.
    void tellTheRest(std::vector<std::string>& notes) const;

private:
    std::size_t m_told = 0, m_otherLeftOut = 0, m_otherDrawn = 0;
};

// Leaves out each colour that the colour pass cannot read, in place, and tells each in `notes`: a record of one that
// the reader failed on, whose components it never set, and one with a component below 0 or not finite, on which the
// colour pass throws and ends the whole read. So too each style record that the pass would read through where the
// reader left it empty, and fault on, or whose transparency the reader never set. What is styled with it is drawn
// as though it had no colour. A record on the pass's road that lacks a reference that the pass follows and passes
// over, such as a presentation without a styled item of a kind that the reader does not know, or a fill colour
// without its colour, is told too, with the style or the colour that it loses; nothing is left out for it.
void leaveOutUnreadableColours(XSControl_WorkSession& session, std::vector<std::string>& notes);

} // namespace kvr::zolt::host::kernel
