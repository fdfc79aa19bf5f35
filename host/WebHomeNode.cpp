/*
 * Exposes one fixed URL to dispatch callers as the member Url, id 1, read by property get or
 * method call.
 */
#include "WebHomeNode.h"

#include "com/DispatchTable.h"

namespace host {

using com::DispatchTable;
using com::InvokeKind;
using com::Variant;

ComPtr<WebHomeNode> WebHomeNode::create(QString url)
{
    return ComPtr<WebHomeNode>(new WebHomeNode(std::move(url)));
}

com::DispId WebHomeNode::GetIDOfName(const QString& name)
{
    if (name.compare(u"Url", Qt::CaseInsensitive) == 0)
        return 1;
    throw com::unknownName(name);
}

Variant WebHomeNode::Invoke(com::DispId id, InvokeKind kind, std::span<Variant> args)
{
    // Any other id or kind is refused before the argument count is checked.
    if (id != 1 || (kind != InvokeKind::PropertyGet && kind != InvokeKind::Method))
        throw com::memberNotFound(id);
    com::requireArgs(args, 0, 0);
    return Variant(m_url);
}

}  // namespace host
