#include "SearchBar.h"

#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace finder {

QString likePattern(const QString& text, int condition) {
    if (condition == Contains) return QLatin1Char('%') + text + QLatin1Char('%');
    return text + QLatin1Char('%');
}

SearchBar::SearchBar(QWidget* parent) : QWidget(parent) {
    lblDescription = new QLabel(QStringLiteral("Find By"), this);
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
    gkbFind->setAutoDefault(false);

    // One row, in twips from the bar's left edge; a window may move them.
    ui::placeTwips(*lblDescription, 0, 60, 900, 255);
    ui::placeTwips(*cboDescription, 900, 0, 2100, 315);
    ui::placeTwips(*cboCondition, 3090, 0, 1300, 315);
    ui::placeTwips(*txtSearch, 4480, 0, 2700, 315);
    ui::placeTwips(*chkAuto, 7270, 30, 1400, 255);
    ui::placeTwips(*gkbFind, 8760, 0, 975, 345);
    ui::resizeTwips(*this, 9735, 360);

    connect(cboDescription, &QComboBox::currentIndexChanged, this, [this](int entry) {
        if (!m_loading) emit fieldChanged(entry);
    });
    connect(gkbFind, &QPushButton::clicked, this, [this] { emit findRequested(); });
    connect(txtSearch, &QLineEdit::textChanged, this, [this] {
        if (autoSearch()) emit autoSearchRequested();
    });
}

void SearchBar::setFields(const QStringList& entries) {
    const bool was = m_loading;
    m_loading = true;
    cboDescription->clear();
    cboDescription->addItems(entries);
    if (!entries.isEmpty()) cboDescription->setCurrentIndex(0);
    m_loading = was;
}

int SearchBar::field() const {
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
