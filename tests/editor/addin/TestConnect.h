#pragma once

#include "host/CommandBars.h"
#include "host/Extensibility.h"

#include "com/ComObject.h"

namespace editortest {

// The test add-in: logs each call it gets and, on connection, puts a button "Editor Test..."
// into the Tools popup tagged "ORVEX", as the real add-in does. With refuse set, OnConnection
// fails before it touches the menu.
class TestConnect final : public com::ComObject<host::IDTExtensibility2> {
public:
    static com::ComPtr<TestConnect> make(const QString& progId, bool refuse);

    void OnConnection(com::ComPtr<com::IDispatch> application, int connectMode, com::ComPtr<com::IDispatch> addInInst,
                      std::span<com::Variant> custom) override;
    void OnDisconnection(int removeMode, std::span<com::Variant> custom) override;
    void OnAddInsUpdate(std::span<com::Variant> custom) override;
    void OnStartupComplete(std::span<com::Variant> custom) override;
    void OnBeginShutdown(std::span<com::Variant> custom) override;

    com::DispId GetIDOfName(const QString& name) override;
    com::Variant Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

private:
    TestConnect(const QString& progId, bool refuse) : m_progId(progId), m_refuse(refuse) {}
    template <class T, class... A>
    friend com::ComPtr<T> com::makeObject(A&&...);

    void addMenuCommand(const com::ComPtr<com::IDispatch>& application);
    // On $EDITORTEST_QUIT, once the editor runs: checks the running object, clicks, and quits.
    void driveEditorAndQuit();

    QString m_progId;
    bool m_refuse;
    com::ComPtr<com::IDispatch> m_application;
    com::ComPtr<host::CommandBarControl> m_button;
};

}  // namespace editortest
