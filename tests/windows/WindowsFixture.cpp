#include "WindowsFixture.h"

#include "ImportFixture.h"
#include "bravanto/Globals.h"
#include "bravanto/creditnote/frmCNote.h"
#include "bravanto/customerwindow/frmCustomer.h"
#include "bravanto/detaileditor/frmDetails.h"
#include "bravanto/import/frmImport.h"
#include "bravanto/itemwindow/frmItem.h"
#include "bravanto/shell/frmAbout.h"
#include "bravanto/shell/frmSwitch.h"
#include "bravanto/shell/modGeneral_start_signon.h"
#include "bravanto/sidewindows/frmCredit.h"
#include "bravanto/sidewindows/frmDetComIn.h"
#include "bravanto/sidewindows/frmExpire.h"
#include "bravanto/sidewindows/frmHistory.h"
#include "bravanto/sidewindows/frmInfo.h"
#include "bravanto/sidewindows/frmQuotaHistory.h"
#include "bravanto/sidewindows/frmShipBillTo.h"
#include "bravanto/sidewindows/frmUpdQuotas.h"
#include "configure/frmDefaults.h"
#include "configure/frmInfo.h"
#include "configure/frmMap.h"
#include "configure/frmOption.h"
#include "configure/frmQuota.h"
#include "configure/frmRange.h"
#include "configure/frmTerritory.h"
#include "dbsetup/frmAdmin.h"
#include "dbsetup/frmSetup.h"
#include "platform/db/DataSources.h"
#include "platform/erp/Session.h"
#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/WindowPlacement.h"
#include "report/Report.h"
#include "report/ReportState.h"
#include "report/frmAdd.h"
#include "report/frmConfigure.h"
#include "report/frmEmail.h"
#include "report/frmReport.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace bvtest {

namespace {

template <class W, class... A> QWidget* shown(A&&... args) {
    auto* w = new W(std::forward<A>(args)...);
    w->show();
    return w;
}

QWidget* reportsWindow() {
    bvreport::Report().Open_Reports(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine,
                                    bvreport::eRptQuote, false, currentSession().userId());
    return bvreport::frmReport::openInstance();
}

} // namespace

void WindowsTest::SetUp() {
    SideTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // A program folder of the test's own: the report lists written beside the shipped reports
    // stay the test's.
    m_oldProgram = qgetenv("BRAVANTO_PROGRAM_DIR");
    const QString program = tempRoot() + "/program";
    const QDir shipped(QCoreApplication::applicationDirPath() + "/Reports");
    QDir().mkpath(program + "/Reports");
    for (const QString& report : shipped.entryList({"*.rpt"}, QDir::Files))
        QFile::copy(shipped.filePath(report), program + "/Reports/" + report);
    qputenv("BRAVANTO_PROGRAM_DIR", program.toUtf8());
    // The program's window text (main.cpp).
    m_font = QApplication::font();
    QFont font = m_font;
    font.setPointSizeF(8);
    QApplication::setFont(font);
    g_rsDefaults = cnn().query("SELECT * FROM Defaults");
    modGeneral::Load_SignOnLists();
    quoteId = storeQuote("Q-WIN");
    // Expiring within the week, for the expiring quotes window.
    cnn().execute("UPDATE Quote SET quDateExpire = ? WHERE QuoteID = ?",
                  {QDate::currentDate().addDays(3), quoteId});
    cnn().execute("INSERT INTO Details (QuoteID, Line, deIType, APItem, deDesc, deQuantity) "
                  "VALUES (?, 1, 30, 'FA0001', 'Wood screw M', 10)",
                  {quoteId});
    // The credit-note window's direct connection to the ERP company's database (opened on the
    // server engine), and a recent invoice of the customer for its invoice finders.
    adodb::addDataSource({demoCompanyId(), adodb::eDBPervasive, QString(), 0,
                          erp::Session::companyFile(demoCompanyId()), QString()});
    currentSession().store().insertRecord(*erp::sim::Catalogue::instance().view("OE0420"),
                                          {{"INVUNIQ", 9001},
                                           {"INVNUMBER", "IN009001"},
                                           {"ORDNUMBER", "ORD009001"},
                                           {"CUSTOMER", "1100"},
                                           {"BILNAME", "Alder Hardware"},
                                           {"INVDATE", QDate::currentDate()},
                                           {"ORDDATE", QDate::currentDate()},
                                           {"LOCATION", "1"},
                                           {"INSOURCURR", "CAD"}});
    g_udtQuote = bvQuoteInformation();
    g_udtQuote.QuoteID = quoteId;
    g_udtQuote.quOriginal = quoteId;
    g_udtQuote.QuoteNumber = "Q-WIN";
    g_udtQuote.AccPacID = "1100";
    g_udtQuote.QuoteStatusID = 1;
    g_udtQuote.quDateEnter = QDateTime(QDate::currentDate(), QTime());
    currentLine(quoteId, 1, "FA0001", "Wood screw M");
}

void WindowsTest::TearDown() {
    for (QPointer<QWidget>& w : m_opened)
        delete w.data();
    m_opened.clear();
    QApplication::setFont(m_font);
    qputenv("BRAVANTO_PROGRAM_DIR", m_oldProgram);
    SideTest::TearDown();
}

configure::Context WindowsTest::configureContext() {
    configure::Context context;
    context.session = &currentSession();
    context.connection = &quoteConnection();
    context.engine = g_intEngine;
    return context;
}

QWidget* WindowsTest::open(const Maker& maker) {
    QWidget* w = maker.make(*this);
    if (w) {
        QApplication::processEvents();
        m_opened.emplace_back(w);
    }
    return w;
}

const std::vector<WindowsTest::Maker>& WindowsTest::makers() {
    static const std::vector<Maker> all = {
        {"customer window", [](WindowsTest&) { return shown<frmCustomer>(); }},
        {"item window", [](WindowsTest&) { return shown<frmItem>(); }},
        {"credit-note window", [](WindowsTest&) { return shown<frmCNote>(); }},
        {"reports window", [](WindowsTest&) { return reportsWindow(); }},
        {"report options window",
         [](WindowsTest&) {
             reportsWindow();
             QWidget* w = &bvreport::frmConfigure::instance(bvreport::eFPrinter);
             w->show();
             return w;
         }},
        {"report e-mail window",
         [](WindowsTest&) {
             reportsWindow();
             QWidget* w = &bvreport::frmEmail::instance();
             w->show();
             return w;
         }},
        {"add report window",
         [](WindowsTest&) {
             return shown<bvreport::frmAdd>(*bvreport::frmReport::openInstance());
         }},
        {"company defaults window",
         [](WindowsTest& t) {
             auto* w = new configure::frmDefaults(t.configureContext(), configure::eFQuGeneral,
                                                  true, true);
             w->Form_Load();
             w->show();
             return static_cast<QWidget*>(w);
         }},
        {"customer card",
         [](WindowsTest& t) { return shown<configure::frmInfo>(t.configureContext(), "1100"); }},
        {"item mapping window",
         [](WindowsTest& t) {
             ui::ScriptedResponder responder;
             responder.answer(ui::vbOK); // no items mapped yet
             return shown<configure::frmMap>(t.configureContext(), "1100");
         }},
        {"option lists window",
         [](WindowsTest& t) {
             return shown<configure::frmOption>(t.configureContext(), configure::eQuoteStatus);
         }},
        {"quotas window",
         [](WindowsTest& t) {
             ui::ScriptedResponder responder;
             responder.answer(ui::vbOK); // no quota for the customer yet
             return shown<configure::frmQuota>(t.configureContext(), "1100");
         }},
        {"location ranges window",
         [](WindowsTest& t) { return shown<configure::frmRange>(t.configureContext(), 0); }},
        {"territories window",
         [](WindowsTest& t) {
             ui::ScriptedResponder responder;
             responder.answer(ui::vbOK); // no territory users yet
             return shown<configure::frmTerritory>(t.configureContext());
         }},
        {"credit approval window",
         [](WindowsTest&) {
             auto* w = new frmCredit;
             w->QuoteTotal = 350;
             w->Customer = "1100 - Alder Hardware";
             w->show();
             return static_cast<QWidget*>(w);
         }},
        {"line comments window", [](WindowsTest&) { return shown<frmDetComIn>(); }},
        {"expiring quotes window",
         [](WindowsTest&) { return static_cast<QWidget*>(frmExpire::Show_Expire(nullptr)); }},
        {"order history window",
         [](WindowsTest&) {
             return static_cast<QWidget*>(
                 frmHistory::Show_History(nullptr, "1100", "Alder Hardware"));
         }},
        {"customer information window",
         [](WindowsTest&) {
             return static_cast<QWidget*>(frmInfo::Show_Info({0, "1100", 0, {}}, nullptr));
         }},
        {"ship-to window", [](WindowsTest&) { return shown<frmShipBillTo>(0, 0); }},
        {"quota update window",
         [](WindowsTest&) {
             auto* w = new frmUpdQuotas;
             w->m_strQuoteNum = "Q-WIN";
             w->show();
             return static_cast<QWidget*>(w);
         }},
        {"quota history window",
         [](WindowsTest& t) {
             t.cnn().execute("INSERT INTO QuotaChanges (QuoteID, CustNum, DetailLine, APItem, "
                             "QuantOrdered, QuotaChanged) VALUES ('Q-WIN', '1100', 1, 'FA0001', "
                             "10, 10)");
             return static_cast<QWidget*>(frmQuotaHistory::Show_History(nullptr));
         }},
        {"about box", [](WindowsTest&) { return shown<frmAbout>(); }},
        {"change user window",
         [](WindowsTest& t) {
             auto* w = new frmSwitch(t.w.get());
             w->m_bolSWUser = true;
             w->show();
             return static_cast<QWidget*>(w);
         }},
        {"change company window", [](WindowsTest& t) { return shown<frmSwitch>(t.w.get()); }},
        {"administrator sign-in window", [](WindowsTest&) { return shown<frmAdmin>(); }},
        {"company set-up wizard", [](WindowsTest&) { return shown<frmSetup>(); }},
        {"partner import window",
         [](WindowsTest& t) {
             static TablePricer pricer;
             auto* w = new frmImport(t.configureContext(), pricer);
             ui::ScriptedResponder responder;
             responder.answer(ui::vbOK); // no folders set yet
             w->Form_Load();
             w->show();
             return static_cast<QWidget*>(w);
         }},
        // Last: it opens the stored quote in the quote window.
        {"detail editor",
         [](WindowsTest& t) {
             t.cnn().execute("UPDATE Details SET deDType = 20 WHERE QuoteID = ?", {t.quoteId});
             t.w->Get_QuoteInfo(true, t.quoteId, QString());
             g_rsDetails.setAbsolutePosition(1);
             t.w->gkbItemTax_Click();
             return static_cast<QWidget*>(t.w->findChild<frmDetails*>());
         }},
    };
    return all;
}

// ---- Texts that do not fit

namespace {

QString describe(const QWidget* w, const QString& text) {
    return QStringLiteral("%1 \"%2\"")
        .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                       : w->objectName(),
             text);
}

QString plain(QString text) {
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// Tool bar buttons and the controls of tab bars and item views size themselves.
bool ownSized(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QToolBar*>(p)) return true;
        if (p->isWindow()) break;
    }
    return false;
}

QString clipped(const QLabel* label) {
    if (label->text().trimmed().isEmpty() || !label->pixmap().isNull()) return {};
    if (label->wordWrap()) {
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height())
            return QStringLiteral("needs %1 px of height, has %2").arg(needed).arg(label->height());
        return {};
    }
    const QSize hint = label->sizeHint();
    if (hint.width() > label->width() || hint.height() > label->height() + 1)
        return QStringLiteral("needs %1x%2, has %3x%4")
            .arg(hint.width())
            .arg(hint.height())
            .arg(label->width())
            .arg(label->height());
    return {};
}

QString clipped(const QPushButton* button) {
    if (button->text().isEmpty()) return {};
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.rect = button->rect();
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    int needed = button->fontMetrics().horizontalAdvance(plain(button->text()));
    if (!button->icon().isNull()) needed += button->iconSize().width() + 4;
    if (needed > room.width())
        return QStringLiteral("needs %1 px, has %2").arg(needed).arg(room.width());
    return {};
}

QString clipped(const QAbstractButton* box) {
    if (box->text().isEmpty()) return {};
    if (box->hasHeightForWidth()) {
        const int needed = box->heightForWidth(box->width());
        if (needed > box->height())
            return QStringLiteral("needs %1 px of height, has %2").arg(needed).arg(box->height());
        return {};
    }
    const QSize hint = box->sizeHint();
    if (hint.width() > box->width())
        return QStringLiteral("needs %1 px, has %2").arg(hint.width()).arg(box->width());
    return {};
}

QString clipped(const QGroupBox* group) {
    if (group->title().isEmpty()) return {};
    const int needed = group->fontMetrics().horizontalAdvance(plain(group->title())) + 16;
    if (needed > group->width())
        return QStringLiteral("needs %1 px, has %2").arg(needed).arg(group->width());
    return {};
}

// The entries of a tree or list, opened out: a one-column tree (a window's tree of pages) within
// its view, the cells of one of several columns within their column.
void checkTree(QTreeWidget* tree, QStringList& found) {
    tree->expandAll();
    QApplication::processEvents();
    const QRect room = tree->viewport()->rect();
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        for (int c = 0; c < tree->columnCount(); ++c) {
            const QString text = (*it)->text(c).trimmed();
            if (text.isEmpty() || tree->isColumnHidden(c)) continue;
            const QRect cell = tree->visualRect(tree->indexFromItem(*it, c));
            int needed = tree->fontMetrics().horizontalAdvance(text) + 2 * margin;
            if (!(*it)->icon(c).isNull()) needed += tree->iconSize().width() + 4;
            const int has = tree->columnCount() == 1 ? room.right() + 1 - cell.left()
                                                     : cell.intersected(room).width();
            if (needed > has)
                found << describe(tree, text) +
                             QStringLiteral(": needs %1 px, has %2").arg(needed).arg(has);
        }
    }
}

// The column headings of a list or grid that are cut, where the list opens: at their columns'
// edges, or at the view's for the last column of a grid that nearly fits; and a column of
// figures (right-aligned) whose right end, where its figures stand, the view cuts off.
bool scrollsAcross(const QHeaderView* header) {
    const auto* view = qobject_cast<const QAbstractScrollArea*>(header->parentWidget());
    return view && view->horizontalScrollBar()->isVisible() &&
           view->horizontalScrollBar()->maximum() > 0;
}

void checkHeadings(QHeaderView* header, QStringList& found) {
    const QAbstractItemModel* model = header->model();
    if (!model || header->orientation() != Qt::Horizontal) return;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QFontMetrics fm(header->font());
    int last = -1;
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c) && header->sectionSize(c) > 0) last = c;
    for (int c = 0; c <= last; ++c) {
        if (header->isSectionHidden(c) || header->sectionSize(c) == 0) continue;
        const int left = header->sectionViewportPosition(c);
        const int shown = std::min(header->sectionSize(c), header->viewport()->width() - left);
        if (shown <= 0) continue;
        const QString text = model->headerData(c, Qt::Horizontal).toString().trimmed();
        const auto align =
            Qt::Alignment(model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
        const int needed = fm.horizontalAdvance(text) + 2 * margin;
        // The view's edge cuts the last heading of a grid that nearly fits: most of it shows.
        // Of a grid meant to scroll, only a stub shows; one with its scroll bar out brings the
        // rest into view.
        const bool cutByView =
            c == last && shown < needed && 2 * shown >= needed && !scrollsAcross(header);
        const int has = cutByView ? shown : header->sectionSize(c);
        QString why;
        if (!text.isEmpty() && needed > has)
            why = QStringLiteral("heading needs %1 px, has %2").arg(needed).arg(has);
        else if (shown < header->sectionSize(c) && (align & Qt::AlignRight))
            why = QStringLiteral("right-aligned column shows %1 px of %2")
                      .arg(shown)
                      .arg(header->sectionSize(c));
        if (!why.isEmpty()) found << describe(header->parentWidget(), text) + ": " + why;
    }
}

// An entry box (or a framed label that shows a value) that reaches past its frame or window is
// cut there; one that touches the window's edge looks so.
bool isEntryBox(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->frameShape() != QFrame::NoFrame;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w);
}

// A text box too narrow for a few characters, squeezed by its layout.
QString tooNarrow(const QWidget* w) {
    const auto* box = qobject_cast<const QLineEdit*>(w);
    if (!box || !box->hasFrame() || qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) ||
        qobject_cast<const QComboBox*>(w->parentWidget()))
        return {};
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    const int needed = 4 * box->fontMetrics().averageCharWidth() + 2 * frame + 4;
    if (box->width() >= needed) return {};
    return QStringLiteral("shows less than 4 characters (%1 px)").arg(box->width());
}

QString outsideParent(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    if (!parent || w->isWindow() || qobject_cast<const QAbstractSpinBox*>(parent) ||
        qobject_cast<const QComboBox*>(parent))
        return {};
    // The window's own page keeps a margin at its right edge.
    const auto* main = qobject_cast<const QMainWindow*>(w->window());
    const bool page = parent == w->window() || (main && parent == main->centralWidget());
    const int margin = page ? 6 : 0;
    if (parent->rect().marginsRemoved({0, 0, margin, 0}).contains(w->geometry())) return {};
    return QStringLiteral("reaches past %1 (%2,%3 %4x%5 in %6x%7)")
        .arg(parent->objectName().isEmpty() ? QString::fromLatin1(parent->metaObject()->className())
                                            : parent->objectName())
        .arg(w->x())
        .arg(w->y())
        .arg(w->width())
        .arg(w->height())
        .arg(parent->width())
        .arg(parent->height());
}

// Where a control's text shows: a label's text takes only part of it, by its alignment.
QRect textExtent(const QWidget* w) {
    const auto* label = qobject_cast<const QLabel*>(w);
    if (!label) return w->geometry();
    const QSize hint = label->sizeHint();
    const int width = label->wordWrap() ? w->width() : std::min(w->width(), hint.width());
    const int height = std::min(w->height(), label->wordWrap() ? label->heightForWidth(w->width())
                                                               : hint.height());
    const Qt::Alignment a = label->alignment();
    const int x = a & Qt::AlignRight     ? w->width() - width
                  : a & Qt::AlignHCenter ? (w->width() - width) / 2
                                         : 0;
    const int y = a & Qt::AlignBottom ? w->height() - height
                  : a & Qt::AlignTop  ? 0
                                      : (w->height() - height) / 2;
    return {w->geometry().topLeft() + QPoint(x, y), QSize(width, height)};
}

// The texts of the controls the user sees now.
void checkShown(QWidget& window, QStringList& found) {
    QList<QWidget*> texts;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || ownSized(w) || w->window() != &window) continue;
        QString why;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            why = clipped(label);
            if (why.isEmpty() && isEntryBox(label)) why = outsideParent(label);
            text = label->text();
            texts << w;
        } else if (auto* push = qobject_cast<QPushButton*>(w)) {
            why = clipped(push);
            text = push->text();
            texts << w;
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            auto* box = static_cast<QAbstractButton*>(w);
            why = clipped(box);
            text = box->text();
            texts << w;
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            why = clipped(group);
            text = group->title();
        } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            checkTree(tree, found);
        } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
            checkHeadings(header, found);
        } else if (isEntryBox(w)) {
            why = outsideParent(w);
            if (why.isEmpty()) why = tooNarrow(w);
            text = w->objectName();
        }
        if (!why.isEmpty()) found << describe(w, text) + ": " + why;
    }
    // Two texts on top of each other hide each other.
    for (int i = 0; i < texts.size(); ++i)
        for (int j = i + 1; j < texts.size(); ++j) {
            QWidget* a = texts[i];
            QWidget* b = texts[j];
            if (a->parentWidget() != b->parentWidget()) continue;
            if (!textExtent(a).intersects(textExtent(b))) continue;
            const auto textOf = [](QWidget* w) {
                if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
                return static_cast<QAbstractButton*>(w)->text();
            };
            if (textOf(a).trimmed().isEmpty() || textOf(b).trimmed().isEmpty()) continue;
            found << describe(a, textOf(a)) + " overlaps " + describe(b, textOf(b));
        }
}

} // namespace

QStringList clippedTexts(QWidget& window) {
    QStringList found;
    checkShown(window, found);
    // The other pages of the window's page stacks, one stack at a time.
    for (QStackedWidget* stack : window.findChildren<QStackedWidget*>()) {
        if (!stack->isVisibleTo(&window)) continue;
        auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
        const int current = stack->currentIndex();
        for (int page = 0; page < stack->count(); ++page) {
            if (page == current) continue;
            if (tabs && !tabs->isTabVisible(page)) continue;
            if (tabs)
                tabs->setCurrentIndex(page);
            else
                stack->setCurrentIndex(page);
            QApplication::processEvents();
            checkShown(window, found);
        }
        if (tabs)
            tabs->setCurrentIndex(current);
        else
            stack->setCurrentIndex(current);
    }
    found.removeDuplicates();
    return found;
}

QRect outerFrame(const QWidget& window) {
    return window.geometry().marginsAdded(ui::frameAllowance(window));
}

} // namespace bvtest
