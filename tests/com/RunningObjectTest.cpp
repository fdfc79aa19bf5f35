/*
 * Tests the RunningObjectTable singleton and getObject. Objects registered under a class id and
 * ProgID are found by either name, ignoring the ProgID's case, and newer registrations hide older
 * ones until revoked. A class id registered without a ProgID is reached through the registry's
 * ProgID to CLSID key, and revoke drops the table's reference. Each test revokes every cookie it
 * gets, so the shared table is left as it was found.
 */
#include <com/Activation.h>
#include <com/ComObject.h>
#include <com/Registry.h>
#include <com/RunningObjectTable.h>

#include <gtest/gtest.h>

#include "support/ErrorCode.h"

using namespace com;

namespace {

// A minimal interface and object, so the table holds a real COM object whose identity and
// reference count can be checked.
struct IThing : IUnknown {
    static constexpr Guid iid = "{7A0E5C11-1A2B-4C3D-8E9F-000000000001}"_guid;
};

class Thing final : public ComObject<IThing> {};

const Guid AppClsid = "{7A0E5C11-1A2B-4C3D-8E9F-0000000000A1}"_guid;

using testsupport::errorCodeOf;

}  // namespace

TEST(RunningObjects, AnEmptyPathGivesTheRunningObjectOfTheClass)
{
    RunningObjectTable& rot = RunningObjectTable::instance();
    ComPtr<IUnknown> app = makeObject<Thing>();
    const int cookie = rot.registerObject(AppClsid, QStringLiteral("FrontPage.Application"), app);

    const QString names[] = {QStringLiteral("FrontPage.Application"), QStringLiteral("frontpage.application"), AppClsid.toString()};
    // The exact ProgID, a lower-case spelling and the class id string all resolve to the same
    // object.
    for (const QString& name : names)
        EXPECT_TRUE(sameObject(getObject(QString(), name), app)) << name.toStdString();

    // A non-empty path is not answered from the table, and a ProgID that was never registered is
    // unavailable too.
    EXPECT_EQ(errorCodeOf([] { getObject(QStringLiteral("C:\\web\\index.htm"), QStringLiteral("FrontPage.Application")); }), MK_E_UNAVAILABLE);
    EXPECT_EQ(errorCodeOf([] { getObject(QString(), QStringLiteral("Other.Application")); }), MK_E_UNAVAILABLE);

    rot.revoke(cookie);
    EXPECT_EQ(errorCodeOf([] { getObject(QString(), QStringLiteral("FrontPage.Application")); }), MK_E_UNAVAILABLE);
}

TEST(RunningObjects, ALaterRegistrationHidesTheEarlierUntilRevoked)
{
    RunningObjectTable& rot = RunningObjectTable::instance();
    ComPtr<IUnknown> first = makeObject<Thing>();
    ComPtr<IUnknown> second = makeObject<Thing>();
    const int a = rot.registerObject(AppClsid, QStringLiteral("FrontPage.Application"), first);
    const int b = rot.registerObject(AppClsid, QStringLiteral("FrontPage.Application"), second);
    // The second registration under the same class is what find returns, by class id. After it is
    // revoked, find by ProgID gives the first.
    EXPECT_TRUE(sameObject(rot.find(AppClsid), second));
    rot.revoke(b);
    EXPECT_TRUE(sameObject(rot.find(QStringLiteral("FrontPage.Application")), first));
    rot.revoke(a);
    EXPECT_FALSE(rot.find(AppClsid));
}

TEST(RunningObjects, AnObjectRegisteredByClassIdIsFoundByItsRegisteredProgId)
{
    // The ProgID is known only through this registry key, which the test removes again at the end.
    Registry::instance().setValue(QStringLiteral("HKEY_CLASSES_ROOT\\Orvex.TestApp\\CLSID"), QString(), AppClsid.toString());
    ComPtr<IUnknown> app = makeObject<Thing>();
    const int cookie = RunningObjectTable::instance().registerObject(AppClsid, QString(), app);
    EXPECT_TRUE(sameObject(getObject(QString(), QStringLiteral("Orvex.TestApp")), app));
    RunningObjectTable::instance().revoke(cookie);
    Registry::instance().removeKey(QStringLiteral("HKEY_CLASSES_ROOT\\Orvex.TestApp"));
}

TEST(RunningObjects, RevokingReleasesTheTablesReference)
{
    ComPtr<IUnknown> app = makeObject<Thing>();
    const int cookie = RunningObjectTable::instance().registerObject(AppClsid, QStringLiteral("X.Y"), app);
    // One reference here, one in the table: AddRef/Release report the count.
    EXPECT_EQ(app->AddRef(), 3u);
    app->Release();
    RunningObjectTable::instance().revoke(cookie);
    EXPECT_EQ(app->AddRef(), 2u);
    app->Release();
}
