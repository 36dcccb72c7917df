#pragma once
#include "tests/common/TestEnvironment.h"

#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "roravado/Finder.h"
#include "roravado/FinderKinds.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace rotest {

inline const QString kRegistry = QStringLiteral("Corvanel\\Bravanto");

// A session signed on as ADMIN to a fresh copy of the demo ERP company, set as the finder
// library's session; message boxes go to a scripted responder.
class FinderTest : public bvtest::TempEnvTest {
protected:
    void SetUp() override;
    void TearDown() override;

    erp::Session& session() { return *m_session; }
    ui::ScriptedResponder& responder() { return *m_responder; }
    // Changes a module's release and signs on again, so the session sees it.
    void setRelease(const QString& module, const QString& release);

    // A Finder over a kind's view as its finder method describes it, not yet prepared.
    roravado::Finder& finderFor(const QString& method, const roravado::KindRequest& request = {});
    // The keys (texts of grid column 0 or the given column) of the batch shown.
    static QStringList shownKeys(roravado::Finder& finder, int col = 0);
    // Every key of the list, walked batch by batch from the top (the batches overlap by one
    // row); fails the test when a walk does not end.
    static QStringList walkAll(roravado::Finder& finder, int col = 0);
    // The view's values of a field over the records that meet the filter, in key order.
    QStringList browseAll(const QString& viewId, const QString& filter, const QString& field,
                          int order = 0);

    std::unique_ptr<erp::Session> m_session;
    std::unique_ptr<ui::ScriptedResponder> m_responder;
    std::unique_ptr<erp::View> m_view;
    std::unique_ptr<roravado::Finder> m_finder;
};

} // namespace rotest
