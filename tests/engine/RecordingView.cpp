/*
 * Overrides three MemoryEngineView calls to watch the engine: a status text on panel 1 also stores
 * a snapshot of progress, buttons, topmost and more-info state, each button switch is logged as
 * its name plus + or -, and a file row whose key equals refusedKey is refused with the list view's
 * duplicate-key error.
 */
#include "RecordingView.h"

#include "com/Error.h"

namespace enginetest {

using tagwright::EngineButton;

namespace {
const char* buttonName(EngineButton button)
{
    switch (button) {
    case EngineButton::ScriptBrowse: return "ScriptBrowse";
    case EngineButton::Add: return "Add";
    case EngineButton::Remove: return "Remove";
    case EngineButton::Go: return "Go";
    case EngineButton::Cancel: return "Cancel";
    }
    // Reached only for a value outside the five named buttons.
    return "?";
}
}  // namespace

QStringList RecordingView::statusTexts() const
{
    QStringList texts;
    for (const Snapshot& s : snapshots)
        texts.append(s.status);
    return texts;
}

void RecordingView::setPanelText(int panel, const QString& text)
{
    MemoryEngineView::setPanelText(panel, text);
    // Other panels pass through without a snapshot, so snapshots and statusTexts follow panel 1
    // alone.
    if (panel != 1)
        return;
    bool anyEnabled = false;
    for (EngineButton b : {EngineButton::ScriptBrowse, EngineButton::Add, EngineButton::Remove, EngineButton::Go,
                           EngineButton::Cancel})
        anyEnabled = anyEnabled || buttonEnabled(b);
    // Taken after the base call, so it holds the state at the moment the text is shown.
    snapshots.push_back({text, progressValue(), progressMax(), anyEnabled, topmost(), moreInfoVisible()});
}

void RecordingView::setButtonEnabled(EngineButton button, bool enabled)
{
    MemoryEngineView::setButtonEnabled(button, enabled);
    buttonLog.append(QString::fromLatin1(buttonName(button)) + (enabled ? u'+' : u'-'));
}

void RecordingView::addFileRow(const QString& key, const QString& text)
{
    // An empty refusedKey refuses nothing; the throw comes before the base call, so the refused
    // row is never added.
    if (!refusedKey.isEmpty() && key == refusedKey)
        throw com::controlError(35602, QStringLiteral("Key is not unique in collection"));
    MemoryEngineView::addFileRow(key, text);
}

}  // namespace enginetest
