#pragma once

#include "engine/MemoryEngineView.h"

#include <cstdio>

namespace tagwright {

// The engine's state for the command line: kept in memory like the dialog's controls, with the
// status texts and messages written to a stream (standard error). On a terminal the status is
// one line redrawn in place with a progress bar; otherwise each status text is a line of its own.
class ConsoleView final : public MemoryEngineView {
public:
    // stream: not owned; stays open for the view's lifetime.
    ConsoleView(std::FILE* stream, bool terminal, bool quiet);

    bool failed() const { return !messages().empty(); }

    void setPanelText(int panel, const QString& text) override;
    void showMessage(const QString& text, int style, const QString& title) override;

private:
    void drawTerminalLine(bool force);
    void clearTerminalLine();
    QString progressBar(int width);
    static int terminalWidth();

    std::FILE* m_stream;
    bool m_terminal;
    bool m_quiet;
    bool m_lineShown = false;
    qint64 m_lastDrawMs = -1;
};

}  // namespace tagwright
