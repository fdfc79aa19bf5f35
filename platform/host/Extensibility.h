#pragma once

#include "HostFwd.h"

#include "com/EventSource.h"

#include <span>

namespace host {

enum ext_ConnectMode : int {
    ext_cm_AfterStartup = 0,
    ext_cm_Startup = 1,
    ext_cm_External = 2,
    ext_cm_CommandLine = 3,
};

enum ext_DisconnectMode : int {
    ext_dm_HostShutdown = 0,
    ext_dm_UserClosed = 1,
};

// The host's add-in connection interface, slots in this order.
struct IDTExtensibility2 : com::IDispatch {
    static constexpr com::Guid iid = "{B65AD801-ABAF-11D0-BB8B-00A0C90F2744}"_guid;
    using Base = com::IDispatch;

    virtual void OnConnection(ComPtr<com::IDispatch> application, int connectMode, ComPtr<com::IDispatch> addInInst,
                              std::span<com::Variant> custom) = 0;
    virtual void OnDisconnection(int removeMode, std::span<com::Variant> custom) = 0;
    virtual void OnAddInsUpdate(std::span<com::Variant> custom) = 0;
    virtual void OnStartupComplete(std::span<com::Variant> custom) = 0;
    virtual void OnBeginShutdown(std::span<com::Variant> custom) = 0;
};

// The add-in instance object the host hands to OnConnection. It raises its own disconnection
// notice (OnDisconnection, dispatch id 1) to connected sinks when the host disconnects the add-in.
struct AddIn : com::IDispatch {
    static constexpr com::Guid iid = "{3C9C9A21-5E63-4C0B-9B2D-6B1F0A11D020}"_guid;
    using Base = com::IDispatch;
    virtual QString ProgId() = 0;
    virtual QString Description() = 0;
    virtual bool Connect() = 0;
};

struct AddInInstanceEvents {
    static constexpr com::Guid iid = "{3C9C9A21-5E63-4C0B-9B2D-6B1F0A11D021}"_guid;
    static constexpr com::DispId OnDisconnection = 1;
};

// Where the host finds its add-ins: one subkey per ProgID with FriendlyName, Description,
// LoadBehavior (3: load and connect at every start).
inline constexpr const char* AddinsKey = "HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\FrontPage\\Addins";

}  // namespace host
