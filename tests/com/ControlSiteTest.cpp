/*
 * Exercises the twips-to-pixel helpers and a ControlSite that hosts controls from the test server
 * library inside a plain QWidget container. Each fixture test creates a control by ProgID with a
 * rectangle in twips, and sometimes a property bag. It then checks the control's widget,
 * properties and change notifications, and closes the site. The library is registered before each
 * test body, and tear-down unregisters it and frees unused libraries so the next test starts from
 * the same state.
 */
#include "ServerTestSupport.h"

#include <com/Activation.h>
#include <com/ControlHosting.h>
#include <com/PropertyBag.h>

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

using namespace com;

namespace {

class ControlSiteTest : public ::testing::Test {
protected:
    // The test server is registered before any test body runs so its ProgIDs can be created. The
    // container is sized to 320 by 200 pixels and becomes the control widget's parent.
    void SetUp() override
    {
        registerServer(comtest::serverPath());
        container.resize(320, 200);
    }
    void TearDown() override
    {
        unregisterServer(comtest::serverPath());
        freeUnusedLibraries();
    }
    QWidget container;
};

}  // namespace

// At 1440 twips per inch and a logical 96 dpi, 1440 twips is 96 pixels and 15 twips is one pixel.
// std::lround rounds halves away from zero, and -30 checks that negative input converts too.
TEST(Twips, ConvertAtTheScreensLogicalResolution)
{
    const double dpiX = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    const double dpiY = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    for (int twips : {0, 15, 1440, 2580, 7020, -30}) {
        EXPECT_EQ(twipsToPixelsX(twips), std::lround(twips * dpiX / 1440)) << twips;
        EXPECT_EQ(twipsToPixelsY(twips), std::lround(twips * dpiY / 1440)) << twips;
    }
    // Back and forth lands within one pixel's worth of twips.
    for (int px : {0, 1, 96, 333}) {
        EXPECT_EQ(twipsToPixelsX(pixelsToTwipsX(px)), px);
        EXPECT_EQ(twipsToPixelsY(pixelsToTwipsY(px)), px);
    }
}

TEST_F(ControlSiteTest, CreatesInitialisesAndPlacesTheControl)
{
    ComPtr<ControlSite> site = makeObject<ControlSite>(&container, false);
    QStringList changes;
    // Collects each property name the control reports as changed, in order, so the two setProperty
    // calls below can be checked as exactly Caption then Level.
    site->propertyChanged = [&](const QString& name) { changes << name; };

    // Position and size are in twips: left 150, top 300, width 2400, height 900. The widget
    // geometry checked below is the same rectangle converted axis by axis.
    ComPtr<IDispatch> gauge = site->createControl(QStringLiteral("ComTestLib.Gauge"), 150, 300, 2400, 900);
    ASSERT_TRUE(gauge);
    EXPECT_EQ(getProperty(gauge.get(), QStringLiteral("Caption")).toString(), QString());

    QWidget* w = site->control()->Widget();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->parentWidget(), &container);
    EXPECT_EQ(w->geometry(), QRect(twipsToPixelsX(150), twipsToPixelsY(300), twipsToPixelsX(2400), twipsToPixelsY(900)));

    setProperty(gauge.get(), QStringLiteral("Caption"), QStringLiteral("Fuel"));
    setProperty(gauge.get(), QStringLiteral("Level"), int16_t(7));
    EXPECT_EQ(changes, (QStringList{QStringLiteral("Caption"), QStringLiteral("Level")}));

    // Ambient user mode False: the control shows itself as in a designer.
    site->control()->Show();
    // With false passed to the site, the label carries the design suffix; the site built with true
    // in the next test shows no suffix.
    EXPECT_EQ(qobject_cast<QLabel*>(w)->text(), QStringLiteral("Fuel: 7 (design)"));

    container.show();
    const QString shot = QDir::tempPath() + QStringLiteral("/com_control_site.png");
    // Only a successful save of the grabbed image is checked; the image itself is not compared.
    EXPECT_TRUE(container.grab().save(shot));

    // Closing the site takes the control's widget out of the container, leaving it with no parent.
    site->close();
    EXPECT_EQ(w->parentWidget(), nullptr);
}

TEST_F(ControlSiteTest, RestoresFromABagAndSavesOnlyWhatDiffersFromDefaults)
{
    ComPtr<PropertyBag> stored = makeObject<PropertyBag>();
    // Keys are written in another case than the property names, and Level as a 32-bit value.
    // Restoring must therefore match names without case and give back the 16-bit value read below.
    stored->Write(QStringLiteral("caption"), Variant("Oil"), Variant(""));
    stored->Write(QStringLiteral("LEVEL"), Variant(int32_t(3)), Variant(int16_t(0)));

    ComPtr<ControlSite> site = makeObject<ControlSite>(&container, true);
    ComPtr<IDispatch> gauge = site->createControl(QStringLiteral("ComTestLib.Gauge"), 0, 0, 1440, 720, stored.get());
    EXPECT_EQ(getProperty(gauge.get(), QStringLiteral("Caption")).toString(), QStringLiteral("Oil"));
    EXPECT_EQ(getProperty(gauge.get(), QStringLiteral("Level")), Variant(int16_t(3)));
    site->control()->Show();
    EXPECT_EQ(qobject_cast<QLabel*>(site->control()->Widget())->text(), QStringLiteral("Oil: 3"));

    // Level set back to 0 equals the default stored with it, so saving into a fresh bag keeps only
    // Caption.
    setProperty(gauge.get(), QStringLiteral("Level"), int16_t(0));
    ComPtr<PropertyBag> saved = makeObject<PropertyBag>();
    site->control()->WriteProperties(saved.get());
    EXPECT_EQ(saved->keys(), QStringList{QStringLiteral("Caption")});
    site->close();
}

TEST_F(ControlSiteTest, ClosingTheSiteLetsTheControlDie)
{
    ComPtr<ControlSite> site = makeObject<ControlSite>(&container, true);
    site->createControl(QStringLiteral("ComTestLib.Gauge"), 0, 0, 1440, 720);
    // The server's own destroy counter is read before close, so exactly one destroyed object can
    // be attributed to closing. With that object gone, freeUnusedLibraries unloads the server.
    const int destroyed = comtest::serverDestroyed();
    site->close();
    EXPECT_EQ(comtest::serverDestroyed(), destroyed + 1);
    freeUnusedLibraries();
    EXPECT_FALSE(isLibraryLoaded(comtest::serverPath()));
}

TEST_F(ControlSiteTest, AClassThatIsNoControlIsRefused)
{
    ComPtr<ControlSite> site = makeObject<ControlSite>(&container, true);
    try {
        // Greeter is creatable but not a control, so createControl throws E_NOINTERFACE and the
        // site keeps no control.
        site->createControl(QStringLiteral("ComTestLib.Greeter"), 0, 0, 100, 100);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), E_NOINTERFACE);
    }
    EXPECT_FALSE(site->control());
}
