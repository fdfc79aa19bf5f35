#pragma once

#include "HostFwd.h"

#include "com/EventSource.h"

namespace host {

// The Office command-bar model of the host, over its menu bar. The add-in reaches most of it by
// name through late binding: CommandBars("menu bar").Controls("Tools").Controls.Add(...).
enum CommandBarControlType : int {
    msoControlButton = 1,
    msoControlPopup = 10,
};

struct CommandBarControl;
struct CommandBarControls;

struct CommandBars : com::IDispatch {
    static constexpr com::Guid iid = "{3C9C9A21-5E63-4C0B-9B2D-6B1F0A11D010}"_guid;
    using Base = com::IDispatch;
    virtual int32_t Count() = 0;
    // By name ("menu bar", any letter case) or by number from 1; throws when there is none.
    virtual ComPtr<struct CommandBar> Item(const com::Variant& index) = 0;
};

struct CommandBar : com::IDispatch {
    static constexpr com::Guid iid = "{3C9C9A21-5E63-4C0B-9B2D-6B1F0A11D011}"_guid;
    using Base = com::IDispatch;
    virtual QString Name() = 0;
    virtual ComPtr<CommandBarControls> Controls() = 0;
};

struct CommandBarControls : com::IDispatch {
    static constexpr com::Guid iid = "{3C9C9A21-5E63-4C0B-9B2D-6B1F0A11D012}"_guid;
    using Base = com::IDispatch;
    virtual int32_t Count() = 0;
    // By caption without the "&" mnemonic mark (any letter case) or by number from 1.
    virtual ComPtr<CommandBarControl> Item(const com::Variant& index) = 0;
    // type msoControlButton or msoControlPopup; id, parameter, before, temporary may be Empty.
    virtual ComPtr<CommandBarControl> Add(const com::Variant& type, const com::Variant& id, const com::Variant& parameter,
                                          const com::Variant& before, const com::Variant& temporary) = 0;
};

struct CommandBarControl : com::IDispatch {
    static constexpr com::Guid iid = "{3C9C9A21-5E63-4C0B-9B2D-6B1F0A11D013}"_guid;
    using Base = com::IDispatch;
    virtual int32_t Type() = 0;
    virtual QString Caption() = 0;  // with its "&" mark
    virtual void SetCaption(const QString& caption) = 0;
    virtual QString Tag() = 0;
    virtual void SetTag(const QString& tag) = 0;
    virtual QString Parameter() = 0;
    virtual void SetParameter(const QString& parameter) = 0;
    virtual bool Temporary() = 0;
    // Only for popups; a button throws.
    virtual ComPtr<CommandBarControls> Controls() = 0;
    // Clicks the control as the user would (a button raises Click to its sinks).
    virtual void Execute() = 0;
    virtual void Delete() = 0;
};

// Events of a button: Click(Ctrl as CommandBarButton, CancelDefault as Boolean by reference).
struct CommandBarButtonEvents {
    static constexpr com::Guid iid = "{3C9C9A21-5E63-4C0B-9B2D-6B1F0A11D014}"_guid;
    static constexpr com::DispId Click = 1;
};

}  // namespace host
