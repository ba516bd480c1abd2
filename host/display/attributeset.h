// How items of one type look in one display state. The picture shows nothing as selected or pointed at, so a set is
// only kept, to be read back.
#pragma once

#include "ddm/attributeset.h"

namespace kvr::zolt::host {

// Stores the display attributes that a plug-in writes through the adapter interface and gives them
// back unchanged. Each getter and setter is one call of copy(), which differs only in its
// direction, and nothing is checked, converted or passed on to the scene. DataManager owns the
// sets, hands them out by id and fills its own ones by assigning `values` directly, without the
// setters.
class AttributeSet final : public QEFObject<ddm::QEFI3DAttributesAdapterInterface>
{
public:
    // Must stay an aggregate: DataManager's constructor fills it with designated initialisers,
    // which C++ accepts only in the order of declaration. Moving a field that is named there
    // breaks that code, and a field left out there keeps its default.
    struct Values
    {
        // Memberwise, so a field added below takes part without further work; the floats are
        // compared exactly.
        bool operator==(const Values&) const = default;

        ddm::Rgb color;
        float size = 0;
        bool linesShown = false;
        ddm::Rgb lineColor;
        ddm::Rgb hiddenLineColor;
        ddm::Rgb outlineColor;
        int lineStyle = 0;
        float lineWidth = 0;
        bool facesShown = false;
        ddm::Rgb faceColor;
        ddm::Rgb backFaceColor;
        ddm::Rgb specularColor;
        bool textShown = false;
        ddm::Rgb textColor;
        ddm::Rgb textBackgroundColor;
    };

    // A getter passes the stored value first and the caller's second, a setter the other way
    // round. Swapped arguments would compile just as well, and a getter would then overwrite the
    // set.
    QEFResult_22_3 getColor(ddm::Rgb& value) override { return copy(values.color, value); }
    QEFResult_22_3 setColor(ddm::Rgb value) override { return copy(value, values.color); }
    QEFResult_22_3 getSize(float& value) override { return copy(values.size, value); }
    QEFResult_22_3 setSize(float value) override { return copy(value, values.size); }
    QEFResult_22_3 getLinesShown(bool& value) override { return copy(values.linesShown, value); }
    QEFResult_22_3 setLinesShown(bool value) override { return copy(value, values.linesShown); }
    QEFResult_22_3 getLineColor(ddm::Rgb& value) override { return copy(values.lineColor, value); }
    QEFResult_22_3 setLineColor(ddm::Rgb value) override { return copy(value, values.lineColor); }
    QEFResult_22_3 getHiddenLineColor(ddm::Rgb& value) override { return copy(values.hiddenLineColor, value); }
    QEFResult_22_3 setHiddenLineColor(ddm::Rgb value) override { return copy(value, values.hiddenLineColor); }
    QEFResult_22_3 getOutlineColor(ddm::Rgb& value) override { return copy(values.outlineColor, value); }
    QEFResult_22_3 setOutlineColor(ddm::Rgb value) override { return copy(value, values.outlineColor); }
    QEFResult_22_3 getLineStyle(int& value) override { return copy(values.lineStyle, value); }
    QEFResult_22_3 setLineStyle(int value) override { return copy(value, values.lineStyle); }
    QEFResult_22_3 getLineWidth(float& value) override { return copy(values.lineWidth, value); }
    QEFResult_22_3 setLineWidth(float value) override { return copy(value, values.lineWidth); }
    QEFResult_22_3 getFacesShown(bool& value) override { return copy(values.facesShown, value); }
    QEFResult_22_3 setFacesShown(bool value) override { return copy(value, values.facesShown); }
    QEFResult_22_3 getFaceColor(ddm::Rgb& value) override { return copy(values.faceColor, value); }
    QEFResult_22_3 setFaceColor(ddm::Rgb value) override { return copy(value, values.faceColor); }
    QEFResult_22_3 getBackFaceColor(ddm::Rgb& value) override { return copy(values.backFaceColor, value); }
    QEFResult_22_3 setBackFaceColor(ddm::Rgb value) override { return copy(value, values.backFaceColor); }
    QEFResult_22_3 getSpecularColor(ddm::Rgb& value) override { return copy(values.specularColor, value); }
    QEFResult_22_3 setSpecularColor(ddm::Rgb value) override { return copy(value, values.specularColor); }
    QEFResult_22_3 getTextShown(bool& value) override { return copy(values.textShown, value); }
    QEFResult_22_3 setTextShown(bool value) override { return copy(value, values.textShown); }
    QEFResult_22_3 getTextColor(ddm::Rgb& value) override { return copy(values.textColor, value); }
    QEFResult_22_3 setTextColor(ddm::Rgb value) override { return copy(value, values.textColor); }
    QEFResult_22_3 getTextBackgroundColor(ddm::Rgb& value) override { return copy(values.textBackgroundColor, value); }
    QEFResult_22_3 setTextBackgroundColor(ddm::Rgb value) override { return copy(value, values.textBackgroundColor); }
    // The interface methods here offer no way to read the marker back; host code reads the field
    // itself.
    QEFResult_22_3 setMarkerId(int id) override { return copy(id, markerId); }

    // Public, so that the host can read, compare or replace the whole look in one step.
    Values values;
    // Outside Values, so neither comparing nor replacing `values` touches it. The initial 0
    // matches no named marker, as DataManager::getMarkerId counts from 1.
    int markerId = 0;

private:
    // One T for both parameters: a setter whose argument type differs from its field, such as an
    // int for a float, does not compile instead of converting silently.
    template <typename T>
    static QEFResult_22_3 copy(const T& from, T& to)
    {
        to = from;
        // A default result stands for success, so no access to a set can fail.
        return {};
    }
};

} // namespace kvr::zolt::host
