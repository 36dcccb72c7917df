#include "FinderFixture.h"

#include "platform/erpsim/Store.h"
#include "platform/runtime/Null.h"
#include "roravado/modGeneral.h"
#include "tests/common/DemoCompany.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace rotest {
namespace {
const QString kCompany = QStringLiteral("SAMINC");

} // namespace

void FinderTest::SetUp() {
    bvtest::TempEnvTest::SetUp();
    const QString erpDir = tempRoot() + "/erp";
    QDir().mkpath(erpDir);
    erp::Session::setInstallationDir(erpDir);
    ASSERT_TRUE(bvtest::installDemoCompany(kCompany));
    m_session = std::make_unique<erp::Session>();
    m_session->signOn("ADMIN", "ADMIN", kCompany, QDate::currentDate());
    roravado::modGeneral::g_objSession = m_session.get();
    roravado::modGeneral::g_strRegistry = kRegistry;
    m_responder = std::make_unique<ui::ScriptedResponder>();
}

void FinderTest::TearDown() {
    m_finder.reset();
    m_view.reset();
    m_responder.reset();
    roravado::modGeneral::g_objSession = nullptr;
    m_session.reset();
    erp::Session::setInstallationDir(QString());
    bvtest::TempEnvTest::TearDown();
}

void FinderTest::setRelease(const QString& module, const QString& release) {
    m_finder.reset();
    m_view.reset();
    m_session->store().setRelease(module, release);
    m_session->signOn("ADMIN", "ADMIN", kCompany, QDate::currentDate());
}

roravado::Finder& FinderTest::finderFor(const QString& method,
                                        const roravado::KindRequest& request) {
    const roravado::FinderKind& kind = roravado::finderKind(method);
    m_finder.reset();
    m_view = m_session->openView(kind.viewId, kind.moduleId());
    m_finder = std::make_unique<roravado::Finder>();
    roravado::describeFinder(*m_finder, *m_session, *m_view, kind, request);
    return *m_finder;
}

QStringList FinderTest::shownKeys(roravado::Finder& finder, int col) {
    QStringList keys;
    for (int r = 1; r < finder.grid().Rows(); ++r)
        if (!finder.grid().TextMatrix(r, col).isEmpty()) keys << finder.grid().TextMatrix(r, col);
    return keys;
}

QStringList FinderTest::walkAll(roravado::Finder& finder, int col) {
    QStringList keys = shownKeys(finder, col);
    for (int guard = 0; !finder.atBot(); ++guard) {
        if (guard > 1000) {
            ADD_FAILURE() << "the walk does not reach the bottom";
            break;
        }
        finder.NEXTBATCH();
        const QStringList batch = shownKeys(finder, col);
        if (batch.isEmpty()) {
            ADD_FAILURE() << "an empty batch before the bottom";
            break;
        }
        // The first row of a batch is the last of the one before, unless the batch was
        // completed from above near the end.
        for (const QString& k : batch)
            if (!keys.contains(k)) keys << k;
    }
    return keys;
}

QStringList FinderTest::browseAll(const QString& viewId, const QString& filter,
                                  const QString& field, int order) {
    auto view = m_session->openView(viewId, viewId.left(2));
    view->order(order);
    view->browse(filter, true);
    QStringList values;
    while (view->fetch())
        values << runtime::toText(view->get(field)).trimmed();
    return values;
}

} // namespace rotest
