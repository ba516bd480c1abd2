// Parses a STEP file with Open CASCADE's own parser, loads its records into a model for the translator, which reads
// each record once and follows no reference, and checks them, as the parser gave them and as the loader kept their
// references, before anything is transferred. Open CASCADE's reader follows references by recursion, makes a body of
// every place where a part or a mapped representation is put and of every representation related to a product's shape,
// and heals nested sets again at every level: a file made to exploit that would end the program or never end, and the
// bodies that a file would make are weighed before any is made, to widen the bounds of its read to them or to refuse
// what the machine cannot take. Because the checks read
// the parser's own records, with references resolved as the reader resolves them, what is checked is what is read. The
// STEP reader in import.cpp calls this, and it throws GeometryError with a reason that names a record for what the
// reader must not see.
#pragma once

#include "host/support/readingguard.h"

#include <StepData_Protocol.hxx>
#include <StepData_StepModel.hxx>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kvr::zolt::host::kernel {

// How often the model of a file is placed: the file that is opened once, and a part file as often as the files that
// lead to it place the products that refer to it. Each placement of a product without a shape of its own those files
// weighed already as a body, which the part file's bodies stand for.
struct Placed
{
    std::uint64_t times = 1;
    std::uint64_t weighedBodies = 0;
};

// How a product is placed each time that its model is: a product that no other holds is placed as the model is, with
// the bodies weighed for it, and the others `times` times, `weighedBodies` of them weighed as bodies.
struct ProductPlacing
{
    std::uint64_t times = 0;
    std::uint64_t weighedBodies = 0;
    bool root = false;
};

// How often a product is placed where its model is placed so.
Placed placedBy(const ProductPlacing& product, const Placed& model);

// What the reader makes of a model placed once, and what places its bodies, as a refusal names it: "record #N places"
// or "its N products place".
struct ModelWeigh : ModelWeight
{
    std::string placing;
};

// Adds what the model costs where it is placed so to what the read under way is predicted to take, and widens its
// bounds to that. Throws GeometryError, saying what it would take, where the machine has not that.
void weigh(const ModelWeigh& weight, const Placed& placed);

struct StepChecked
{
    Handle(StepData_StepModel) model;
    // What the file will show otherwise than it means, in one line each.
    std::vector<std::string> notes;
    // The size of the file's length unit in millimetres: the largest that its contexts assign, 1 where none converts.
    double millimetresPerUnit = 1;
    // Where the reader first reads a comment after a string as part of it, such as "record #6 (line 8)": the
    // records that follow then read otherwise than they are written, up to the end of the next string.
    std::string commentInString;
    // How each of the model's product definitions is placed, by record number, each time that the model is: a part
    // file that a product refers to is placed as often.
    std::unordered_map<int, ProductPlacing> productPlacings;
    // What the model weighs.
    ModelWeigh weight;
    // For each entity of the model, by its number less 1, whether the transfer reads it: reached from a product along
    // the references that the translator follows, of those that the loader keeps. Empty where every entity is to be
    // taken as read.
    std::vector<bool> followed;
};

// Whether Open CASCADE's loader keeps a reference that a record of one type alone, as the file names the type, holds
// in a parameter, as the parameter itself (at `depth` 0) or within the lists that it holds, to the entity that it made
// of the record referred to. Where it reads the parameter as a kind, it keeps only an entity of that kind, or of a
// type that it does not know, and drops any other before anything reads the model; where it reads it as no kind, it
// keeps every reference.
bool loaderKeeps(std::string_view type, int parameter, std::size_t depth, const Handle(Standard_Transient) & entity);

// Whether the transfer reads an item of a shape's representation: it makes a shape of a solid, a shell-based,
// face-based or edge-based model, a set of curves and points, a face or a mapped item, and takes a placement in space
// as the representation's origin. It passes over any other: a curve, a surface or a point among the items is no part
// of the product's shape, and Open CASCADE alone reads the file without it, whatever it holds.
bool transferReadsItem(const Handle(Standard_Transient) & item);

// Whether the transfer reads the entity of number `number` in the model, as `StepChecked::followed` says.
bool isFollowed(const std::vector<bool>& followed, int number);

// The model is weighed as placed once where `weighed`; else the caller weighs it once it knows how often it is placed.
StepChecked readStepRecords(const std::string& text, const Handle(StepData_Protocol) & protocol, bool weighed = true);

} // namespace kvr::zolt::host::kernel
