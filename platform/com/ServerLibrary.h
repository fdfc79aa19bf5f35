#pragma once

#include "Server.h"

#include <QString>

namespace com {

// One server library loaded into the process. Loaded once, kept until freeUnusedLibraries
// finds that nothing of it is alive. Internal to the activation code.
class ServerLibrary {
public:
    enum class State { NotLoaded, Loaded, Failed };

    explicit ServerLibrary(QString path) : m_path(std::move(path)) {}
    ~ServerLibrary();
    ServerLibrary(const ServerLibrary&) = delete;
    ServerLibrary& operator=(const ServerLibrary&) = delete;

    // Loads the file; on failure the state is Failed and errorString says why.
    bool load();
    // Asks DllCanUnloadNow and unloads on S_OK. A library without the export stays.
    bool unloadIfUnused();

    const QString& path() const { return m_path; }
    State state() const { return m_state; }
    const QString& errorString() const { return m_error; }

    // The export of that name, or null.
    template <class Fn>
    Fn resolve(const char* name) const
    {
        return reinterpret_cast<Fn>(symbol(name));
    }

private:
    void* symbol(const char* name) const;

    QString m_path;
    void* m_handle = nullptr;  // owned: closed by unloadIfUnused or never
    State m_state = State::NotLoaded;
    QString m_error;
};

}  // namespace com
