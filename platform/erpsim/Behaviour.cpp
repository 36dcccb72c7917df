/*
 * Maps a view's ID to the object that carries its rules, and gives every hook but one an empty
 * body, so that a behaviour overrides just the hooks it needs. A view asks makeBehaviour() for its
 * behaviour and then calls the hooks around its own record operations. A hook left alone lets the
 * operation go ahead.
 */
#include "Behaviour.h"

#include "Behaviours.h"

#include <QHash>
#include <functional>

namespace erp::sim {

void ViewBehaviour::prepare(View&, bool) {}
void ViewBehaviour::afterPut(View&, const QString&) {}
void ViewBehaviour::beforeInsert(View&) {}
void ViewBehaviour::afterInsert(View&) {}
void ViewBehaviour::beforeUpdate(View&) {}
// An update before the insert therefore fails, unless a behaviour overrides this to let it pass
// without effect.
bool ViewBehaviour::acceptsUpdateOfNew() const {
    return false;
}
void ViewBehaviour::process(View&) {}
void ViewBehaviour::beforeDelete(View&) {}

std::unique_ptr<ViewBehaviour> makeBehaviour(const QString& viewId) {
    using Maker = std::function<std::unique_ptr<ViewBehaviour>()>;
    // Built once, at the first call. It holds makers and not objects, so two views with the same
    // ID get separate behaviours.
    static const QHash<QString, Maker> makers{
        {"AR0024", [] { return std::make_unique<behaviours::Customer>(); }},
        {"AR0023", [] { return std::make_unique<behaviours::ShipTo>(); }},
        {"AR0400", [] { return std::make_unique<behaviours::OptionalFieldValue>(); }},
        {"IC0313", [] { return std::make_unique<behaviours::OptionalFieldValue>(); }},
        {"OE0522", [] { return std::make_unique<behaviours::OptionalFieldValue>(); }},
        {"IC0290", [] { return std::make_unique<behaviours::ItemLocation>(); }},
        {"IC0310", [] { return std::make_unique<behaviours::Item>(); }},
        {"IC0480", [] { return std::make_unique<behaviours::ItemPricing>(); }},
        {"IC0274", [] { return std::make_unique<behaviours::ContractPrice>(); }},
        {"IC0750", [] { return std::make_unique<behaviours::ItemUnit>(); }},
        {"OE0520", [] { return std::make_unique<behaviours::OrderHeader>(); }},
        {"OE0500", [] { return std::make_unique<behaviours::OrderLine>(); }},
        {"OE0180", [] { return std::make_unique<behaviours::OrderComment>(); }},
        {"OE0240", [] { return std::make_unique<behaviours::CreditNote>(); }},
        {"OE0220", [] { return std::make_unique<behaviours::CreditNoteLine>(); }},
        {"OE0270", [] { return std::make_unique<behaviours::PrintState>(); }},
    };
    const auto it = makers.constFind(viewId);
    if (it != makers.constEnd()) return (*it)();
    // An ID outside the table is no error: such a view stores and fetches without further rules.
    return std::make_unique<ViewBehaviour>();
}

} // namespace erp::sim
