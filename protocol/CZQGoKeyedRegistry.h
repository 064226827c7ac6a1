#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>

#include <memory>
#include <optional>

// Shared records keyed by one of their fields, in the order they were added.
// Emptying the registry never ends a record that someone else still holds.
template <class Record, class Key, Key Record::*KeyField> class TZQGoKeyedRegistry {
public:
    using Ptr = std::shared_ptr<Record>;

    // 1 when added, 0 when that key is already present (or no record is given).
    int add_record(Ptr record) {
        if (!record || m_byKey.contains(record.get()->*KeyField))
            return 0;
        m_byKey.insert(record.get()->*KeyField, record);
        m_records.append(std::move(record));
        return 1;
    }
    Ptr get_record(const Key& key) const { return m_byKey.value(key); }
    // 1 when the key was present and is gone, else 0.
    int delete_record(const Key& key) {
        const Ptr record = m_byKey.take(key);
        if (!record)
            return 0;
        m_records.removeOne(record);
        return 1;
    }
    // Every record in registry order; none at all when the registry is empty.
    std::optional<QList<Ptr>> get_list() const {
        if (m_records.isEmpty())
            return std::nullopt;
        return m_records;
    }
    void clear_records() {
        m_records.clear();
        m_byKey.clear();
    }

    int get_size() const { return int(m_records.size()); }
    qsizetype count() const { return m_records.size(); }

protected:
    const QList<Ptr>& records() const { return m_records; }

private:
    QList<Ptr> m_records;
    QHash<Key, Ptr> m_byKey;
};
