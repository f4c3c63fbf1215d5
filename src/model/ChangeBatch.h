#pragma once

#include <utility>

/// Gathers the fields that one operation of a sub-model changes, so that the operation announces them once
/// when it ends, also when it is made of smaller operations of the same sub-model. `Fields` is a QFlags type.
template <typename Fields> class ChangeBatch {
public:
    /// Keeps an operation open for its scope; when the outermost one closes with something changed, `announce`
    /// receives the changed fields.
    template <typename Announce> class Scope {
    public:
        Scope(ChangeBatch& batch, Announce announce) : m_batch(batch), m_announce(std::move(announce))
        {
            ++m_batch.m_depth;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope()
        {
            if (--m_batch.m_depth > 0 || !m_batch.m_fields)
                return;
            m_announce(std::exchange(m_batch.m_fields, Fields()));
        }

    private:
        ChangeBatch& m_batch;
        Announce m_announce;
    };

    void mark(typename Fields::enum_type field) { m_fields |= field; }

    /// Assigns and marks `field` when the value differs.
    template <typename T> void assign(T& member, const T& value, typename Fields::enum_type field)
    {
        if (member == value)
            return;
        member = value;
        mark(field);
    }

private:
    int m_depth = 0;
    Fields m_fields;
};
