#pragma once

#include "ComPtr.h"

#include <QString>

#include <vector>

namespace com {

// The running objects of the process: a program registers its object as the running instance
// of a class (by class id and ProgID); getObject("", className) hands it out.
class PLATFORM_EXPORT RunningObjectTable {
public:
    static RunningObjectTable& instance();

    // Returns a cookie for revoke. A later registration of the same class hides the earlier one
    // until it is revoked.
    int registerObject(const Guid& clsid, const QString& progId, ComPtr<IUnknown> object);
    void revoke(int cookie);
    // None when no object of that class runs. name is a ProgID or a "{...}" class id.
    ComPtr<IUnknown> find(const QString& name) const;
    ComPtr<IUnknown> find(const Guid& clsid) const;

private:
    RunningObjectTable() = default;
    struct Entry {
        int cookie;
        Guid clsid;
        QString progId;
        ComPtr<IUnknown> object;
    };
    std::vector<Entry> m_entries;  // in order of registration
    int m_next = 1;
};

}  // namespace com
