#include "host/objectmodel/records.h"

#include "host/support/callmonitor.h"

namespace kvr::zolt::host::objectmodel {
namespace {

class NodeLink
{
public:
    explicit NodeLink(Node& linked) : node(&linked) {}
    virtual ~NodeLink() = default;

    Node* node;
};

template <typename Interface>
class Record : public QEFObject<Interface>, public NodeLink
{
public:
    using NodeLink::NodeLink;

    QEFResult_22_3 getTypeId(int& typeId) override
    {
        HOST_FALLIBLE();
        return withNode([&] { typeId = node->type().id; });
    }

    QEFResult_22_3 getParent(RecordPtr& parent) override
    {
        HOST_FALLIBLE();
        return withNode([&] { parent = node->parent() ? node->parent()->record() : nullptr; });
    }

    QEFResult_22_3 setParent(const RecordPtr& parent, bool) override
    {
        HOST_FALLIBLE();
        Node* parentNode = nodeOfRecord(parent);
        if (!parentNode)
            return QEFResult_22_3::notImplemented();
        return withNode([&] { node->moveUnder(*parentNode); });
    }

    QEFResult_22_3 getObject(QEFIService& object) override
    {
        HOST_FALLIBLE();
        return withNode([&] { object = objectOf(node); });
    }

    QEFResult_22_3 deleteObject() override
    {
        HOST_FALLIBLE();
        return withNode([&] { node->discard(); });
    }

    QEFResult_22_3 isSame(const RecordPtr& other, bool& same) override
    {
        HOST_FALLIBLE();
        return withNode([&] { same = nodeOfRecord(other) == node; });
    }

protected:
    template <typename Action>
    QEFResult_22_3 withNode(Action action)
    {
        if (!node)
            return QEFResult_22_3::notImplemented();
        action();
        return {};
    }
};

template <typename Interface>
class BoundRecord : public Record<Interface>
{
public:
    using Record<Interface>::Record;

    QEFResult_22_3 getGeometryId(GeometryIdRecord& record) override
    {
        HOST_FALLIBLE();
        return this->withNode([&] { record = this->node->binding(); });
    }
};

template <typename Interface>
class BindableRecord : public BoundRecord<Interface>
{
public:
    using BoundRecord<Interface>::BoundRecord;

    QEFResult_22_3 setGeometryId(const GeometryIdRecord& record) override
    {
        HOST_FALLIBLE();
        return this->withNode([&] { this->node->bind(record); });
    }
};

class BodyRecord : public BindableRecord<CAEData::IGeomBodyInterface>
{
public:
    using BindableRecord::BindableRecord;

    QEFResult_22_3 setVTKId(int vtkId) override
    {
        HOST_FALLIBLE();
        return withNode([&] { node->bindVtkId(vtkId); });
    }
};

class PartRecord : public BindableRecord<CAEData::IPartInterface>
{
public:
    using BindableRecord::BindableRecord;

    QEFResult_22_3 getGeomBodies(QEFSequence<QEFSmartPointer<CAEData::IGeomBodyInterface>>& bodies) override
    {
        HOST_FALLIBLE();
        bodies = {};
        return withNode([&] {
            for (const Node* child : node->children()) {
                if (auto body = quietCast<CAEData::IGeomBodyInterface>(child->record()))
                    bodies.append(std::move(body));
            }
        });
    }
};

} // namespace

RecordPtr makePlainRecord(Node& node)
{
    return makeObject<Record<CAEData::IPersistentObjectInterface>>(node);
}

RecordPtr makeModelRecord(Node& node)
{
    return makeObject<Record<CAEData::IModelInterface>>(node);
}

RecordPtr makePartRecord(Node& node)
{
    return makeObject<PartRecord>(node);
}

RecordPtr makeBodyRecord(Node& node)
{
    return makeObject<BodyRecord>(node);
}

RecordPtr makeGeometryRecord(Node& node)
{
    return makeObject<BoundRecord<CAEData::IGeometryInterface>>(node);
}

void detachRecord(const RecordPtr& record)
{
    dynamic_cast<NodeLink&>(*record).node = nullptr;
}

Node* nodeOfRecord(const RecordPtr& record)
{
    const auto* link = dynamic_cast<NodeLink*>(record.get());
    return link ? link->node : nullptr;
}

} // namespace kvr::zolt::host::objectmodel
