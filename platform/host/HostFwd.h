#pragma once

#include "com/ComPtr.h"
#include "com/Dispatch.h"

#include <QString>

#include <vector>

// The host editor's automation object model, as the add-in and the tree control call it.
// Every object is also reachable by name through IDispatch (late binding); the C++ members are
// the early-bound side of the same dual interfaces. A failing call throws com::Error.
namespace host {

using com::ComPtr;

struct HostApplication;
struct HostWebCollection;
struct HostWeb;
struct HomeNode;
struct HostFolder;
struct HostFile;
struct HostPageWindow;
struct PageDocument;
struct ElementCollection;
struct PageElement;

// The host application's class, as the add-in activates it and the control attaches to it.
inline constexpr com::Guid CLSID_HostApplication = "{04DF1015-7007-11D1-83BC-006097ABE675}"_guid;
inline constexpr const char* HostApplicationProgId = "FrontPage.Application";

// The one view the add-in opens pages in.
inline constexpr int PageViewNormal = 128;

}  // namespace host
