#include "frmInfo.h"

#include "modGeneral.h"

#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/ui/ButtonStyle.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace configure {

namespace {

enum class Rule { Plain, Phone, Type, Spacer };

// The lines of the card, in order: label, field of AR0024 and how its value is shown.
struct CardLine {
    const char* label;
    const char* field;
    Rule rule;
};

const CardLine kLines[] = {
    {"Customer Number:", "IDCUST", Rule::Plain},
    {"Short Name:", "TEXTSNAM", Rule::Plain},
    {"Customer Name:", "NAMECUST", Rule::Plain},
    {"Address 1:", "TEXTSTRE1", Rule::Plain},
    {"Address 2:", "TEXTSTRE2", Rule::Plain},
    {"Address 3:", "TEXTSTRE3", Rule::Plain},
    {"Address 4:", "TEXTSTRE4", Rule::Plain},
    {"City:", "NAMECITY", Rule::Plain},
    {"Prov./State:", "CODESTTE", Rule::Plain},
    {"Postal/Zip Code:", "CODEPSTL", Rule::Plain},
    {"Country:", "CODECTRY", Rule::Plain},
    {"Phone Number:", "TEXTPHON1", Rule::Phone},
    {"Fax Number:", "TEXTPHON2", Rule::Phone},
    {"Contact:", "NAMECTAC", Rule::Plain},
    {"Contact Email:", "EMAIL1", Rule::Plain},
    {"Customer Email:", "EMAIL2", Rule::Plain},
    {"", nullptr, Rule::Spacer},
    {"Group Code:", "IDGRP", Rule::Plain},
    {"Tax Group:", "CODETAXGRP", Rule::Plain},
    {"Customer Type:", "CUSTTYPE", Rule::Type},
};

QString typeName(const QString& code) {
    static const QStringList names = {"Base", "A", "B", "C", "D", "E"};
    bool ok = false;
    const int n = code.toInt(&ok);
    return ok && code.size() == 1 && n >= 0 && n < names.size() ? names[n] : QString();
}

} // namespace

frmInfo::frmInfo(Context context, QString customer, QWidget* parent, const QWidget* customerButton)
    : QDialog(parent), APCustomer(std::move(customer)), m_context(std::move(context)) {
    setObjectName(QStringLiteral("frmInfo"));
    common::setWindowReporter(*this, reporter(m_context));
    setWindowTitle(QStringLiteral("Configuration - Customer Details"));
    lvwInfo = new QTreeWidget(this);
    lvwInfo->setColumnCount(2);
    lvwInfo->setHeaderLabels({QString(), QString()});
    lvwInfo->setRootIsDecorated(false);
    lvwInfo->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents); // whole captions
    lvwInfo->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    ui::placeTwips(*lvwInfo, 120, 120, 4575, 4225);
    gkbClose = new QPushButton(QStringLiteral("&Close"), this);
    gkbClose->setToolTip(QStringLiteral("Close the form"));
    ui::placeTwips(*gkbClose, 3720, 4450, 975, 375);
    ui::setButtonStyle(*this, m_context.winXP);
    // The designed frame, a little taller for the themed look's buttons.
    ui::resizeOuter(*this, {ui::twipsToPixels(4905),
                            ui::twipsToPixels(m_context.winXP ? 5440 : 5335, Qt::Vertical)});
    setFixedSize(size());
    if (customerButton) placeBeside(*customerButton);
    connect(gkbClose, &QPushButton::clicked, this, &QDialog::close);
    Get_APCustomer(APCustomer);
}

void frmInfo::placeBeside(const QWidget& button) {
    const QWidget& opener = *button.window();
    const QPoint inOpener = button.mapTo(&opener, QPoint(0, 0));
    const int down = m_context.winXP ? 415 : 295;
    move(ui::outerFrame(opener).topLeft() + inOpener +
         QPoint(ui::twipsToPixels(350), ui::twipsToPixels(down, Qt::Vertical)));
}

void frmInfo::Blank_APCustomer() {
    for (const CardLine& line : kLines)
        new QTreeWidgetItem(lvwInfo, {QLatin1String(line.label)});
}

void frmInfo::Get_APCustomer(const QString& customer) {
    lvwInfo->clear();
    reporter(m_context).run(QStringLiteral("frmInfo.Get_APCustomer"), [&] {
        lvwInfo->clear();
        erp::Session& session = m_context.erpSession();
        auto view = session.openView(QStringLiteral("AR0024"), QStringLiteral("AR"));
        const bool found = view->canHold(QStringLiteral("IDCUST"), customer) &&
                           (view->put(QStringLiteral("IDCUST"), customer), view->read());
        if (!found) {
            Blank_APCustomer();
            view->close();
            return;
        }
        const bool phoneFormat = session.company().phoneFormat != 0;
        for (const CardLine& line : kLines) {
            auto* item = new QTreeWidgetItem(lvwInfo, {QLatin1String(line.label)});
            if (line.rule == Rule::Spacer) continue;
            const QString value = view->get(QLatin1String(line.field)).toString().trimmed();
            QString shown = value;
            if (line.rule == Rule::Phone && phoneFormat) shown = modGeneral::Format_PhoneFax(value);
            if (line.rule == Rule::Type) shown = typeName(value);
            item->setText(1, shown);
        }
        view->close();
    });
}

QString frmInfo::lineValue(int line) const {
    const QTreeWidgetItem* item = lvwInfo->topLevelItem(line - 1);
    return item ? item->text(1) : QString();
}

} // namespace configure
