/*
 * Maps float Min, Max and Value onto a QProgressBar with a fixed integer range of 0 to Steps,
 * recomputed on every change.
 */
#include "ProgressBar.h"

#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace controls {

ProgressBar::ProgressBar(QWidget* parent) : QWidget(parent), m_bar(new QProgressBar(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    m_bar->setRange(0, Steps);
    m_bar->setTextVisible(false);
    updateBar();
}

void ProgressBar::setMin(float min)
{
    m_min = min;
    updateBar();
}

void ProgressBar::setMax(float max)
{
    m_max = max;
    updateBar();
}

void ProgressBar::setValue(float value)
{
    m_value = value;
    updateBar();
}

int ProgressBar::shownStep() const
{
    return m_bar->value();
}

void ProgressBar::updateBar()
{
    int step = 0;
    // Done in double, so Max at the largest float minus Min at its negative does not overflow.
    // Example: Min 0, Max 100, Value 25 gives 0.25 and step 2500; Value 150 clamps to 10000; a NaN
    // Value shows 0.
    const double span = double(m_max) - double(m_min);
    if (span > 0 && std::isfinite(m_value)) {
        const double fraction = std::clamp((double(m_value) - double(m_min)) / span, 0.0, 1.0);
        step = int(std::lround(fraction * Steps));
    }
    m_bar->setValue(step);
}

}  // namespace controls
