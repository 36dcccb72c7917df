// The ten quotes last opened or created, per company and user, in the Quotes menu.
#include "frmMain.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "bravanto/sidewindows/frmExpire.h"

#include "platform/settings/UserSettings.h"
#include "platform/ui/Hourglass.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <utility>

namespace {

QString mruApp() {
    return modGeneral::kAppName + "\\MRU";
}

// The company's and user's key, below which the positions lie.
QString mruOwner() {
    return currentSession().companyId().trimmed() + '_' + currentSession().userId().trimmed() +
           '\\';
}

QString mruSection(const QString& owner, int position) {
    return owner + QString::number(position);
}

QString caption(const frmMain::MRUEntry& e) {
    return e.quote + ", " + e.customer + "...";
}

// Changes of a window's recent list not stored yet. Storing writes the settings file through
// to the disk, which on a busy disk costs more than the open itself: the changes of quotes
// opened one after the other (an automatic transfer run) are stored together a moment after
// the last, before the list is read again, and when the window or the program ends.
class PendingMRU : public QObject {
public:
    static PendingMRU& of(QObject& window) {
        if (auto* p = window.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly))
            return *static_cast<PendingMRU*>(p);
        return *new PendingMRU(window);
    }
    ~PendingMRU() override { store(); }

    void add(const QList<settings::SettingValue>& writes) {
        m_writes += writes;
        if (!m_timer.isActive()) m_timer.start();
    }
    void store() {
        m_timer.stop();
        if (m_writes.isEmpty()) return;
        const QList<settings::SettingValue> writes = std::exchange(m_writes, {});
        modGeneral::reporter().run("frmMain.Update_MRUList",
                                   [&] { settings::saveSettings(mruApp(), writes); });
    }

private:
    static constexpr const char* kName = "pendingMRU";
    explicit PendingMRU(QObject& window) : QObject(&window) {
        setObjectName(kName);
        m_timer.setSingleShot(true);
        m_timer.setInterval(500);
        connect(&m_timer, &QTimer::timeout, this, &PendingMRU::store);
        if (qApp) connect(qApp, &QCoreApplication::aboutToQuit, this, &PendingMRU::store);
    }
    QList<settings::SettingValue> m_writes;
    QTimer m_timer;
};

} // namespace

void frmMain::Get_MRUList() {
    PendingMRU::of(*this).store();
    for (int i = 10; i <= 20; ++i)
        mnuQuoteSub[i]->setVisible(false);
    modGeneral::reporter().run("frmMain.Get_MRUList", [&] {
        const QString owner = mruOwner();
        for (int p = 0; p < 10; ++p) {
            MRUEntry& e = m_udtMRU[p];
            const QString section = mruSection(owner, p);
            bool numeric = false;
            e.id = settings::getSetting(mruApp(), section, "ID", "0").trimmed().toInt(&numeric);
            if (!numeric) throw runtime::Error::standard(runtime::errTypeMismatch);
            e.quote = settings::getSetting(mruApp(), section, "Quote", QString());
            e.customer = settings::getSetting(mruApp(), section, "Customer", QString());
            if (e.id <= 0) continue;
            mnuQuoteSub[10]->setVisible(true);
            mnuQuoteSub[p + 11]->setText(caption(e));
            mnuQuoteSub[p + 11]->setVisible(true);
        }
    });
}

void frmMain::Update_MRUList() {
    if (m_udtMRU[0].id == g_udtQuote.QuoteID) return;
    modGeneral::reporter().run("frmMain.Update_MRUList", [&] {
        int p = 9;
        for (int i = 0; i < 10; ++i)
            if (m_udtMRU[i].id == g_udtQuote.QuoteID) {
                p = i;
                break;
            }
        const QString owner = mruOwner();
        const QString idKey = QStringLiteral("ID"), quoteKey = QStringLiteral("Quote"),
                      customerKey = QStringLiteral("Customer");
        QList<settings::SettingValue> writes;
        writes.reserve(3 * (p + 1));
        bool listed = false;
        for (int q = p; q >= 0; --q) {
            MRUEntry& e = m_udtMRU[q];
            // An entry moved down a place takes its caption with it.
            const bool moved = q > 0 && m_udtMRU[q - 1].id >= 1;
            if (q == 0)
                e = {g_udtQuote.QuoteID, g_udtQuote.QuoteNumber, m_strCustName.left(20)};
            else if (!moved)
                e = {};
            else
                e = m_udtMRU[q - 1];
            // Every position up to the one freed is written, an empty one as empty: what is
            // stored there (an id that is no number) goes.
            const QString section = mruSection(owner, q);
            writes += {{section, idKey, QString::number(e.id)},
                       {section, quoteKey, e.quote},
                       {section, customerKey, e.customer}};
            QAction* item = mnuQuoteSub[q + 11];
            if (e.id <= 0) {
                item->setText("MRU" + QString::number(q + 1));
                item->setVisible(false);
            } else {
                item->setText(moved ? mnuQuoteSub[q + 10]->text() : caption(e));
                item->setVisible(true);
                listed = true;
            }
        }
        // Set once: each change of the separator is told to every menu that shows it.
        mnuQuoteSub[10]->setVisible(listed);
        // One write of the settings file for the whole list.
        PendingMRU::of(*this).add(writes);
    });
}

void frmMain::mnuQuoteSub_Click(int Index) {
    if (Index == 0) return Find_MSQuotes(eQSAll);
    if (Index >= 2 && Index <= 7) return Find_MSQuotes(Index - 1);
    if (Index == 9) {
        // A window of its own, with no owner: it may outlive this one.
        frmExpire::Show_Expire(nullptr)->onQuoteWritten =
            [window = QPointer<frmMain>(this)](int quoteId) {
                if (window) window->takeStatusWrite(quoteId);
            };
        return;
    }
    if (Index < 11 || Index > 20) return;
    ui::HourglassGuard wait;
    if (!Check_ToSaveQuote()) return;
    Get_QuoteInfo(true, m_udtMRU[Index - 11].id, QString());
    m_bolQuoteChanged = m_bolDetailChanged = false;
}
