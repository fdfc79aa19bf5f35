#pragma once

#include "host/HostWeb.h"

#include "com/ComObject.h"

namespace host {

// The web's home page as the navigation structure knows it.
class WebHomeNode final : public com::ComObject<HomeNode> {
public:
    static ComPtr<WebHomeNode> create(QString url);

    QString Url() override { return m_url; }

    com::DispId GetIDOfName(const QString& name) override;
    com::Variant Invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

private:
    explicit WebHomeNode(QString url) : m_url(std::move(url)) {}
    ~WebHomeNode() override = default;
    QString m_url;
};

}  // namespace host
