#pragma once

#include "host/CommandBars.h"

#include "com/ComObject.h"

#include <QPointer>
#include <QWidget>

class QAction;

namespace host {

// The controls of a menu bar or of a popup's menu, in the order the menu shows them.
// Separators are no controls. The container is held weakly; calls after it is gone throw.
class MenuBarControls final : public com::ComObject<CommandBarControls> {
public:
    // container: a QMenuBar or a QMenu.
    static ComPtr<MenuBarControls> over(QWidget* container);

    int32_t Count() override;
    ComPtr<CommandBarControl> Item(const com::Variant& index) override;
    ComPtr<CommandBarControl> Add(const com::Variant& type, const com::Variant& id, const com::Variant& parameter,
                                  const com::Variant& before, const com::Variant& temporary) override;

    com::DispId GetIDOfName(const QString& name) override;
    com::Variant Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

private:
    explicit MenuBarControls(QWidget* container);
    template <class T, class... A>
    friend ComPtr<T> com::makeObject(A&&...);

    QWidget* liveContainer() const;
    QList<QAction*> controlActions() const;
    QAction* newControlAction(int type);

    QPointer<QWidget> m_container;
};

}  // namespace host
