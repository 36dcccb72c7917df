#pragma once
#include <QList>
#include <QString>

// The ERP finder kinds as data: each finder method of BV_APF lists one view with its columns.
namespace erp {
class Session;
class View;
} // namespace erp

namespace roravado {

class Finder;

struct KindColumn {
    QString field;
    long width = 0;
    int alignment = 1; // 1 left and centred, 0 left and top, 6 right and top
};

struct FinderKind {
    QString method;  // "FindAP_Customer"; the procedure text of its reports
    QString viewId;  // its module is the first two letters
    QString caption; // after the company id
    QList<KindColumn> columns;
    QString resultField2 = QStringLiteral("1");
    int viewOrder = 0;

    QString moduleId() const { return viewId.left(2); }
};

// What a finder method adds to its kind: the fixed filter built from its arguments, and the seed
// and caption where they depend on the arguments.
struct KindRequest {
    QString fixedFilter;
    QString seedPrepare;
    int seedDefault = 0;
    QString seed;
    QString caption; // empty: the kind's own
    bool itemFinder = false;
    bool hasQuota = false;
};

// Describes the list of a kind to a Finder over the opened view: caption, release, columns,
// filters, seed and result columns, as a finder method does before it shows the window.
void describeFinder(Finder& finder, erp::Session& session, erp::View& view, const FinderKind& kind,
                    const KindRequest& request);

// The kind of a finder method; asserts that there is one.
const FinderKind& finderKind(const QString& method);
// Every kind, in the order of BV_APF's methods.
const QList<FinderKind>& finderKinds();

} // namespace roravado
