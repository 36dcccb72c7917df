#include "frmEngine.h"

#include "modDBSetup.h"

#include "platform/db/Types.h"
#include "platform/ui/Twips.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

frmEngine::frmEngine(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmEngine"));
    modDBSetup::setUpDialog(*this, QStringLiteral("Bravanto - Database Engine"), 4590, 2775);

    lblEngine[1] = modDBSetup::newLabel(
        this, QStringLiteral("Select the databse engine used by the following Bravanto database."));
    lblEngine[1]->setFont(modDBSetup::leadFont());
    lblEngine[1]->setWordWrap(true);
    ui::placeTwips(*lblEngine[1], 120, 120, 4320, 480);
    lblEngine[0] = modDBSetup::newLabel(this, QStringLiteral("Database"));
    ui::placeTwips(*lblEngine[0], 120, 780, 900, 300);
    lblDBName = modDBSetup::newLabel(this, QString(), true);
    ui::placeTwips(*lblDBName, 1080, 750, 3360, 330);

    auto* group = new QButtonGroup(this);
    optEngine[0] = new QRadioButton(QStringLiteral("PostgreSQL"), this);
    optEngine[1] = new QRadioButton(QStringLiteral("SQLite"), this);
    ui::placeTwips(*optEngine[0], 1080, 1230, 2000, 300);
    ui::placeTwips(*optEngine[1], 1080, 1590, 2000, 300);
    for (int i = 0; i < 2; ++i) {
        group->addButton(optEngine[i], i);
        connect(optEngine[i], &QRadioButton::clicked, this, [this, i] { optEngine_Click(i); });
    }

    gkbOK = modDBSetup::newButton(this, QStringLiteral("O&K"));
    ui::placeTwips(*gkbOK, 3465, 2220, 975, 375);
    connect(gkbOK, &QPushButton::clicked, this, [this] { gkbOK_Click(); });
}

void frmEngine::showEvent(QShowEvent* event) {
    Form_Load();
    QDialog::showEvent(event);
}

void frmEngine::Form_Load() {
    modDBSetup::Set_ButtonStyle(*this);
    lblDBName->setText(m_strDBName.trimmed());
    modDBSetup::clearOptions({optEngine[0], optEngine[1]});
    gkbOK->setEnabled(false);
}

void frmEngine::optEngine_Click(int index) {
    modDBSetup::g_intChosenEngine = index + 1;
    gkbOK->setEnabled(true);
}

void frmEngine::gkbOK_Click() {
    accept();
}
