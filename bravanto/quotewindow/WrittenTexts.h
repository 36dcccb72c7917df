#pragma once
// Texts written once each while a page of the quote window is filled: its lines repeat their
// amounts, quantities, percentages and days. A text asked for with a new key each time only
// starts its list over.
#include <QHash>
#include <QString>
#include <QtGlobal>

#include <bit>

template <typename Key> class WrittenTexts {
public:
    template <typename Write> QString operator()(const Key& key, Write&& write) {
        if (const auto known = m_texts.constFind(key); known != m_texts.cend()) return *known;
        if (m_texts.size() >= 256) m_texts.clear();
        return *m_texts.insert(key, write());
    }

private:
    QHash<Key, QString> m_texts;
};

// A number by its bits: a text written for 0 is not the one for -0.
inline quint64 bitsOf(double value) {
    return std::bit_cast<quint64>(value);
}
