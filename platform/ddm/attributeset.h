// An attribute set of the 3D display: how items of one type look in one display state, such as selected.
#pragma once

#include "ddm/displayrecords.h"
#include "qef/qef.h"

namespace kvr::zolt::ddm {

// Fifteen values that can be read and written, and the marker. Colour and size are those of point markers.
class QEFI3DAttributesAdapterInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFI3DAttributesAdapterInterface, QEFIServiceInterface, "kvr.zolt.ddm.QEFI3DAttributesAdapter")
    virtual QEFResult_22_3 getColor(Rgb& value) = 0;
    virtual QEFResult_22_3 setColor(Rgb value) = 0;
    virtual QEFResult_22_3 getSize(float& value) = 0;
    virtual QEFResult_22_3 setSize(float value) = 0;
    virtual QEFResult_22_3 getLinesShown(bool& value) = 0;
    virtual QEFResult_22_3 setLinesShown(bool value) = 0;
    virtual QEFResult_22_3 getLineColor(Rgb& value) = 0;
    virtual QEFResult_22_3 setLineColor(Rgb value) = 0;
    virtual QEFResult_22_3 getHiddenLineColor(Rgb& value) = 0;
    virtual QEFResult_22_3 setHiddenLineColor(Rgb value) = 0;
    virtual QEFResult_22_3 getOutlineColor(Rgb& value) = 0;
    virtual QEFResult_22_3 setOutlineColor(Rgb value) = 0;
    virtual QEFResult_22_3 getLineStyle(int& value) = 0;
    virtual QEFResult_22_3 setLineStyle(int value) = 0;
    virtual QEFResult_22_3 getLineWidth(float& value) = 0;
    virtual QEFResult_22_3 setLineWidth(float value) = 0;
    virtual QEFResult_22_3 getFacesShown(bool& value) = 0;
    virtual QEFResult_22_3 setFacesShown(bool value) = 0;
    virtual QEFResult_22_3 getFaceColor(Rgb& value) = 0;
    virtual QEFResult_22_3 setFaceColor(Rgb value) = 0;
    virtual QEFResult_22_3 getBackFaceColor(Rgb& value) = 0;
    virtual QEFResult_22_3 setBackFaceColor(Rgb value) = 0;
    virtual QEFResult_22_3 getSpecularColor(Rgb& value) = 0;
    virtual QEFResult_22_3 setSpecularColor(Rgb value) = 0;
    virtual QEFResult_22_3 getTextShown(bool& value) = 0;
    virtual QEFResult_22_3 setTextShown(bool value) = 0;
    virtual QEFResult_22_3 getTextColor(Rgb& value) = 0;
    virtual QEFResult_22_3 setTextColor(Rgb value) = 0;
    virtual QEFResult_22_3 getTextBackgroundColor(Rgb& value) = 0;
    virtual QEFResult_22_3 setTextBackgroundColor(Rgb value) = 0;
    virtual QEFResult_22_3 setMarkerId(int markerId) = 0;
};

} // namespace kvr::zolt::ddm
