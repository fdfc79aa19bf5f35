/*
 * Tests the two ways the message box wrapper answers. A process-wide responder callback replies
 * without any window, and a real QMessageBox is shown when no responder is set. MessageBoxRecorder
 * installs a responder for its lifetime, logs each message and returns queued answers before its
 * default one. Nested recorders restore the outer recorder when they are destroyed. A test that
 * sets a responder by hand must put the previous one back so that later tests see a real box.
 */
#include <controls/MessageBox.h>
#include <controls/MessageBoxRecorder.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

using controls::MessageBox;
using controls::MessageBoxRecorder;

namespace {

TEST(MessageBoxTest, ResponderAnswersWithoutAWindowAndSeesWhatWouldBeShown)
{
    QString seenText, seenTitle;
    MessageBox::Icon seenIcon{};
    MessageBox::Buttons seenButtons{};
    // setResponder returns the responder it replaced. Restoring it straight after the call keeps
    // this lambda, which captures locals, from answering in later tests.
    MessageBox::Responder previous = MessageBox::setResponder(
        [&](const QString& text, const QString& title, MessageBox::Icon icon, MessageBox::Buttons buttons) {
            seenText = text;
            seenTitle = title;
            seenIcon = icon;
            seenButtons = buttons;
            return MessageBox::No;
        });
    const auto answer = MessageBox::show("Parse now?", MessageBox::YesNo, MessageBox::Question, "Orvex Tagwright");
    MessageBox::setResponder(previous);
    EXPECT_EQ(answer, MessageBox::No);
    EXPECT_EQ(seenText, "Parse now?");
    EXPECT_EQ(seenTitle, "Orvex Tagwright");
    EXPECT_EQ(seenIcon, MessageBox::Question);
    EXPECT_EQ(seenButtons, MessageBox::YesNo);
    // No QMessageBox may exist among the top-level widgets, which shows that the responder
    // answered instead of a window.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; }));
}

TEST(MessageBoxTest, RecorderKeepsEveryMessageAndAnswersInTurn)
{
    MessageBoxRecorder recorder(MessageBox::OK);
    // The queued Yes answers the first message. The second message, with nothing queued, gets the
    // recorder's default OK.
    recorder.answerNext(MessageBox::Yes);
    EXPECT_EQ(MessageBox::show("first", MessageBox::YesNo, MessageBox::Question, "T"), MessageBox::Yes);
    EXPECT_EQ(MessageBox::show("second", MessageBox::OKOnly, MessageBox::Critical, "T"), MessageBox::OK);
    ASSERT_EQ(recorder.messages().size(), 2u);
    EXPECT_EQ(recorder.messages()[0].text, "first");
    EXPECT_EQ(recorder.messages()[1].icon, MessageBox::Critical);
    EXPECT_EQ(recorder.messages()[1].buttons, MessageBox::OKOnly);
}

TEST(MessageBoxTest, NestedRecordersRestoreTheOuterOne)
{
    MessageBoxRecorder outer;
    {
        MessageBoxRecorder inner(MessageBox::Cancel);
        // While inner lives it takes every message, so the outer recorder logs only what is shown
        // after inner is destroyed.
        EXPECT_EQ(MessageBox::show("inner", MessageBox::OKCancel), MessageBox::Cancel);
        EXPECT_EQ(inner.messages().size(), 1u);
    }
    MessageBox::show("outer");
    ASSERT_EQ(outer.messages().size(), 1u);
    EXPECT_EQ(outer.messages()[0].text, "outer");
}

TEST(MessageBoxTest, WithoutAResponderARealBoxIsShownAndItsButtonIsTheAnswer)
{
    // Press the real box's "No" button once it is up.
    QString shownTitle, shownText;
    // The timer is queued before show, so it fires while show waits on the box. It reads the
    // visible box's title and text and then presses its No button.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible())
                continue;
            shownTitle = box->windowTitle();
            shownText = box->text();
            box->button(QMessageBox::No)->click();
        }
    });
    const auto answer = MessageBox::show("Really?", MessageBox::YesNo, MessageBox::Question, "Orvex Tagwright");
    EXPECT_EQ(answer, MessageBox::No);
    EXPECT_EQ(shownTitle, "Orvex Tagwright");
    EXPECT_EQ(shownText, "Really?");
}

}  // namespace
