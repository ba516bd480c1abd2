// What a plug-in registers with the entity framework for each of its entity types: the manager that names, scripts
// and deletes entities of the type, and the provider that turns references into entities.
#pragma once

#include "appfw/entity.h"

namespace kvr::zolt::appfw {

class IEntityManagerInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IEntityManagerInterface, QEFIServiceInterface, "kvr.zolt.appfw.IEntityManager", 0xf31f7e71a2623fd0,
                  0x8f4b9f102ec519d8)
    // The type tag as text: the key under which the manager is registered.
    virtual UnicodeString getEntityTypeName() = 0;
    virtual UnicodeString getLocalizedTypeName() = 0;
    virtual std::string getManagerInterfaceName() = 0;
    virtual std::string getEntityInterfaceName() = 0;
    virtual std::string getTypeTag() = 0;
    // Deletes the entities in one step; `command` receives what undoes and redoes it.
    virtual QEFResult_22_3 removeBulk(const EntityListPtr& entities, CommandPtr& command) = 0;
    virtual std::string getPluginName() = 0;

    // Constants of the type, which only the application interprets.
    virtual int getManagerTraitA() = 0;
    virtual int getManagerTraitB(bool& flag) = 0;
    virtual int getManagerTraitC() = 0;
    virtual bool getManagerTraitD() = 0;

    // Both answer a script expression and write the lines that must run before it into `script`.
    virtual UnicodeString getScriptReference(const EntityReference& reference, UnicodeString& script) = 0;
    virtual UnicodeString getCollectionScript(const QEFSmartPointer<IEntRefInterface>& container,
                                              UnicodeString& script) = 0;
};

// What the application tells the user after a deletion.
struct RemovalReport
{
    std::int64_t entityCount = 0;
    std::int64_t removedCount = 0;
    UnicodeString typeText;   // of the first entity
    UnicodeString entityName; // of the first entity
};

class IEntityManagerExtInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IEntityManagerExtInterface, QEFIServiceInterface, "kvr.zolt.appfw.IEntityManagerExt",
                  0xa6218e57f6663239, 0x86b0180bd171202f)
    virtual QEFResult_22_3 removeBulkExt(const EntityListPtr& entities, CommandPtr& command, RemovalReport& report) = 0;
    virtual bool confirmsRemoval() = 0;
    virtual bool reportsRemovalItself() = 0;
};

class IInterfaceProviderInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IInterfaceProviderInterface, QEFIServiceInterface, "kvr.zolt.appfw.IInterfaceProvider",
                  0x699ee41e56fd33ba, 0xb366d505d6ab9beb)
    // The entity behind a reference and the dotted name of its interface; both are empty when there is none.
    virtual EntityPtr getInterfaceForEntity(const EntityReference& reference, std::string& interfaceName) = 0;
    virtual std::string getProvidedInterfaceName() = 0;

    // Equality, order and hash, for the framework's containers of references and of entities.
    virtual bool isSameReference(const EntityReference& a, const EntityReference& b) = 0;
    virtual bool isLessReference(const EntityReference& a, const EntityReference& b) = 0;
    virtual int getReferenceId(const EntityReference& reference) = 0;
    virtual bool isSameInterface(const QEFIService& a, const QEFIService& b) = 0;
    virtual bool isLessInterface(const QEFIService& a, const QEFIService& b) = 0;
    virtual std::int64_t getInterfaceInstanceId(const QEFIService& object) = 0;
};

// The objects that a service offers to scripts.
class IScriptSymbolsInterface : public QEFIServiceInterface
{
    QEF_INTERFACE(IScriptSymbolsInterface, QEFIServiceInterface, "kvr.zolt.appfw.IScriptSymbols", 0xc23a755813273d07,
                  0x83d50623d214db15)
    virtual QEFSequence<ScriptSymbol> getScriptSymbols() = 0;
    virtual void addScriptSymbol(std::string name, const QEFAny_22_3& value, std::string text) = 0;
};

} // namespace kvr::zolt::appfw
