#pragma once
#include <QString>
#include <memory>

namespace erp::sim {

class View;

// What a view does beyond storing and fetching records. Each hook may refuse the operation
// through the session's fail(), which leaves the record as it was.
class ViewBehaviour {
public:
    virtual ~ViewBehaviour() = default;
    // A new record was prepared (init, record create) or the view was just opened.
    virtual void prepare(View& view, bool opening);
    // A checked put stored a value.
    virtual void afterPut(View& view, const QString& field);
    // Before a record is written (or held for its header): numbering, checks.
    virtual void beforeInsert(View& view);
    // After the record and the details held for it were written, in the same transaction.
    virtual void afterInsert(View& view);
    virtual void beforeUpdate(View& view);
    // An update of a record not yet inserted does nothing instead of failing.
    virtual bool acceptsUpdateOfNew() const;
    virtual void process(View& view);
    virtual void beforeDelete(View& view);
};

// The behaviour of a view; a plain one for views that only store and fetch.
std::unique_ptr<ViewBehaviour> makeBehaviour(const QString& viewId);

} // namespace erp::sim
