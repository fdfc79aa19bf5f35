#pragma once

#include "host/CommandBars.h"

#include "com/ComObject.h"

#include <QMenuBar>
#include <QPointer>

namespace host {

// The bar "Menu Bar": the window's QMenuBar, whose controls are its menus (File, Tools, ...).
class MenuCommandBar final : public com::ComObject<CommandBar> {
public:
    static constexpr const char* BarName = "Menu Bar";

    static ComPtr<MenuCommandBar> over(QMenuBar* menuBar);

    QString Name() override;
    ComPtr<CommandBarControls> Controls() override;

    com::DispId GetIDOfName(const QString& name) override;
    com::Variant Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

private:
    explicit MenuCommandBar(QMenuBar* menuBar);
    template <class T, class... A>
    friend ComPtr<T> com::makeObject(A&&...);

    QPointer<QMenuBar> m_menuBar;  // not owned: the window's
};

}  // namespace host
