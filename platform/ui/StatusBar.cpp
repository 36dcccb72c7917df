/*
 * Keeps a row of label panels in a status bar and a progress bar, created on first need, that can
 * be laid over one of them. Panels are only appended, so a panel's 1-based index stays valid.
 * Setting the progress maximum, value or visibility creates the bar, while the getters answer with
 * defaults until it exists. ProgressGuard shows the bar for a scope; PacedProgress writes text and
 * value through the same setters, at the pace its caller keeps by asking due().
 */
#include "StatusBar.h"

#include <QApplication>

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <stdexcept>

namespace ui {

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(true);
}

int StatusBar::addPanel(int width, bool autoSize, Qt::Alignment alignment) {
    auto* label = new QLabel(this);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Plain text, so a '<' in a panel's text is shown as it is and not read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(0);
    if (autoSize)
        label->setMinimumWidth(width);
    else
        label->setFixedWidth(width);
    // Stretch 1 gives an autosize panel the spare width; its given width is then only a minimum.
    addWidget(label, autoSize ? 1 : 0);
    m_panels.append({label, autoSize, Sunken});
    return int(m_panels.size());
}

int StatusBar::panelCount() const {
    return int(m_panels.size());
}

// Checks the index for the panel methods: with three panels 1 to 3 pass, 0 and 4 throw.
QLabel* StatusBar::panelAt(int index) const {
    if (index < 1 || index > m_panels.size())
        throw std::out_of_range("status bar panel index out of range");
    return m_panels[index - 1].label;
}

QLabel* StatusBar::panel(int index) const {
    return panelAt(index);
}

QString StatusBar::panelText(int index) const {
    return panelAt(index)->text();
}

void StatusBar::setPanelText(int index, const QString& text) {
    QLabel* label = panelAt(index);
    if (label->text() == text) return;
    label->setText(text);
    if (label->isVisible()) label->repaint();
}

int StatusBar::panelWidth(int index) const {
    return panelAt(index)->width();
}

void StatusBar::setPanelWidth(int index, int width) {
    QLabel* label = panelAt(index);
    if (m_panels[index - 1].autoSize)
        label->setMinimumWidth(width);
    else
        label->setFixedWidth(width);
}

void StatusBar::setPanelAlignment(int index, Qt::Alignment alignment) {
    panelAt(index)->setAlignment(alignment | Qt::AlignVCenter);
}

void StatusBar::setPanelAppearance(int index, Appearance appearance) {
    QLabel* label = panelAt(index);
    m_panels[index - 1].appearance = appearance;
    label->setFrameStyle(appearance == Flat ? QFrame::NoFrame : (QFrame::Panel | QFrame::Sunken));
}

StatusBar::Appearance StatusBar::panelAppearance(int index) const {
    // Called for its range check alone, before the list is indexed.
    panelAt(index);
    return m_panels[index - 1].appearance;
}

QProgressBar* StatusBar::progressBar() {
    if (!m_progress) {
        m_progress = new QProgressBar(this);
        m_progress->setTextVisible(false);
        m_progress->setRange(0, 100);
        m_progress->setValue(0);
        m_progress->hide();
        // Without a chosen panel, the last one at this moment is taken and remembered; panels
        // added later do not move the bar.
        setProgressPanel(m_progressPanel > 0 ? m_progressPanel : int(m_panels.size()));
    }
    return m_progress;
}

void StatusBar::setProgressPanel(int index) {
    // Remembered even before the bar exists; progressBar() applies it on creation.
    m_progressPanel = index;
    if (!m_progress) return;
    QWidget* host = this;
    if (index >= 1 && index <= m_panels.size()) host = m_panels[index - 1].label;
    if (m_progress->parentWidget() == host && host->layout()) return;
    // Read before the move, because Qt hides a widget that gets a new parent. Asking relative to
    // the parent also counts a bar switched on in a window not yet shown.
    const bool visible = m_progress->isVisibleTo(m_progress->parentWidget());
    if (host == this) {
        m_progress->setParent(this);
        addPermanentWidget(m_progress);
    } else {
        // The bar covers the panel's text while it shows.
        if (!host->layout()) {
            auto* layout = new QHBoxLayout(host);
            layout->setContentsMargins(1, 1, 1, 1);
        }
        host->layout()->addWidget(m_progress);
    }
    m_progress->setVisible(visible);
}

int StatusBar::progressMax() const {
    return m_progress ? m_progress->maximum() : 100;
}

void StatusBar::setProgressMax(int max) {
    progressBar()->setRange(0, std::max(max, 0));
}

int StatusBar::progressValue() const {
    return m_progress ? m_progress->value() : 0;
}

void StatusBar::setProgressValue(int value) {
    QProgressBar* bar = progressBar();
    // QProgressBar ignores a value outside its range, so 60 of 50 is shown as 50 instead of
    // leaving the old value.
    bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
}

bool StatusBar::progressVisible() const {
    return m_progress && m_progress->isVisibleTo(m_progress->parentWidget());
}

void StatusBar::setProgressVisible(bool visible) {
    QProgressBar* bar = progressBar();
    bar->setVisible(visible);
    if (visible && bar->isVisible()) bar->repaint();
}

ProgressGuard::ProgressGuard(StatusBar* bar, int max) : m_bar(bar) {
    if (!m_bar) return;
    m_bar->setProgressMax(max);
    m_bar->setProgressValue(0);
    m_bar->setProgressVisible(true);
}

ProgressGuard::~ProgressGuard() {
    if (!m_bar) return;
    m_bar->setProgressVisible(false);
    m_bar->setProgressValue(0);
}

void ProgressGuard::setValue(int value) {
    // Kept unclamped and even without a bar, so steps add up: with a maximum of 10, 12 shows as
    // 10, and step(-3) then gives 9.
    m_value = value;
    if (m_bar) m_bar->setProgressValue(value);
}

void ProgressGuard::step(int by) {
    setValue(m_value + by);
}

PacedProgress::PacedProgress(StatusBar& bar, bool letEventsRun)
    : m_bar(bar), m_letEventsRun(letEventsRun) {
    // Started here, so due() stays false for the first 100 ms.
    m_shown.start();
}

bool PacedProgress::due() const {
    return m_shown.hasExpired(100);
}

void PacedProgress::show(const QString& text, int value) {
    if (m_bar.panelText(1) != text) m_bar.setPanelText(1, text);
    m_bar.setProgressValue(qMin(value, m_bar.progressMax()));
    if (m_letEventsRun)
        QApplication::processEvents();
    else
        m_bar.repaint();
    // Restarted after the painting and events, so their time does not count towards the next
    // interval.
    m_shown.restart();
}

} // namespace ui
