// The script lines for entities that have no path of their own. They name an entity by its type and its labeling.
#include "host/session/geomsession.h"

#include "appfw/frameworkaccess.h"
#include "geomutil/serviceutility.h"
#include "host/session/application.h"
#include "host/support/callmonitor.h"

#include <iomanip>
#include <sstream>

namespace kvr::zolt::host {

using namespace plugin::geometry;

namespace {

UnicodeString moduleName()
{
    const auto& access = ServiceCacheGeomPlugin::frameworkAccess_;
    return access ? access->getScriptModuleName() : UnicodeString("zolt");
}

} // namespace

QEFResult_22_3 GeomSession::scriptExpression(const EntityReference& reference, UnicodeString& expression)
{
    std::string labeling;
    if (QEFResult_22_3 result = m_core.session()->GetEntityLabeling(reference.privateId, labeling); !result.isOk())
        return result;

    std::ostringstream call;
    call << ".getEntity(" << std::quoted(GeomUtilGetTypeNameById(reference.typeId)) << ", " << std::quoted(labeling);
    if (reference.subId != 0)
        call << ", " << reference.subId;
    call << ')';
    expression = moduleName() + toUnicode(call.str());
    return {};
}

QEFResult_22_3 GeomSession::writeEntityScript(const EntityReference& reference, UnicodeString& variable,
                                              UnicodeString& script)
{
    HOST_FALLIBLE();
    UnicodeString expression;
    if (QEFResult_22_3 result = scriptExpression(reference, expression); !result.isOk()) {
        variable.remove();
        return result;
    }
    m_application.framework().scriptNames().createVariableName(variable, {}, variable);
    script += variable + " = " + expression + "\n";
    return {};
}

QEFResult_22_3 GeomSession::writeCollectionScript(const QEFSequence<EntityReference>& references,
                                                  UnicodeString& variable, UnicodeString& script)
{
    HOST_FALLIBLE();
    script += variable + " = " + moduleName() + ".EntityCollection()\n";
    for (const EntityReference& reference : references) {
        if (UnicodeString expression; scriptExpression(reference, expression).isOk())
            script += variable + ".append(" + expression + ")\n";
    }
    return {};
}

} // namespace kvr::zolt::host
