/*
 * Tests the command-bar object model that MenuCommandBars lays over a Qt menu bar. It covers bars,
 * controls and popups found by name or number, controls added, tagged and deleted, and Click
 * events raised to connected sinks. The fixture builds a main window with File and Tools menus and
 * wraps its menu bar. Tests act through the com wrappers and check the result both through them
 * and in the Qt actions the user sees. RecordingSink plays an event handler that records each
 * Click and can cancel or throw. Some tests reach members by name through IDispatch late binding.
 */
#include "MenuBarControl.h"
#include "MenuCommandBars.h"

#include "host/CommandBars.h"

#include "com/DispatchTable.h"
#include "com/EventSource.h"
#include "com/ModuleCount.h"

#include "controls/MessageBoxRecorder.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// The test program's own objects (the recording sinks) count here.
COM_DEFINE_MODULE()

using com::ComPtr;
using com::Variant;
using namespace host;

namespace {

// A sink that records each event and may answer through the by-reference argument or fail.
class RecordingSink final : public com::ComObject<com::IDispatch> {
public:
    // One recorded call: the dispatch id, the caption of the control in the first argument, and
    // whether the second argument (CancelDefault) came by reference and what it held.
    struct Event {
        com::DispId id;
        QString ctrlCaption;
        bool cancelWasByRef;
        bool cancelIn;
    };
    std::vector<Event> events;
    // When set, Invoke writes true back through the second argument, which is how a handler
    // cancels a command's own action.
    bool setCancel = false;
    // When set, Invoke throws this error after recording, so failing calls are still counted.
    std::optional<com::Error> failWith;

    // The sink is only invoked by dispatch id, and any lookup by name throws unknownName.
    com::DispId GetIDOfName(const QString& name) override { throw com::unknownName(name); }
    Variant Invoke(com::DispId id, com::InvokeKind, std::span<Variant> a) override
    {
        // With no arguments the caption is empty; with fewer than two, CancelDefault counts as
        // neither by reference nor true.
        events.push_back({id, a.size() > 0 ? a[0].toObject<CommandBarControl>()->Caption() : QString(),
                          a.size() > 1 && a[1].isByRef(), a.size() > 1 && a[1].toBool()});
        if (setCancel && a.size() > 1)
            a[1].deref() = Variant(true);
        if (failWith)
            throw *failWith;
        return {};
    }
};

// The editor's menus as they are before any add-in: File with three commands and a separator, Tools empty.
class CommandBarsTest : public ::testing::Test {
protected:
    // The menus are built before over() wraps the menu bar, so the wrappers see File and Tools;
    // exitRuns counts each run of Exit's own action.
    void SetUp() override
    {
        QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
        file->addAction(QStringLiteral("&Open Web..."));
        file->addAction(QStringLiteral("&Close Web"));
        file->addSeparator();
        exitAction = file->addAction(QStringLiteral("E&xit"));
        QObject::connect(exitAction, &QAction::triggered, [this] { ++exitRuns; });
        tools = window.menuBar()->addMenu(QStringLiteral("&Tools"));
        bars = MenuCommandBars::over(window.menuBar());
    }

    ComPtr<CommandBarControls> menuBarControls() { return bars->Item(Variant("menu bar"))->Controls(); }
    ComPtr<CommandBarControls> toolsControls() { return menuBarControls()->Item(Variant("Tools"))->Controls(); }
    // Adds a button at the end of Tools, with no Before and with Temporary true, and then sets its
    // caption.
    ComPtr<CommandBarControl> addButton(const QString& caption)
    {
        ComPtr<CommandBarControl> b = toolsControls()->Add(Variant(int32_t(msoControlButton)), {}, {}, {}, Variant(true));
        b->SetCaption(caption);
        return b;
    }
    QStringList toolsCaptions()
    {
        QStringList captions;
        ComPtr<CommandBarControls> c = toolsControls();
        // Items are numbered from 1 to Count inclusive, so the loop reads every control in order.
        for (int32_t i = 1; i <= c->Count(); ++i)
            captions << c->Item(Variant(i))->Caption();
        return captions;
    }

    QMainWindow window;
    QMenu* tools = nullptr;
    QAction* exitAction = nullptr;
    int exitRuns = 0;
    // Declared after window, so it is destroyed before the window and its menus.
    ComPtr<MenuCommandBars> bars;
};

struct BarLookup {
    Variant index;
    bool found;
};

TEST_F(CommandBarsTest, BarIsFoundByNameInAnyCaseOrByNumber)
{
    // Bar names match whole and in any letter case. The single bar is number 1, and both 32- and
    // 16-bit integers are accepted.
    const BarLookup cases[] = {
        {Variant("menu bar"), true}, {Variant("MENU BAR"), true}, {Variant("Menu Bar"), true}, {Variant(int32_t(1)), true},
        {Variant(int16_t(1)), true}, {Variant("menubar"), false}, {Variant("Standard"), false}, {Variant(int32_t(0)), false},
        {Variant(int32_t(2)), false},
    };
    EXPECT_EQ(bars->Count(), 1);
    for (const BarLookup& c : cases) {
        SCOPED_TRACE(c.index.debugString().toStdString());
        if (c.found) {
            EXPECT_EQ(bars->Item(c.index)->Name(), "Menu Bar");
        } else {
            EXPECT_THROW(bars->Item(c.index), com::Error);
        }
    }
}

struct ControlLookup {
    Variant index;
    QString caption;  // empty: no such control
};

TEST_F(CommandBarsTest, MenuBarControlsAreTheMenusByCaptionWithoutMnemonicOrByNumber)
{
    // Menus match by caption with the mnemonic & removed and in any letter case, but not by
    // prefix; numbers count menus from 1 in menu-bar order.
    const ControlLookup cases[] = {
        {Variant("Tools"), "&Tools"}, {Variant("tools"), "&Tools"}, {Variant("File"), "&File"}, {Variant(int32_t(1)), "&File"},
        {Variant(int32_t(2)), "&Tools"}, {Variant(int32_t(3)), ""}, {Variant(int32_t(0)), ""}, {Variant("Edit"), ""},
        {Variant("Tool"), ""},
    };
    ComPtr<CommandBarControls> controls = menuBarControls();
    EXPECT_EQ(controls->Count(), 2);
    for (const ControlLookup& c : cases) {
        SCOPED_TRACE(c.index.debugString().toStdString());
        if (c.caption.isEmpty()) {
            EXPECT_THROW(controls->Item(c.index), com::Error);
        } else {
            ComPtr<CommandBarControl> control = controls->Item(c.index);
            EXPECT_EQ(control->Caption(), c.caption);
            EXPECT_EQ(control->Type(), msoControlPopup);
        }
    }
}

TEST_F(CommandBarsTest, SeparatorsAreNoControlsAndMenuCommandsAreButtons)
{
    ComPtr<CommandBarControls> file = menuBarControls()->Item(Variant("File"))->Controls();
    // File has four actions but Count is 3, because the separator isn't a control, so Exit is
    // number 3.
    ASSERT_EQ(file->Count(), 3);
    EXPECT_EQ(file->Item(Variant(int32_t(3)))->Caption(), "E&xit");
    EXPECT_EQ(file->Item(Variant("Exit"))->Type(), msoControlButton);
    // A button has no Controls collection, and asking for one throws.
    EXPECT_THROW(file->Item(Variant("Exit"))->Controls(), com::Error);
}

TEST_F(CommandBarsTest, AddPutsControlsAtTheEndOrBeforeAPosition)
{
    addButton("A");
    addButton("B");
    // The fourth argument is Before, and 1 inserts ahead of the first control.
    ComPtr<CommandBarControl> first = toolsControls()->Add(Variant(int32_t(msoControlButton)), {}, {}, Variant(int32_t(1)), {});
    first->SetCaption("First");
    ComPtr<CommandBarControl> last = toolsControls()->Add({}, {}, {}, Variant(int32_t(4)), {});  // Count + 1: the end
    last->SetCaption("Last");
    EXPECT_EQ(toolsCaptions(), (QStringList{"First", "A", "B", "Last"}));
    // The menu the user sees has the same order.
    QStringList shown;
    for (QAction* a : tools->actions())
        shown << a->text();
    EXPECT_EQ(shown, (QStringList{"First", "A", "B", "Last"}));
    EXPECT_EQ(last->Type(), msoControlButton);  // a missing type adds a button
}

struct BadAdd {
    const char* why;
    Variant type;
    Variant before;
};

TEST_F(CommandBarsTest, AddRefusesUnknownTypesAndPositionsOutsideTheBar)
{
    addButton("A");
    // Types 2 and 0 are refused. With only A present, Before must be 1 or 2 (Count + 1), so 0 and
    // 3 fall outside. No failing call may leave a control behind.
    const BadAdd cases[] = {
        {"type 2", Variant(int32_t(2)), {}},
        {"type 0", Variant(int32_t(0)), {}},
        {"position 0", Variant(int32_t(1)), Variant(int32_t(0))},
        {"position past the end", Variant(int32_t(1)), Variant(int32_t(3))},
    };
    for (const BadAdd& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_THROW(toolsControls()->Add(c.type, {}, {}, c.before, {}), com::Error);
    }
    EXPECT_EQ(toolsCaptions(), QStringList{"A"});
}

TEST_F(CommandBarsTest, PopupHoldsItsOwnControlsAndKeepsParameterAndTemporary)
{
    ComPtr<CommandBarControl> popup =
        toolsControls()->Add(Variant(int32_t(msoControlPopup)), {}, Variant("ORVEX"), {}, Variant(true));
    popup->SetCaption("&Orvex Add-ins");
    EXPECT_EQ(popup->Type(), msoControlPopup);
    EXPECT_EQ(popup->Parameter(), "ORVEX");
    EXPECT_TRUE(popup->Temporary());
    ComPtr<CommandBarControl> inner = popup->Controls()->Add(Variant(int32_t(msoControlButton)), {}, Variant("Tagwright"), {}, Variant(false));
    inner->SetCaption("Tagwright...");
    EXPECT_FALSE(inner->Temporary());

    // Found again through the bars, by caption without the mark, with the same contents.
    ComPtr<CommandBarControl> again = toolsControls()->Item(Variant("orvex add-ins"));
    EXPECT_EQ(again->Controls()->Count(), 1);
    EXPECT_EQ(again->Controls()->Item(Variant(int32_t(1)))->Parameter(), "Tagwright");
    // And in Qt: a submenu of Tools whose title carries the mnemonic.
    ASSERT_EQ(tools->actions().size(), 1);
    QMenu* sub = QMenu::menuInAction(tools->actions()[0]);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->title(), "&Orvex Add-ins");
    ASSERT_EQ(sub->actions().size(), 1);
    EXPECT_EQ(sub->actions()[0]->text(), "Tagwright...");
}

TEST_F(CommandBarsTest, TagIsKeptExactlyAndSharedByEveryWrapperOfTheControl)
{
    ComPtr<CommandBarControl> popup = toolsControls()->Add(Variant(int32_t(msoControlPopup)), {}, {}, {}, Variant(true));
    EXPECT_EQ(popup->Tag(), "");
    popup->SetTag("orvex");
    ComPtr<CommandBarControl> again = toolsControls()->Item(Variant(int32_t(1)));
    EXPECT_EQ(again->Tag(), "orvex");
    EXPECT_NE(again->Tag(), "ORVEX");  // a tag differs from another in letter case
    again->SetTag("ORVEX");
    // A change made through the second wrapper shows in the first, so the tag belongs to the
    // control, not to a wrapper.
    EXPECT_EQ(popup->Tag(), "ORVEX");
}

TEST_F(CommandBarsTest, DeleteTakesTheControlOutAtOnceAndLaterCallsFail)
{
    ComPtr<CommandBarControl> a = addButton("A");
    ComPtr<CommandBarControl> popup = toolsControls()->Add(Variant(int32_t(msoControlPopup)), {}, {}, {}, {});
    popup->SetCaption("P");
    addButton("C");
    // QPointer tracks the Qt objects so their destruction can be checked once deferred deletes
    // have run.
    QPointer<QAction> aAction = static_cast<MenuBarControl*>(a.get())->action();
    QPointer<QMenu> popupMenu = QMenu::menuInAction(static_cast<MenuBarControl*>(popup.get())->action());

    a->Delete();
    popup->Delete();
    // Both controls leave the collection at once, before any events are processed.
    EXPECT_EQ(toolsCaptions(), QStringList{"C"});
    EXPECT_THROW(toolsControls()->Item(Variant("A")), com::Error);
    // A deleted control's wrapper throws on any further use.
    EXPECT_THROW(a->Caption(), com::Error);
    EXPECT_THROW(popup->Controls(), com::Error);

    // The action and submenu are freed by deferred deletion, so they go only once DeferredDelete
    // events are delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aAction.isNull());
    EXPECT_TRUE(popupMenu.isNull());
    EXPECT_THROW(a->Tag(), com::Error);
}

TEST_F(CommandBarsTest, MembersAreReachableByNameThroughLateBinding)
{
    // getProperty with an argument calls a parameterized property, here Item("menu bar").
    ComPtr<com::IDispatch> bar = com::getProperty(bars.get(), "Item", "menu bar").toObject<com::IDispatch>();
    ComPtr<com::IDispatch> menus = com::getProperty(bar.get(), "Controls").toObject<com::IDispatch>();
    EXPECT_EQ(com::getProperty(menus.get(), "Count").toInt32(), 2);
    // The default member is Item, as Controls("Tools") calls it.
    Variant toolsArg[1] = {Variant("Tools")};
    ComPtr<com::IDispatch> toolsControl = menus->Invoke(com::DISPID_VALUE, com::InvokeKind::PropertyGet, toolsArg).toObject<com::IDispatch>();
    // Member names are matched in any letter case, so "controls" finds Controls.
    ComPtr<com::IDispatch> toolsCtls = com::getProperty(toolsControl.get(), "controls").toObject<com::IDispatch>();
    ComPtr<com::IDispatch> popup =
        com::callMethod(toolsCtls.get(), "Add", int32_t(msoControlPopup), Variant(), "ORVEX", Variant(), true).toObject<com::IDispatch>();
    com::setProperty(popup.get(), "Caption", "&Orvex Add-ins");
    com::setProperty(popup.get(), "Tag", "ORVEX");
    EXPECT_EQ(com::getProperty(popup.get(), "Type").toInt32(), msoControlPopup);
    EXPECT_EQ(com::getProperty(popup.get(), "Parameter").toString(), "ORVEX");
    EXPECT_EQ(com::getProperty(popup.get(), "Tag").toString(), "ORVEX");
    EXPECT_EQ(com::getProperty(popup.get(), "Caption").toString(), "&Orvex Add-ins");
    EXPECT_TRUE(com::getProperty(popup.get(), "Temporary").toBool());
    com::callMethod(popup.get(), "Delete");
    EXPECT_EQ(toolsCaptions(), QStringList{});
    // An unknown member name fails with com::Error.
    EXPECT_THROW(com::getProperty(popup.get(), "NoSuchMember"), com::Error);
}

TEST_F(CommandBarsTest, ClickReachesSinksWhenTheUserTriggersOrExecuteRuns)
{
    ComPtr<CommandBarControl> button = addButton("Tagwright...");
    auto sink = com::makeObject<RecordingSink>();
    // The sink is attached to the button's event interface, and both a Qt trigger and Execute
    // raise Click to it.
    com::connectEvents(button, CommandBarButtonEvents::iid, sink);

    static_cast<MenuBarControl*>(button.get())->action()->trigger();
    button->Execute();
    ASSERT_EQ(sink->events.size(), 2u);
    for (const RecordingSink::Event& e : sink->events) {
        EXPECT_EQ(e.id, CommandBarButtonEvents::Click);
        EXPECT_EQ(e.ctrlCaption, "Tagwright...");
        EXPECT_TRUE(e.cancelWasByRef);
        EXPECT_FALSE(e.cancelIn);
    }
    // Found again, the control still has the sink.
    toolsControls()->Item(Variant("Tagwright..."))->Execute();
    EXPECT_EQ(sink->events.size(), 3u);
}

TEST_F(CommandBarsTest, CancelDefaultKeepsAMenuCommandFromRunning)
{
    // Exit is an existing menu command reached through File's controls, and its Qt action
    // increments exitRuns.
    ComPtr<CommandBarControl> exit = menuBarControls()->Item(Variant("File"))->Controls()->Item(Variant("Exit"));
    auto sink = com::makeObject<RecordingSink>();
    com::connectEvents(exit, CommandBarButtonEvents::iid, sink);
    exit->Execute();
    EXPECT_EQ(exitRuns, 1);
    EXPECT_EQ(sink->events.size(), 1u);  // Click once, not again for the command's own run
    // With CancelDefault set to true, Execute still raises Click but skips the action's own run.
    sink->setCancel = true;
    exit->Execute();
    EXPECT_EQ(exitRuns, 1);
    EXPECT_EQ(sink->events.size(), 2u);
}

TEST_F(CommandBarsTest, SinkErrorReachesExecuteButAUserClickShowsIt)
{
    ComPtr<CommandBarControl> button = addButton("Broken");
    auto sink = com::makeObject<RecordingSink>();
    sink->failWith = com::Error(com::E_FAIL, "the handler broke");
    com::connectEvents(button, CommandBarButtonEvents::iid, sink);
    // Through Execute, the sink's error reaches the caller with its description unchanged.
    try {
        button->Execute();
        ADD_FAILURE() << "Execute did not fail";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.description(), "the handler broke");
    }

    // A user's trigger has no caller to throw to, so the error appears instead as a critical box
    // naming the command's caption.
    controls::MessageBoxRecorder boxes;
    static_cast<MenuBarControl*>(button.get())->action()->trigger();
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].text, "The command \"Broken\" failed.\n\nthe handler broke");
    EXPECT_EQ(boxes.messages()[0].icon, controls::MessageBox::Critical);
}

TEST_F(CommandBarsTest, PopupsRaiseNoEvents)
{
    ComPtr<CommandBarControl> popup = toolsControls()->Add(Variant(int32_t(msoControlPopup)), {}, {}, {}, {});
    // Only buttons raise CommandBarButtonEvents, so connecting a sink to a popup throws.
    EXPECT_THROW(com::connectEvents(popup, CommandBarButtonEvents::iid, com::makeObject<RecordingSink>()), com::Error);
}

TEST_F(CommandBarsTest, ControlsOutliveNoWindow)
{
    ComPtr<CommandBarControl> button = addButton("A");
    ComPtr<CommandBarControls> controls = toolsControls();
    // The second window is deleted by hand while wrappers over its bars are still held.
    auto* other = new QMainWindow;
    ComPtr<MenuCommandBars> otherBars = MenuCommandBars::over(other->menuBar());
    ComPtr<CommandBarControls> otherControls = otherBars->Item(Variant(int32_t(1)))->Controls();
    delete other;
    // Wrappers over a deleted window's menu bar throw on use, and fresh lookups through its bars
    // throw as well.
    EXPECT_THROW(otherControls->Count(), com::Error);
    EXPECT_THROW(otherBars->Item(Variant(int32_t(1)))->Controls(), com::Error);
    EXPECT_EQ(controls->Count(), 1);  // the editor's own bars are untouched
}

}  // namespace
