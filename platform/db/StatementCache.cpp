/*
 * Keeps prepared statements in a list ordered by last use, with a hash from each text to its list
 * position, so no operation has to search the list for one. Statements pushed out or forgotten
 * move to a set-aside list. They stay alive there until freeSetAside or dropAll lets go of them.
 */
#include "StatementCache.h"

namespace adodb::detail {

std::shared_ptr<StatementCache::Entry> StatementCache::find(const QString& sql) {
    const auto it = m_byText.constFind(sql);
    if (it == m_byText.cend()) return nullptr;
    // Splicing moves the node itself, so the iterator held in the hash stays valid.
    m_order.splice(m_order.begin(), m_order, it.value());
    return m_order.front();
}

void StatementCache::keep(std::shared_ptr<Entry> entry) {
    Q_ASSERT(!m_byText.contains(entry->sql));
    if (m_capacity <= 0) {
        m_setAside.push_back(std::move(entry));
        return;
    }
    m_order.push_front(std::move(entry));
    m_byText.insert(m_order.front()->sql, m_order.begin());
    trim();
}

void StatementCache::forget(const std::shared_ptr<Entry>& entry) {
    const auto it = m_byText.find(entry->sql);
    // Compares the entries too: the same text may since have been kept again as another statement.
    if (it == m_byText.end() || *it.value() != entry) return;
    m_setAside.push_back(std::move(*it.value()));
    m_order.erase(it.value());
    m_byText.erase(it);
}

void StatementCache::trim() {
    while (int(m_byText.size()) > m_capacity) {
        // The hash goes first, because its key is read from the entry moved away next.
        m_byText.remove(m_order.back()->sql);
        m_setAside.push_back(std::move(m_order.back()));
        m_order.pop_back();
    }
}

void StatementCache::setCapacity(int capacity) {
    m_capacity = std::max(0, capacity);
    trim();
}

void StatementCache::freeSetAside() {
    // Freeing one may run a statement of the driver's; the list is taken first.
    std::vector<std::shared_ptr<Entry>> freed;
    freed.swap(m_setAside);
}

void StatementCache::setAllAside() {
    for (auto& entry : m_order)
        m_setAside.push_back(std::move(entry));
    m_order.clear();
    m_byText.clear();
}

void StatementCache::dropAll() {
    m_order.clear();
    m_byText.clear();
    m_setAside.clear();
}

} // namespace adodb::detail
