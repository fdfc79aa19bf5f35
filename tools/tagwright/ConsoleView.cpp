/*
 * Writes the engine's status panel and messages to a stream, on top of the in-memory state that
 * the base view keeps. setPanelText and showMessage call the base class first, so the stored state
 * is complete whatever is printed. On a terminal, m_lineShown records whether the status line is
 * on screen. A message erases that line before printing, and redraws of it are throttled. Off a
 * terminal, each status text becomes a line of its own.
 */
#include "ConsoleView.h"

#include <QDateTime>

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

namespace tagwright {

namespace {
constexpr qint64 RedrawIntervalMs = 50;  // a terminal redrawn for every page slows the scan down
constexpr int BarWidth = 24;
}  // namespace

ConsoleView::ConsoleView(std::FILE* stream, bool terminal, bool quiet)
    : m_stream(stream), m_terminal(terminal), m_quiet(quiet)
{
}

void ConsoleView::setPanelText(int panel, const QString& text)
{
    MemoryEngineView::setPanelText(panel, text);
    // Only panel 1 is printed. Quiet hides status texts only: showMessage prints regardless.
    if (m_quiet || panel != 1)
        return;
    if (!m_terminal) {
        std::fprintf(m_stream, "%s\n", text.toLocal8Bit().constData());
        return;
    }
    // "Ready" erases the status line instead of drawing it.
    if (text == QLatin1String("Ready"))
        clearTerminalLine();
    else
        drawTerminalLine(false);
}

void ConsoleView::showMessage(const QString& text, int style, const QString& title)
{
    MemoryEngineView::showMessage(text, style, title);
    if (m_terminal)
        clearTerminalLine();
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    std::fprintf(m_stream, "%s\n", plain.toLocal8Bit().constData());
    std::fflush(m_stream);
}

void ConsoleView::drawTerminalLine(bool force)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // While a line is shown, redraws come at most every RedrawIntervalMs; the first draw always
    // happens because m_lineShown starts false.
    if (!force && m_lineShown && now - m_lastDrawMs < RedrawIntervalMs)
        return;
    m_lastDrawMs = now;
    const int width = terminalWidth();
    QString line = progressBar(BarWidth) + QLatin1Char(' ') + panelText(1);
    // Stays one column short of the width so the line never wraps; 80 columns allow 79 characters.
    if (line.size() > width - 1)
        line = line.left(std::max(width - 1, 0));
    // "\r" returns to the start of the line and "\033[K" clears to its end before the new text.
    std::fprintf(m_stream, "\r\033[K%s", line.toLocal8Bit().constData());
    std::fflush(m_stream);
    m_lineShown = true;
}

void ConsoleView::clearTerminalLine()
{
    if (!m_lineShown)
        return;
    std::fputs("\r\033[K", m_stream);
    std::fflush(m_stream);
    m_lineShown = false;
}

// The bar's range is whatever the engine set: the queue total, or the web's file count.
QString ConsoleView::progressBar(int width)
{
    const float max = progressMax();
    const float value = progressValue();
    // The share is clamped to 0..1, and is 0 when max is not positive. Value 3 of max 8 at width
    // 24 fills int(9 + 0.5) = 9 cells and shows " 38%" (37.5 + 0.5 = 38).
    const double share = max > 0 ? std::clamp(double(value) / double(max), 0.0, 1.0) : 0.0;
    const int filled = int(share * width + 0.5);
    return QLatin1Char('[') + QString(filled, QLatin1Char('#')) + QString(width - filled, QLatin1Char(' '))
        + QStringLiteral("] %1%").arg(int(share * 100.0 + 0.5), 3);
}

int ConsoleView::terminalWidth()
{
    winsize size{};
    // Reads standard error's window, whatever m_stream is; 80 when that is not a terminal or
    // reports 0 columns.
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

}  // namespace tagwright
