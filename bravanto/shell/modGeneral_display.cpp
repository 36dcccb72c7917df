#include "modGeneral_display.h"

#include "bravanto/Globals.h"
#include "modGeneral_errors.h"

#include "common/TextDisplay.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/ButtonStyle.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/StatusBar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <optional>

namespace modGeneral {

QString Display_Date(QVariant& value) {
    return reporter().runInGeneralBox(QStringLiteral("modGeneral.Display_Date"), QString(),
                                      [&] { return common::dateText(value); });
}

QString Display_Time(QVariant& value) {
    return reporter().runInGeneralBox(QStringLiteral("modGeneral.Display_Time"), QString(),
                                      [&] { return common::timeText(value); });
}

QString Display_AccpacCurrency(const QVariant& amount, QString& code, bool withSymbol) {
    return reporter().runInGeneralBox(
        QStringLiteral("modGeneral.Display_AccpacCurrency"), QString(), [&]() -> QString {
            if (!g_objSession) throw runtime::Error::standard(runtime::errObjectNotSet);
            if (code.trimmed().isEmpty()) code = g_objSession->company().homeCurrency;
            return common::currencyAmountText(runtime::toNumber(amount),
                                              g_objSession->currency(code), withSymbol);
        });
}

QString Format_PhoneFax(QString& text) {
    return reporter().runInGeneralBox(QStringLiteral("modGeneral.Format_PhoneFax"), QString(),
                                      [&] { return common::phoneFaxText(text); });
}

bool IsValid_Email(const QString& text) {
    return reporter().runInGeneralBox(QStringLiteral("modGeneral.IsValid_Email"), false, [&] {
        if (text.isEmpty()) return false;
        static const QRegularExpression pattern(QStringLiteral(
            "^[a-zA-Z][A-Za-z0-9_\\.-]*[a-zA-Z0-9]@[a-zA-Z0-9][A-Za-z0-9_\\.-]*[a-zA-Z0-9]\\."
            "[a-zA-Z][a-zA-Z\\.]*[a-zA-Z]$"));
        const QStringList pieces = text.split(QChar(';'));
        for (const QString& piece : pieces) {
            if (!pattern.match(piece.trimmed()).hasMatch()) {
                ui::MsgBox(QStringLiteral("You have entered an invalid Email address.\r\n"
                                          "Please re-enter the Email address."),
                           ui::vbInformation, QStringLiteral("Invalid Email Address"));
                return false;
            }
        }
        return true;
    });
}

QString Pad_Text(QString& text, int width, const QString& fill) {
    text = text.trimmed();
    if (width <= 0) return QString();
    const QString padding = fill.isEmpty() ? QString() : QString(width, fill.at(0));
    return (text + padding).left(width);
}

bool Records_Exist(const adodb::Recordset* recordset) {
    return recordset && Records_Exist(*recordset);
}

bool Records_Exist(const adodb::Recordset& recordset) {
    if (!recordset.isSet()) return false;
    return reporter().runInGeneralBox(QStringLiteral("modGeneral.Records_Exist"), false, [&] {
        // A closed set cannot answer: the general box, as the old run time gave it.
        Require_OpenRecords(recordset);
        return !(recordset.bof() && recordset.eof());
    });
}

void Require_OpenRecords(const adodb::Recordset& recordset) {
    if (!recordset.isSet()) throw runtime::Error::standard(runtime::errObjectNotSet);
    if (!recordset.isOpen())
        throw runtime::Error(adodb::adErrObjectClosed,
                             QStringLiteral("Operation is not allowed when the object is closed."));
}

void Select_AllText(QLineEdit& box) {
    box.setSelection(0, int(box.text().size()));
}

void Set_ButtonStyle(QWidget& form) {
    ui::setButtonStyle(form, g_bolWinXP);
}

void Set_StatusBarStyle(ui::StatusBar& bar) {
    if (g_bolWinXP) return;
    for (int i = 1; i <= bar.panelCount(); ++i)
        bar.setPanelAppearance(i, ui::StatusBar::Sunken);
    bar.setSizeGripEnabled(false);
}

void Position_ComboBox(ui::FlexGrid& grid, QComboBox& list) {
    reporter().runInGeneralBox(QStringLiteral("modGeneral.Position_ComboBox"), [&] {
        const QPoint at = grid.geometry().topLeft();
        list.setGeometry(at.x() + grid.CellLeft(), at.y() + grid.CellTop(), grid.CellWidth(),
                         std::max(grid.CellHeight(), 1));
        list.raise();
        list.setVisible(true);
        if (list.isEnabled()) list.setFocus();
    });
}

} // namespace modGeneral
