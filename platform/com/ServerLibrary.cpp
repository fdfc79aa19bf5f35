#include "ServerLibrary.h"

#include <dlfcn.h>

namespace com {

ServerLibrary::~ServerLibrary()
{
    // Objects of a server may outlive the table at process exit; its code must stay mapped.
}

bool ServerLibrary::load()
{
    if (m_state == State::Loaded)
        return true;
    dlerror();
    // RTLD_LOCAL: every server exports the same entry points; each is looked up on its own handle.
    m_handle = dlopen(m_path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* cause = dlerror();
        m_error = cause ? QString::fromLocal8Bit(cause) : QStringLiteral("unknown cause");
        m_state = State::Failed;
        return false;
    }
    m_error.clear();
    m_state = State::Loaded;
    return true;
}

bool ServerLibrary::unloadIfUnused()
{
    if (m_state != State::Loaded)
        return false;
    auto canUnload = resolve<DllCanUnloadNowFn>("DllCanUnloadNow");
    if (!canUnload || canUnload() != S_OK)
        return false;
    dlclose(m_handle);
    m_handle = nullptr;
    m_state = State::NotLoaded;
    return true;
}

void* ServerLibrary::symbol(const char* name) const
{
    return m_handle ? dlsym(m_handle, name) : nullptr;
}

}  // namespace com
