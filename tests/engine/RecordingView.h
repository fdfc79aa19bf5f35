#pragma once

#include "engine/MemoryEngineView.h"

#include <QStringList>

#include <vector>

namespace enginetest {

// The engine's state in memory, plus what it looked like each time the engine showed a status
// text, and the order in which buttons were switched.
class RecordingView final : public tagwright::MemoryEngineView {
public:
    struct Snapshot {
        QString status;
        float progressValue = 0;
        float progressMax = 0;
        bool anyButtonEnabled = false;
        bool topmost = false;
        bool moreInfoVisible = false;
    };

    std::vector<Snapshot> snapshots;
    QStringList buttonLog;  // "Go-" for disabled, "Go+" for enabled
    QString refusedKey;     // addFileRow refuses this key as the list view refuses a duplicate

    QStringList statusTexts() const;

    void setPanelText(int panel, const QString& text) override;
    void setButtonEnabled(tagwright::EngineButton button, bool enabled) override;
    void addFileRow(const QString& key, const QString& text) override;
};

}  // namespace enginetest
