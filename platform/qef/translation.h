// A plug-in's texts in the application's language.
#pragma once

#include "qef/interface.h"
#include "qef/result.h"
#include "qef/text.h"

namespace QEF::Framework {

class QEFITextTranslationTableInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(QEFITextTranslationTableInterface, QEFIServiceInterface, "QEF.Framework.QEFITextTranslationTable")

    virtual QEFResult_22_3 getText(int messageId, UnicodeString& text) = 0;
    virtual QEFResult_22_3 translate(const std::string& context, std::string text, int variant,
                                     UnicodeString& translation) = 0;
};

} // namespace QEF::Framework
