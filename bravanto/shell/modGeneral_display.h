#pragma once
#include "common/NumberDisplay.h"

#include <QString>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QWidget;
namespace adodb {
class Recordset;
}
namespace ui {
class FlexGrid;
class StatusBar;
} // namespace ui

// The display and format helpers every window of the program uses.
namespace modGeneral {

// Shared with the libraries (common/NumberDisplay.h).
using common::Format_Decimals;
using common::Return_NumberValue;
// A stored date in the regional short form; "" for Null, blanks, days before 1900 and texts that
// are no written date. The argument becomes its trimmed text unless it is Null.
QString Display_Date(QVariant& value);
// A stored time "hhmm..." as "h:mm AM"; "" for Null, blanks and "000000".
QString Display_Time(QVariant& value);
// An amount in an ERP currency's form (decimals, separators, negative display and, when asked,
// the symbol). A blank code becomes the company's home currency, in the caller's variable too.
QString Display_AccpacCurrency(const QVariant& amount, QString& code, bool withSymbol);
// As common::phoneFaxText lays it out: ten digits as "(###) ###-####" ("(0##) ###-####" when
// the first is "0"), the rest after them; anything else stays. Trimmed in the caller's variable.
QString Format_PhoneFax(QString& text);
// One address or several separated by ";"; the first bad one shows "Invalid Email Address".
bool IsValid_Email(const QString& text);
// The trimmed text (in the caller's variable too) padded with the fill's first character and
// cut to width.
QString Pad_Text(QString& text, int width, const QString& fill);
// False for a set not set (silently), an empty one, and a closed one (with the general box).
bool Records_Exist(const adodb::Recordset* recordset);
bool Records_Exist(const adodb::Recordset& recordset);
// Throws the old run time's failure for a set never opened (91) or closed (3704), which cannot
// answer where it stands.
void Require_OpenRecords(const adodb::Recordset& recordset);
void Select_AllText(QLineEdit& box);
// The push buttons' look: the style's own with the themed look, button-face colour without.
void Set_ButtonStyle(QWidget& form);
// The status bar's unthemed look (sunken panels); nothing with the themed look.
void Set_StatusBarStyle(ui::StatusBar& bar);
// Lays the list over the grid's current cell, in front, shown and focused when enabled.
void Position_ComboBox(ui::FlexGrid& grid, QComboBox& list);

} // namespace modGeneral
