/*
 * Builds a finder's search controls and turns their Qt signals into three requests to the owner:
 * another field, a search by the button, a search while typing. No search runs here; the owner can
 * read field() and pattern() when a signal arrives. m_loading holds back fieldChanged alone.
 */
#include "SearchBar.h"

#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace finder {

QString likePattern(const QString& text, int condition) {
    // "ab" becomes "%ab%" here and "ab%" below; an empty text leaves only wildcards, which match
    // any text.
    if (condition == Contains) return QLatin1Char('%') + text + QLatin1Char('%');
    return text + QLatin1Char('%');
}

SearchBar::SearchBar(QWidget* parent) : QWidget(parent) {
    lblFindBy = new QLabel(QStringLiteral("Find By"), this);
    cboDescription = new QComboBox(this);
    cboDescription->setObjectName(QStringLiteral("cboDescription"));
    cboCondition = new QComboBox(this);
    cboCondition->setObjectName(QStringLiteral("cboCondition"));
    cboCondition->addItems({QStringLiteral("Starts with"), QStringLiteral("Contains")});
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    chkAuto = new QCheckBox(QStringLiteral("&Auto Search"), this);
    chkAuto->setObjectName(QStringLiteral("chkAuto"));
    gkbFind = new QPushButton(QStringLiteral("&Find"), this);
    gkbFind->setObjectName(QStringLiteral("gkbFind"));

    // The finder window's layout, in twips from the bar's top-left corner, which the window
    // puts at its own; a window may move them.
    ui::placeTwips(*lblFindBy, 120, 165, 700, 255);
    ui::placeTwips(*cboDescription, 840, 120, 2895, 315);
    ui::placeTwips(*gkbFind, 3960, 120, 975, 375);
    ui::placeTwips(*cboCondition, 840, 600, 2895, 315);
    ui::placeTwips(*chkAuto, 3960, 600, 1410, 255); // "Auto Search" whole
    ui::placeTwips(*txtSearch, 840, 1080, 4575, 315);
    ui::resizeTwips(*this, 5535, 1440);

    connect(cboDescription, &QComboBox::currentIndexChanged, this, [this](int entry) {
        if (!m_loading) emit fieldChanged(entry);
    });
    connect(gkbFind, &QPushButton::clicked, this, [this] { emit findRequested(); });
    // textChanged also fires for text set by code, so that asks for a search too while the box is
    // ticked.
    connect(txtSearch, &QLineEdit::textChanged, this, [this] {
        if (autoSearch()) emit autoSearchRequested();
    });
}

void SearchBar::setFields(const QStringList& entries) {
    // The earlier state is restored instead of false, so that a call made during the owner's own
    // loading does not end it.
    const bool was = m_loading;
    m_loading = true;
    cboDescription->clear();
    cboDescription->addItems(entries);
    if (!entries.isEmpty()) cboDescription->setCurrentIndex(0);
    m_loading = was;
}

int SearchBar::field() const {
    // -1 while no entry is selected, as in an empty combo.
    return cboDescription->currentIndex();
}
int SearchBar::condition() const {
    return cboCondition->currentIndex();
}
QString SearchBar::searchText() const {
    return txtSearch->text().trimmed();
}
bool SearchBar::autoSearch() const {
    return chkAuto->isChecked();
}

} // namespace finder
