/*
 * Shows the finder options and stores them when the dialog closes. The constructor builds the
 * controls, widens the layout to fit the texts, connects the signals and then loads the stored
 * values, in that order. One changed flag links the parts: edits set it, loading and Cancel clear
 * it, and the closing step saves only when it is set.
 */
#include "frmSetting.h"

#include "General.h"

#include "common/finder/FinderSettings.h"
#include "editbox/TeskEditbox.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/ButtonStyle.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>

using namespace vevovado;

namespace {

// The boxes share a left edge of 360 twips and differ in top and width; fitTexts may widen them
// later.
QCheckBox* check(const QString& text, QWidget* parent, int top, int width) {
    auto* box = new QCheckBox(text, parent);
    ui::placeTwips(*box, 360, top, width, 255);
    return box;
}

QWidget* separator(QWidget* parent, int left, int top, int right) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    ui::placeTwips(*line, left, top, right - left, 30);
    return line;
}

// A stored box value, read as a whole number: one that is no number fails the load, which the
// caller of the dialog reports.
bool storedBox(const QString& key) {
    bool ok = false;
    // A missing setting reads as 0, which leaves the box unchecked.
    const double value = finder::settingText(key, QStringLiteral("0")).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) throw runtime::Error::standard(runtime::errTypeMismatch);
    // Rounding comes before the test: 1 and -1 give a checked box, while 0.5 rounds to the even 0
    // and gives an unchecked one.
    return runtime::CInt(value) != 0;
}

} // namespace

frmSetting::frmSetting(QWidget* parent) : ui::ClosingDialog(parent) {
    setObjectName(QStringLiteral("frmSetting"));
    common::setWindowReporter(*this, reporter());
    setWindowTitle(QStringLiteral("Settings"));
    lblInfo =
        new QLabel(QStringLiteral("Select the options that will apply to the finders."), this);
    QFont font = lblInfo->font();
    font.setPointSizeF(9.75);
    lblInfo->setFont(font);
    lblInfo->adjustSize();
    lblInfo->move(ui::twipsToPixels(120), ui::twipsToPixels(120, Qt::Vertical));
    QWidget* upper = separator(this, 120, 480, 4680);
    chkMax = check(QStringLiteral("Open all the finders Maximized."), this, 720, 3135);
    chkSet =
        check(QStringLiteral("Save the last search settings for each finder."), this, 1080, 3615);
    chkSearch = check(QStringLiteral("Turn on the Auto Search function."), this, 1440, 3615);
    chkSize = check(QStringLiteral("Auto size the finder columns."), this, 1800, 3495);
    lblDates = new QLabel(QStringLiteral("Default number of days for search range"), this);
    lblDates->adjustSize();
    lblDates->move(ui::twipsToPixels(360), ui::twipsToPixels(2325, Qt::Vertical));
    lmeDays = new TeskEditbox(this);
    lmeDays->setEditType(TeskEditbox::Numeric);
    ui::placeTwips(*lmeDays, 3480, 2280, 735, 315);
    QWidget* lower = separator(this, 240, 2880, 4680);
    gkbOK = new QPushButton(QStringLiteral("O&K"), this);
    ui::placeTwips(*gkbOK, 2640, 3000, 975, 375);
    gkbCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    ui::placeTwips(*gkbCancel, 3720, 3000, 975, 375);
    // Measured once all the controls have their places; Form_Load adds the result to the window's
    // width.
    m_extraWidth = fitTexts({upper, lower});

    for (QCheckBox* box : {chkMax, chkSet, chkSearch, chkSize})
        connect(box, &QCheckBox::toggled, this, [this] { m_bolChanged = true; });
    // The signals are connected before Form_Load runs, so loading the values can set the flag as
    // well; Form_Load clears it at its end.
    connect(lmeDays, &TeskEditbox::Change, this, [this] { m_bolChanged = true; });
    connect(gkbOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(gkbCancel, &QPushButton::clicked, this, [this] {
        // Cleared before the dialog closes, so that the closing step finds nothing to save.
        m_bolChanged = false;
        reject();
    });
    Form_Load();
}

void frmSetting::Form_Load() {
    setWindowTitle(programName() + QStringLiteral(" - Finder Settings"));
    ui::setButtonStyle(*this, state().winXP);
    // The themed look takes 105 twips more height.
    ui::resizeTwips(*this, 4830, state().winXP ? 3600 : 3495);
    // The extra width is already in pixels, so it is added after the twips size is set. The size
    // is fixed last, since it takes the final width and height.
    resize(width() + m_extraWidth, height());
    setFixedSize(size());
    chkMax->setChecked(storedBox(finder::key::FinderMax));
    chkSet->setChecked(storedBox(finder::key::Settings));
    chkSize->setChecked(storedBox(finder::key::AutoSize));
    chkSearch->setChecked(storedBox(finder::key::AutoSearch));
    lmeDays->setText(finder::settingText(finder::key::DaysBack, QStringLiteral("30")));
    // Has to stay the last step: filling the controls above raises the same signals as a user's
    // edit, and a dialog merely opened and closed would otherwise save.
    m_bolChanged = false;
}

// Makes room for texts wider than the design and returns the pixels added, 0 when everything fits.
// Boxes only grow, never shrink.
int frmSetting::fitTexts(const QList<QWidget*>& separators) {
    for (QCheckBox* box : {chkMax, chkSet, chkSearch, chkSize})
        box->resize(std::max(box->width(), box->sizeHint().width()), box->height());
    // The days stand after their caption.
    const int gap = ui::twipsToPixels(120);
    lmeDays->move(std::max(lmeDays->x(), lblDates->geometry().right() + gap), lmeDays->y());
    // The widest right edge is taken after the boxes and the days field have been adjusted, or the
    // result would be too small.
    int right = 0;
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblInfo, chkMax, chkSet, chkSearch, chkSize, lmeDays})
        right = std::max(right, w->geometry().right());
    // At 15 twips a pixel the gap is 8 and the design edge of 4680 twips is 312: a right edge of
    // 330 gives 330 + 8 - 312 = 26 extra pixels. The lines grow by that much and the buttons move
    // right by it.
    const int extra = std::max(0, right + gap - ui::twipsToPixels(4680));
    if (extra == 0) return 0;
    for (QWidget* line : separators)
        line->resize(line->width() + extra, line->height());
    for (QPushButton* b : {gkbOK, gkbCancel})
        b->move(b->x() + extra, b->y());
    return extra;
}

// The argument is ignored, so changed values are saved whatever the reason for closing, and the
// close is never refused.
bool frmSetting::queryUnload(int) {
    Form_QueryUnload();
    return true;
}

void frmSetting::Form_QueryUnload() {
    if (!m_bolChanged) return;
    // Boxes are stored as 1 or 0, the form storedBox reads back.
    finder::saveSetting(finder::key::FinderMax, chkMax->isChecked() ? 1 : 0);
    finder::saveSetting(finder::key::Settings, chkSet->isChecked() ? 1 : 0);
    finder::saveSetting(finder::key::AutoSize, chkSize->isChecked() ? 1 : 0);
    finder::saveSetting(finder::key::AutoSearch, chkSearch->isChecked() ? 1 : 0);
    // Whole days, halves to the even number; an empty box or one beyond the range keeps the
    // stored value.
    bool ok = false;
    // 12.5 is stored as 12 and 13.5 as 14. Text that is no number skips the days alone; the four
    // boxes have already been saved.
    const double days = lmeDays->text().trimmed().toDouble(&ok);
    if (ok && std::abs(days) <= 32767.0)
        finder::saveSetting(finder::key::DaysBack, int(runtime::CInt(days)));
}
