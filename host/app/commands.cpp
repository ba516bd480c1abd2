/*
 * Turns a command script into a list of commands and runs them on an open model. parseCommands
 * splits the text, finds each name in the definitions table and reads the arguments as its
 * parameters string prescribes; Command::run later finds the same entry and calls its function.
 * These functions index ids and numbers without looking at their sizes, so a Command has to come
 * from parseCommands. They turn ids into entities through entityOf and report trouble by throwing
 * through fail, and Command::run puts the command's name in front.
 */
#include "host/app/commands.h"

#include "appfw/measuring.h"
#include "eom/connectors.h"
#include "geomutil/entitytypes.h"
#include "geomutil/errors.h"
#include "host/app/progress.h"
#include "host/display/census.h"
#include "host/session/application.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <charconv>
#include <cmath>
#include <sstream>

namespace kvr::zolt::host {
namespace {

using namespace plugin::geometry;
using appfw::EntityPtr;

// As it never returns, it may end a branch of a function that owes a value.
template <typename... Arguments>
[[noreturn]] void fail(fmt::format_string<Arguments...> format, Arguments&&... arguments)
{
    throw std::runtime_error(fmt::format(format, std::forward<Arguments>(arguments)...));
}

void check(const QEFResult_22_3& result)
{
    // The description goes in as an argument and not as the format, so that braces in it are
    // printed as they are.
    if (!result.isOk())
        fail("{}", GeomMessage{result}.describe());
}

// Without the noise below the core's tolerance, and without a minus before zero.
std::string lengthText(double value)
{
    // Seven significant digits: 12.3456789 becomes 12.34568.
    return fmt::format("{:.7g}", std::abs(value) < linearTolerance ? 0 : value);
}

std::string pointText(const gsc::GSCPointStruct& point)
{
    return fmt::format("({},{},{})", lengthText(point.x), lengthText(point.y), lengthText(point.z));
}

int typeIdOf(const EntityPtr& entity)
{
    return entity->getEntityReference().typeId;
}

// The tag under which the entity's manager is registered; it tells the kinds of edge apart.
std::string tagOf(const EntityPtr& entity)
{
    return GeomUtilGetTypeNameById(typeIdOf(entity));
}

EntityPtr entityOf(Application& application, int id)
{
    // Zero and negative ids are not looked up; they end in the same message as an unknown one.
    const EntityPtr entity = id > 0 ? application.entity(id) : nullptr;
    if (!entity)
        fail("there is no entity {}", id);
    return entity;
}

// Keeps the order of the ids and throws at the first without an entity, so that no caller works on
// part of its list.
QEFSequence<EntityPtr> entitiesOf(Application& application, const std::vector<int>& ids)
{
    QEFSequence<EntityPtr> entities;
    for (const int id : ids)
        entities.append(entityOf(application, id));
    return entities;
}

// The verb completes the sentence, and so it is a participle, such as "moved".
[[noreturn]] void refuse(const EntityPtr& entity, const char* verb)
{
    fail("entities of type {} cannot be {}", tagOf(entity), verb);
}

EntityPtr bodyOf(Application& application, int id, const char* verb)
{
    const EntityPtr entity = entityOf(application, id);
    if (!Utility::isBodyType(typeIdOf(entity)))
        refuse(entity, verb);
    return entity;
}

// A seed point has no name of its own: it goes by that of the object that it extends.
QEFSmartPointer<EOM::IEOMObjectInterface> namingObjectOf(const EntityPtr& entity)
{
    // Null for whatever is not a virtual connector: nameOf and rename then use the entity's own
    // name.
    return quietCast<EOM::IEOMVirtualConnectorInterface>(entity);
}

UnicodeString nameOf(const EntityPtr& entity)
{
    const auto object = namingObjectOf(entity);
    return object ? object->getName() : entity->getName();
}

// A part or an instance has no id of its own in its reference: the core's id of the part stands for it.
int idOf(Application& application, const EntityPtr& entity)
{
    const int privateId = entity->getEntityReference().privateId;
    return privateId != 0 ? privateId : application.model()->getPartVTKId(entity);
}

void printTree(Application& application, const EntityPtr& entity, int depth)
{
    const int id = idOf(application, entity);
    const std::string name = toUtf8(nameOf(entity));
    // The empty string, padded to 2 * depth, makes the indentation: four spaces at depth 2. An
    // empty name or an id of 0 is left out together with the space before it.
    fmt::print("{:{}}{}{}{}\n", "", 2 * depth, tagOf(entity), name.empty() ? "" : fmt::format(" {:?}", name),
               id == 0 ? "" : fmt::format(" {}", id));
    if (const appfw::EntityListPtr children = entity->getChildList()) {
        for (const EntityPtr& child : children->getEntities())
            printTree(application, child, depth + 1);
    }
}

void tree(Application& application, const Command&)
{
    printTree(application, application.objectModel().rootEntity(), 0);
    for (const EntityPtr& folder : application.display().scene().folders())
        printTree(application, folder, 0);
}

void stats(Application& application, const Command&)
{
    const Census census(application.display().scene());
    fmt::print("bodies={} faces={} edges={} vertices={} triangles={} area={:.7g}\n", census.bodies.size(),
               census.faces.size(), census.edges.size(), census.vertices.size(), census.triangles, census.area);
}

void list(Application& application, const Command& command)
{
    const Scene& scene = application.display().scene();
    const Census census(scene);
    if (command.text == "bodies") {
        for (const auto& [id, body] : census.bodies)
            fmt::print("{} {}\n", id, tagOf(body));
        return;
    }
    // The parser admits four words and "bodies" has returned above, so what is neither faces nor
    // edges means vertices.
    const Census::Primitives& drawn = command.text == "faces"   ? census.faces
                                      : command.text == "edges" ? census.edges
                                                                : census.vertices;
    for (const auto& [id, primitive] : drawn) {
        // Goes from the drawn primitive back to its entity as a pick does, so that the listing
        // also tests that way. The id printed is the entity's own; the census id serves the error
        // message.
        const EntityPtr entity = scene.pick(*primitive.item, *primitive.profile, primitive.number);
        if (!entity)
            fail("{} is drawn, but a pick does not find it", id);
        fmt::print("{} {}\n", entity->getEntityReference().privateId, tagOf(entity));
    }
}

std::string measurement(Application& application, int firstId, int secondId)
{
    const auto measurable = [&](int id) {
        const EntityPtr entity = entityOf(application, id);
        if (!queryInterface<appfw::IMeasurableDistanceInterface>(entity))
            refuse(entity, "measured");
        return quietCast<appfw::IMeasurableDistanceInterface>(entity);
    };
    const auto first = measurable(firstId);
    const auto second = measurable(secondId);
    const Progress progress("Measuring");
    gsc::GSCPointStruct from;
    gsc::GSCPointStruct to;
    double distance = 0;

    // A region can be measured to, but not from.
    QEFResult_22_3 result = first->measureDistance(nullptr, second, to, from, distance);
    // Asks the other way round. The point on the argument is filled in before the point on the
    // object that is asked, so from and to change places here, and from lies on the first entity
    // whichever call succeeds.
    if (result.code() == QEFResult_22_3::NotImplemented)
        result = second->measureDistance(nullptr, first, from, to, distance);
    // Comes before check, so that the message names both ids.
    if (result.code() == QEFResult_22_3::NotImplemented)
        fail("neither {} nor {} can measure to the other", firstId, secondId);
    check(result);
    return fmt::format("distance={} from={} to={}", lengthText(distance), pointText(from), pointText(to));
}

void measure(Application& application, const Command& command)
{
    fmt::print("{}\n", measurement(application, command.ids[0], command.ids[1]));
}

bool isTopologyType(int typeId)
{
    return Utility::isFaceType(typeId) || Utility::isEdgeType(typeId) || Utility::isVertexType(typeId);
}

// A manager writes whatever it is given as if it were of its own family.
bool areRecordedTogether(int typeId, int otherTypeId)
{
    // Holds where both types pass the given family test. A face and a vertex go together here,
    // whereas areDeletedTogether keeps them apart.
    const auto both = [&](auto isOfFamily) { return isOfFamily(typeId) && isOfFamily(otherTypeId); };
    return typeId == otherTypeId || both(Utility::isBodyType) || both(isTopologyType);
}

// The family must not be empty, and its members must go together by areRecordedTogether, because
// the manager of the first one writes for them all.
std::string collectionScript(Application& application, const std::vector<EntityPtr>& family)
{
    QEFSequence<EntityReference> references;
    for (const EntityPtr& entity : family)
        references.append(entity->getEntityReference());
    UnicodeString script;
    // Without a manager the script stays empty and ends in the failure below.
    if (const auto manager = application.managerOf(family.front()))
        manager->getCollectionScript(makeSelection(references), script);

    // One line alone makes a collection and puts nothing into it.
    const std::string lines = toUtf8(script.trim());
    // The trim has taken the last line break, so one that is found here stands between two lines.
    if (lines.find('\n') == std::string::npos)
        fail("the recorder has no line for {} {}", tagOf(family.front()), idOf(application, family.front()));
    // Puts back the break that the trim took, so that the next family starts on a line of its own.
    return lines + '\n';
}

// One collection for each family among the entities.
void script(Application& application, const Command& command)
{
    std::vector<std::vector<EntityPtr>> families;
    for (const EntityPtr& entity : entitiesOf(application, command.ids)) {
        // Comparing with the first member is enough, since whatever goes with it goes with the
        // others. A face, a body and an edge give two families: the face with the edge, then the
        // body.
        const auto family = std::ranges::find_if(families, [&](const std::vector<EntityPtr>& members) {
            return areRecordedTogether(typeIdOf(members.front()), typeIdOf(entity));
        });
        (family == families.end() ? families.emplace_back() : *family).push_back(entity);
    }
    // Gathered before printing, so that a family that fails leaves no half of a script on the
    // output.
    std::string lines;
    for (const std::vector<EntityPtr>& family : families)
        lines += collectionScript(application, family);
    fmt::print("{}", lines);
}

// Any body's manager deletes all kinds of body, and faces and edges go in one call. Vertices take another.
bool areDeletedTogether(int typeId, int otherTypeId)
{
    const auto both = [&](auto isOfFamily) { return isOfFamily(typeId) && isOfFamily(otherTypeId); };
    return typeId == otherTypeId || both(Utility::isBodyType) || both(Utility::isVertexType) ||
           both([](int id) { return Utility::isFaceType(id) || Utility::isEdgeType(id); });
}

void remove(Application& application, const Command& command)
{
    // The loop tests every entity before the first deletion, so a refused one leaves the model as
    // it was.
    const QEFSequence<EntityPtr> entities = entitiesOf(application, command.ids);
    for (const EntityPtr& entity : entities) {
        const auto removable = quietCast<appfw::IRemovableInterface>(entity);
        if (bool needsConfirmation = false; !removable || !removable->isRemovable(needsConfirmation))
            refuse(entity, "deleted");
        if (!areDeletedTogether(typeIdOf(entities[0]), typeIdOf(entity)))
            fail("entities of types {} and {} cannot be deleted in one step", tagOf(entities[0]), tagOf(entity));
    }

    check(application.remove(entities));
    std::vector<int> leftIds = command.ids;
    // The outcome is read from the model: an id that still finds its entity was not deleted. If 5
    // is left of 4, 5 and 6, a warning names it; if all three are left, the command fails.
    std::erase_if(leftIds, [&](int id) { return !application.entity(id); });
    if (leftIds.size() == command.ids.size())
        fail("nothing could be deleted");
    if (!leftIds.empty())
        fmt::print(stderr, "warning: could not delete {}\n", fmt::join(leftIds, " "));
}

void clone(Application& application, const Command& command)
{
    QEFSequence<EntityReference> copies;
    check(application.clone({bodyOf(application, command.ids[0], "cloned")}, copies));
    for (const EntityReference& copy : copies)
        fmt::print("{} {}\n", copy.privateId, GeomUtilGetTypeNameById(copy.typeId));
}

void move(Application& application, const Command& command)
{
    // The three numbers are there because the table's "X Y Z" made the parser read three.
    const appfw::Transform shift{.translation = {command.numbers[0], command.numbers[1], command.numbers[2]}};
    check(application.transform({bodyOf(application, command.ids[0], "moved")}, shift));
}

void rename(Application& application, const Command& command)
{
    const EntityPtr entity = entityOf(application, command.ids[0]);
    const UnicodeString name = toUnicode(command.text);
    if (const auto object = namingObjectOf(entity)) {
        object->setName(name);
        // The parent is given the child again, under the name read back from the object.
        check(entity->getParent()->addChild(entity, object->getName()));
        return;
    }

    const UnicodeString formerName = entity->getName();
    appfw::CommandPtr step;
    const QEFResult_22_3 result = entity->setProperty("name", QEFAny_22_3(name), step);
    // NotImplemented is no failure yet: the test of the name below decides.
    if (result.code() != QEFResult_22_3::NotImplemented)
        check(result);
    // Refused where the name should have changed and did not. Giving an entity the name that it
    // already has passes.
    if (name != formerName && entity->getName() == formerName)
        refuse(entity, "renamed");
    application.framework().undoStack().push(step);
}

// A part is not drawn itself: it stands for its bodies.
template <bool visible>
void setVisibility(Application& application, const Command& command)
{
    // The flag is a template argument, so that hide and show are two plain functions that fit
    // Definition::run.
    const EntityPtr entity = entityOf(application, command.ids[0]);
    const auto isItem = [&](const EntityPtr& each) { return application.display().scene().find(each) != nullptr; };
    std::vector<EntityPtr> items;
    // An entity that is drawn stands for itself. Otherwise its direct children that are drawn are
    // taken, and none deeper.
    if (isItem(entity))
        items.push_back(entity);
    else if (const appfw::EntityListPtr children = entity->getChildList())
        std::ranges::copy_if(children->getEntities(), std::back_inserter(items), isItem);
    if (items.empty())
        refuse(entity, "hidden or shown on their own");
    for (const EntityPtr& item : items)
        check(application.setVisible(item, visible));
}

void undo(Application& application, const Command&)
{
    UndoStack& stack = application.framework().undoStack();
    if (!stack.canUndo())
        fail("there is nothing to undo");
    check(stack.undo());
}

void redo(Application& application, const Command&)
{
    UndoStack& stack = application.framework().undoStack();
    if (!stack.canRedo())
        fail("there is nothing to redo");
    check(stack.redo());
}

// The parser follows the parameters as they are shown to the user.
struct Definition
{
    std::string_view name;
    // Words separated by spaces, each handled by readArgument; empty for a command without
    // arguments. "ID..." and "NAME" read to the end of the command, so either has to come last.
    std::string_view parameters;
    void (*run)(Application&, const Command&);
    std::string_view description;
};

// The help lists the commands in this order.
constexpr Definition definitions[]{
    {"tree", "", tree, "the entity tree with type tags, names and ids"},
    {"stats", "", stats, "counts and area of the bodies that are shown"},
    {"list", "bodies|faces|edges|vertices", list, "id and type tag of what is drawn"},
    {"measure", "ID ID", measure, "the least distance and its two points"},
    {"script", "ID...", script, "the recorder's lines for these entities"},
    {"delete", "ID...", remove, "deletes them in one step"},
    {"clone", "ID", clone, "copies a body and prints the copy's id"},
    {"move", "ID X Y Z", move, "shifts a body"},
    {"rename", "ID NAME", rename, "the name is the rest of the command"},
    {"hide", "ID", setVisibility<false>, "leaves it out of the picture and the counts"},
    {"show", "ID", setVisibility<true>, "brings it back"},
    {"undo", "", undo, "takes back the last delete, clone or move"},
    {"redo", "", redo, "does it again"},
};

const Definition& definitionOf(const std::string& name)
{
    const auto found = std::ranges::find(definitions, name, &Definition::name);
    if (found == std::end(definitions))
        fail("unknown command '{}'", name);
    return *found;
}

// Empty text gives no parts, so a command without parameters reads no words. A separator at the
// end adds no empty part, but two in a row do.
std::vector<std::string> split(std::string_view text, char separator)
{
    std::istringstream stream{std::string(text)};
    std::vector<std::string> parts;
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(part);
    return parts;
}

template <typename Number>
bool readNumber(std::istream& words, std::vector<Number>& numbers)
{
    std::string word;
    words >> word;
    // std::from_chars takes no plus sign, so "+5" loses it and is read as 5, while "+-5" keeps it
    // and is refused.
    if (word.starts_with('+') && !word.starts_with("+-"))
        word.erase(0, 1);
    // Appended even where the word turns out wrong: parseCommands then throws, and the command is
    // dropped with it.
    Number& number = numbers.emplace_back();
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // The whole word must be used up, so "12mm" fails, as does a number out of range. The last
    // test turns away "inf" and "nan", which from_chars reads as doubles.
    return error == std::errc() && end == word.data() + word.size() && std::isfinite(double(number));
}

bool isAtEnd(std::istream& words)
{
    return (words >> std::ws).eof();
}

bool readArgument(std::istream& words, const std::string& parameter, Command& command)
{
    if (parameter == "ID")
        return readNumber(words, command.ids);
    if (parameter == "ID...") {
        // At least one id is needed, and a wrong word fails the whole list, even after good ones.
        bool isId = false;
        do
            isId = readNumber(words, command.ids);
        while (isId && !isAtEnd(words));
        return isId;
    }
    if (parameter == "NAME") {
        // With a null character as the delimiter, the name runs on over spaces and line breaks. It
        // cannot hold a semicolon, since parseCommands has already split there.
        std::getline(words >> std::ws, command.text, '\0');
        command.text.erase(command.text.find_last_not_of(" \t\r\n") + 1);
        return !command.text.empty();
    }
    // A parameter with bars is a choice of words. One without, such as "X", splits into a single
    // part and is read as a number below.
    if (const std::vector<std::string> choices = split(parameter, '|'); choices.size() > 1)
        return words >> command.text && std::ranges::count(choices, command.text) > 0;
    return readNumber(words, command.numbers);
}

} // namespace

// Whatever standard exception the command throws leaves as a std::runtime_error with the name in
// front, as in "move: there is no entity 7".
void Command::run(Application& application) const
try {
    definitionOf(name).run(application, *this);
} catch (const std::exception& error) {
    fail("{}: {}", name, error.what());
}

// Throws at the first command that does not fit its definition, so the caller gets the whole
// script or nothing. Whether an id exists is tested in the run, as earlier commands may add or
// delete entities.
std::vector<Command> parseCommands(const std::string& script)
{
    std::vector<Command> commands;
    for (const std::string& line : split(script, ';')) {
        std::istringstream words(line);
        Command command;
        // Blank pieces are passed over: "tree;; stats;" gives two commands.
        if (!(words >> command.name))
            continue;
        command.written = line.substr(line.find_first_not_of(" \t\n\r\f\v"));
        command.written.erase(command.written.find_last_not_of(" \t\n\r\f\v") + 1);
        const Definition& definition = definitionOf(command.name);
        const auto read = [&](const std::string& parameter) { return readArgument(words, parameter, command); };
        // Words left over fail just as missing ones do: "undo 3" is answered with "undo takes no
        // arguments".
        if (!std::ranges::all_of(split(definition.parameters, ' '), read) || !isAtEnd(words))
            fail("{} takes {}", command.name, definition.parameters.empty() ? "no arguments" : definition.parameters);
        commands.push_back(std::move(command));
    }
    return commands;
}

std::string describeCommands()
{
    std::string lines;
    // The longest usage, that of list, takes 32 of the 34 columns. A longer one would not be cut,
    // but would push its description out of line.
    for (const Definition& definition : definitions)
        lines += fmt::format("  {:34}{}\n", fmt::format("{} {}", definition.name, definition.parameters),
                             definition.description);
    return lines;
}

} // namespace kvr::zolt::host
