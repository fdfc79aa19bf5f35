/*
 * Declares the in-memory EngineView. The overrides keep all state in members. The extra getters
 * and setScriptText let a console or a test seed the script path and then read back the queues,
 * rows, panels, buttons, caption, topmost flag and messages.
 */
#pragma once

#include "EngineView.h"

#include <QStringList>

#include <array>
#include <vector>

namespace tagwright {

// The engine's state kept in memory, with nothing shown: the command line's console builds on
// it, and tests read back every piece of state the engine left.
class MemoryEngineView : public EngineView {
public:
    // One lvwFiles row: key is the page URL, and text is what addFileRow was given.
    struct FileRow {
        QString key;
        QString text;
        QString folder;  // sub-item 1
    };
    // One showMessage call as received; style is the sum of EngineMessageStyle values.
    struct Message {
        QString text;
        int style = 0;
        QString title;
    };

    MemoryEngineView();

    // The only way to set the script path, since EngineView offers no setter for it.
    void setScriptText(const QString& text) { m_scriptText = text; }
    const QStringList& queue(EngineQueue queue) const;
    const std::vector<FileRow>& fileRows() const { return m_rows; }
    // Throws for a panel outside 1 to 3, like setPanelText.
    QString panelText(int panel) const;
    bool buttonEnabled(EngineButton button) const;
    const QString& moreInfoCaption() const { return m_moreInfoCaption; }
    bool moreInfoVisible() const { return m_moreInfoVisible; }
    bool topmost() const { return m_topmost; }
    // In the order showMessage was called.
    const std::vector<Message>& messages() const { return m_messages; }

    // EngineView
    QString scriptText() override { return m_scriptText; }
    int queueCount(EngineQueue queue) override;
    QString queueItem(EngineQueue queue, int index) override;
    void queueAppend(EngineQueue queue, const QString& pageUrl) override;
    void queueRemove(EngineQueue queue, int index) override;
    void queueClear(EngineQueue queue) override;
    int fileRowCount() override { return int(m_rows.size()); }
    bool hasFileRow(const QString& key) override;
    void addFileRow(const QString& key, const QString& text) override;
    void setLastFileRowFolder(const QString& folderText) override;
    // Progress values are stored as given; nothing clamps the value to the maximum.
    float progressMax() override { return m_progressMax; }
    void setProgressMax(float max) override { m_progressMax = max; }
    float progressValue() override { return m_progressValue; }
    void setProgressValue(float value) override { m_progressValue = value; }
    void setPanelText(int panel, const QString& text) override;
    void setButtonEnabled(EngineButton button, bool enabled) override;
    void setMoreInfoCaption(const QString& caption) override { m_moreInfoCaption = caption; }
    void setMoreInfoVisible(bool visible) override { m_moreInfoVisible = visible; }
    void setTopmost(bool topmost) override { m_topmost = topmost; }
    void showMessage(const QString& text, int style, const QString& title) override;

private:
    QStringList& queueRef(EngineQueue queue);
    static void checkPanel(int panel);

    QString m_scriptText;
    QStringList m_addQueue;
    QStringList m_removeQueue;
    std::vector<FileRow> m_rows;
    float m_progressMax = 100.0f;  // the progress bar's own default range
    float m_progressValue = 0.0f;
    // Index 0 holds panel 1.
    std::array<QString, 3> m_panels;
    // Indexed by EngineButton's value; set by the constructor.
    std::array<bool, 5> m_buttons;
    QString m_moreInfoCaption;
    bool m_moreInfoVisible = false;
    // Mirrors the last setTopmost call; false until one is made.
    bool m_topmost = false;
    std::vector<Message> m_messages;
};

}  // namespace tagwright
