/*
 * Implements EngineView over plain containers: the queues are string lists, the file rows a vector
 * searched by key, and the panels and buttons fixed arrays. Shown messages are recorded in order.
 * Bad indexes throw com control errors instead of being ignored, so the engine's error paths run
 * here too.
 */
#include "MemoryEngineView.h"

#include "com/Error.h"

namespace tagwright {

// The main dialog's state at load: status "Ready", "0", "0"; Browse, Execute and Close on.
MemoryEngineView::MemoryEngineView()
    : m_panels{QStringLiteral("Ready"), QStringLiteral("0"), QStringLiteral("0")},
      m_buttons{true, false, false, true, true}
{
}

const QStringList& MemoryEngineView::queue(EngineQueue queue) const
{
    // Both queue accessors pick the list by enum value; any value other than Add gives the remove
    // queue.
    return queue == EngineQueue::Add ? m_addQueue : m_removeQueue;
}

QStringList& MemoryEngineView::queueRef(EngineQueue queue)
{
    return queue == EngineQueue::Add ? m_addQueue : m_removeQueue;
}

int MemoryEngineView::queueCount(EngineQueue queue)
{
    return int(queueRef(queue).size());
}

QString MemoryEngineView::queueItem(EngineQueue queue, int index)
{
    const QStringList& list = queueRef(queue);
    // Reading out of range throws error 381, while removing out of range throws 5.
    if (index < 0 || index >= list.size())
        throw com::controlError(381, QStringLiteral("Invalid property array index"));
    return list.at(index);
}

void MemoryEngineView::queueAppend(EngineQueue queue, const QString& pageUrl)
{
    queueRef(queue).append(pageUrl);
}

void MemoryEngineView::queueRemove(EngineQueue queue, int index)
{
    QStringList& list = queueRef(queue);
    if (index < 0 || index >= list.size())
        throw com::controlError(5, QStringLiteral("Invalid procedure call or argument"));
    list.removeAt(index);
}

void MemoryEngineView::queueClear(EngineQueue queue)
{
    queueRef(queue).clear();
}

bool MemoryEngineView::hasFileRow(const QString& key)
{
    // A linear search over all rows; the key compare is case-sensitive.
    for (const FileRow& row : m_rows) {
        if (row.key == key)
            return true;
    }
    return false;
}

void MemoryEngineView::addFileRow(const QString& key, const QString& text)
{
    // A duplicate key throws before anything is appended, so the rows stay as they were.
    if (hasFileRow(key))
        throw com::controlError(35602, QStringLiteral("Key is not unique in collection"));
    m_rows.push_back({key, text, {}});
}

void MemoryEngineView::setLastFileRowFolder(const QString& folderText)
{
    if (m_rows.empty())
        throw com::controlError(35600, QStringLiteral("Index out of bounds"));
    m_rows.back().folder = folderText;
}

void MemoryEngineView::checkPanel(int panel)
{
    // Panels are numbered 1 to 3 and stored at index 0 to 2.
    if (panel < 1 || panel > 3)
        throw com::controlError(35600, QStringLiteral("Index out of bounds"));
}

QString MemoryEngineView::panelText(int panel) const
{
    checkPanel(panel);
    return m_panels[size_t(panel - 1)];
}

void MemoryEngineView::setPanelText(int panel, const QString& text)
{
    checkPanel(panel);
    m_panels[size_t(panel - 1)] = text;
}

bool MemoryEngineView::buttonEnabled(EngineButton button) const
{
    // The enum's value is the array index, in EngineButton's order.
    return m_buttons[size_t(button)];
}

void MemoryEngineView::setButtonEnabled(EngineButton button, bool enabled)
{
    m_buttons[size_t(button)] = enabled;
}

void MemoryEngineView::showMessage(const QString& text, int style, const QString& title)
{
    // Records the message instead of showing it; nothing waits for an answer.
    m_messages.push_back({text, style, title});
}

}  // namespace tagwright
