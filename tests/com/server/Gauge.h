#pragma once

#include "ServerIds.h"

#include <com/ControlHosting.h>

#include <QPointer>

class QLabel;

namespace comtest {

struct IGauge : com::IDispatch {
    static constexpr com::Guid iid = GaugeIid;
    using Base = com::IDispatch;
};

// A small control: a caption and a level, kept in the container's property bag.
class Gauge final : public com::ComObject<IGauge, com::IControl> {
public:
    Gauge();

    com::DispId GetIDOfName(const QString& name) override;
    com::Variant Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

    void SetSite(com::ComPtr<com::IControlSite> site) override { m_site = std::move(site); }
    void InitProperties() override;
    void ReadProperties(com::IPropertyBag* bag) override;
    void WriteProperties(com::IPropertyBag* bag) override;
    void Show() override;
    void Resize(int widthTwips, int heightTwips) override;
    QWidget* Widget() override;

    void setCaption(const QString& caption);
    void setLevel(int16_t level);
    QString caption() const { return m_caption; }
    int16_t level() const { return m_level; }

private:
    ~Gauge() override;
    void changed(const QString& property);

    QString m_caption;
    int16_t m_level = 0;
    com::ComPtr<com::IControlSite> m_site;
    // Owned; the container may delete it first as a child of its window, hence the guard.
    QPointer<QLabel> m_label;
};

}  // namespace comtest
