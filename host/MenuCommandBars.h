#pragma once

#include "host/CommandBars.h"

#include "com/ComObject.h"

#include <QMenuBar>
#include <QPointer>

namespace host {

// The host's command-bar collection. The editor has one bar, its menu bar, named "Menu Bar".
// Nothing of it is stored between runs: every control an add-in adds lives as long as the
// window, temporary or not.
class MenuCommandBars final : public com::ComObject<CommandBars> {
public:
    // menuBar: the editor window's; not owned.
    static ComPtr<MenuCommandBars> over(QMenuBar* menuBar);

    int32_t Count() override;
    ComPtr<CommandBar> Item(const com::Variant& index) override;

    com::DispId GetIDOfName(const QString& name) override;
    com::Variant Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

private:
    explicit MenuCommandBars(QMenuBar* menuBar);
    template <class T, class... A>
    friend ComPtr<T> com::makeObject(A&&...);

    QPointer<QMenuBar> m_menuBar;
};

}  // namespace host
